/*
 * Builds a shown ValueEdit over one page and a two-entry page list, tied to a QUndoStack, and
 * records every Changed signal it emits. Tests add objects, point the grid at an object or at the
 * page, then find rows by name and click, type or press buttons in them as a person would. SetUp
 * gives the grid its undo stack, folder, page list and page resolver before any target is set.
 */
#pragma once

#include "action_dialog_support.h"
#include "designer/object_rules.h"
#include "designer/property_rows.h"
#include "ui/common/picker_seam.h"
#include "ui/designer/grid/value_edit.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

#include <memory>

namespace carvelle::ui::test {

// The grid alone, offscreen, over a page of a small project: driven by clicks and keys.
class PropertyGridTest : public ActionDialogTest {
protected:
    TPage page;
    std::vector<TAutoFormInfo> pages;
    QUndoStack undo;
    // Owned here so TearDown can destroy the grid before the seam answers are cleared.
    std::unique_ptr<ValueEdit> grid;
    // Every reported change, in order; tests read the last one for flags such as RebuildSurface or
    // OldPageName.
    std::vector<GridChange> changes;

    void SetUp() override {
        ActionDialogTest::SetUp();
        page.PageName = "intro";
        // The first entry matches the page's own name, so rename checks see this page in the list.
        pages = {{"intro", 2, 0, "intro", false}, {"More", 3, 0, "More", false}};
        grid = std::make_unique<ValueEdit>();
        grid->SetUndoStack(&undo);
        grid->SetProjectFolder(context.ProjectFolder);
        grid->SetPageList(&pages);
        // Whatever index the grid asks for, the single test page is returned.
        grid->SetPageResolver([this](std::optional<std::size_t>) { return &page; });
        QObject::connect(grid.get(), &ValueEdit::Changed,
                         [this](const GridChange& change) { changes.push_back(change); });
        grid->resize(360, 900);
        grid->show();
        // Enter sends Tab to QApplication::focusWidget(), which depends on the grid's window being
        // active.
        QApplication::setActiveWindow(grid.get());
    }

    void TearDown() override {
        // The file and colour answers are cleared so a lambda that captured a finished test's
        // locals is not called later.
        grid.reset();
        PickerSeam::AnswerFiles(nullptr);
        PickerSeam::AnswerColours(nullptr);
        ActionDialogTest::TearDown();
    }

    // The object is placed at 10,10; an empty name keeps whatever name CreateObject gave it.
    TAutoObject& Add(std::uint8_t kind, const std::string& name = {}) {
        TAutoObject& object = CreateObject(page, kind, 10, 10);
        if (!name.empty()) {
            object.Command.Name = name;
        }
        return object;
    }

    // The object target comes without the page list, so it is attached before the grid gets the
    // target with its page and object index.
    void ShowObject(std::size_t index) {
        props::RowTarget target = props::ObjectTarget(page, page.Objects[index]);
        target.PageList = &pages;
        grid->SetTarget(target, {0, index});
    }
    void ShowPage() { grid->SetTarget(props::PageTarget(page, &pages, 0), {0, std::nullopt}); }

    // A missing row gives -1 and fails the test with the row's name, but execution continues.
    int Row(const QString& name) {
        const int row = grid->RowNamed(name);
        EXPECT_GE(row, 0) << name.toStdString();
        return row;
    }
    QString Value(const QString& name) { return grid->ValueText(Row(name)); }

    // Clicks the value cell, as a person starts editing it.
    CellEditor* Open(const QString& name) {
        const int row = Row(name);
        if (row < 0) {
            return nullptr;
        }
        const QModelIndex cell = grid->model()->index(row, 1);
        // An editor already open on this cell is reused rather than clicked again.
        if (grid->OpenEditor() && grid->currentIndex() == cell) {
            return grid->OpenEditor();
        }
        // A row below the view must be scrolled into sight to have a rectangle to click.
        grid->scrollTo(cell);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
        EXPECT_NE(grid->OpenEditor(), nullptr) << name.toStdString();
        return grid->OpenEditor();
    }

    // Types into the cell, replacing what it held.
    void TypeInto(const QString& name, const QString& text) {
        CellEditor* editor = Open(name);
        if (!editor) {
            return;
        }
        // Text rows edit through a line; choice rows edit through the combo box's own line edit.
        QWidget* line = editor->Line() ? static_cast<QWidget*>(editor->Line())
                                       : static_cast<QWidget*>(editor->Box()->lineEdit());
        ASSERT_NE(line, nullptr);
        line->setFocus();
        // Ctrl+A then Delete empties the field, so the typed text replaces the old value.
        QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(line, Qt::Key_Delete);
        QTest::keyClicks(line, text);
    }

    // Types and leaves the cell with Tab.
    void Enter(const QString& name, const QString& text) {
        TypeInto(name, text);
        if (CellEditor* editor = grid->OpenEditor()) {
            // Tab leaves the cell, which commits the edit.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            (void)editor;
        }
    }

    // Picks a word from a choice row's list.
    void Choose(const QString& name, const QString& word) {
        CellEditor* editor = Open(name);
        ASSERT_NE(editor, nullptr);
        ASSERT_NE(editor->Box(), nullptr);
        ActionDialogTest::Choose(editor->Box(), word);
    }

    // Presses the row's ellipsis button.
    void Ellipsis(const QString& name) {
        CellEditor* editor = Open(name);
        ASSERT_NE(editor, nullptr);
        ASSERT_NE(editor->Ellipsis(), nullptr) << name.toStdString();
        QTest::mouseClick(editor->Ellipsis(), Qt::LeftButton);
    }

    // A nullopt index snapshots the page's own record instead of an object's.
    static RecordBytes Bytes(TPage& of, std::optional<std::size_t> object) {
        return SnapshotRecord(of, object);
    }
};

} // namespace carvelle::ui::test
