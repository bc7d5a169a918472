/*
 * Exercises the rules that judge a page's submitted entries. Edits with answer lists form a group
 * led by the first such Edit, other objects are judged in list order, and the verdict holds an
 * outcome and the index of the object charged. Entries are parallel to the objects by index and
 * are built with Texts. Also covered: retry counting after a failed Edit, which checked objects
 * open a file, and when a full Edit passes focus on.
 */
#include "actions/submission_rules.h"
#include "common/primitives.h"

#include <gtest/gtest.h>

namespace carvelle {
namespace {

// The list lines are joined with JoinTextLines into the single TextList field.
TAutoObject EditObject(const std::string& accurate, std::vector<std::string> list = {},
                       std::int32_t tabOrder = 0) {
    kinds::Edit edit;
    edit.AccurateText = accurate;
    edit.TextList = JoinTextLines(list);
    edit.TabOrder = tabOrder;
    TAutoObject object;
    object.Properties = edit;
    return object;
}

// Builds a CheckBox or RadioButton that may require checking and may name a file to open.
template <typename Kind> TAutoObject AgreementObject(bool needCheck, std::string selectFile = {}) {
    Kind agreement;
    agreement.NeedCheck = needCheck;
    TAutoObject object;
    object.Properties = agreement;
    object.Command.SelectFile = std::move(selectFile);
    return object;
}

// Makes one unchecked entry per text, in object order.
std::vector<EntryState> Texts(std::initializer_list<const char*> texts) {
    std::vector<EntryState> entries;
    for (const char* text : texts) {
        entries.push_back({text, false});
    }
    return entries;
}

constexpr SubmissionVerdict kPassed{};

// Builds the verdict for an Edit failure charged to the object at index.
SubmissionVerdict EditFailed(std::size_t index) {
    return {SubmissionOutcome::EditFailed, index};
}

TEST(SubmissionRulesTest, ListsMatchLineByLineAndTheLeaderCarriesTheFailure) {
    // A label first, so indexes differ from positions among the Edits.
    TAutoObject label;
    label.Properties = kinds::Label{};
    const std::vector<TAutoObject> twoLists{label, EditObject("", {"a1", "a2"}),
                                            EditObject("", {"b1", "b2"})};
    const std::vector<TAutoObject> shortSecond{label, EditObject("", {"a1", "a2"}),
                                               EditObject("", {"b1"})};
    const std::vector<TAutoObject> withAccurate{label, EditObject("alpha", {"a1", "a2"}),
                                                EditObject("beta", {"b1", "b2"})};
    struct Case {
        const char* what;
        const std::vector<TAutoObject>& objects;
        std::vector<EntryState> entries;
        SubmissionVerdict verdict;
    };
    // Lines must come from the same row: a2 with b1 mixes rows two and one and fails. When the
    // follower has only b1, any answer in the leader's row two fails. Accurate texts must pair
    // with accurate texts, and matching is case-sensitive.
    const Case cases[] = {
        {"same second line", twoLists, Texts({"", "a2", "b2"}), kPassed},
        {"same first line", twoLists, Texts({"", "a1", "b1"}), kPassed},
        {"lines of different rows", twoLists, Texts({"", "a2", "b1"}), EditFailed(1)},
        {"leader right, follower wrong", twoLists, Texts({"", "a1", "x"}), EditFailed(1)},
        {"case differs", twoLists, Texts({"", "A1", "b1"}), EditFailed(1)},
        {"follower has no such row", shortSecond, Texts({"", "a2", ""}), EditFailed(1)},
        {"follower has no such row, its first line", shortSecond, Texts({"", "a2", "b1"}),
         EditFailed(1)},
        {"first rows of a short list", shortSecond, Texts({"", "a1", "b1"}), kPassed},
        {"each its accurate text", withAccurate, Texts({"", "alpha", "beta"}), kPassed},
        {"accurate and a line mixed", withAccurate, Texts({"", "alpha", "b1"}), EditFailed(1)},
        {"lines still accepted", withAccurate, Texts({"", "a2", "b2"}), kPassed},
        // Empty accurate texts never pass through rule a.
        {"empty boxes", twoLists, Texts({"", "", ""}), EditFailed(1)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JudgeSubmission(c.objects, c.entries), c.verdict) << c.what;
    }
}

// The leader is index 1 even though its tab order is 5 and index 2's is 1; the free Edit at 0 is
// judged alone.
TEST(SubmissionRulesTest, TheFirstEditWithAListLeadsWhateverItsTabOrder) {
    const std::vector<TAutoObject> objects{EditObject("free", {}, 0),
                                           EditObject("", {"x1", "x2"}, 5),
                                           EditObject("", {"y1", "y2"}, 1)};
    EXPECT_EQ(ListGroupLeader(objects), std::optional<std::size_t>(1));
    EXPECT_EQ(JudgeSubmission(objects, Texts({"free", "x1", "y2"})), EditFailed(1));
    // A list of only line ends is still a list: one empty accepted line.
    EXPECT_EQ(ListGroupLeader({EditObject("", {""})}), std::optional<std::size_t>(0));
    // No Edit has a list, so there is no group.
    EXPECT_EQ(ListGroupLeader({EditObject("a"), AgreementObject<kinds::CheckBox>(true)}),
              std::nullopt);
}

TEST(SubmissionRulesTest, ObjectsAreWalkedInListOrderAfterTheGroup) {
    // Takes entries by value and returns a copy with one box checked.
    auto checked = [](std::vector<EntryState> entries, std::size_t index) {
        entries[index].Checked = true;
        return entries;
    };
    // These are an Edit expecting "secret", a CheckBox that must be checked, a RadioButton that
    // need not be, and an Edit expecting an empty box.
    const std::vector<TAutoObject> objects{
        EditObject("secret"), AgreementObject<kinds::CheckBox>(true),
        AgreementObject<kinds::RadioButton>(false), EditObject("")};
    // An empty AccurateText asks for an empty box.
    EXPECT_EQ(JudgeSubmission(objects, checked(Texts({"secret", "", "", ""}), 1)), kPassed);
    // A single space is not empty, so text is compared without trimming.
    EXPECT_EQ(JudgeSubmission(objects, checked(Texts({"secret", "", "", " "}), 1)), EditFailed(3));
    // The first object in list order that does not pass ends the walk.
    EXPECT_EQ(JudgeSubmission(objects, Texts({"Secret", "", "", "x"})), EditFailed(0));
    EXPECT_EQ(JudgeSubmission(objects, Texts({"secret", "", "", "x"})),
              (SubmissionVerdict{SubmissionOutcome::NotChecked, 1}));
    // A failing list group comes before any unchecked box.
    std::vector<TAutoObject> grouped = objects;
    grouped.push_back(EditObject("", {"code"}));
    // The group Edit at 4 is charged even though the unchecked box at 1 comes earlier in the list,
    // so the group is judged first.
    EXPECT_EQ(JudgeSubmission(grouped, Texts({"secret", "", "", "", "nope"})), EditFailed(4));
    // Missing entries count as empty and unchecked.
    EXPECT_EQ(JudgeSubmission(objects, {}), EditFailed(0));
}

TEST(SubmissionRulesTest, RetriesShowTheErrorUntilTheyAreUsedUp) {
    kinds::Edit edit;
    edit.AllowRetry = 2;
    edit.ErrorMessage = "Try again";
    edit.FailedMessage = "Goodbye";
    edit.FailedCaption = "Locked";
    std::int32_t count = 0;
    // The caption "Invalid" is fixed; it is not read from the Edit.
    const FailureReply retry{false, "Try again", "Invalid"};
    EXPECT_EQ(CountEditFailure(edit, count), retry);
    EXPECT_EQ(CountEditFailure(edit, count), retry);
    // With AllowRetry 2, the first two failures ask for a retry and the third closes the page,
    // leaving count at 3.
    EXPECT_EQ(CountEditFailure(edit, count), (FailureReply{true, "Goodbye", "Locked"}));
    EXPECT_EQ(count, 3);

    edit.AllowRetry = 0;
    count = 0;
    // AllowRetry 0 never closes the page, however often it fails.
    for (int i = 0; i < 50; ++i) {
        EXPECT_FALSE(CountEditFailure(edit, count).ClosesPage);
    }
    count = std::numeric_limits<std::int32_t>::max();
    EXPECT_FALSE(CountEditFailure(edit, count).ClosesPage);
    // The count stops at the int32 maximum instead of overflowing.
    EXPECT_EQ(count, std::numeric_limits<std::int32_t>::max());
}

TEST(SubmissionRulesTest, OnlyCheckedObjectsWithAFileAreOpened) {
    // These are an unchecked CheckBox with a file, a checked RadioButton with a file, a checked
    // CheckBox with no file, and an Edit.
    const std::vector<TAutoObject> objects{AgreementObject<kinds::CheckBox>(false, "\\a.txt"),
                                           AgreementObject<kinds::RadioButton>(true, "\\b.txt"),
                                           AgreementObject<kinds::CheckBox>(true),
                                           EditObject("", {}, 0)};
    std::vector<EntryState> entries(4);
    entries[1].Checked = entries[2].Checked = true;
    entries[3].Checked = true; // an Edit never opens anything
    // Index 0 is unchecked and index 2 has no file, so only index 1 opens; once 0 is checked the
    // result lists indexes in order.
    EXPECT_EQ(SelectionsToOpen(objects, entries), std::vector<std::size_t>{1});
    entries[0].Checked = true;
    EXPECT_EQ(SelectionsToOpen(objects, entries), (std::vector<std::size_t>{0, 1}));
}

TEST(SubmissionRulesTest, FocusMovesOnWhenTheBoxIsFullAndAnEditFollows) {
    auto limited = [](std::int32_t maxLength, std::int32_t tabOrder) {
        TAutoObject object = EditObject("", {}, tabOrder);
        std::get<kinds::Edit>(object.Properties).MaxLength = maxLength;
        return object;
    };
    TAutoObject checkBox = AgreementObject<kinds::CheckBox>(true);
    std::get<kinds::CheckBox>(checkBox.Properties).TabOrder = 4;
    // The MaxLength and tab order pairs are (4,2), (4,3), (0,0), (4,3) and (3,8), followed by the
    // CheckBox at tab order 4.
    const std::vector<TAutoObject> objects{limited(4, 2), limited(4, 3), limited(0, 0),
                                           limited(4, 3), limited(3, 8), checkBox};
    struct Case {
        std::size_t index;
        std::size_t length;
        bool advances;
    };
    // Focus moves only when the length reaches MaxLength (or passes it, as 5 does) and the object
    // next in tab order is an Edit. Index 1 (tab 3) is followed by the CheckBox at tab 4, so it
    // stays even though an Edit has tab 8. Indexes out of range, such as 99, give false.
    const Case cases[] = {
        {0, 4, true},  {0, 3, false},  {0, 5, true}, // an Edit with tab order 3 follows
        {1, 4, false},                               // only a CheckBox has tab order 4
        {2, 9, false},                               // no maximum length
        {4, 3, false},                               // nothing has tab order 9
        {5, 9, false}, {99, 9, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AdvancesFocus(objects, c.index, c.length), c.advances)
            << c.index << " " << c.length;
    }
}

} // namespace
} // namespace carvelle
