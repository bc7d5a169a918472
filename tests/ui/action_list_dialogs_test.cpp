// The dialogs that edit lists and single entries: Open/Run Files, the action editor, the
// action group and the installer entry.
#include "action_dialog_support.h"

#include "ui/designer/actions/action_editor_form.h"
#include "ui/designer/actions/action_file_forms.h"
#include "ui/designer/actions/action_group_form.h"
#include "ui/designer/actions/install_ware_form.h"
#include "ui/designer/actions/parameter_set_forms.h"
#include "ui/designer/actions/show_hide_form.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>

#include <memory>

namespace carvelle::ui::test {
namespace {

// Every spelling tried below ("AutoRun.EXE", "autorun.exe" and " \\AUTORUN.exe ") gets this same
// text, so the message never echoes the name that was refused.
const QString kAutorunRefusal = QStringLiteral("The file can not be \"autorun.exe\".");

// Fixture for the file-list tests; InstallDialog derives from it to reuse ExpectRefusal.
class ListDialogs : public ActionDialogTest {
protected:
    // Collects the text of every column of one top-level row, so a whole entry is compared in one
    // expectation. The row must exist, because topLevelItem returns null past the end.
    static QStringList Row(QTreeWidget* list, int row) {
        QStringList texts;
        for (int column = 0; column < list->columnCount(); ++column) {
            texts << list->topLevelItem(row)->text(column);
        }
        return texts;
    }
    // Requires exactly one recorded message since recording began. A test that expects a second
    // refusal must end and restart recording first, as the autorun test does.
    void ExpectRefusal(const QString& text) {
        ASSERT_EQ(MessageSeam::Shown().size(), 1u);
        EXPECT_EQ(MessageSeam::Shown()[0].caption, "Information");
        EXPECT_EQ(MessageSeam::Shown()[0].text, text);
    }
};

TEST_F(ListDialogs, FileListShowsItsEntriesAddsPickedFilesAndWritesTheList) {
    // The stored list is one entry of four fields, each followed by \x01, with \x02 closing the
    // entry. The row shows them as file, parameters, folder and the wait flag "Y".
    ActionFileForm form(nullptr, context.ProjectFolder, "\\a.exe\x01-x\x01\\\x01Y\x01\x02");
    form.show();
    EXPECT_EQ(form.windowTitle(), "Open/Run Files");
    EXPECT_EQ(form.List()->headerItem()->text(1), "Parameter(s)");
    ASSERT_EQ(form.List()->topLevelItemCount(), 1);
    EXPECT_EQ(Row(form.List(), 0), QStringList({"\\a.exe", "-x", "\\", "Y"}));

    // A file picked at bin/tool.exe under the project becomes "\\bin\\tool.exe". Its folder
    // "\\bin\\" becomes the start folder, and the parameters and wait flag stay empty.
    PickFile("bin/tool.exe");
    Click(&form, "Add...");
    ASSERT_EQ(form.List()->topLevelItemCount(), 2);
    EXPECT_EQ(Row(form.List(), 1), QStringList({"\\bin\\tool.exe", "", "\\bin\\", ""}));
    Ok(&form);
    EXPECT_TRUE(form.ChangedAndAccepted());
    // The new entry's empty wait column is written as a single space, so the second entry ends
    // "\x01 \x01\x02" while the first keeps its "Y".
    EXPECT_EQ(form.Value(),
              "\\a.exe\x01-x\x01\\\x01Y\x01\x02\\bin\\tool.exe\x01\x01\\bin\\\x01 \x01\x02");
}

TEST_F(ListDialogs, ASingleFileTargetIsShownAsOneEntry) {
    // A target with no separators is taken as one plain file name.
    ActionFileForm form(nullptr, context.ProjectFolder, "\\setup.exe");
    form.show();
    ASSERT_EQ(form.List()->topLevelItemCount(), 1);
    // The whole text lands in the file column, and the other three columns stay empty.
    EXPECT_EQ(Row(form.List(), 0), QStringList({"\\setup.exe", "", "", ""}));
    Ok(&form);
    EXPECT_EQ(form.Value(), "\\setup.exe"); // unchanged: kept as it was
}

TEST_F(ListDialogs, FileListDeletesSelectedEntriesAndClears) {
    // Three entries differ only in the file name; deleting the selected middle row must leave the
    // first and third in order.
    ActionFileForm form(nullptr, context.ProjectFolder,
                        "\\a\x01\x01\x01 \x01\x02\\b\x01\x01\x01 \x01\x02\\c\x01\x01\x01 \x01\x02");
    form.show();
    form.List()->topLevelItem(1)->setSelected(true);
    Click(&form, "Delete");
    Ok(&form);
    EXPECT_EQ(form.Value(), "\\a\x01\x01\x01 \x01\x02\\c\x01\x01\x01 \x01\x02");

    ActionFileForm cleared(nullptr, context.ProjectFolder, "\\a\x01\x01\x01 \x01\x02");
    cleared.show();
    // Clear empties the list, and the written value is the empty string, which still counts as a
    // change.
    Click(&cleared, "Clear");
    Ok(&cleared);
    EXPECT_TRUE(cleared.ChangedAndAccepted());
    EXPECT_EQ(cleared.Value(), "");
}

TEST_F(ListDialogs, FileListRefusesAutorunWhenAddingAndInPlace) {
    ActionFileForm form(nullptr, context.ProjectFolder, "\\a.exe\x01\x01\x01 \x01\x02");
    form.show();
    // The picked name differs from the refused one only in case, so adding compares names without
    // regard to case.
    PickFile("AutoRun.EXE");
    Click(&form, "Add...");
    ExpectRefusal(kAutorunRefusal);
    EXPECT_EQ(form.List()->topLevelItemCount(), 1);

    // Recording restarts so that ExpectRefusal again sees exactly one message.
    MessageSeam::EndRecording();
    MessageSeam::BeginRecording();
    form.List()->topLevelItem(0)->setText(0, "autorun.exe"); // as the in-place editor commits
    ExpectRefusal(kAutorunRefusal);
    // The refused edit puts the old name back instead of leaving "autorun.exe" in the row.
    EXPECT_EQ(form.List()->topLevelItem(0)->text(0), "\\a.exe");
    Ok(&form);
    // With the only edit refused, OK reports no change.
    EXPECT_FALSE(form.ChangedAndAccepted());
}

TEST_F(ListDialogs, FileListNameEditedInPlaceIsWritten) {
    ActionFileForm form(nullptr, context.ProjectFolder, "\\a.exe\x01\x01\x01 \x01\x02");
    form.show();
    // A name edited in place that passes the check is written as typed, and the entry's other
    // fields stay untouched.
    form.List()->topLevelItem(0)->setText(0, "\\b.exe");
    Ok(&form);
    EXPECT_EQ(form.Value(), "\\b.exe\x01\x01\x01 \x01\x02");
}

TEST_F(ListDialogs, EntryEditorTrimsRefusesAutorunAndIsReachedByEdit) {
    ActionFileForm form(nullptr, context.ProjectFolder, "\\a.exe\x01\x01\x01 \x01\x02");
    form.show();
    // Edit... works on the current item, so the item is made current before the click.
    form.List()->setCurrentItem(form.List()->topLevelItem(0));
    bool seen = false;
    // The callback runs while the entry editor is modal. The Edit... click below returns only
    // after the callback has closed the editor, which is why seen is checked afterwards.
    WhenModal([this, &seen](QWidget* modal) {
        auto* editor = dynamic_cast<ActionFileEditForm*>(modal);
        ASSERT_NE(editor, nullptr);
        seen = true;
        EXPECT_EQ(editor->windowTitle(), "Open/Run File Editor");
        EXPECT_EQ(editor->FileEdit()->text(), "\\a.exe");
        // Surrounding spaces, upper case and a leading backslash do not get the name past the
        // autorun check.
        Type(editor->FileEdit(), " \\AUTORUN.exe ");
        // Focus is moved away first, so the check after the refusal shows that the editor moved it
        // back to the file field.
        editor->ParametersEdit()->setFocus();
        Ok(editor);
        EXPECT_TRUE(editor->isVisible()); // refused: stays open
        ExpectRefusal(kAutorunRefusal);
        EXPECT_EQ(editor->focusWidget(), editor->FileEdit());
        // Each value is padded with spaces; the row checked after the editor closes shows every
        // one trimmed.
        Type(editor->FileEdit(), "  \\setup.exe ");
        Type(editor->ParametersEdit(), " /s ");
        Type(editor->FolderEdit(), " \\inst ");
        // Ticking wait turns the fourth column into "Y".
        Toggle(editor->WaitCheck());
        EXPECT_EQ(editor->WaitCheck()->text(),
                  "Wait for progress to complete before continue next one");
        Ok(editor);
    });
    Click(&form, "Edit...");
    EXPECT_TRUE(seen);
    EXPECT_EQ(Row(form.List(), 0), QStringList({"\\setup.exe", "/s", "\\inst", "Y"}));
    Ok(&form);
    // The edited entry is written in the same four-field form, closed by \x02.
    EXPECT_EQ(form.Value(), "\\setup.exe\x01/s\x01\\inst\x01Y\x01\x02");
}

// Fixture for the action editor and action group tests; the page and object lists they offer come
// from the context set here.
class ActionEditor : public ActionDialogTest {
protected:
    void SetUp() override {
        ActionDialogTest::SetUp();
        // Each page has a name and a second field. The lists checked below keep Main and Help but
        // leave out Intro, Bye and About, although About's second field equals Help's.
        context.Pages = {{"Main", 2, 0, "", false},
                         {"Intro", 0, 0, "", false},
                         {"Help", 3, 0, "", false},
                         {"About", 3, 0, "", false},
                         {"Bye", 4, 0, "", false}};
        // This differs from the page name "About" only in case.
        context.EditedPage = "ABOUT";
        // Only Media1 and Show1 are offered for Play; Button1 is not.
        context.Objects = {{"Media1", 12, ""}, {"Button1", 0, ""}, {"Show1", 13, ""}};
    }
    // Fixes the show command, parameters and folder, so only the kind code and target vary between
    // tests. The kind-change test relies on the show command "1" surviving.
    static ActionRecord Record(std::string code, std::string target) {
        ActionRecord record;
        record.Code = std::move(code);
        record.ShowCommand = "1";
        record.Target = std::move(target);
        record.Parameters = "-p";
        record.Folder = "\\f";
        return record;
    }
    // Returns the texts of all rows of a combo box, in order.
    static QStringList Items(QComboBox* box) {
        QStringList items;
        for (int row = 0; row < box->count(); ++row) {
            items << box->itemText(row);
        }
        return items;
    }
};

TEST_F(ActionEditor, OffersTheKindsInTheDesignersOrderWithoutActionGroup) {
    ActionEditorForm form(nullptr, context, Record("0", ""));
    EXPECT_EQ(form.windowTitle(), "Action Editor");
    // "Action Group" is absent from this list even though the group dialog below opens this editor
    // to add its entries.
    EXPECT_EQ(Items(form.KindBox()), QStringList({"None",
                                                  "Open/Run File",
                                                  "Visit Website",
                                                  "Send Email",
                                                  "Print Document",
                                                  "Copy File(s) then Open/Run",
                                                  "Show Picture",
                                                  "Launch Media File",
                                                  "Launch Slide Show",
                                                  "Play Sound",
                                                  "Stop Sound",
                                                  "Stop All Sound",
                                                  "Goto Page",
                                                  "Show Sub Page",
                                                  "Show/Hide Enable/Disable Objects",
                                                  "Load File with Object",
                                                  "Play",
                                                  "Stop",
                                                  "Pause",
                                                  "Previous",
                                                  "Next",
                                                  "First/Back",
                                                  "Last/Step",
                                                  "Show Message",
                                                  "Minimize",
                                                  "Browse CD/Folder",
                                                  "Close Window",
                                                  "Exit"}));
}

TEST_F(ActionEditor, LabelsAndTargetBoxFollowTheKind) {
    // One row per kind code. Each row gives the expected label, the text box content, and whether
    // the box is read-only, whether More is visible and whether the box is enabled.
    struct KindCase {
        const char* Code;
        const char* Label;
        const char* Shown; // in the text box; nullptr: a list
        bool ReadOnly;
        bool More;
        bool Enabled;
    };
    // The set-valued kinds "1", "15", "17", "26" and "27" show "[Settings]" read-only instead of
    // the stored "t" and keep the More button. Kind "9" shows its target, but in a disabled box.
    const KindCase cases[] = {
        {"1", "FileName(s)", "[Settings]", true, true, true},
        {"2", "WebSiteURL", "t", false, false, true},
        {"3", "EmailAddress", "t", false, false, true},
        {"4", "SoundFile", "t", false, true, true},
        {"5", "FileName", "t", false, true, true},
        {"7", "Folder", "t", false, true, true},
        {"13", "ImageFile", "t", false, true, true},
        {"14", "MediaFile", "t", false, true, true},
        {"15", "Folder", "[Settings]", true, true, true},
        {"16", "Message", "t", false, false, true},
        {"17", "File/Folder", "[Settings]", true, true, true},
        {"26", "Object/File", "[Settings]", true, true, true},
        {"27", "Objects", "[Settings]", true, true, true},
        {"9", "FileName", "t", false, false, false},
    };
    for (const KindCase& kind : cases) {
        SCOPED_TRACE(kind.Code);
        ActionEditorForm form(nullptr, context, Record(kind.Code, "t"));
        form.show();
        EXPECT_EQ(form.TargetLabel()->text(), kind.Label);
        EXPECT_EQ(form.TargetEdit()->text(), kind.Shown);
        EXPECT_EQ(form.TargetEdit()->isReadOnly(), kind.ReadOnly);
        EXPECT_EQ(form.MoreButton()->isVisible(), kind.More);
        EXPECT_EQ(form.TargetEdit()->isEnabled(), kind.Enabled);
    }
    ActionEditorForm none(nullptr, context, Record("27", ""));
    // An empty target of a set-valued kind shows "[None]" instead of "[Settings]".
    EXPECT_EQ(none.TargetEdit()->text(), "[None]");
}

TEST_F(ActionEditor, PageAndObjectListsOfferTheRightNames) {
    // Goto Page ("12") switches the target to a list, and the stored target "Help" is selected in
    // it.
    ActionEditorForm gotoPage(nullptr, context, Record("12", "Help"));
    gotoPage.show();
    EXPECT_EQ(gotoPage.TargetLabel()->text(), "PageName");
    EXPECT_EQ(Items(gotoPage.TargetList()), QStringList({"Main", "Help"}));
    EXPECT_EQ(gotoPage.TargetList()->currentText(), "Help");
    // Show Sub Page ("6") offers only Help out of the same pages.
    ActionEditorForm subPage(nullptr, context, Record("6", ""));
    EXPECT_EQ(Items(subPage.TargetList()), QStringList({"Help"}));
    // Play ("21") lists objects instead of pages.
    ActionEditorForm play(nullptr, context, Record("21", ""));
    EXPECT_EQ(play.TargetLabel()->text(), "ObjectName");
    EXPECT_EQ(Items(play.TargetList()), QStringList({"Media1", "Show1"}));
}

TEST_F(ActionEditor, ChangingTheKindEmptiesTheTargetAndCancelKeepsTheOldAction) {
    const ActionRecord old = Record("1", "\\a\x01\x01\x01 \x01\x02");
    ActionEditorForm form(nullptr, context, old);
    form.show();
    // Switching from a file list to Visit Website empties the target box.
    Choose(form.KindBox(), "Visit Website");
    EXPECT_EQ(form.TargetEdit()->text(), "");
    Cancel(&form);
    EXPECT_FALSE(form.ChangedAndAccepted());
    // Cancel gives back the record that was passed in, field for field, even though the kind was
    // changed.
    EXPECT_EQ(form.Record(), old);

    ActionEditorForm accepted(nullptr, context, old);
    accepted.show();
    Choose(accepted.KindBox(), "Visit Website");
    Type(accepted.TargetEdit(), "http://example.com");
    Ok(&accepted);
    EXPECT_TRUE(accepted.ChangedAndAccepted());
    EXPECT_EQ(accepted.Record().Code, "2");
    EXPECT_EQ(accepted.Record().Target, "http://example.com");
    // The show command "1" from the starting record survives the change of kind.
    EXPECT_EQ(accepted.Record().ShowCommand, "1");
}

TEST_F(ActionEditor, EllipsisOpensTheKindsDialogAndPicksFiles) {
    ActionEditorForm form(nullptr, context, Record("1", ""));
    form.show();
    PickFile("go.exe");
    // For Open/Run File, Edit Target opens the file list dialog; the callback adds the picked file
    // and accepts.
    WhenModal([](QWidget* modal) {
        auto* files = dynamic_cast<ActionFileForm*>(modal);
        ASSERT_NE(files, nullptr);
        Click(files, "Add...");
        Ok(files);
    });
    Click(&form, "Edit Target");
    // The list target stays hidden behind "[Settings]". The written entry has go.exe at the
    // project root with "\\" as its folder.
    EXPECT_EQ(form.TargetEdit()->text(), "[Settings]");
    Ok(&form);
    EXPECT_EQ(form.Record().Target, "\\go.exe\x01\x01\\\x01 \x01\x02");

    // Play Sound ("4") takes a single file, so Edit Target goes straight to the file picker and
    // shows the chosen path in the box.
    ActionEditorForm sound(nullptr, context, Record("4", ""));
    sound.show();
    PickFile("snd/click.wav");
    Click(&sound, "Edit Target");
    EXPECT_EQ(sound.TargetEdit()->text(), "\\snd\\click.wav");
    Ok(&sound);
    EXPECT_TRUE(sound.ChangedAndAccepted());
}

TEST_F(ActionEditor, GroupAddsEditsAndWritesRecordsKeepingCloseAfter) {
    // Each action has six fields separated by \x03 and closed by \x04. Here they are code "17",
    // show command "1", a file list target, empty parameters and folder, and "Y" last. The literal
    // is split after "\x03" so that the "1" is not read as part of the hex escape.
    ActionGroupForm form(nullptr, context,
                         "17\x03"
                         "1\x03\\a\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x03\x03\x03Y\x04");
    form.show();
    EXPECT_EQ(form.windowTitle(), "Action Group");
    ASSERT_EQ(form.List()->topLevelItemCount(), 1);
    // The kind is shown by its name, and the set-valued target as "[Settings]".
    EXPECT_EQ(form.List()->topLevelItem(0)->text(0), "Copy File(s) then Open/Run");
    EXPECT_EQ(form.List()->topLevelItem(0)->text(1), "[Settings]");

    // Add opens the action editor; the callback turns it into a Show Message action.
    WhenModal([](QWidget* modal) {
        auto* editor = dynamic_cast<ActionEditorForm*>(modal);
        ASSERT_NE(editor, nullptr);
        Choose(editor->KindBox(), "Show Message");
        Type(editor->TargetEdit(), "Hello");
        Ok(editor);
    });
    Click(&form, "Add");
    ASSERT_EQ(form.List()->topLevelItemCount(), 2);
    EXPECT_EQ(form.List()->topLevelItem(1)->text(1), "Hello");

    // A cancelled editor adds no entry.
    WhenModal([](QWidget* modal) { Cancel(modal); });
    Click(&form, "Add"); // cancelled: nothing appended
    EXPECT_EQ(form.List()->topLevelItemCount(), 2);

    Ok(&form);
    EXPECT_TRUE(form.ChangedAndAccepted());
    // The new action is appended with code "16" and a space as its last field, while the stored
    // one keeps its "Y". Literals again break before each digit that follows an escape.
    EXPECT_EQ(form.Value(), "17\x03"
                            "1\x03\\a\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x03\x03\x03Y\x04"
                            "16\x03"
                            "1\x03Hello\x03\x03\x03 \x04");
}

TEST_F(ActionEditor, GroupCancelAndUnchangedOkKeepTheValue) {
    const std::string stored = "2\x03"
                               "1\x03http://x\x03\x03\x03 \x04";
    ActionGroupForm form(nullptr, context, stored);
    form.show();
    // Clearing the list and then cancelling must leave the value as stored.
    Click(&form, "Clear");
    Cancel(&form);
    EXPECT_FALSE(form.ChangedAndAccepted());
    EXPECT_EQ(form.Value(), stored);
    // Reading the value in and accepting it unchanged reports no change.
    ActionGroupForm same(nullptr, context, stored);
    same.show();
    Ok(&same);
    EXPECT_FALSE(same.ChangedAndAccepted());
}

class InstallDialog : public ListDialogs {};

TEST_F(InstallDialog, StartsWithItsDefaults) {
    // std::nullopt means no stored installer, so the defaults below are shown.
    InstallWareForm form(nullptr, context.ProjectFolder, std::nullopt);
    form.show();
    EXPECT_EQ(form.windowTitle(), "Install Software");
    EXPECT_TRUE(form.WaitCheck()->isChecked());
    EXPECT_TRUE(form.PromptCheck()->isChecked());
    EXPECT_TRUE(form.SkipCheck()->isChecked());
    EXPECT_EQ(form.CaptionEdit()->text(), "Install Software");
    EXPECT_EQ(form.MessageEdit()->text(),
              "In order to use this product some additional software must be installed. If "
              "this software is not present your product will not function properly, continue?");
    EXPECT_EQ(form.WhenBox()->currentText(), "Always");
    // The file type box is enabled only while When is "If no viewer for file type".
    EXPECT_FALSE(form.FileTypeBox()->isEnabled());
    EXPECT_EQ(form.FileTypeBox()->count(), 10);
    EXPECT_EQ(form.FileTypeBox()->itemText(5), ".pdf (Adobe Acrobat Document)");
    Choose(form.WhenBox(), "If no viewer for file type");
    EXPECT_TRUE(form.FileTypeBox()->isEnabled());
    // Unticking the prompt disables both the caption and the skip check.
    Toggle(form.PromptCheck());
    EXPECT_FALSE(form.CaptionEdit()->isEnabled());
    EXPECT_FALSE(form.SkipCheck()->isEnabled());
}

TEST_F(InstallDialog, RefusesInOrderWithFocusOnTheOffendingField) {
    struct RefusalCase {
        const char* Executable;
        bool NoViewer;
        QString Message;
        bool OnFileType;
    };
    // The order of the checks shows in the cases. An autorun name wins even with no file type
    // chosen. "   " is empty after trimming and is refused before the file type. Only a valid
    // executable reaches the file type check. The quoted name is trimmed.
    const RefusalCase cases[] = {
        {" \\AutoRun.exe ", true,
         "The installation executable file can not be the \"\\AutoRun.exe\"", false},
        {"autorun.EXE", false, "The installation executable file can not be the \"autorun.EXE\"",
         false},
        {"   ", true, "Please input or select the installation executable file.", false},
        {"setup.exe", true, "Please input or select the file extension for the file type.", true},
    };
    for (const RefusalCase& refusal : cases) {
        SCOPED_TRACE(refusal.Executable);
        // Each case starts a fresh recording, so ExpectRefusal sees only that case's message.
        MessageSeam::EndRecording();
        MessageSeam::BeginRecording();
        InstallWareForm form(nullptr, context.ProjectFolder, std::nullopt);
        form.show();
        QApplication::setActiveWindow(&form);
        Type(form.ExecutableEdit(), refusal.Executable);
        if (refusal.NoViewer) {
            Choose(form.WhenBox(), "If no viewer for file type");
        }
        // Focus is parked elsewhere, so the check shows that the refusal moved it to the field at
        // fault.
        form.ParametersEdit()->setFocus();
        Ok(&form);
        ExpectRefusal(refusal.Message);
        EXPECT_TRUE(form.isVisible());
        QWidget* expected =
            refusal.OnFileType ? static_cast<QWidget*>(form.FileTypeBox()) : form.ExecutableEdit();
        QWidget* focused = form.focusWidget();
        // The file type box is an editable combo, so focus may rest on its inner line edit, whose
        // parent is the box.
        EXPECT_TRUE(focused == expected || focused->parentWidget() == expected);
        EXPECT_FALSE(form.ChangedAndAccepted());
    }
}

TEST_F(InstallDialog, StoresTrimmedPathsWithBackslashAndFileTypeWithDot) {
    TInstallWare stored;
    stored.Executable = "\\old.exe";
    stored.When = InstallWhen::NoViewer;
    stored.FileType = ".doc";
    // The reserved fields get non-default values so the test can show that OK resets them.
    stored.ReservedText = "kept?";
    stored.ReservedValue = 9;
    InstallWareForm form(nullptr, context.ProjectFolder, stored);
    form.show();
    EXPECT_EQ(form.ExecutableEdit()->text(), "\\old.exe");
    EXPECT_EQ(form.WhenBox()->currentText(), "If no viewer for file type");
    EXPECT_EQ(form.FileTypeBox()->currentText(), ".doc");
    Type(form.ExecutableEdit(), " tools\\setup.exe ");
    Type(form.FolderEdit(), " tools ");
    Type(form.FileTypeBox()->lineEdit(), " pdf ");
    Ok(&form);
    ASSERT_TRUE(form.ChangedAndAccepted());
    const TInstallWare& result = form.Installer();
    // " tools\\setup.exe " is trimmed and given a leading backslash. The folder " tools " becomes
    // "\\tools" with no trailing backslash, and " pdf " becomes ".pdf".
    EXPECT_EQ(result.Executable, "\\tools\\setup.exe");
    EXPECT_EQ(result.StartFolder, "\\tools");
    EXPECT_EQ(result.FileType, ".pdf");
    EXPECT_EQ(result.When, InstallWhen::NoViewer);
    // After OK the reserved fields come back empty and zero.
    EXPECT_EQ(result.ReservedText, "");
    EXPECT_EQ(result.ReservedValue, 0);
}

TEST_F(InstallDialog, SelectFillsTheStartDirectoryAndEmptiesTheParameters) {
    TInstallWare stored = DefaultInstaller();
    stored.Executable = "\\a.exe";
    stored.Parameters = "/old";
    InstallWareForm form(nullptr, context.ProjectFolder, stored);
    form.show();
    PickFile("redist/vc.exe");
    // Selecting a file sets the start folder to the file's folder with a trailing backslash and
    // empties the old parameters "/old".
    Click(&form, "Select Executable");
    EXPECT_EQ(form.ExecutableEdit()->text(), "\\redist\\vc.exe");
    EXPECT_EQ(form.ParametersEdit()->text(), "");
    EXPECT_EQ(form.FolderEdit()->text(), "\\redist\\");

    InstallWareForm cancelled(nullptr, context.ProjectFolder, stored);
    cancelled.show();
    Type(cancelled.ExecutableEdit(), "other.exe");
    Cancel(&cancelled);
    // Cancel gives back the stored installer even after the executable was edited.
    EXPECT_EQ(cancelled.Installer(), stored);
}

} // namespace
} // namespace carvelle::ui::test

namespace carvelle::ui::test {
namespace {

// Assistive tools and the tests find every control by its accessible name.
TEST_F(ActionEditor, EveryControlOfEveryDialogHasAnAccessibleName) {
    // The dialogs are held as QDialog and owned by unique_ptr; each is built from an empty or
    // absent value.
    std::vector<std::unique_ptr<QDialog>> dialogs;
    // Code "12" puts the editor in its page-list state.
    dialogs.push_back(std::make_unique<ActionEditorForm>(nullptr, context, Record("12", "")));
    dialogs.push_back(std::make_unique<ActionFileForm>(nullptr, context.ProjectFolder, ""));
    dialogs.push_back(
        std::make_unique<ActionFileEditForm>(nullptr, context.ProjectFolder, FileListEntry{}));
    dialogs.push_back(std::make_unique<CopyFileActionForm>(nullptr, context, ""));
    dialogs.push_back(std::make_unique<LaunchSlideShowActionForm>(nullptr, context, ""));
    dialogs.push_back(std::make_unique<ObjectLoadFileActionForm>(nullptr, context, ""));
    dialogs.push_back(std::make_unique<ShowHideForm>(nullptr, context, ""));
    dialogs.push_back(std::make_unique<ActionGroupForm>(nullptr, context, ""));
    dialogs.push_back(
        std::make_unique<InstallWareForm>(nullptr, context.ProjectFolder, std::nullopt));
    for (const auto& dialog : dialogs) {
        SCOPED_TRACE(dialog->windowTitle().toStdString());
        ExpectNamedControls(*dialog);
    }
}

} // namespace
} // namespace carvelle::ui::test
