#pragma once

#include "objects/object_record.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace carvelle {

// What the user has entered in one page object when the page is submitted: an Edit's text,
// or whether a RadioButton or CheckBox is checked. Other kinds carry nothing.
struct EntryState {
    std::string Text;
    bool Checked = false;
};

enum class SubmissionOutcome { Passed, EditFailed, NotChecked };

struct SubmissionVerdict {
    SubmissionOutcome Outcome = SubmissionOutcome::Passed;
    std::size_t Object = 0; // the Edit that failed, or the object left unchecked
    bool operator==(const SubmissionVerdict&) const = default;
};

// The first Edit in list order with a list of accepted texts; it leads every later Edit that
// has a list, and a failure of the group is counted on it.
std::optional<std::size_t> ListGroupLeader(const std::vector<TAutoObject>& objects);

// Whether the Edits with lists hold an accepted entry: each its own `AccurateText`
// (not empty), or the same line of every list. `entries` runs parallel to `objects`.
bool ListGroupPasses(const std::vector<TAutoObject>& objects,
                     const std::vector<EntryState>& entries);

// The whole check of a submission: the list group first, then every object in list order
// (agreement objects that must be checked, Edits without a list against `AccurateText`).
// Comparisons are exact and case-sensitive.
SubmissionVerdict JudgeSubmission(const std::vector<TAutoObject>& objects,
                                  const std::vector<EntryState>& entries);

// What one more failure of an Edit leads to.
struct FailureReply {
    bool ClosesPage = false; // the retries are used up: the page closes as not accepted
    std::string Message;
    std::string Caption;
    bool operator==(const FailureReply&) const = default;
};

// Counts a failure in `failureCount` (kept by the caller for the life of the Edit) and says
// which message follows. `AllowRetry` 0 allows any number of retries.
FailureReply CountEditFailure(const kinds::Edit& edit, std::int32_t& failureCount);

// The checked RadioButtons and CheckBoxes, in list order, whose file is to be opened once the
// page has passed.
std::vector<std::size_t> SelectionsToOpen(const std::vector<TAutoObject>& objects,
                                          const std::vector<EntryState>& entries);

// Whether a change that leaves `length` characters in the Edit at `index` moves the focus on:
// it has a maximum length, the text has reached it, and some Edit has the next tab order.
bool AdvancesFocus(const std::vector<TAutoObject>& objects, std::size_t index, std::size_t length);

} // namespace carvelle
