#pragma once

#include "objects/page.h"

#include <QPointer>
#include <QUndoCommand>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace carvelle::ui {

class ValueEdit;

// Where an edited record lives, so an undo step finds it after the grid has moved on.
struct GridPlace {
    std::optional<std::size_t> Page;   // the page's entry in the project's page list
    std::optional<std::size_t> Object; // none: the page itself
    bool operator==(const GridPlace&) const = default;
};

using RecordBytes = std::vector<std::uint8_t>;

// The stored bytes of the object's record, or of the page's own record without its objects.
RecordBytes SnapshotRecord(TPage& page, std::optional<std::size_t> object);
// Puts those bytes back; false when they do not read (the record is then left as it was).
bool RestoreRecord(TPage& page, std::optional<std::size_t> object, const RecordBytes& bytes);

// One property change or one confirmed dialog, as the record's bytes before and after. It is
// pushed after the change was made, so its first redo does nothing.
class PropertyCommand final : public QUndoCommand {
public:
    PropertyCommand(ValueEdit& grid, GridPlace place, const QString& rowName, RecordBytes before,
                    RecordBytes after, int typingSession);

    void undo() override;
    void redo() override;
    int id() const override;
    // Keystrokes typed into one cell in one go are one step.
    bool mergeWith(const QUndoCommand* other) override;

private:
    QPointer<ValueEdit> grid_;
    GridPlace place_;
    QString rowName_;
    RecordBytes before_;
    RecordBytes after_;
    int typingSession_; // 0: not typed
    bool done_ = true;
};

} // namespace carvelle::ui
