/*
 * Records a property change as serialized bytes taken before and after it, either of one object's
 * record or of a page's own fields, and replays them through the grid for undo and redo.
 * SnapshotRecord and RestoreRecord do the stream work. PropertyCommand holds the place and the two
 * byte snapshots. Typed changes in one session to the same cell fold into one step through the
 * shared command id and mergeWith.
 */
#include "property_command.h"

#include "common/stream.h"
#include "value_edit.h"

namespace carvelle::ui {

namespace {

// Every property command has the same id, so the undo stack tries merges only among them.
constexpr int kPropertyCommandId = 0x67726964;

} // namespace

RecordBytes SnapshotRecord(TPage& page, std::optional<std::size_t> object) {
    MemoryStream stream;
    if (object) {
        if (*object >= page.Objects.size() || !WriteObject(stream, page.Objects[*object])) {
            // An out-of-range object or a failed write gives empty bytes.
            return {};
        }
        return stream.Bytes();
    }
    // The page's own fields only: its objects are records of their own.
    std::vector<TAutoObject> objects;
    // The objects are swapped out and back, not copied, and are put back whatever WritePage
    // returned.
    objects.swap(page.Objects);
    const bool written = WritePage(stream, page);
    objects.swap(page.Objects);
    return written ? stream.Bytes() : RecordBytes();
}

bool RestoreRecord(TPage& page, std::optional<std::size_t> object, const RecordBytes& bytes) {
    MemoryStream stream(bytes);
    if (object) {
        if (*object >= page.Objects.size()) {
            return false;
        }
        TAutoObject restored;
        if (!ReadObject(stream, restored)) {
            return false;
        }
        // Selection stays as it is now, not as it was recorded.
        restored.Selected = page.Objects[*object].Selected;
        page.Objects[*object] = std::move(restored);
        return true;
    }
    TPage restored;
    if (!ReadPage(stream, restored)) {
        return false;
    }
    // The restored page takes the live objects, so only its own fields change; after a failed read
    // the page is untouched.
    restored.Objects.swap(page.Objects);
    page = std::move(restored);
    return true;
}

PropertyCommand::PropertyCommand(ValueEdit& grid, GridPlace place, const QString& rowName,
                                 RecordBytes before, RecordBytes after, int typingSession)
    : QUndoCommand(QStringLiteral("Change ") + rowName), grid_(&grid), place_(place),
      rowName_(rowName), before_(std::move(before)), after_(std::move(after)),
      typingSession_(typingSession) {}

void PropertyCommand::undo() {
    done_ = false;
    // If the grid has been destroyed, the command does nothing.
    if (grid_) {
        grid_->RestoreRecordAt(place_, after_, before_);
    }
}

void PropertyCommand::redo() {
    // QUndoStack::push calls redo; done_ starts true, so that first call is skipped.
    if (done_) {
        return; // the change is already made
    }
    done_ = true;
    if (grid_) {
        grid_->RestoreRecordAt(place_, before_, after_);
    }
}

int PropertyCommand::id() const {
    return kPropertyCommandId;
}

bool PropertyCommand::mergeWith(const QUndoCommand* other) {
    const auto* next = dynamic_cast<const PropertyCommand*>(other);
    if (!next || typingSession_ == 0 || next->typingSession_ != typingSession_ ||
        next->place_ != place_ || next->rowName_ != rowName_) {
        return false;
    }
    // Keeps its own before_ and takes the later after_: typing "a" then "b" makes one step from
    // the text before "a" to the text with "ab".
    after_ = next->after_;
    // Typed back to where it started: nothing is left to undo.
    setObsolete(after_ == before_);
    return true;
}

} // namespace carvelle::ui
