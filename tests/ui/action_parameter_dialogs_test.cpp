// The dialogs of the encoded parameter sets: copy, slide show, load and show/hide.
#include "action_dialog_support.h"

#include "actions/encoded_targets.h"
#include "platform/special_folders.h"
#include "project/folder_tokens.h"
#include "ui/designer/actions/folder_token_box.h"
#include "ui/designer/actions/parameter_set_forms.h"
#include "ui/designer/actions/show_hide_form.h"
#include "ui/designer/grid/select_color_form.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>

#include <memory>

namespace carvelle::ui::test {
namespace {

using namespace std::string_literals;

// The default message of the copy form. It is checked as shown, and then as the sixth field of the
// written value.
const std::string kCopyMessage = "Copy file/folder to your hard disk then open file, continue?";

class ParameterDialogs : public ActionDialogTest {};

TEST_F(ParameterDialogs, CopyFormStartsWithItsDefaultsAndWritesTheTenFields) {
    // An empty value means no stored set, so the defaults are shown.
    CopyFileActionForm form(nullptr, context, "");
    form.show();
    EXPECT_EQ(form.windowTitle(), "Copy file or files in a folder");
    EXPECT_FALSE(form.OverwriteCheck()->isChecked());
    EXPECT_TRUE(form.ShowMessageCheck()->isChecked());
    EXPECT_EQ(form.CaptionEdit()->text(), "Copy File");
    EXPECT_EQ(form.MessageEdit()->text().toStdString(), kCopyMessage);
    EXPECT_EQ(form.MessageTypeBox()->currentText(), "YES/NO");
    EXPECT_EQ(form.OpenFolderEdit()->text(), "\\");

    // The spaces padding these inputs are trimmed in the written value.
    Type(form.SourceEdit(), "  \\data  ");
    // The target folder is typed into the combo's line edit. An absolute path is stored as typed,
    // with no leading backslash added.
    Type(form.TargetFolder()->Combo()->lineEdit(), " C:\\Apps ");
    Toggle(form.OverwriteCheck());
    Choose(form.MessageTypeBox(), "OK");
    Type(form.OpenFileEdit(), "run.exe ");
    Type(form.OpenParametersEdit(), "-q");
    Ok(&form);
    EXPECT_TRUE(form.ChangedAndAccepted());
    // The value has ten fields, each followed by \x01: source, target folder, overwrite, show
    // message, caption, message, message type ("0" for OK), file to open, its parameters and open
    // folder "\\". Ticked boxes write "Y". The literals break before "C", "Copy" and "0" because
    // these are hex digits that would otherwise extend the "\x01" escape.
    EXPECT_EQ(form.Value(), "\\data\x01"
                            "C:\\Apps\x01Y\x01Y\x01"
                            "Copy File\x01" +
                                kCopyMessage +
                                "\x01"
                                "0\x01run.exe\x01-q\x01\\\x01");
}

TEST_F(ParameterDialogs, CopyFormShowsAStoredSetAndWritesAnUnknownMessageTypeAsYesNo) {
    // A space marks an unticked box, and "7" is not one of the message types offered.
    const std::string stored = "\\src\x01[Desktop]\x01 \x01 \x01"
                               "Cap\x01Text\x01"
                               "7\x01open.txt\x01\x01\\docs\x01";
    CopyFileActionForm form(nullptr, context, stored);
    form.show();
    EXPECT_EQ(form.SourceEdit()->text(), "\\src");
    EXPECT_EQ(form.TargetFolder()->Text(), "[Desktop]");
    EXPECT_FALSE(form.ShowMessageCheck()->isChecked());
    EXPECT_EQ(form.MessageTypeBox()->currentText(), "YES/NO");
    EXPECT_EQ(form.OpenFileEdit()->text(), "open.txt");
    Toggle(form.OverwriteCheck());
    Ok(&form);
    // The unknown type "7" is written back as "1", the YES/NO code; otherwise only the overwrite
    // field changes.
    EXPECT_EQ(form.Value(), "\\src\x01[Desktop]\x01Y\x01 \x01"
                            "Cap\x01Text\x01"
                            "1\x01open.txt\x01\x01\\docs\x01");
}

TEST_F(ParameterDialogs, TargetFolderListHoldsOnlyFoldersOfThisSystemAndShowsTheExpansion) {
    FolderTokenBox box;
    QStringList expected;
    // Builds the expected entries in table order, keeping only folders that have a place on this
    // system.
    for (const TSpecialFolderInfo& info : SpecialFolderTable()) {
        if (!SpecialFolderPlace(info.Id).empty()) {
            expected << QStringLiteral("[%1]").arg(info.Name);
        }
    }
    QStringList listed;
    for (int row = 0; row < box.Combo()->count(); ++row) {
        listed << box.Combo()->itemText(row);
    }
    EXPECT_EQ(listed, expected);
    EXPECT_FALSE(listed.contains("[Internet]")); // virtual: no path anywhere
    EXPECT_TRUE(listed.contains("[ProgramFiles]")) << "offered even before it is made";
    ASSERT_FALSE(listed.isEmpty());

    // Selecting the first entry shows its expansion in the label and repeats it as the tooltip.
    box.Combo()->setCurrentIndex(0);
    EXPECT_EQ(box.Expansion()->text().toStdString(),
              ExpandFolderToken(listed.front().toStdString()));
    EXPECT_EQ(box.Expansion()->toolTip(), box.Expansion()->text());
    // Text that is not a token is shown unchanged.
    Type(box.Combo()->lineEdit(), "D:\\Games\\Mine");
    EXPECT_EQ(box.Expansion()->text(), "D:\\Games\\Mine");
}

TEST_F(ParameterDialogs, SlideShowFormStartsWithItsDefaultsAndWritesTheNineFields) {
    LaunchSlideShowActionForm form(nullptr, context, "");
    form.show();
    EXPECT_EQ(form.windowTitle(), "Launch slide show");
    EXPECT_TRUE(form.LoopCheck()->isChecked());
    // The box holds 151 entries, from "0 - Random" to "150 - ...".
    ASSERT_EQ(form.StyleBox()->count(), 151);
    EXPECT_EQ(form.StyleBox()->currentText(), "0 - Random");
    EXPECT_TRUE(form.StyleBox()->itemText(150).startsWith("150 - "));
    EXPECT_EQ(form.ImageStyleBox()->currentText(), "ShrinkFit");
    EXPECT_EQ(form.StepBox()->value(), 4);
    EXPECT_EQ(form.StepDelayBox()->value(), 50);
    EXPECT_EQ(form.IntervalBox()->value(), 2);
    EXPECT_EQ(form.StepBox()->minimum(), 1);
    EXPECT_EQ(form.StepBox()->maximum(), 99);
    EXPECT_EQ(form.StepDelayBox()->maximum(), 9999);
    EXPECT_EQ(form.IntervalBox()->minimum(), 0);

    // The folder is made inside the project, and the pick is stored as the project path "\\pics".
    QDir(project.path()).mkpath("pics");
    PickFolder("pics");
    Click(&form, "Select Folder");
    PickFile("music/theme.mp3");
    Click(&form, "Select Music File");
    form.StyleBox()->setCurrentIndex(5);
    // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the test
    // emits it as a user's pick would.
    emit form.StyleBox()->activated(5);
    Choose(form.ImageStyleBox(), "Stretch");
    form.StepBox()->setFocus();
    // Selecting all first makes the typed "10" replace the default 4 instead of being added to it.
    form.StepBox()->selectAll();
    QTest::keyClicks(form.StepBox(), "10");
    Ok(&form);
    EXPECT_TRUE(form.ChangedAndAccepted());
    // The value has nine fields: folder, loop, style index 5, image style "2" for Stretch, step
    // 10, step delay 50, interval 2, background colour 0 and the music file.
    EXPECT_EQ(form.Value(), "\\pics\x01Y\x01"
                            "5\x01"
                            "2\x01"
                            "10\x01"
                            "50\x01"
                            "2\x01"
                            "0\x01"
                            "\\music\\theme.mp3\x01");
}

TEST_F(ParameterDialogs, SlideShowFormShowsAStoredSet) {
    LaunchSlideShowActionForm form(nullptr, context,
                                   "\\p\x01 \x01"
                                   "12\x01"
                                   "4\x01"
                                   "7\x01"
                                   "300\x01"
                                   "9\x01"
                                   "255\x01\\m.wav\x01");
    EXPECT_EQ(form.FolderEdit()->text(), "\\p");
    EXPECT_FALSE(form.LoopCheck()->isChecked());
    EXPECT_TRUE(form.StyleBox()->currentText().startsWith("12 - "));
    EXPECT_EQ(form.ImageStyleBox()->currentText(), "EnlargeFit");
    EXPECT_EQ(form.StepBox()->value(), 7);
    EXPECT_EQ(form.StepDelayBox()->value(), 300);
    EXPECT_EQ(form.IntervalBox()->value(), 9);
    EXPECT_EQ(form.ColourButton()->text(), "#ff0000"); // colour values are blue-green-red
    EXPECT_EQ(form.MusicEdit()->text(), "\\m.wav");
}

TEST_F(ParameterDialogs, SlideShowBackgroundIsChosenInTheColourEditorSystemColoursToo) {
    LaunchSlideShowActionForm form(nullptr, context, "");
    form.show();
    bool edited = false;
    // The colour button opens the colour editor modally; the callback picks BtnFace by a real
    // mouse click on its row and accepts.
    OnNextModalDialog([&](QDialog& dialog) {
        auto* editor = qobject_cast<TSelectColorForm*>(&dialog);
        ASSERT_NE(editor, nullptr) << "the designer's own colour editor";
        const QList<QListWidgetItem*> face =
            editor->NamedList()->findItems(QStringLiteral("BtnFace"), Qt::MatchExactly);
        ASSERT_EQ(face.size(), 1);
        // The row is scrolled into view first so that its centre lies inside the viewport when
        // clicked.
        editor->NamedList()->scrollToItem(face[0]);
        QTest::mouseClick(editor->NamedList()->viewport(), Qt::LeftButton, {},
                          editor->NamedList()->visualItemRect(face[0]).center());
        edited = true;
        Ok(editor);
    });
    QTest::mouseClick(form.ColourButton(), Qt::LeftButton);
    EXPECT_TRUE(edited);
    Ok(&form);
    // Stored signed, as the player reads the set back.
    const std::optional<SlideShowSet> set = ParseSlideShowSet(form.Value());
    ASSERT_TRUE(set);
    // Worked example: 0xFF00000F is 4278190095 unsigned, and subtracting 2^32 gives -16777201, the
    // signed text stored. ConvertSlideShowNumbers turns that text back into the unsigned value.
    EXPECT_EQ(set->BackColor, "-16777201");
    const std::optional<SlideShowNumbers> numbers = ConvertSlideShowNumbers(*set);
    ASSERT_TRUE(numbers);
    EXPECT_EQ(numbers->BackColor, 0xFF00000Fu);
}

TEST_F(ParameterDialogs, LoadFormListsTheObjectsThatLoadFilesAndWritesNameAndFile) {
    // Objects whose second field is 2, 12, 17 or 18 are offered; those with 0 and 14 are not.
    context.Objects = {{"Button1", 0, ""}, {"Image1", 2, ""},       {"Media1", 12, ""},
                       {"Edit1", 14, ""},  {"SimpleText1", 17, ""}, {"Flash1", 18, ""}};
    ObjectLoadFileActionForm form(nullptr, context, "");
    form.show();
    EXPECT_EQ(form.windowTitle(), "Load file with object");
    QStringList names;
    for (int row = 0; row < form.ObjectBox()->count(); ++row) {
        names << form.ObjectBox()->itemText(row);
    }
    EXPECT_EQ(names, QStringList({"Image1", "Media1", "SimpleText1", "Flash1"}));
    Choose(form.ObjectBox(), "Media1");
    PickFile("clips/a.avi");
    Click(&form, "Select File");
    Ok(&form);
    // The value is the object name and the file, each followed by \x01.
    EXPECT_EQ(form.Value(), "Media1\x01\\clips\\a.avi\x01");

    // A stored set selects its object and fills the file box.
    ObjectLoadFileActionForm stored(nullptr, context, "Image1\x01\\x.png\x01");
    EXPECT_EQ(stored.ObjectBox()->currentText(), "Image1");
    EXPECT_EQ(stored.FileEdit()->text(), "\\x.png");
}

class ShowHideDialog : public ParameterDialogs {
protected:
    void SetUp() override {
        ParameterDialogs::SetUp();
        // Button1 and Image1 share the group "menu", Image2 is in "pics" and Text1 has no group.
        context.Objects = {
            {"Button1", 0, "menu"}, {"Image1", 2, "menu"}, {"Text1", 6, ""}, {"Image2", 2, "pics"}};
    }
    // Returns the texts of the ticked items, in list order.
    static QStringList Ticked(QListWidget* list) {
        QStringList ticked;
        for (int row = 0; row < list->count(); ++row) {
            if (list->item(row)->checkState() == Qt::Checked) {
                ticked << list->item(row)->text();
            }
        }
        return ticked;
    }
};

TEST_F(ShowHideDialog, ListsNamesAndGroupsTicksTheStoredOnesAndWritesTheEightTexts) {
    // The value has eight texts, each followed by \x01, and every name inside a text ends with
    // "\r\n". Here the first text holds the group "pics", the fifth Image1 and the eighth Text1.
    const std::string stored = "pics\r\n\x01\x01\x01\x01Image1\r\n\x01\x01\x01Text1\r\n\x01";
    ShowHideForm form(nullptr, context, stored);
    form.show();
    EXPECT_EQ(form.windowTitle(), "Show/Hide Enabe/Disable Objects");
    EXPECT_EQ(form.List(0)->count(), 2); // "menu" and "pics", each once
    EXPECT_EQ(form.List(4)->count(), 4);
    EXPECT_EQ(Ticked(form.List(0)), QStringList{"pics"});
    EXPECT_EQ(Ticked(form.List(4)), QStringList{"Image1"});
    EXPECT_EQ(Ticked(form.List(7)), QStringList{"Text1"});

    Ok(&form);
    EXPECT_FALSE(form.ChangedAndAccepted()); // the same value again
    EXPECT_EQ(form.Value(), stored);

    ShowHideForm edit(nullptr, context, stored);
    edit.show();
    // The first button ticks every group in the second list, which then writes "menu\r\npics\r\n".
    // The second clears the fifth list, which drops Image1.
    Click(&edit, "Check All Hide Group:");
    Click(&edit, "Uncheck All Check Objects to Show:");
    Ok(&edit);
    EXPECT_TRUE(edit.ChangedAndAccepted());
    EXPECT_EQ(edit.Value(), "pics\r\n\x01menu\r\npics\r\n\x01\x01\x01\x01\x01\x01Text1\r\n\x01");
}

TEST_F(ShowHideDialog, ANameThatNoLongerExistsIsDroppedOnOk) {
    // "Gone" is not among the objects, so only Image2 is written in the sixth text and OK reports
    // a change.
    ShowHideForm form(nullptr, context, "\x01\x01\x01\x01\x01Gone\r\nImage2\r\n\x01\x01\x01");
    form.show();
    Ok(&form);
    EXPECT_TRUE(form.ChangedAndAccepted());
    EXPECT_EQ(form.Value(), "\x01\x01\x01\x01\x01Image2\r\n\x01\x01\x01");
}

// Every parameter-set dialog: Cancel keeps the value even after edits, and OK without an
// edit reports no change.
struct FormCase {
    // Name labels the trace, Make builds the dialog from a context and a stored value, and Value
    // reads the result back through the concrete form.
    const char* Name;
    std::function<std::unique_ptr<ActionDialog>(const ActionDialogContext&, const std::string&)>
        Make;
    std::function<std::string(ActionDialog&)> Value;
    std::string Stored;
};

// The lambdas capture nothing, and the static_cast is valid because Make always builds a Form.
template <typename Form> FormCase Case(const char* name, std::string stored) {
    return {name,
            [](const ActionDialogContext& context, const std::string& value) {
                return std::make_unique<Form>(nullptr, context, value);
            },
            [](ActionDialog& dialog) { return static_cast<Form&>(dialog).Value(); },
            std::move(stored)};
}

TEST_F(ParameterDialogs, CancelAndUnchangedOkLeaveTheValue) {
    // One object in group "g", so the stored show/hide value names a group that exists and is
    // written back unchanged.
    context.Objects = {{"Image1", 2, "g"}};
    const FormCase cases[] = {
        Case<CopyFileActionForm>("copy", "\\a\x01\\b\x01 \x01Y\x01"
                                         "c\x01m\x01"
                                         "1\x01\x01\x01\\\x01"),
        Case<LaunchSlideShowActionForm>("slides", "\\p\x01Y\x01"
                                                  "0\x01"
                                                  "3\x01"
                                                  "4\x01"
                                                  "50\x01"
                                                  "2\x01"
                                                  "0\x01\x01"),
        Case<ObjectLoadFileActionForm>("load", "Image1\x01\\x.png\x01"),
        Case<ShowHideForm>("show/hide", "g\r\n\x01\x01\x01\x01\x01\x01\x01\x01"),
    };
    for (const FormCase& formCase : cases) {
        SCOPED_TRACE(formCase.Name);
        auto cancelled = formCase.Make(context, formCase.Stored);
        cancelled->show();
        // Only the first enabled, writable line edit is typed into, and the first item of every
        // non-empty list is unticked.
        for (QLineEdit* edit : cancelled->findChildren<QLineEdit*>()) {
            if (edit->isEnabled() && !edit->isReadOnly()) {
                Type(edit, "edited");
                break;
            }
        }
        for (QListWidget* list : cancelled->findChildren<QListWidget*>()) {
            if (list->count() > 0) {
                list->item(0)->setCheckState(Qt::Unchecked);
            }
        }
        Cancel(cancelled.get());
        EXPECT_FALSE(cancelled->ChangedAndAccepted());
        EXPECT_EQ(formCase.Value(*cancelled), formCase.Stored);

        // A fresh dialog accepted without edits must give back the stored text exactly.
        auto untouched = formCase.Make(context, formCase.Stored);
        untouched->show();
        Ok(untouched.get());
        EXPECT_FALSE(untouched->ChangedAndAccepted());
        EXPECT_EQ(formCase.Value(*untouched), formCase.Stored);
    }
}

} // namespace
} // namespace carvelle::ui::test
