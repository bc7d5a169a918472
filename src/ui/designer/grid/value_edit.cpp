/*
 * Runs the property grid, a table view over a GridModel whose GridDelegate creates the CellEditor
 * widgets. Commits, typed keystrokes, chosen words and ellipsis presses all end in Record. Record
 * snapshots the page or object record before and after the change and pushes a PropertyCommand
 * only when the bytes differ. After a change the grid either rebuilds its rows or refreshes its
 * values, then emits Changed to say what else must update. Undo and redo come back through
 * RestoreRecordAt. editor_ and editorRow_ track the single open cell editor, and committing_ and
 * refused_ carry a commit's outcome back from ApplyText.
 */
#include "value_edit.h"

#include "cell_editor.h"
#include "grid_delegate.h"
#include "grid_model.h"
#include "ui/common/message_seam.h"
#include "ui/common/model_conversion.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QUndoStack>

namespace carvelle::ui {

using props::EditResult;
using props::RowKind;

ValueEdit::ValueEdit(QWidget* parent)
    : QTableView(parent), model_(new GridModel(this)), delegate_(new GridDelegate(*model_, this)) {
    setObjectName(QStringLiteral("ValueEdit"));
    setAccessibleName(QStringLiteral("ValueEdit"));
    setModel(model_);
    setItemDelegate(delegate_);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Any of these opens the cell editor, including simply moving the current cell, so the value
    // column is ready for typing.
    setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows have a fixed height: the font's line height plus six pixels.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::Interactive);
    horizontalHeader()->resizeSection(0, 130);
    setWordWrap(false);
    // Commits from the model are whole edits, not typing, so they are recorded without a typing
    // session.
    model_->OnCommit = [this](int row, const QString& text) { ApplyText(row, text, false); };
    delegate_->OnEditor = [this](CellEditor* editor, int row) { WireEditor(editor, row); };
    // A click on a name edits its value.
    connect(this, &QTableView::pressed, this, [this](const QModelIndex& index) {
        if (index.column() == 0) {
            setCurrentIndex(index.sibling(index.row(), 1));
        }
    });
}

ValueEdit::~ValueEdit() = default;

const props::RowTarget& ValueEdit::Target() const {
    return model_->Target();
}

const std::vector<props::PropertyRow>& ValueEdit::Rows() const {
    return model_->Rows();
}

int ValueEdit::RowNamed(const QString& name) const {
    const std::string wanted = FromQString(name);
    const auto& rows = model_->Rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].Name == wanted) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

QString ValueEdit::ValueText(int row) const {
    return model_->Value(row);
}

void ValueEdit::SetTarget(const props::RowTarget& target, GridPlace place) {
    CommitEdit();
    DropEditor();
    place_ = place;
    model_->Reset(target, props::PropertyRows(target));
}

void ValueEdit::Clear() {
    DropEditor();
    place_ = {};
    model_->Reset({}, {});
}

void ValueEdit::RebuildGrid() {
    const int row = currentIndex().row();
    DropEditor();
    model_->Reset(model_->Target(), props::PropertyRows(model_->Target()));
    // The old row may lie past the end of a shorter rebuilt list; in that case nothing is
    // selected.
    if (row >= 0 && row < model_->rowCount()) {
        // Where the author was, without opening its cell again.
        selectionModel()->setCurrentIndex(model_->index(row, 1),
                                          QItemSelectionModel::ClearAndSelect);
    }
}

void ValueEdit::WireEditor(CellEditor* editor, int row) {
    editor_ = editor;
    editorRow_ = row;
    // Each opened editor gets a new session number. Typed edits are recorded with it and other
    // edits with 0, so the keystrokes made in one editor share a number that no other edit has.
    ++typingSession_;
    connect(editor, &CellEditor::Typed, this,
            [this, row](const QString& text) { ApplyText(row, text, true); });
    connect(editor, &CellEditor::Chosen, this,
            [this, row](const QString& word) { ApplyText(row, word, false); });
    connect(editor, &CellEditor::EllipsisPressed, this, [this, row] { PressEllipsis(row); });
    connect(editor, &CellEditor::Left, this, [this] { LeaveCell(); });
    connect(editor, &CellEditor::Dropped, this, [this] {
        DropEditor();
        setFocus();
    });
}

void ValueEdit::LeaveCell() {
    // committing_ stops a commit that starts inside another commit from running a second time.
    if (!editor_ || committing_) {
        return;
    }
    refused_ = false;
    committing_ = true;
    commitData(editor_);
    committing_ = false;
    // Left anyway: a refused value has been put back.
    if (editor_) {
        // Focus is checked before the close, because closing removes the focused widget; the grid
        // takes focus back only if the editor had it.
        const bool hadFocus = editor_->isAncestorOf(QApplication::focusWidget());
        closeEditor(editor_, QAbstractItemDelegate::NoHint);
        if (hadFocus) {
            setFocus();
        }
    }
}

// The editor is closed through the base class with RevertModelCache, so nothing typed is
// committed. editor_ is cleared before that call.
void ValueEdit::DropEditor() {
    if (editor_) {
        QWidget* editor = editor_;
        editor_ = nullptr;
        QTableView::closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    }
    editorRow_ = -1;
}

void ValueEdit::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    if (editor == editor_) {
        editor_ = nullptr;
        editorRow_ = -1;
    }
    QTableView::closeEditor(editor, hint);
}

// Returns true when no editor is open or its value was taken. On refusal the editor stays open,
// with its text selected for retyping, and the call returns false.
bool ValueEdit::CommitEdit() {
    if (!editor_) {
        return true;
    }
    refused_ = false;
    committing_ = true;
    commitData(editor_);
    committing_ = false;
    if (refused_) {
        if (editor_) {
            editor_->setFocus();
            if (QLineEdit* line = editor_->Line()) {
                line->selectAll();
            }
        }
        return false;
    }
    if (editor_) {
        closeEditor(editor_, QAbstractItemDelegate::NoHint);
    }
    return true;
}

bool ValueEdit::Record(const props::PropertyRow& row, const std::function<bool()>& change,
                       bool typed) {
    TPage* page = model_->Target().Page;
    if (!page) {
        return false;
    }
    // The snapshot is of the object at place_.Object, or of the page when that is empty. If the
    // change callback returns false, or the bytes come out equal, nothing is recorded and no
    // change is reported.
    RecordBytes before = SnapshotRecord(*page, place_.Object);
    if (!change()) {
        return false;
    }
    RecordBytes after = SnapshotRecord(*page, place_.Object);
    if (after == before) {
        return false;
    }
    // Without an undo stack the change still stands and still counts as made.
    if (undo_) {
        undo_->push(new PropertyCommand(*this, place_, ToQString(row.Name), std::move(before),
                                        std::move(after), typed ? typingSession_ : 0));
    }
    return true;
}

bool ValueEdit::TargetHeld() const {
    const props::RowTarget& target = model_->Target();
    // For a page target, the target is held only when a page exists and place_ names no object.
    if (!target.Page || target.IsPage()) {
        return target.Page && !place_.Object;
    }
    // Compared as addresses only: a rebuilt object list leaves the old one's behind.
    const std::vector<TAutoObject>& objects = target.Page->Objects;
    return place_.Object && *place_.Object < objects.size() &&
           &objects[*place_.Object] == target.Object;
}

bool ValueEdit::ApplyText(int rowIndex, const QString& text, bool typed) {
    const props::PropertyRow* found = model_->RowAt(rowIndex);
    const props::RowTarget target = model_->Target();
    // Rows without a setter are ignored, as are targets that no longer match place_.
    if (!found || !found->Set || !TargetHeld()) {
        return false;
    }
    const props::PropertyRow row = *found; // a rebuild below replaces the rows
    const std::string oldPageName = target.Page->PageName;
    props::EditOutcome outcome;
    // The row's setter runs inside Record, so the undo step captures exactly its effect; typed
    // decides whether the step carries the typing session number.
    Record(
        row,
        [&] {
            outcome = row.Set(target, FromQString(text));
            return outcome.Changed;
        },
        typed);
    // A refusal with a message sets refused_, which CommitEdit reads to keep the editor open. A
    // refusal without a message only restores the shown value below.
    if (outcome.Result == EditResult::Refused && !outcome.Message.empty()) {
        refused_ = true;
        Tell(outcome.Caption, outcome.Message);
    }
    // The cell shows what was stored: a clamped number, the one character kept, the old value.
    if (editor_ && editorRow_ == rowIndex) {
        const QString shown = ToQString(outcome.Display);
        if (editor_->Text() != shown) {
            editor_->SetText(shown);
        }
    }
    // Renaming the page passes its old name on in the change; other rows pass nothing.
    std::optional<std::string> renamed;
    if (row.Name == "PageName" && target.IsPage()) {
        renamed = oldPageName;
    }
    AfterChange(row, outcome, renamed);
    return outcome.Result != EditResult::Refused;
}

void ValueEdit::AfterChange(const props::PropertyRow& row, const props::EditOutcome& outcome,
                            std::optional<std::string> oldPageName) {
    if (!outcome.Changed) {
        return;
    }
    GridChange change;
    change.RebuildSurface = outcome.RebuildSurface;
    // Name is flagged only for objects, because a page's rename travels as OldPageName instead.
    change.Name = !model_->Target().IsPage() && row.Name == "Name";
    change.Groups = row.Name == "GroupName";
    change.OldPageName = std::move(oldPageName);
    if (outcome.RebuildRows) {
        RebuildGrid();
    } else {
        model_->Refresh();
    }
    emit Changed(change);
}

void ValueEdit::Tell(const std::string& caption, const std::string& text) {
    MessageSeam::Show(
        {ToQString(caption), ToQString(text), MessageIcon::Information, MessageButtons::Ok});
}

// Undo and redo land here. The record is restored only while it still holds the expected bytes; if
// it has changed in some other way since, it is left as it is. resolver_ finds the page from the
// place, and without a resolver the shown page is used.
void ValueEdit::RestoreRecordAt(const GridPlace& place, const RecordBytes& expected,
                                const RecordBytes& bytes) {
    DropEditor();
    TPage* page = resolver_ ? resolver_(place.Page) : model_->Target().Page;
    if (!page || SnapshotRecord(*page, place.Object) != expected) {
        return;
    }
    const std::string oldName = page->PageName;
    if (!RestoreRecord(*page, place.Object, bytes)) {
        return;
    }
    GridChange change;
    // A restore can touch any field, so every kind of change is reported.
    change.RebuildSurface = true;
    change.Name = place.Object.has_value();
    change.Groups = true;
    if (!place.Object && page->PageName != oldName) {
        change.OldPageName = oldName;
        // The matching page-list entry is renamed too, but only when the place's page index lies
        // within the list.
        if (pageList_ && place.Page && *place.Page < pageList_->size()) {
            (*pageList_)[*place.Page].Name = page->PageName;
        }
    }
    // The grid is rebuilt only when it is showing the restored page.
    if (model_->Target().Page == page) {
        RebuildGrid();
    }
    emit Changed(change);
}

} // namespace carvelle::ui
