// The property grid inside the designer's main window: it edits what the selector names, its
// refusals stop the commands that commit it, and its steps are undone from the Edit menu.
#include "designer/object_rules.h"
#include "designer_main_form_support.h"
#include "objects/object_bounds.h"
#include "objects/page.h"
#include "project/project_file.h"
#include "ui/designer/grid/value_edit.h"
#include "ui/designer/items/item_properties_panel.h"
#include "ui/designer/items/list_items_form.h"
#include "ui/designer/object_selector.h"
#include "ui/designer/surface/edit_form.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QToolButton>

namespace carvelle::ui::test {
namespace {

// A project of a main page "Home" with two buttons and a list box.
void WriteTwoButtonProject(const fs::path& folder) {
    TPage page;
    page.PageName = "Home";
    page.PageKind = static_cast<std::uint8_t>(PageKind::MainPage);
    // Kind 0 gives objects 0 and 1 at (10,10) and (10,60), and kind 20 gives object 2 at (200,10);
    // the tests later read object 0 as a kinds::Button and object 2 as a kinds::ListBox.
    CreateObject(page, 0, 10, 10);
    CreateObject(page, 0, 10, 60);
    CreateObject(page, 20, 200, 10);
    WriteHomeProject(folder, page);
}

class DesignerGridTest : public MainFormTest {
protected:
    // `dir` comes from the base fixture, whose members are built before this one, so its temporary
    // path already exists here; the project goes in a "buttons" folder under it.
    fs::path project = fs::path(dir.path().toStdString()) / "buttons";

    // The project has to be on disk before Start, because Start opens it as the project folder; a
    // failed start stops the test in SetUp.
    void SetUp() override {
        MainFormTest::SetUp();
        WriteTwoButtonProject(project);
        ASSERT_TRUE(Start(project.string()));
    }

    // setCurrentIndex alone does not emit activated, so the signal is emitted by hand to run the
    // form's handler as a pick from the list would. Row 0 is the page and row n is object n-1, so
    // Select(2) targets Objects[1].
    void Select(int index) {
        form->Selector()->setCurrentIndex(index);
        emit form->Selector()->activated(index);
    }

    ValueEdit& Grid() { return *form->Grid(); }

    // Clicks the row's value cell and types over it.
    void TypeInto(const QString& row, const QString& text) {
        const int at = Grid().RowNamed(row);
        ASSERT_GE(at, 0) << row.toStdString();
        const QModelIndex cell = Grid().model()->index(at, 1);
        Grid().scrollTo(cell);
        QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, Grid().visualRect(cell).center());
        ASSERT_NE(Grid().OpenEditor(), nullptr);
        QWidget* line = Grid().OpenEditor()->Line()
                            ? static_cast<QWidget*>(Grid().OpenEditor()->Line())
                            : static_cast<QWidget*>(Grid().OpenEditor()->Box()->lineEdit());
        line->setFocus();
        QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(line, text);
    }
    // Return goes to whatever holds focus, which TypeInto just gave to the editor's line, so the
    // typed value is committed as an author would commit it.
    void Enter(const QString& row, const QString& text) {
        TypeInto(row, text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    // Reads the text the grid shows in the row's value column, not the stored field.
    QString Value(const QString& row) { return Grid().ValueText(Grid().RowNamed(row)); }
};

TEST_F(DesignerGridTest, TheGridEditsWhatTheSelectorNames) {
    EXPECT_EQ(Value("PageName"), "Home");
    Select(2);
    // After Select(2) the grid targets the second record of the loaded page itself, not a copy,
    // which is why the addresses are compared.
    ASSERT_EQ(Grid().Target().Object, &form->Canvas().Page().Objects[1]);
    EXPECT_EQ(Value("Name"), QString::fromStdString(form->Canvas().Page().Objects[1].Command.Name));
    Select(0);
    EXPECT_TRUE(Grid().Target().IsPage());
}

// Every command commits the open cell first; a refused value stops it.
TEST_F(DesignerGridTest, ARefusedIntegerKeepsTheAuthorInTheCellAndStopsTheCommand) {
    // This is a snapshot of the page file, so that the end of the test can show no command wrote
    // it.
    const std::string saved = ReadBytes(project / "AutoRunSource" / "Home.pg");
    // MessageTexts keeps every message shown so far, so the expected count grows by one on each
    // pass.
    std::size_t shown = 0;
    for (const char* command : {"Save", "Create Target File...", "Add Selected Object To Group"}) {
        SCOPED_TRACE(command);
        // Each pass selects the first button again, so that the Width row belongs to an object and
        // a fresh cell is opened.
        Select(1);
        TypeInto("Width", "abc");
        form->Action(QString::fromLatin1(command))->trigger();
        // Each command must show exactly one refusal and then do nothing more.
        ASSERT_EQ(MessageTexts().size(), ++shown);
        EXPECT_EQ(MessageTexts().back(), "\"abc\" is not a valid value.");
        // The refused cell stays open after the refusal.
        ASSERT_NE(Grid().OpenEditor(), nullptr);
        // Escape abandons the open cell so the next pass starts with no pending value.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }
    // None of the three commands wrote the page, the target file or the modified flag.
    EXPECT_EQ(ReadBytes(project / "AutoRunSource" / "Home.pg"), saved);
    EXPECT_FALSE(fs::exists(project / "autorun.tgt"));
    EXPECT_FALSE(form->ProjectModified());
}

TEST_F(DesignerGridTest, AnEditRedrawsThePageAndIsUndoneFromTheEditMenu) {
    Select(1);
    // This is the canvas picture before the edit, compared after the edit and again after undo.
    const QImage before = form->EditForm()->PageImage();
    const std::int32_t width =
        std::get<kinds::Button>(form->Canvas().Page().Objects[0].Properties).Bounds.Width;
    // The new width, 80 more than the stored one, is typed and committed with Return.
    Enter("Width", QString::number(width + 80));
    EXPECT_EQ(std::get<kinds::Button>(form->Canvas().Page().Objects[0].Properties).Bounds.Width,
              width + 80);
    EXPECT_TRUE(form->ProjectModified());
    EXPECT_NE(form->EditForm()->PageImage(), before);
    QAction* undo = form->Action("Undo");
    ASSERT_NE(undo, nullptr);
    // The Undo action's text names the property that was changed.
    EXPECT_EQ(undo->text(), "Undo Change Width");
    undo->trigger();
    EXPECT_EQ(std::get<kinds::Button>(form->Canvas().Page().Objects[0].Properties).Bounds.Width,
              width);
    // The grid row follows the undo as well as the stored record.
    EXPECT_EQ(Value("Width"), QString::number(width));
    EXPECT_EQ(form->EditForm()->PageImage(), before);
    // Redo brings back the committed value in the grid.
    form->Action("Redo")->trigger();
    EXPECT_EQ(Value("Width"), QString::number(width + 80));
}

TEST_F(DesignerGridTest, ARenamedPageNamesItsTabAndItsFileOnTheNextSave) {
    // Renaming through the PageName row renames the tab at once.
    Enter("PageName", "Welcome");
    EXPECT_EQ(TabNames(), QStringList{"Welcome"});
    // The page file takes the new name only when the project is saved, and the old file is removed
    // then.
    ASSERT_TRUE(form->Save());
    EXPECT_TRUE(fs::exists(project / "AutoRunSource" / "Welcome.pg"));
    EXPECT_FALSE(fs::exists(project / "AutoRunSource" / "Home.pg"));
    // Undo after a save still reverts both the tab and the project's page list.
    form->Action("Undo")->trigger();
    EXPECT_EQ(TabNames(), QStringList{"Home"});
    EXPECT_EQ(form->Project().Pages()[0].Name, "Home");
}

TEST_F(DesignerGridTest, ANewGroupNameJoinsTheGroupListAndTheSelectorShowsNewNames) {
    Select(2);
    // No Return is pressed here, so the checks below run while the cell is still open: the group
    // list and the selector already reflect the typed text.
    TypeInto("GroupName", "Menu");
    const QList<QCheckBox*> boxes =
        form->GroupList()->findChildren<QCheckBox*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0]->text(), "Menu");
    TypeInto("Name", "Go");
    EXPECT_EQ(form->Selector()->RowAt(2).name, "Go");
    // Renaming the object keeps the selector on the same row.
    EXPECT_EQ(form->Selector()->currentIndex(), 2);
}

TEST_F(DesignerGridTest, AListsItemsComeFromItsItemEditorAsOneStep) {
    const TPage& page = form->Canvas().Page();
    Select(3);
    ASSERT_EQ(Grid().Target().Object, &page.Objects[2]);
    // An empty item list is shown as "[None]"; once it has items the row shows "[Items]".
    EXPECT_EQ(Value("Items"), "[None]");
    const int row = Grid().RowNamed("Items");
    const QModelIndex cell = Grid().model()->index(row, 1);
    QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, Grid().visualRect(cell).center());
    ASSERT_NE(Grid().OpenEditor(), nullptr);
    // The handler is registered before the click that opens the modal editor, because that click
    // blocks until the dialog closes. Every "Add Item" button is clicked, then OK; reject ends the
    // modal loop if no OK button is found.
    OnNextDialog([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "List Item Editor");
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            if (button->accessibleName() == "Add Item") {
                button->click();
            }
        }
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            if (button->accessibleName() == "OK") {
                button->click();
                return;
            }
        }
        dialog.reject();
    });
    QTest::mouseClick(Grid().OpenEditor()->Ellipsis(), Qt::LeftButton);
    // The dialog's whole result lands as one undoable step, named after the Items row.
    EXPECT_EQ(std::get<kinds::ListBox>(page.Objects[2].Properties).Items.size(), 1u);
    EXPECT_EQ(Value("Items"), "[Items]");
    EXPECT_EQ(form->Action("Undo")->text(), "Undo Change Items");
    form->Action("Undo")->trigger();
    EXPECT_TRUE(std::get<kinds::ListBox>(page.Objects[2].Properties).Items.empty());
}

TEST_F(DesignerGridTest, AnObjectsItemEditorNeverOffersItsOwnPage) {
    Select(3);
    const QModelIndex cell = Grid().model()->index(Grid().RowNamed("Items"), 1);
    QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, Grid().visualRect(cell).center());
    ASSERT_NE(Grid().OpenEditor(), nullptr);
    QStringList offered;
    OnNextDialog([&](QDialog& dialog) {
        // The dialog is expected to be the list item form, so its preview list and item panel can
        // be reached.
        auto* items = dynamic_cast<TListItemsForm*>(&dialog);
        ASSERT_NE(items, nullptr);
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            if (button->accessibleName() == "Add Item") {
                QTest::mouseClick(button, Qt::LeftButton);
            }
        }
        // The new item is made current so that the panel edits it.
        items->Preview()->setCurrentRow(0);
        QComboBox* action = items->Panel()->ActionBox();
        const int gotoPage = action->findText(QStringLiteral("Goto Page"));
        ASSERT_GE(gotoPage, 0);
        action->setCurrentIndex(gotoPage);
        // setCurrentIndex does not emit activated, so it is emitted to let the panel fill its
        // parameter list for "Goto Page".
        emit action->activated(gotoPage);
        for (int i = 0; i < items->Panel()->ParameterBox()->count(); ++i) {
            offered << items->Panel()->ParameterBox()->itemText(i);
        }
        // The dialog is rejected so the item list is left unchanged; only the offered page names
        // matter.
        dialog.reject();
    });
    QTest::mouseClick(Grid().OpenEditor()->Ellipsis(), Qt::LeftButton);
    // The page that owns the list box, "Home", must not appear among the pages offered.
    EXPECT_FALSE(offered.contains(QStringLiteral("Home"))) << offered.join(',').toStdString();
}

// The two-button project with a second page, "More", a sub page 320 wide holding one
// button at (40, 40): object 0 of either page is a button.
void WriteTwoPageProject(const fs::path& folder) {
    // The AutoRun.src written by WriteHomeProject is replaced below with a header that lists both
    // pages.
    WriteTwoButtonProject(folder);
    TPage more;
    more.PageName = "More";
    more.PageKind = static_cast<std::uint8_t>(PageKind::SubPage);
    more.Width = 320;
    CreateObject(more, 0, 40, 40);
    const fs::path source = folder / "AutoRunSource";
    ASSERT_TRUE(WritePageFile((source / "More.pg").string(), more));
    ProjectHeader header;
    header.Pages.push_back(
        {"Home", static_cast<std::uint8_t>(PageKind::MainPage), 0, "Home", false});
    header.Pages.push_back(
        {"More", static_cast<std::uint8_t>(PageKind::SubPage), 0, "More", false});
    // The header names each page in its tab order, Home first.
    ASSERT_TRUE(WriteProjectFile((source / "AutoRun.src").string(), header));
}

class TwoPageGridTest : public DesignerGridTest {
protected:
    // This calls MainFormTest::SetUp directly, skipping DesignerGridTest::SetUp, so the one-page
    // project is never written or opened; the two-page project takes its place in the same folder.
    void SetUp() override {
        MainFormTest::SetUp();
        WriteTwoPageProject(project);
        ASSERT_TRUE(Start(project.string()));
        ASSERT_EQ(TabNames(), (QStringList{"Home", "More"}));
    }

    // A click on the tab, as a person leaves a page.
    void ClickTab(int index) {
        QTabBar* tabs = form->PageTabs();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
    }

    // This reads the page file as it is on disk. EXPECT is used rather than ASSERT, so a failed
    // read returns a default page and the test goes on.
    TPage Saved(const char* name) {
        TPage page;
        EXPECT_TRUE(
            ReadPageFile((project / "AutoRunSource" / (std::string(name) + ".pg")).string(), page));
        return page;
    }
};

// With no object index it gives the page's own width; otherwise it gives the width of that
// object's bounds. at() throws for an index past the end.
std::int32_t WidthOf(const TPage& page, std::optional<std::size_t> object) {
    return object ? ObjectBounds(page.Objects.at(*object).Properties).Width : page.Width;
}

// A value typed and left by a click on another page's tab lands on the page it was typed for,
// as one undo step; the other page is untouched. An object row used to write through the
// replaced object list of the page being left.
TEST_F(TwoPageGridTest, AValueLeftOpenByAClickOnAnotherTabLandsOnItsOwnPage) {
    struct Case {
        const char* what;
        int selectorRow;                   // 0: the page itself
        std::optional<std::size_t> object; // the record the value belongs to
    };
    // The first case edits the Width row of page 0 itself, and the second edits the Width row of
    // object 0, a button on both pages.
    for (const Case& c : {Case{"page row", 0, std::nullopt}, Case{"object row", 1, 0}}) {
        SCOPED_TRACE(c.what);
        // Each pass starts on Home. On the second pass Home still holds the first pass's redone
        // page width of 300.
        ClickTab(0);
        ASSERT_EQ(form->LoadedPage(), 0u);
        Select(c.selectorRow);
        // home is the value on the loaded Home page and more is the value saved for More; these
        // are the values each page must keep.
        const std::int32_t home = WidthOf(form->Canvas().Page(), c.object);
        const std::int32_t more = WidthOf(Saved("More"), c.object);
        // The undo stack index is recorded so the test can check that the value left open becomes
        // exactly one step.
        const int steps = form->UndoStack().index();
        TypeInto("Width", "300");
        // The tab click commits the open cell while Home is still the page it was typed for, then
        // loads More.
        ClickTab(1);
        ASSERT_EQ(form->LoadedPage(), 1u);
        EXPECT_EQ(Grid().OpenEditor(), nullptr);
        EXPECT_EQ(WidthOf(form->Canvas().Page(), c.object), more) << "the page clicked to";
        EXPECT_EQ(form->UndoStack().index(), steps + 1);
        EXPECT_EQ(form->Action("Undo")->text(), "Undo Change Width");
        // Undone and redone where it was made.
        form->Action("Undo")->trigger();
        // Undoing the step loads Home again, the page the step was made on.
        ASSERT_EQ(form->LoadedPage(), 0u);
        EXPECT_EQ(WidthOf(form->Canvas().Page(), c.object), home);
        form->Action("Redo")->trigger();
        EXPECT_EQ(WidthOf(form->Canvas().Page(), c.object), 300);
        // After the save, Home on disk holds 300 and More keeps its own saved width.
        ASSERT_TRUE(form->Save());
        EXPECT_EQ(WidthOf(Saved("Home"), c.object), 300);
        EXPECT_EQ(WidthOf(Saved("More"), c.object), more);
    }
}

TEST_F(TwoPageGridTest, ARefusedValueKeepsTheAuthorOnItsPageInTheCell) {
    // No row is selected, so the grid shows the page and this Width is the page's own.
    TypeInto("Width", "wide");
    ClickTab(1);
    EXPECT_EQ(MessageTexts(), std::vector<QString>{"\"wide\" is not a valid value."});
    // The refusal keeps both the loaded page and the tab bar on Home, and adds nothing to the undo
    // stack.
    EXPECT_EQ(form->LoadedPage(), 0u);
    EXPECT_EQ(form->PageTabs()->currentIndex(), 0);
    ASSERT_NE(Grid().OpenEditor(), nullptr);
    EXPECT_EQ(form->Canvas().Page().PageName, "Home");
    EXPECT_EQ(form->UndoStack().count(), 0);
}

// The arrow of the drop-down as the style draws it.
QPoint ArrowOf(QComboBox& box) {
    // The option is filled the way a combo box fills it for painting, so subControlRect gives the
    // arrow rectangle the style actually uses, and its centre is where the click lands.
    QStyleOptionComboBox option;
    option.initFrom(&box);
    option.editable = box.isEditable();
    option.frame = box.hasFrame();
    option.currentText = box.currentText();
    option.subControls = QStyle::SC_All;
    return box.style()
        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, &box)
        .center();
}

// A drop-down cell opens its list by a click on its arrow, by F4 and by Alt+Down, stays open
// meanwhile, and the word clicked in the list is one undo step.
TEST_F(DesignerGridTest, AChoiceCellOpensItsListByMouseOrKeysAndTheWordClickedIsOneStep) {
    struct Case {
        const char* how;
        std::function<void(QComboBox&)> open;
        const char* word;
        std::uint8_t stored;
    };
    const auto key = [](Qt::Key pressed, Qt::KeyboardModifiers modifiers) {
        return
            [=](QComboBox&) { QTest::keyClick(QApplication::focusWidget(), pressed, modifiers); };
    };
    // The stored values are the raw ButtonType each word must leave on object 0.
    const Case cases[] = {
        {"a click on the arrow",
         [](QComboBox& box) { QTest::mouseClick(&box, Qt::LeftButton, {}, ArrowOf(box)); },
         "Cancel", 2},
        {"F4", key(Qt::Key_F4, Qt::NoModifier), "OK", 1},
        {"Alt+Down", key(Qt::Key_Down, Qt::AltModifier), "Submit", 3},
    };
    // Reads ButtonType from object 0 of the loaded page, the object Select(1) targets.
    const auto stored = [this] {
        return std::get<kinds::Button>(form->Canvas().Page().Objects[0].Properties).ButtonType;
    };
    const std::uint8_t first = stored();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Selecting again closes any cell left open by the previous pass.
        Select(1); // the cell closed, as the author comes back to it
        const int at = Grid().RowNamed("ButtonType");
        ASSERT_GE(at, 0);
        const QModelIndex cell = Grid().model()->index(at, 1);
        Grid().scrollTo(cell);
        QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, Grid().visualRect(cell).center());
        ASSERT_NE(Grid().OpenEditor(), nullptr);
        // QPointer turns null if the box is deleted, so the wait below cannot touch a destroyed
        // widget.
        const QPointer<QComboBox> box = Grid().OpenEditor()->Box();
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->hasFocus());
        const int steps = form->UndoStack().count();
        c.open(*box);
        // The list pops up asynchronously, so this waits up to 2000 ms for its view to show.
        ASSERT_TRUE(QTest::qWaitFor([&] { return box && box->view()->isVisible(); }, 2000))
            << "the list did not open";
        // The open editor is still the box's parent, so opening the list did not close the cell.
        EXPECT_EQ(Grid().OpenEditor(), box->parentWidget()) << "the cell stays open";
        // A release right after the list opened counts as the opening click's.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QAbstractItemView* list = box->view();
        // This finds the row of the wanted word in the popup. The mouse moves there first so the
        // view tracks that row before the click.
        const QPoint word =
            list->visualRect(box->model()->index(box->findText(c.word), 0)).center();
        QTest::mouseMove(list->viewport(), word);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, word);
        // Picking a word closes the list, stores the word's value, shows the word in the grid, and
        // adds one undo step per pass.
        EXPECT_FALSE(list->isVisible());
        EXPECT_EQ(stored(), c.stored);
        EXPECT_EQ(Value("ButtonType"), c.word);
        EXPECT_EQ(form->UndoStack().count(), steps + 1);
        EXPECT_EQ(form->Action("Undo")->text(), "Undo Change ButtonType");
    }
    // After the three passes the last value is 3 ("Submit"). One undo gives 1, the "OK" of the
    // second pass, and two more undos return to the value at the start.
    form->Action("Undo")->trigger();
    EXPECT_EQ(stored(), 1) << "one step back";
    form->Action("Undo")->trigger();
    form->Action("Undo")->trigger();
    EXPECT_EQ(stored(), first);
}

} // namespace
} // namespace carvelle::ui::test
