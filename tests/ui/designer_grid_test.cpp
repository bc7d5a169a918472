// The property grid inside the designer's main window: it edits what the selector names, its
// refusals stop the commands that commit it, and its steps are undone from the Edit menu.
#include "designer/object_rules.h"
#include "designer_main_form_support.h"
#include "objects/page.h"
#include "project/project_file.h"
#include "ui/designer/grid/value_edit.h"
#include "ui/designer/items/item_properties_panel.h"
#include "ui/designer/items/list_items_form.h"
#include "ui/designer/object_selector.h"
#include "ui/designer/surface/edit_form.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

namespace carvelle::ui::test {
namespace {

// A project of a main page "Home" with two buttons and a list box.
void WriteTwoButtonProject(const fs::path& folder) {
    TPage page;
    page.PageName = "Home";
    page.PageKind = static_cast<std::uint8_t>(PageKind::MainPage);
    CreateObject(page, 0, 10, 10);
    CreateObject(page, 0, 10, 60);
    CreateObject(page, 20, 200, 10);
    WriteHomeProject(folder, page);
}

class DesignerGridTest : public MainFormTest {
protected:
    fs::path project = fs::path(dir.path().toStdString()) / "buttons";

    void SetUp() override {
        MainFormTest::SetUp();
        WriteTwoButtonProject(project);
        ASSERT_TRUE(Start(project.string()));
    }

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
    void Enter(const QString& row, const QString& text) {
        TypeInto(row, text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    QString Value(const QString& row) { return Grid().ValueText(Grid().RowNamed(row)); }
};

TEST_F(DesignerGridTest, TheGridEditsWhatTheSelectorNames) {
    EXPECT_EQ(Value("PageName"), "Home");
    Select(2);
    ASSERT_EQ(Grid().Target().Object, &form->Canvas().Page().Objects[1]);
    EXPECT_EQ(Value("Name"), QString::fromStdString(form->Canvas().Page().Objects[1].Command.Name));
    Select(0);
    EXPECT_TRUE(Grid().Target().IsPage());
}

TEST_F(DesignerGridTest, ARefusedIntegerKeepsTheAuthorInTheCellAndStopsTheSave) {
    Select(1);
    const std::string saved = ReadBytes(project / "AutoRunSource" / "Home.pg");
    TypeInto("Width", "abc");
    EXPECT_FALSE(form->Save());
    EXPECT_EQ(MessageTexts(), std::vector<QString>{"\"abc\" is not a valid value."});
    EXPECT_EQ(ReadBytes(project / "AutoRunSource" / "Home.pg"), saved);
    ASSERT_NE(Grid().OpenEditor(), nullptr);
    EXPECT_FALSE(form->ProjectModified());
}

TEST_F(DesignerGridTest, AnEditRedrawsThePageAndIsUndoneFromTheEditMenu) {
    Select(1);
    const QImage before = form->EditForm()->PageImage();
    const std::int32_t width =
        std::get<kinds::Button>(form->Canvas().Page().Objects[0].Properties).Bounds.Width;
    Enter("Width", QString::number(width + 80));
    EXPECT_EQ(std::get<kinds::Button>(form->Canvas().Page().Objects[0].Properties).Bounds.Width,
              width + 80);
    EXPECT_TRUE(form->ProjectModified());
    EXPECT_NE(form->EditForm()->PageImage(), before);
    QAction* undo = form->Action("Undo");
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(undo->text(), "Undo Change Width");
    undo->trigger();
    EXPECT_EQ(std::get<kinds::Button>(form->Canvas().Page().Objects[0].Properties).Bounds.Width,
              width);
    EXPECT_EQ(Value("Width"), QString::number(width));
    EXPECT_EQ(form->EditForm()->PageImage(), before);
    form->Action("Redo")->trigger();
    EXPECT_EQ(Value("Width"), QString::number(width + 80));
}

TEST_F(DesignerGridTest, ARenamedPageNamesItsTabAndItsFileOnTheNextSave) {
    Enter("PageName", "Welcome");
    EXPECT_EQ(TabNames(), QStringList{"Welcome"});
    ASSERT_TRUE(form->Save());
    EXPECT_TRUE(fs::exists(project / "AutoRunSource" / "Welcome.pg"));
    EXPECT_FALSE(fs::exists(project / "AutoRunSource" / "Home.pg"));
    form->Action("Undo")->trigger();
    EXPECT_EQ(TabNames(), QStringList{"Home"});
    EXPECT_EQ(form->Project().Pages()[0].Name, "Home");
}

TEST_F(DesignerGridTest, ANewGroupNameJoinsTheGroupListAndTheSelectorShowsNewNames) {
    Select(2);
    TypeInto("GroupName", "Menu");
    const QList<QCheckBox*> boxes =
        form->GroupList()->findChildren<QCheckBox*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0]->text(), "Menu");
    TypeInto("Name", "Go");
    EXPECT_EQ(form->Selector()->RowAt(2).name, "Go");
    EXPECT_EQ(form->Selector()->currentIndex(), 2);
}

TEST_F(DesignerGridTest, AListsItemsComeFromItsItemEditorAsOneStep) {
    const TPage& page = form->Canvas().Page();
    Select(3);
    ASSERT_EQ(Grid().Target().Object, &page.Objects[2]);
    EXPECT_EQ(Value("Items"), "[None]");
    const int row = Grid().RowNamed("Items");
    const QModelIndex cell = Grid().model()->index(row, 1);
    QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, Grid().visualRect(cell).center());
    ASSERT_NE(Grid().OpenEditor(), nullptr);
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
        auto* items = dynamic_cast<TListItemsForm*>(&dialog);
        ASSERT_NE(items, nullptr);
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            if (button->accessibleName() == "Add Item") {
                QTest::mouseClick(button, Qt::LeftButton);
            }
        }
        items->Preview()->setCurrentRow(0);
        QComboBox* action = items->Panel()->ActionBox();
        const int gotoPage = action->findText(QStringLiteral("Goto Page"));
        ASSERT_GE(gotoPage, 0);
        action->setCurrentIndex(gotoPage);
        emit action->activated(gotoPage);
        for (int i = 0; i < items->Panel()->ParameterBox()->count(); ++i) {
            offered << items->Panel()->ParameterBox()->itemText(i);
        }
        dialog.reject();
    });
    QTest::mouseClick(Grid().OpenEditor()->Ellipsis(), Qt::LeftButton);
    EXPECT_FALSE(offered.contains(QStringLiteral("Home"))) << offered.join(',').toStdString();
}

} // namespace
} // namespace carvelle::ui::test
