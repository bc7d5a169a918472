// "Project Options": the three pages on a working copy, the live hint preview, and the main
// window's undoable step.
#include "action_dialog_support.h"
#include "designer_main_form_support.h"

#include "common/stream.h"
#include "project/project_file.h"
#include "ui/designer/actions/install_ware_form.h"
#include "ui/designer/grid/select_color_form.h"
#include "ui/designer/items/editor_seams.h"
#include "ui/designer/options/project_options_form.h"
#include "ui/player/custom_hint.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QUndoStack>

namespace carvelle::ui::test {
namespace {

// Serialises the settings through WriteSettings so two TSettings compare byte for byte, including
// fields no check names, such as Installers and ReservedText1. It uses EXPECT rather than ASSERT
// because gtest's ASSERT macros need a function returning void.
std::vector<std::uint8_t> SettingsBytes(const TSettings& settings) {
    MemoryStream stream;
    EXPECT_TRUE(WriteSettings(stream, settings));
    return stream.Bytes();
}

// Does the same for the project header, so undo can be checked to bring back every byte.
std::vector<std::uint8_t> HeaderBytes(const ProjectHeader& header) {
    MemoryStream stream;
    EXPECT_TRUE(WriteProjectHeader(stream, header));
    return stream.Bytes();
}

// Collects the rows' texts in list order, so a whole list is compared in one check.
QStringList Names(QListWidget* list) {
    QStringList names;
    for (int row = 0; row < list->count(); ++row) {
        names << list->item(row)->text();
    }
    return names;
}

// Builds a page entry with only its name and kind set.
TAutoFormInfo Page(const char* name, PageKind kind) {
    TAutoFormInfo page;
    page.Name = name;
    page.Kind = static_cast<std::uint8_t>(kind);
    return page;
}

// Runs EditProjectOptions on this fixture's settings and page list. Main is the main page; the
// other three can become tabs.
class ProjectOptions : public ActionDialogTest {
protected:
    TSettings settings;
    std::vector<TAutoFormInfo> pages{
        Page("Main", PageKind::MainPage), Page("Intro", PageKind::SubPage),
        Page("Help", PageKind::SubPage), Page("Extra", PageKind::SubPage)};

    // The hint and editor hooks are process-wide, so they are reset before the base teardown,
    // ready for the next test.
    void TearDown() override {
        InstallCustomHint(std::nullopt);
        EditorSeams::UseFontEditor(nullptr);
        EditorSeams::UsePictureEditor(nullptr);
        ActionDialogTest::TearDown();
    }

    // The handler is registered first because EditProjectOptions opens the dialog modally and
    // returns only after it closes. The result is true only when OK changed the settings; it is
    // false for Cancel and for OK with nothing touched.
    bool Run(std::function<void(TSettingsForm&)> use) {
        WhenModal([use](QWidget* modal) {
            auto* form = dynamic_cast<TSettingsForm*>(modal);
            ASSERT_NE(form, nullptr);
            use(*form);
        });
        return EditProjectOptions(nullptr, settings, pages, context.ProjectFolder);
    }
};

TEST_F(ProjectOptions, OkUntouchedOrCancelLeaveTheSettingsAsTheyWere) {
    settings.TabSheets = "Gone\r\nHelp\r\n";
    settings.Installers.resize(1);
    settings.ReservedText1 = "kept";
    const std::vector<std::uint8_t> before = SettingsBytes(settings);
    // Both runs return false and the bytes match afterwards: OK without edits writes nothing
    // different, and Cancel drops the edits made on the working copy.
    EXPECT_FALSE(Run([](TSettingsForm& form) {
        EXPECT_EQ(form.windowTitle(), "Project Options");
        EXPECT_EQ(form.Pages()->currentIndex(), 0);
        EXPECT_EQ(form.Pages()->tabText(2), "Customized Hint");
        Ok(&form);
    }));
    EXPECT_FALSE(Run([](TSettingsForm& form) {
        Type(form.TitleEdit(), "Changed");
        Click(&form, "Clear");
        Toggle(form.CustomHintCheck());
        Cancel(&form);
    }));
    EXPECT_EQ(SettingsBytes(settings), before);
    // The preview ended with the dialog.
    EXPECT_EQ(ActiveHintPauses(), RememberedHintPauses());
}

TEST_F(ProjectOptions, TabListsKeepExactNamesAndAreWrittenBackInOrder) {
    settings.Style = 0;
    // "intro" differs in case from the page Intro and "Gone" names no page, so both are dropped
    // while Help is kept twice. The available list holds the non-main pages not on the tab list:
    // Intro and Extra.
    settings.TabSheets = "Help\r\nintro\r\nGone\r\nHelp\r\n";
    settings.Title = "Old";
    EXPECT_TRUE(Run([](TSettingsForm& form) {
        EXPECT_EQ(Names(form.TabList()), QStringList({"Help", "Help"}));
        EXPECT_EQ(Names(form.AvailableList()), QStringList({"Intro", "Extra"}));
        // "Normal": greyed out.
        EXPECT_FALSE(form.NotebookGroup()->isEnabled());
        Choose(form.StyleBox(), "Tabbed Notebook");
        EXPECT_TRUE(form.NotebookGroup()->isEnabled());

        form.TabList()->setCurrentRow(0);
        // Up and Down at the ends of the list leave the order as it is.
        Click(&form, "Up"); // already first
        // Row 1 of the available list is Extra, which Add appends to the end of the tab list.
        form.AvailableList()->setCurrentRow(1);
        Click(&form, "Add");
        EXPECT_EQ(Names(form.TabList()), QStringList({"Help", "Help", "Extra"}));
        form.TabList()->setCurrentRow(2);
        Click(&form, "Down"); // already last
        // Up moves Extra from row 2 to row 1, and the selection moves with it.
        Click(&form, "Up");
        EXPECT_EQ(form.TabList()->currentRow(), 1);
        EXPECT_EQ(Names(form.TabList()), QStringList({"Help", "Extra", "Help"}));
        form.TabList()->setCurrentRow(0);
        // Removing the first Help returns it to the end of the available list; the second Help
        // stays a tab.
        Click(&form, "Remove");
        EXPECT_EQ(Names(form.AvailableList()), QStringList({"Intro", "Help"}));
        form.TabList()->setCurrentRow(-1);
        form.AvailableList()->setCurrentRow(-1);
        Click(&form, "Add"); // nothing selected: nothing moves
        EXPECT_EQ(form.TabList()->count(), 2);
        // The icon size box tops out at 99, so 200 is clamped.
        form.IconSizeBox()->setValue(200);
        EXPECT_EQ(form.IconSizeBox()->value(), 99);
        Type(form.TitleEdit(), "New Title");
        // Back to "Normal": the tab pages keep what they hold and are written back.
        Choose(form.StyleBox(), "Normal");
        EXPECT_FALSE(form.NotebookGroup()->isEnabled());
        Ok(&form);
    }));
    // The tabs are written back one name per line, each ending in CRLF, even though the style went
    // back to Normal (0).
    EXPECT_EQ(settings.TabSheets, "Extra\r\nHelp\r\n");
    EXPECT_EQ(settings.Style, 0);
    EXPECT_EQ(settings.IconSize, 99);
    EXPECT_EQ(settings.Title, "New Title");
}

TEST_F(ProjectOptions, InstallersAreAddedEditedAndDeletedThroughTheirDialog) {
    TInstallWare reader;
    reader.Executable = "\\acrobat\\setup.exe";
    reader.When = InstallWhen::NoViewer;
    reader.FileType = ".pdf";
    settings.Installers = {reader};
    EXPECT_TRUE(Run([](TSettingsForm& form) {
        QTreeWidget* list = form.InstallerList();
        EXPECT_EQ(list->headerItem()->text(0), "Installation Executable File");
        ASSERT_EQ(list->topLevelItemCount(), 1);
        EXPECT_EQ(list->topLevelItem(0)->text(1), ".pdf");

        // The entry dialog is modal too, so each handler is set just before the action that opens
        // it. Add appends a row whose file type column is empty.
        WhenModal([](QWidget* modal) {
            auto* entry = dynamic_cast<InstallWareForm*>(modal);
            ASSERT_NE(entry, nullptr);
            Type(entry->ExecutableEdit(), "\\dx\\dxsetup.exe");
            Ok(entry);
        });
        Click(&form, "Add...");
        ASSERT_EQ(list->topLevelItemCount(), 2);
        EXPECT_EQ(list->topLevelItem(1)->text(0), "\\dx\\dxsetup.exe");
        EXPECT_EQ(list->topLevelItem(1)->text(1), ""); // runs always

        WhenModal([](QWidget* modal) {
            auto* entry = dynamic_cast<InstallWareForm*>(modal);
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(entry->ExecutableEdit()->text(), "\\acrobat\\setup.exe");
            Type(entry->ExecutableEdit(), "\\acrobat\\reader.exe");
            Ok(entry);
        });
        // A double click opens the dialog filled from the existing entry; the new executable
        // replaces the old one and the .pdf file type is kept.
        emit list->itemDoubleClicked(list->topLevelItem(0), 0);
        EXPECT_EQ(list->topLevelItem(0)->text(0), "\\acrobat\\reader.exe");

        // Deleting row 1 drops the added installer, so OK saves only the edited one.
        list->setCurrentItem(list->topLevelItem(1));
        Click(&form, "Delete");
        Ok(&form);
    }));
    ASSERT_EQ(settings.Installers.size(), 1u);
    EXPECT_EQ(settings.Installers[0].Executable, "\\acrobat\\reader.exe");
    EXPECT_EQ(settings.Installers[0].FileType, ".pdf");
}

TEST_F(ProjectOptions, TheHintPageDrivesTheLivePreviewAndItsPauses) {
    settings.Hint.UseCustomizedHint = false;
    settings.Hint.ShowPause = 300;
    Font chosen;
    chosen.Name = "Serif";
    chosen.Size = 14;
    // The seams replace the font and picture dialogs and hand back chosen and image directly.
    EditorSeams::UseFontEditor([&](QWidget*, const Font&) { return std::optional<Font>(chosen); });
    const Picture image{GraphicClass::Bitmap, {4, 2}};
    EditorSeams::UsePictureEditor(
        [&](QWidget*, const Picture&, bool) { return std::optional<Picture>(image); });
    EXPECT_TRUE(Run([](TSettingsForm& form) {
        for (QWidget* control : form.HintControls()) {
            EXPECT_FALSE(control->isEnabled()) << control->accessibleName().toStdString();
        }
        EXPECT_EQ(form.TestArea()->toolTip(), "Test Custom Hint");
        Toggle(form.CustomHintCheck());
        for (QWidget* control : form.HintControls()) {
            EXPECT_TRUE(control->isEnabled()) << control->accessibleName().toStdString();
        }
        // Checking the box installs the hint at once, so the active pauses take the stored
        // ShowPause of 300 before any OK.
        EXPECT_EQ(ActiveHintPauses().ShowPause, 300);
        // A pause takes effect at once.
        form.ShowPauseBox()->setValue(1200);
        EXPECT_EQ(ActiveHintPauses().ShowPause, 1200);
        form.ShowPauseBox()->setValue(0);
        // The pause box's least value is 1, so 0 becomes 1, and that is the value saved.
        EXPECT_EQ(form.ShowPauseBox()->value(), 1);
        // The sample opens the font dialog as its button does; the picture, the picture editor.
        QTest::mouseClick(form.HintFontSample(), Qt::LeftButton);
        EXPECT_EQ(form.HintFontSample()->text(), "Serif");
        QTest::mouseClick(form.BackImagePreview(), Qt::LeftButton);
        Choose(form.BackStyleBox(), "GradientLeftRight");
        Choose(form.DirectionBox(), "DownLeft");
        // Unchecked: every other control greyed out at once, the platform's hint back.
        Toggle(form.CustomHintCheck());
        for (QWidget* control : form.HintControls()) {
            EXPECT_FALSE(control->isEnabled()) << control->accessibleName().toStdString();
        }
        // Unchecking restores the remembered platform pauses. The box is checked again before OK
        // so UseCustomizedHint is saved as true.
        EXPECT_EQ(ActiveHintPauses(), RememberedHintPauses());
        Toggle(form.CustomHintCheck());
        Ok(&form);
    }));
    // After OK the preview ends too, and the edits are kept: "GradientLeftRight" is stored as
    // BackStyle 4 and "DownLeft" as Direction 3.
    EXPECT_EQ(ActiveHintPauses(), RememberedHintPauses());
    EXPECT_TRUE(settings.Hint.UseCustomizedHint);
    EXPECT_EQ(settings.Hint.ShowPause, 1);
    EXPECT_EQ(settings.Hint.HintFont, chosen);
    EXPECT_EQ(settings.Hint.BackImage, image);
    EXPECT_EQ(settings.Hint.BackStyle, 4);
    EXPECT_EQ(settings.Hint.Direction, 3);
}

// The named colours' row of `name`, clicked as a person picks it.
void ClickNamedColour(TSelectColorForm& editor, const QString& name) {
    const QList<QListWidgetItem*> found = editor.NamedList()->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    editor.NamedList()->scrollToItem(found[0]);
    // After scrolling the row into view, the click goes to the item's centre in viewport
    // coordinates, so the list handles it as a real mouse press.
    QTest::mouseClick(editor.NamedList()->viewport(), Qt::LeftButton, {},
                      editor.NamedList()->visualItemRect(found[0]).center());
}

TEST_F(ProjectOptions, HintColoursAreChosenInTheColourEditorSystemColoursToo) {
    settings.Hint.UseCustomizedHint = true;
    settings.Hint.Color = RgbColour(255, 255, 225);
    bool edited = false;
    EXPECT_TRUE(Run([&](TSettingsForm& form) {
        QPushButton* colour = ButtonNamed(&form, QStringLiteral("Color"));
        ASSERT_NE(colour, nullptr);
        // OnNextModalDialog catches the colour editor that the Color button opens. Picking the
        // named system colour InfoBk stores the value checked below, in place of the starting RGB
        // colour.
        OnNextModalDialog([&](QDialog& dialog) {
            auto* editor = qobject_cast<TSelectColorForm*>(&dialog);
            ASSERT_NE(editor, nullptr) << "the designer's own colour editor";
            ClickNamedColour(*editor, "InfoBk");
            edited = true;
            Ok(editor);
        });
        QTest::mouseClick(colour, Qt::LeftButton);
        Ok(&form);
    }));
    EXPECT_TRUE(edited);
    EXPECT_EQ(settings.Hint.Color, 0xFF000018u) << "the system's info background";
}

TEST_F(MainFormTest, ProjectOptionsAreOneUndoableStep) {
    ASSERT_TRUE(Start(cd.string()));
    const std::vector<std::uint8_t> before = HeaderBytes(form->Project().Header());
    // Cancelled: nothing happens.
    OnNextDialog([](QDialog& dialog) { dialog.reject(); });
    form->Action("Project Options...")->trigger();
    EXPECT_EQ(form->UndoStack().count(), 0);
    EXPECT_FALSE(form->ProjectModified());

    OnNextDialog([](QDialog& dialog) {
        auto& options = dynamic_cast<TSettingsForm&>(dialog);
        // The title is edited by keys: End, then the 9 characters of " and more", so the saved
        // title ends with them.
        options.TitleEdit()->setFocus();
        QTest::keyClick(options.TitleEdit(), Qt::Key_End);
        QTest::keyClicks(options.TitleEdit(), " and more");
        QTest::mouseClick(options.findChild<QPushButton*>(QStringLiteral("OK")), Qt::LeftButton);
    });
    form->Action("Project Options...")->trigger();
    EXPECT_TRUE(form->ProjectModified());
    ASSERT_EQ(form->UndoStack().count(), 1);
    // OK pushes a single command named "Change Project Options".
    EXPECT_EQ(form->UndoStack().undoText(), "Change Project Options");
    const std::string edited = form->Project().Header().Settings.Title;
    EXPECT_EQ(edited.substr(edited.size() - 9), " and more");
    // Undo restores the header byte for byte, and redo puts the edited title back.
    form->UndoStack().undo();
    EXPECT_EQ(HeaderBytes(form->Project().Header()), before);
    form->UndoStack().redo();
    EXPECT_EQ(form->Project().Header().Settings.Title, edited);
}

} // namespace
} // namespace carvelle::ui::test
