/*
 * Drives gate pages, an agreement form, a security form and sub-pages with a Submit button,
 * through simulated clicks and typing. AddPage captions each page with its own name, so WhenShown
 * can find the window. WhenShown polls every 20 ms and runs its step once the window is visible,
 * which lets steps act inside the modal loop of PrepareAsMainWindow. Add stacks objects in
 * creation order, so object indexes match rows. Message boxes are read back from MessageSeam as
 * caption and text, and opened files from the recording shell.
 */
#include "common/error_report.h"
#include "common/primitives.h"
#include "designer/object_rules.h"
#include "objects/page.h"
#include "platform/shell.h"
#include "player_window_support.h"
#include "ui/common/error_box.h"
#include "ui/player/auto_run_form.h"
#include "ui_test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <functional>

namespace carvelle::ui {
namespace {

namespace fs = std::filesystem;

// Pages with input objects and a Submit button, played from source files; the gates are driven
// from inside their modal loops with simulated clicks and typing.
class PageSubmissionTest : public test::RecordingPlayerFixture {
protected:
    // Captioned by its name: the gates are found by their captions.
    TPage& AddPage(const std::string& name, PageKind kind) {
        // A fixed 320 by 240 page leaves room for the 30-pixel rows Add stacks.
        TPage& page = test::PlayerWindowFixture::AddPage(name, kind);
        page.Caption = name;
        page.Width = 320;
        page.Height = 240;
        return page;
    }

    // Objects are stacked down the page, one row each.
    static TAutoObject& Add(TPage& page, std::uint8_t kind) {
        // Row y is 10 + 30 times the objects already present: the third object sits at y 70.
        return CreateObject(page, kind, 10, 10 + 30 * static_cast<int>(page.Objects.size()));
    }

    static void AddSubmit(TPage& page) {
        // A Button of ButtonType 3 acts as the Submit button in these tests.
        std::get<kinds::Button>(Add(page, 0).Properties).ButtonType = 3;
    }

    static kinds::Edit& AddEdit(TPage& page, const std::string& accurate,
                                const std::vector<std::string>& list = {}) {
        auto& edit = std::get<kinds::Edit>(Add(page, 14).Properties);
        edit.AccurateText = accurate;
        // Several accepted answers are joined into the Edit's single text list.
        edit.TextList = JoinTextLines(list);
        return edit;
    }

    // Runs `step` from inside the modal loop of the page window with this caption.
    static void WhenShown(const QString& caption, std::function<void(TAutoRunForm&)> step) {
        // The timer is parented to qApp, so it lives on after this function returns, until a
        // matching window appears.
        auto* poll = new QTimer(qApp);
        poll->setInterval(20);
        QObject::connect(poll, &QTimer::timeout, [poll, caption, step] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* form = qobject_cast<TAutoRunForm*>(widget);
                if (form && form->isVisible() && form->windowTitle() == caption) {
                    // The timer is stopped and queued for deletion before the step runs, so a step
                    // that spins the event loop cannot fire it again.
                    poll->stop();
                    poll->deleteLater();
                    step(*form);
                    return;
                }
            }
        });
        poll->start();
    }

    static QLineEdit* EditOf(TAutoRunForm& page, std::size_t index) {
        return qobject_cast<QLineEdit*>(page.ObjectControl(index));
    }

    // Clears the box and types into it as a person would.
    static void Type(TAutoRunForm& page, std::size_t index, const QString& text) {
        QLineEdit* edit = EditOf(page, index);
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        // The old text is removed with a key press rather than setText, so the edit sees a typed
        // change just as it sees the typing that follows.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    static void Press(TAutoRunForm& page, std::size_t index) {
        QWidget* control = page.ObjectControl(index);
        ASSERT_NE(control, nullptr);
        // Near the left edge: the box or circle of a check control, the face of a button.
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(6, control->height() / 2));
    }

    static std::vector<std::string> Shown() {
        std::vector<std::string> texts;
        for (const MessageRequest& box : MessageSeam::Shown()) {
            texts.push_back((box.caption + ": " + box.text).toStdString());
        }
        return texts;
    }
};

// On the agreement page, Submit fails until box 0 and radio 1 are ticked, with one box per
// failure; box 2 has NeedCheck false. The security page refuses the wrong case once, then passes,
// so PrepareAsMainWindow goes on to load Main.
TEST_F(PageSubmissionTest, GatesPassWithTheBoxesTickedAndTheRightText) {
    AddPage("Main", PageKind::MainPage);
    TPage& agreement = AddPage("Agreement", PageKind::AgreementForm);
    Add(agreement, 16);                                                              // 0 CheckBox
    std::get<kinds::RadioButton>(Add(agreement, 15).Properties).Caption = "I agree"; // 1
    std::get<kinds::CheckBox>(Add(agreement, 16).Properties).NeedCheck = false;      // 2
    AddSubmit(agreement);                                                            // 3
    TPage& security = AddPage("Security", PageKind::SecurityForm);
    AddEdit(security, "Open Sesame").AllowRetry = 3;
    AddSubmit(security);
    WriteProject();

    WhenShown(QStringLiteral("Agreement"), [](TAutoRunForm& page) {
        // Pressing with nothing ticked gives the check box message. Ticking box 0 and pressing
        // again gives the radio message.
        Press(page, 3);
        Press(page, 0);
        Press(page, 3);
        Press(page, 1);
        EXPECT_TRUE(page.isVisible());
        Press(page, 3); // the third box need not be ticked
        EXPECT_FALSE(page.isVisible());
        EXPECT_TRUE(page.Accepted);
    });
    WhenShown(QStringLiteral("Security"), [](TAutoRunForm& page) {
        // This differs from the accepted text only in letter case and is refused.
        Type(page, 0, QStringLiteral("open sesame"));
        Press(page, 1);
        Type(page, 0, QStringLiteral("Open Sesame"));
        Press(page, 1);
    });
    TAutoRunForm main(session);
    EXPECT_TRUE(main.PrepareAsMainWindow());
    EXPECT_EQ(main.Page().PageName, "Main");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Invalid: Please select the check box.",
                                                 "Invalid: Please select the radio button.",
                                                 "Invalid: Invalid text, please retry."}));
    for (const MessageRequest& box : MessageSeam::Shown()) {
        EXPECT_EQ(box.icon, MessageIcon::Information);
    }
    // No object has a file to open, so passing both gates makes no shell request.
    EXPECT_TRUE(shell.requests.empty());
}

// The group's failures are counted on its leader, so the leader's retries decide when the
// page gives up, not the second box's.
TEST_F(PageSubmissionTest, UsedUpRetriesOfTheLeaderRefuseTheSecurityGate) {
    // The leader allows 2 retries and the second box 1. The messages show only the leader's texts,
    // and the page gives up on the third press with the leader's caption, so the leader's count
    // decides.
    AddPage("Main", PageKind::MainPage);
    TPage& security = AddPage("Security", PageKind::SecurityForm);
    kinds::Edit& leader = AddEdit(security, "", {"a1", "a2"});
    leader.AllowRetry = 2;
    leader.ErrorMessage = "A retry";
    leader.FailedMessage = "A failed";
    leader.FailedCaption = "Locked";
    kinds::Edit& second = AddEdit(security, "", {"b1", "b2"});
    second.AllowRetry = 1;
    second.ErrorMessage = "B retry";
    second.FailedMessage = "B failed";
    AddSubmit(security);
    WriteProject();

    int submissions = 0;
    WhenShown(QStringLiteral("Security"), [&submissions](TAutoRunForm& page) {
        Type(page, 0, QStringLiteral("a2"));
        Type(page, 1, QStringLiteral("b1"));
        // The cap of 5 ends the loop if the page never closes.
        while (page.isVisible() && submissions < 5) {
            Press(page, 2);
            ++submissions;
        }
    });
    TAutoRunForm main(session);
    EXPECT_FALSE(main.PrepareAsMainWindow());
    EXPECT_EQ(submissions, 3);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Invalid: A retry", "Invalid: A retry",
                                                 "Locked: A failed"}));
    // A refused gate leaves the main window with no page loaded.
    EXPECT_TRUE(main.Page().PageName.empty());
}

// The right text is typed, but the page is closed without pressing Submit, and that refuses the
// gate.
TEST_F(PageSubmissionTest, ClosingTheSecurityPageRefusesIt) {
    AddPage("Main", PageKind::MainPage);
    TPage& security = AddPage("Security", PageKind::SecurityForm);
    AddEdit(security, "pass");
    AddSubmit(security);
    WriteProject();
    WhenShown(QStringLiteral("Security"), [](TAutoRunForm& page) {
        Type(page, 0, QStringLiteral("pass"));
        page.close();
    });
    TAutoRunForm main(session);
    EXPECT_FALSE(main.PrepareAsMainWindow());
}

// No retry limit is set, so ten wrong presses show ten boxes and leave the page open. The right
// text then accepts it.
TEST_F(PageSubmissionTest, WithoutRetryLimitThePageStaysOpen) {
    TPage& page = AddPage("Code", PageKind::SubPage);
    AddEdit(page, "1234");
    AddSubmit(page);
    auto form = Open("Code");
    form->show();
    for (int i = 0; i < 10; ++i) {
        Press(*form, 1);
    }
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(MessageSeam::Shown().size(), 10u);
    Type(*form, 0, QStringLiteral("1234"));
    Press(*form, 1);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(form->Accepted);
}

// After Submit, the ticked check box and the ticked radio are opened in object order, and the
// unticked box is skipped. Paths start at the project folder, with backslashes turned into
// slashes. SelectFolder sets the working folder, and without it the project folder is used; only
// the entry with SelectWait "Y" has the last flag set.
TEST_F(PageSubmissionTest, PassingOpensTheFilesOfTheTickedBoxesEvenWhenOneFails) {
    TPage& page = AddPage("Choose", PageKind::SubPage);
    TAutoObject& reader = Add(page, 16);
    std::get<kinds::CheckBox>(reader.Properties).Checked = true;
    reader.Command.SelectFile = "tools\\reader.exe";
    reader.Command.SelectParameters = "/s manual.pdf";
    reader.Command.SelectWait = "Y";
    TAutoObject& extras = Add(page, 16);
    std::get<kinds::CheckBox>(extras.Properties).NeedCheck = false;
    extras.Command.SelectFile = "\\extras.exe"; // not ticked: not opened
    TAutoObject& notes = Add(page, 15);
    notes.Command.SelectFile = "\\notes.txt";
    notes.Command.SelectFolder = "docs";
    AddSubmit(page);
    auto form = Open("Choose");
    form->show();
    Press(*form, 2);
    // The failing result is set after the radio is ticked, so both opens fail. The page still
    // passes and reports each failure.
    shell.result = ShellResult::FileNotFound;
    Press(*form, 3);

    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(form->Accepted);
    const std::string folder = session.ProjectFolder;
    EXPECT_EQ(shell.requests,
              (std::vector<ShellRequest>{
                  {"open", folder + "/tools/reader.exe", "/s manual.pdf", folder, 1, true},
                  {"open", folder + "/notes.txt", "", folder + "/docs", 1, false}}));
    // Each failure is reported in the shell's words.
    ASSERT_EQ(MessageSeam::Shown().size(), 2u);
    EXPECT_EQ(MessageSeam::Shown()[0].caption, QStringLiteral("Error"));
}

// Each box holds 4 characters, and a full box hands focus to the Edit with the next tab order.
// Order 0 (object 0) passes to order 1 (object 2), which passes to order 2 (object 1). Order 3
// belongs to a CheckBox, so focus stays put.
TEST_F(PageSubmissionTest, AFullBoxHandsTheFocusToTheNextTabOrder) {
    TPage& page = AddPage("Code", PageKind::SubPage);
    const std::pair<int, int> boxes[] = {{4, 0}, {4, 2}, {4, 1}}; // max length, tab order
    for (const auto& [maxLength, tabOrder] : boxes) {
        kinds::Edit& edit = AddEdit(page, "");
        edit.MaxLength = maxLength;
        edit.TabOrder = tabOrder;
    }
    // Only an Edit counts as the next box; this CheckBox follows in the tab order.
    std::get<kinds::CheckBox>(Add(page, 16).Properties).TabOrder = 3;
    auto form = Open("Code");
    form->show();
    // The window is made active so that hasFocus reports real keyboard focus.
    QApplication::setActiveWindow(form.get());
    QLineEdit* first = EditOf(*form, 0);
    first->setFocus();
    QTest::keyClicks(first, QStringLiteral("123"));
    // Three characters do not fill the box yet, so focus stays.
    EXPECT_TRUE(first->hasFocus());
    QTest::keyClick(first, Qt::Key_4);
    EXPECT_TRUE(EditOf(*form, 2)->hasFocus());
    QTest::keyClicks(EditOf(*form, 2), QStringLiteral("5678"));
    EXPECT_TRUE(EditOf(*form, 1)->hasFocus());
    QTest::keyClicks(EditOf(*form, 1), QStringLiteral("9012"));
    EXPECT_TRUE(EditOf(*form, 1)->hasFocus()) << "no Edit has tab order 3";
    EXPECT_EQ(first->text(), QStringLiteral("1234"));
}

// CharCase 1 turns typed text upper case and 2 turns it lower case: the stored "MiXed" already
// shows as "mixed". The first box masks its input with the author's '#'. Typing "abc-9" gives
// "ABC-9", which matches the accepted text, so Submit passes.
TEST_F(PageSubmissionTest, LetterCaseIsForcedOnTypingAndTheMaskIsTheAuthors) {
    TPage& page = AddPage("Code", PageKind::SubPage);
    kinds::Edit& code = AddEdit(page, "ABC-9");
    code.CharCase = 1;
    code.PasswordChar = '#';
    AddEdit(page, "").CharCase = 2;
    std::get<kinds::Edit>(page.Objects.back().Properties).Text = "MiXed";
    AddSubmit(page);
    auto form = Open("Code");
    form->show();
    EXPECT_EQ(EditOf(*form, 1)->text(), QStringLiteral("mixed"));
    Type(*form, 1, QString());
    Type(*form, 0, QStringLiteral("abc-9"));
    QLineEdit* masked = EditOf(*form, 0);
    EXPECT_EQ(masked->text(), QStringLiteral("ABC-9"));
    EXPECT_EQ(masked->echoMode(), QLineEdit::Password);
    EXPECT_EQ(masked->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, masked),
              u'#');
    EXPECT_EQ(EditOf(*form, 1)->echoMode(), QLineEdit::Normal);
    Press(*form, 2);
    EXPECT_TRUE(form->Accepted);
}

} // namespace
} // namespace carvelle::ui
