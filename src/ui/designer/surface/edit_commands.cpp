/*
 * Undo commands for page edits and for adding or deleting pages, both applied through EditTarget.
 * Each command is pushed after its change is already made, and QUndoStack calls redo on push.
 * done_ therefore makes that first redo do nothing, while later redos reapply the change.
 */
#include "edit_commands.h"

namespace carvelle::ui {

namespace {

// Every command that belongs to a run shares this id; -1 tells QUndoStack never to merge.
constexpr int kKeyRunId = 1;

} // namespace

PageEditCommand::PageEditCommand(EditTarget& target, std::size_t page, const QString& step,
                                 PageSnapshot before, PageSnapshot after, int run)
    : QUndoCommand(step), target_(target), page_(page), before_(std::move(before)),
      after_(std::move(after)), run_(run) {}

void PageEditCommand::undo() {
    target_.RestorePage(page_, before_);
}

void PageEditCommand::redo() {
    if (done_) {
        done_ = false;
        return;
    }
    target_.RestorePage(page_, after_);
}

int PageEditCommand::id() const {
    return run_ >= 0 ? kKeyRunId : -1;
}

bool PageEditCommand::mergeWith(const QUndoCommand* other) {
    const auto* next = static_cast<const PageEditCommand*>(other);
    // Merges only the same run, page and step text; the command keeps its own before_ and takes
    // the newer after_, so one undo returns to the state before the whole run.
    if (next->run_ != run_ || next->page_ != page_ || next->text() != text()) {
        return false;
    }
    after_ = next->after_;
    return true;
}

PageListCommand::PageListCommand(EditTarget& target, Change change, std::size_t index,
                                 TAutoFormInfo entry, PageSnapshot content)
    : QUndoCommand(change == Change::Add ? QStringLiteral("Add Page")
                                         : QStringLiteral("Delete Page")),
      target_(target), change_(change), index_(index), entry_(std::move(entry)),
      content_(std::move(content)) {}

void PageListCommand::Insert() {
    target_.InsertPageAt(index_, entry_, content_);
}

void PageListCommand::Remove() {
    target_.RemovePageAt(index_);
}

void PageListCommand::undo() {
    // Undoing an add removes the page, and undoing a delete puts back the saved entry and content
    // at the same index.
    change_ == Change::Add ? Remove() : Insert();
}

void PageListCommand::redo() {
    if (done_) {
        done_ = false;
        return;
    }
    change_ == Change::Add ? Insert() : Remove();
}

} // namespace carvelle::ui
