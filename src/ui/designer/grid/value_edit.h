#pragma once

#include "cell_editor.h"
#include "designer/property_rows.h"
#include "property_command.h"

#include <QPointer>
#include <QTableView>

#include <functional>
#include <optional>
#include <string>

class QUndoStack;

namespace carvelle::ui {

class GridDelegate;
class GridModel;

// What an applied change touched, for the window around the grid.
struct GridChange {
    bool RebuildSurface = false; // the page's size or tool bar: the surface is built anew
    bool Name = false;           // an object's name: the object selector repaints
    bool Groups = false;         // a group name: the group list is rebuilt
    std::optional<std::string> OldPageName; // the page was renamed from this
};

// The property grid: the rows of the page or of one object, edited in place or through the
// sub-editors, every change one step on the undo stack.
class ValueEdit final : public QTableView {
    Q_OBJECT
public:
    // Opens the item editor of a list, menu, tool-bar or status-bar row; true when the target
    // changed.
    using ItemEditorHook =
        std::function<bool(QWidget*, props::EditorKind, const props::RowTarget&)>;
    // The page at that place, loaded for editing; null when there is none.
    using PageResolver = std::function<TPage*(std::optional<std::size_t> page)>;

    explicit ValueEdit(QWidget* parent = nullptr);
    ~ValueEdit() override;

    void SetUndoStack(QUndoStack* stack) { undo_ = stack; }
    void SetProjectFolder(std::string folder) { projectFolder_ = std::move(folder); }
    void SetPageResolver(PageResolver resolver) { resolver_ = std::move(resolver); }
    void SetItemEditorHook(ItemEditorHook hook) { itemEditor_ = std::move(hook); }
    // The project's page list, which page renames and the action dialogs use.
    void SetPageList(std::vector<TAutoFormInfo>* pages) { pageList_ = pages; }

    // Shows the rows of `target` (a pending edit is committed first, as far as it goes).
    void SetTarget(const props::RowTarget& target, GridPlace place);
    void Clear();
    // Reads the rows of the same target anew.
    void RebuildGrid();

    const props::RowTarget& Target() const;
    const GridPlace& Place() const { return place_; }
    const std::vector<props::PropertyRow>& Rows() const;
    // The row of that name, or -1.
    int RowNamed(const QString& name) const;
    QString ValueText(int row) const;
    // The value cell being edited, if any.
    CellEditor* OpenEditor() const { return editor_; }

    // Commits the cell being edited. False when its value was refused: the author is kept in
    // the cell and the command that asked must not go on.
    bool CommitEdit();
    // What the ellipsis of that row does.
    void PressEllipsis(int row);

    // Puts a record's bytes back (undo and redo), when the record still holds `expected`:
    // a record that has become something else since is left alone.
    void RestoreRecordAt(const GridPlace& place, const RecordBytes& expected,
                         const RecordBytes& bytes);

signals:
    void Changed(const carvelle::ui::GridChange& change);

protected:
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    void WireEditor(CellEditor* editor, int row);
    void LeaveCell();
    void DropEditor();
    // Whether the target is still the record at `place_` (an object row whose page's object
    // list was replaced under the grid is not).
    bool TargetHeld() const;
    // Applies text typed, chosen or committed in a row; false when it was refused.
    bool ApplyText(int row, const QString& text, bool typed);
    // Runs `change` on the target and records it as one step when the record changed.
    bool Record(const props::PropertyRow& row, const std::function<bool()>& change,
                bool typed = false);
    void AfterChange(const props::PropertyRow& row, const props::EditOutcome& outcome,
                     std::optional<std::string> oldPageName);
    void Tell(const std::string& caption, const std::string& text);
    bool OpenSubEditor(const props::PropertyRow& row);
    bool OpenEditorKind(const props::PropertyRow& row);
    bool PickFile(const props::PropertyRow& row);

    GridModel* model_;
    GridDelegate* delegate_;
    QPointer<QUndoStack> undo_;
    std::string projectFolder_;
    PageResolver resolver_;
    ItemEditorHook itemEditor_;
    std::vector<TAutoFormInfo>* pageList_ = nullptr;
    GridPlace place_;
    QPointer<CellEditor> editor_;
    int editorRow_ = -1;
    int typingSession_ = 0;
    bool refused_ = false;
    bool committing_ = false;
};

} // namespace carvelle::ui
