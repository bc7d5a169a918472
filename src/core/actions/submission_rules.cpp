/*
 * Judges whether a filled-in form may be submitted, given the form's objects and the user's
 * entries at the same indexes. Edits that have a list of accepted lines form one group and are
 * checked together first. Then, in object order, each radio button or check box that must be
 * checked and each Edit without a list is checked. The first failure names the object to report.
 * CountEditFailure turns repeated Edit failures into a retry or a final message, while
 * SelectionsToOpen and AdvancesFocus serve submission and typing.
 */
#include "submission_rules.h"

#include "common/primitives.h"

#include <limits>

namespace carvelle {

namespace {

const kinds::Edit* AsEdit(const TAutoObject& object) {
    return std::get_if<kinds::Edit>(&object.Properties);
}

// Radio buttons and check boxes share the agreement properties; any other kind gives null.
const kinds::Agreement* AsAgreement(const TAutoObject& object) {
    if (const auto* radio = std::get_if<kinds::RadioButton>(&object.Properties)) {
        return radio;
    }
    return std::get_if<kinds::CheckBox>(&object.Properties);
}

// Callers may hand fewer entries than objects; a missing one is an empty, unchecked entry.
const EntryState& EntryAt(const std::vector<EntryState>& entries, std::size_t index) {
    // Static, so the returned reference stays valid after the call.
    static const EntryState empty;
    return index < entries.size() ? entries[index] : empty;
}

// text points into the caller's entries, or into the static empty entry, so a group is used only
// while those entries live.
struct GroupMember {
    const std::string* text;
    const kinds::Edit* edit;
    std::vector<std::string> lines;
};

std::vector<GroupMember> ListGroup(const std::vector<TAutoObject>& objects,
                                   const std::vector<EntryState>& entries) {
    std::vector<GroupMember> group;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (const kinds::Edit* edit = AsEdit(objects[i])) {
            std::vector<std::string> lines = SplitTextLines(edit->TextList);
            // Edits whose list has no lines stay out of the group; JudgeSubmission checks them one
            // by one.
            if (!lines.empty()) {
                group.push_back({&EntryAt(entries, i).Text, edit, std::move(lines)});
            }
        }
    }
    return group;
}

bool EachMatchesItsAccurateText(const std::vector<GroupMember>& group) {
    for (const GroupMember& member : group) {
        // An empty entry never passes this way, even when AccurateText is empty.
        if (member.text->empty() || *member.text != member.edit->AccurateText) {
            return false;
        }
    }
    return true;
}

// Line `row` of every list holds what its Edit shows; a shorter list never matches.
bool EachMatchesLine(const std::vector<GroupMember>& group, std::size_t row) {
    for (const GroupMember& member : group) {
        if (row >= member.lines.size() || *member.text != member.lines[row]) {
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<std::size_t> ListGroupLeader(const std::vector<TAutoObject>& objects) {
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const kinds::Edit* edit = AsEdit(objects[i]);
        if (edit && !SplitTextLines(edit->TextList).empty()) {
            return i;
        }
    }
    return std::nullopt;
}

bool ListGroupPasses(const std::vector<TAutoObject>& objects,
                     const std::vector<EntryState>& entries) {
    const std::vector<GroupMember> group = ListGroup(objects, entries);
    // When no Edit has a list, there is nothing to check here.
    if (group.empty() || EachMatchesItsAccurateText(group)) {
        return true;
    }
    // Rows come from the first member's list. Take lists "a, b" and "x, y": entries "b" and "y"
    // pass at row 1, while "a" and "y" match no single row and fail.
    for (std::size_t row = 0; row < group.front().lines.size(); ++row) {
        if (EachMatchesLine(group, row)) {
            return true;
        }
    }
    return false;
}

SubmissionVerdict JudgeSubmission(const std::vector<TAutoObject>& objects,
                                  const std::vector<EntryState>& entries) {
    // A group failure is reported at the leader, the first Edit with a list, before any other
    // object is checked.
    if (const std::optional<std::size_t> leader = ListGroupLeader(objects)) {
        if (!ListGroupPasses(objects, entries)) {
            return {SubmissionOutcome::EditFailed, *leader};
        }
    }
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const EntryState& entry = EntryAt(entries, i);
        if (const kinds::Agreement* agreement = AsAgreement(objects[i])) {
            if (agreement->NeedCheck && !entry.Checked) {
                return {SubmissionOutcome::NotChecked, i};
            }
        } else if (const kinds::Edit* edit = AsEdit(objects[i])) {
            // An empty AccurateText asks for an empty box.
            if (SplitTextLines(edit->TextList).empty() && entry.Text != edit->AccurateText) {
                return {SubmissionOutcome::EditFailed, i};
            }
        }
    }
    // The default verdict means every check passed.
    return {};
}

FailureReply CountEditFailure(const kinds::Edit& edit, std::int32_t& failureCount) {
    // The count stops at the largest 32-bit value instead of overflowing.
    if (failureCount < std::numeric_limits<std::int32_t>::max()) {
        ++failureCount;
    }
    // AllowRetry 0 allows unlimited retries. With 3, failures 1 to 3 give the error message, and
    // the fourth gives the failed message with the first member true.
    if (edit.AllowRetry != 0 && failureCount > edit.AllowRetry) {
        return {true, edit.FailedMessage, edit.FailedCaption};
    }
    return {false, edit.ErrorMessage, edit.ErrorCaption};
}

std::vector<std::size_t> SelectionsToOpen(const std::vector<TAutoObject>& objects,
                                          const std::vector<EntryState>& entries) {
    std::vector<std::size_t> selections;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // Indexes come back in object order. Unchecked boxes and boxes without a file to select
        // are left out.
        if (AsAgreement(objects[i]) && EntryAt(entries, i).Checked &&
            !objects[i].Command.SelectFile.empty()) {
            selections.push_back(i);
        }
    }
    return selections;
}

bool AdvancesFocus(const std::vector<TAutoObject>& objects, std::size_t index, std::size_t length) {
    const kinds::Edit* edit = index < objects.size() ? AsEdit(objects[index]) : nullptr;
    // Focus moves only once the text reaches a positive MaxLength, for example at the fourth
    // character of a four-character box.
    if (!edit || edit->MaxLength <= 0 || length < static_cast<std::size_t>(edit->MaxLength)) {
        return false;
    }
    // The tab order is widened before adding one, so the largest tab order cannot overflow. Focus
    // moves only if some Edit has exactly that next tab order.
    const std::int64_t next = static_cast<std::int64_t>(edit->TabOrder) + 1;
    for (const TAutoObject& object : objects) {
        const kinds::Edit* other = AsEdit(object);
        if (other && other->TabOrder == next) {
            return true;
        }
    }
    return false;
}

} // namespace carvelle
