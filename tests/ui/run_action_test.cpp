/*
 * Tests that RunAction carries out each kind of TCommand on a shown TAutoRunForm. Shell actions
 * become ShellRequest records on a recording shell, sounds go to a recorder callback, and failures
 * appear as message boxes captured by MessageSeam. SetUp installs the shell and the sound recorder
 * before it builds the window. TearDown destroys the window before removing them, so each test
 * starts from fresh seams. Tests check the return value, the request fields, the boxes shown and
 * whether the window stays visible, which is how close-after is observed.
 */
#include "actions/action_codes.h"
#include "actions/encoded_targets.h"
#include "actions/shell_messages.h"
#include "common/error_report.h"
#include "platform/shell.h"
#include "ui/common/application_title.h"
#include "ui/common/error_box.h"
#include "ui/common/sound_player.h"
#include "ui/player/auto_run_form.h"
#include "ui/player/run_action.h"
#include "ui_test_support.h"

#include <QApplication>
#include <QLabel>

namespace carvelle::ui {
namespace {

namespace fs = std::filesystem;

class RunActionTest : public test::SeamTest {
protected:
    // Becomes the session's project folder, so relative targets resolve under a directory that
    // disappears with the fixture.
    QTemporaryDir dir;
    ProjectSession session;
    RecordingShell shell;
    ErrorBoxReporter errorBox;
    // Binds to errorBox by reference; members are built in declaration order, so errorBox must
    // stay declared above this line.
    ScopedErrorReporter scopedErrors{errorBox};
    // Every file handed to SoundPlayer, in order, filled by the recorder lambda set in SetUp.
    std::vector<QString> sounds;
    // Held by pointer so TearDown can destroy the window before it clears the shell and sound
    // recorder the window may call.
    std::unique_ptr<TAutoRunForm> window;

    void SetUp() override {
        test::SeamTest::SetUp();
        // Installed before the window exists, so any shell call the form makes goes to the
        // recording shell.
        SetShell(&shell);
        SoundPlayer::SetRecorder([this](const QString& file) { sounds.push_back(file); });
        // Set before the form is constructed from the session, so the form sees the temporary
        // folder.
        session.ProjectFolder = dir.path().toStdString();
        window = std::make_unique<TAutoRunForm>(session);
        // Shown so that close-after can be checked through isVisible().
        window->show();
    }
    void TearDown() override {
        // Window first, so it is gone before the seams it uses are set back to null.
        window.reset();
        SoundPlayer::SetRecorder(nullptr);
        SetShell(nullptr);
        test::SeamTest::TearDown();
    }
    // Joins the project folder and a relative path with std::filesystem, giving the native file
    // name a resolved target is expected to have.
    std::string Native(const std::string& relative) const {
        return (fs::path(session.ProjectFolder) / relative).string();
    }
    // Every command carries "-p" as parameters, so tests can see which kinds pass parameters on
    // and which drop them, such as VisitWebsite with "".
    static TCommand Action(ActionCode code, const std::string& target, bool close = false) {
        TCommand command;
        command.ActionKind = ActionKindOf(code);
        command.Target = target;
        command.Parameters = "-p";
        command.CloseAfterAction = close;
        return command;
    }
};

// Stop Sound silences only the issuing window, while Stop All Sound also reaches the form
// registered with SetBackgroundWindow.
TEST_F(RunActionTest, StopAllSoundAlsoSilencesTheBackgroundWindow) {
    TAutoRunForm background(session);
    TAutoRunForm::SetBackgroundWindow(&background);
    background.PlayActionSound(QStringLiteral("/media/cd/music.wav"));
    window->PlayActionSound(QStringLiteral("/media/cd/click.wav"));
    ASSERT_TRUE(background.SoundPlaying());

    EXPECT_TRUE(RunAction(*window, Action(ActionCode::StopSound, "")));
    EXPECT_FALSE(window->SoundPlaying());
    EXPECT_TRUE(background.SoundPlaying()) << "Stop Sound concerns only its own window";

    window->PlayActionSound(QStringLiteral("/media/cd/click.wav"));
    EXPECT_TRUE(RunAction(*window, Action(ActionCode::StopAllSound, "")));
    EXPECT_FALSE(window->SoundPlaying());
    EXPECT_FALSE(background.SoundPlaying());
    // Clears the static registration, because background is a local that is destroyed when the
    // test ends.
    TAutoRunForm::SetBackgroundWindow(nullptr);
}

// Each case gives the verb, file, parameters and folder expected. Backslash targets resolve under
// the project folder, and only OpenRunFile gets that folder as its working folder. A website keeps
// its URL and loses parameters, an email address gains a "mailto:" prefix, and an empty browse
// target explores the project folder.
TEST_F(RunActionTest, ShellActionsPassTheirResolvedTargets) {
    test::WriteBytes(fs::path(session.ProjectFolder) / "docs" / "a.pdf", "%PDF");
    struct Case {
        ActionCode code;
        std::string target;
        ShellRequest expected;
    };
    const std::vector<Case> cases{
        {ActionCode::OpenRunFile,
         "docs\\a.pdf",
         {"open", Native("docs/a.pdf"), "-p", session.ProjectFolder, 1, false}},
        {ActionCode::VisitWebsite,
         "http://example.invalid/",
         {"open", "http://example.invalid/", "", "", 1, false}},
        {ActionCode::SendEmail,
         "info@example.invalid",
         {"open", "mailto:info@example.invalid", "-p", "", 1, false}},
        {ActionCode::PrintDocument,
         "\\docs\\a.pdf",
         {"print", Native("docs/a.pdf"), "-p", "", 1, false}},
        {ActionCode::BrowseFolder, "", {"explore", session.ProjectFolder, "-p", "", 1, false}},
    };
    for (const Case& c : cases) {
        // Cleared for each case so that request 0 always belongs to the current action.
        shell.requests.clear();
        EXPECT_TRUE(RunAction(*window, Action(c.code, c.target)));
        ASSERT_EQ(shell.requests.size(), 1u);
        EXPECT_EQ(shell.requests[0], c.expected) << int(c.code) << " " << shell.requests[0].File;
    }
    EXPECT_TRUE(MessageSeam::Shown().empty());
}

// A leading backslash is optional and "\\DOCS" still finds the "docs" folder, so resolution
// matches the file on disk rather than the stored spelling.
TEST_F(RunActionTest, RelativeTargetsOpenTheFileOnDiskWithOrWithoutBackslash) {
    test::WriteBytes(fs::path(session.ProjectFolder) / "setup.exe", "MZ");
    test::WriteBytes(fs::path(session.ProjectFolder) / "docs" / "caf\xc3\xa9.pdf", "%PDF");
    const std::pair<std::string, std::string> cases[] = {
        {"setup.exe", "setup.exe"},
        {"\\setup.exe", "setup.exe"},
        // Stored names are Windows-1252, the name on disk is UTF-8.
        {"\\DOCS\\caf\xe9.pdf", "docs/caf\xc3\xa9.pdf"},
    };
    for (const auto& [target, file] : cases) {
        shell.requests.clear();
        EXPECT_TRUE(RunAction(*window, Action(ActionCode::OpenRunFile, target)));
        ASSERT_EQ(shell.requests.size(), 1u);
        EXPECT_EQ(shell.requests[0],
                  (ShellRequest{"open", Native(file), "-p", session.ProjectFolder, 1, false}))
            << target;
    }
}

TEST_F(RunActionTest, ShellFailuresShowTheirTextAndEmailItsOwn) {
    // Every shell call now fails with NoAssociation; the close flag is set on both commands to
    // show that a failure ignores it.
    shell.result = ShellResult::NoAssociation;
    EXPECT_FALSE(RunAction(*window, Action(ActionCode::OpenRunFile, "x.doc", true)));
    EXPECT_FALSE(RunAction(*window, Action(ActionCode::SendEmail, "a@b.invalid", true)));
    ASSERT_EQ(MessageSeam::Shown().size(), 2u);
    EXPECT_EQ(MessageSeam::Shown()[0].caption, QStringLiteral("Error"));
    EXPECT_EQ(
        MessageSeam::Shown()[0].text,
        QStringLiteral("There is no application associated with the given filename extension."));
    // SendEmail maps the same failure to its own text instead of the generic association text.
    EXPECT_EQ(MessageSeam::Shown()[1].text,
              QStringLiteral("Default email program not found on your system."));
    EXPECT_TRUE(window->isVisible()) << "a failed action does not close the page";
}

// StopSound ignores close-after. GotoPage reports false, sets GotoPending and keeps its window.
// VisitWebsite succeeds and hides the window.
TEST_F(RunActionTest, CloseAfterOnlyForTheKindsThatAllowIt) {
    EXPECT_TRUE(RunAction(*window, Action(ActionCode::StopSound, "", true)));
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(RunAction(*window, Action(ActionCode::GotoPage, "Other", true)));
    EXPECT_TRUE(window->GotoPending);
    EXPECT_TRUE(window->isVisible()) << "a goto keeps its window, it loads the page into it";
    EXPECT_TRUE(RunAction(*window, Action(ActionCode::VisitWebsite, "www.example.invalid", true)));
    EXPECT_FALSE(window->isVisible());
}

TEST_F(RunActionTest, SoundsAndMessages) {
    test::WriteBytes(fs::path(session.ProjectFolder) / "sounds" / "hello.wav", "RIFF");
    // The backslash target resolves under the project folder, and the native path reaches the
    // recorder.
    EXPECT_TRUE(RunAction(*window, Action(ActionCode::PlaySound, "sounds\\hello.wav")));
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_TRUE(sounds[0].endsWith(QStringLiteral("sounds/hello.wav")));
    // A sound file that does not exist shows the file-not-found box and reports false.
    EXPECT_FALSE(RunAction(*window, Action(ActionCode::PlaySound, "missing.wav")));
    ASSERT_EQ(MessageSeam::Shown().size(), 1u);
    EXPECT_EQ(MessageSeam::Shown()[0].text, QStringLiteral("The specified file was not found."));

    // The title set here becomes the caption of the ShowMessage box, which uses the Information
    // icon.
    SetApplicationTitle(QStringLiteral("Demo CD"));
    EXPECT_TRUE(RunAction(*window, Action(ActionCode::ShowMessage, "Insert disc 2")));
    ASSERT_EQ(MessageSeam::Shown().size(), 2u);
    EXPECT_EQ(MessageSeam::Shown()[1].caption, QStringLiteral("Demo CD"));
    EXPECT_EQ(MessageSeam::Shown()[1].text, QStringLiteral("Insert disc 2"));
    EXPECT_EQ(MessageSeam::Shown()[1].icon, MessageIcon::Information);
}

// Each file-list entry gives a target, parameters, a folder and a wait flag. An empty folder
// becomes the project folder, and "docs" resolves under it.
TEST_F(RunActionTest, AFileListEntryThatFailsShowsItsBoxAndTheNextStillRuns) {
    // Only b.txt fails; resultFor is keyed by the resolved native path.
    shell.resultFor[Native("b.txt")] = ShellResult::FileNotFound;
    const std::string list = BuildFileList(
        {{"\\setup.exe", "/q", "", true}, {"b.txt", "", "docs", false}, {"c.pdf", "", "", false}});
    // The list as a whole reports false because one entry failed, so close-after is not applied.
    EXPECT_FALSE(RunAction(*window, Action(ActionCode::OpenRunFile, list, true)));
    ASSERT_EQ(shell.requests.size(), 3u) << "a failing entry does not stop the later ones";
    EXPECT_EQ(shell.requests[0],
              (ShellRequest{"open", Native("setup.exe"), "/q", session.ProjectFolder, 1, true}));
    EXPECT_EQ(shell.requests[1],
              (ShellRequest{"open", Native("b.txt"), "", Native("docs"), 1, false}));
    EXPECT_EQ(shell.requests[2].File, Native("c.pdf"));
    ASSERT_EQ(MessageSeam::Shown().size(), 1u);
    EXPECT_EQ(MessageSeam::Shown()[0].text,
              QString::fromStdString(ShellErrorText(ShellResult::FileNotFound)));
    EXPECT_TRUE(window->isVisible()) << "the list failed, so close-after does not apply";
}

TEST_F(RunActionTest, GroupsRunEveryRecordAndAClosingRecordDoesNotEndThem) {
    // Records are built from a code string, a show-command string, a target and two empty fields.
    // The last flag, set on the second record, closes the window, yet the third record still runs.
    const std::string group = BuildActionList({{"2", "1", "first.invalid", "", "", false},
                                               {"2", "1", "second.invalid", "", "", true},
                                               {"2", "1", "third.invalid", "", "", false}});
    EXPECT_FALSE(RunAction(*window, Action(ActionCode::ActionGroup, group, true)));
    ASSERT_EQ(shell.requests.size(), 3u);
    EXPECT_EQ(shell.requests[2].File, "third.invalid");
    EXPECT_FALSE(window->isVisible()) << "the second record closed the window";

    // A code or show command that is not a whole number ends the group there.
    for (const auto& [code, show] : std::vector<std::pair<std::string, std::string>>{
             {"x", "1"}, {"2x", "1"}, {"", "1"}, {"2", "one"}}) {
        shell.requests.clear();
        // Cases cover letters, digits followed by junk, an empty code and a non-numeric show
        // command. Each one stops the group at the bad record, so only first.invalid reaches the
        // shell.
        const std::string cut = BuildActionList({{"2", "1", "first.invalid", "", "", false},
                                                 {code, show, "bad.invalid", "", "", false},
                                                 {"2", "1", "never.invalid", "", "", false}});
        EXPECT_FALSE(RunAction(*window, Action(ActionCode::ActionGroup, cut)));
        ASSERT_EQ(shell.requests.size(), 1u) << code << "/" << show;
        EXPECT_EQ(shell.requests[0].File, "first.invalid");
    }
}

// Records what was modal while each request ran.
class WatchingShell final : public Shell {
public:
    // Reads the text of the "Label1" child of whatever modal widget is active during the call. It
    // records an empty string when there is no modal widget or no such label.
    int Execute(const ShellRequest& request) override {
        requests.push_back(request);
        QWidget* modal = QApplication::activeModalWidget();
        auto* label = modal ? modal->findChild<QLabel*>(QStringLiteral("Label1")) : nullptr;
        modalTexts.push_back(label ? label->text().toStdString() : std::string());
        return result;
    }
    std::vector<ShellRequest> requests;
    std::vector<std::string> modalTexts;
    // Settable per test; by default every request succeeds.
    int result = ShellResult::Success;
};

TEST_F(RunActionTest, WaitingProgramsRunBehindThePleaseWaitWindow) {
    WatchingShell watching;
    // Replaces the fixture's shell for this test only; TearDown still resets it to null.
    SetShell(&watching);
    // With Wait set the request runs while "Please Wait..." is modal; without it there is no modal
    // widget, which gives "" in modalTexts.
    EXPECT_TRUE(RunProgram({"open", "/bin/true", "", "", 1, true}));
    EXPECT_TRUE(RunProgram({"open", "/bin/true", "", "", 1, false}));
    watching.result = ShellResult::PathNotFound;
    // A failing waited program still shows the wait window and then reports the path-not-found
    // box.
    EXPECT_FALSE(RunProgram({"open", "/nowhere/x", "", "", 1, true}));
    ASSERT_EQ(watching.requests.size(), 3u);
    EXPECT_TRUE(watching.requests[0].Wait);
    EXPECT_EQ(watching.modalTexts,
              (std::vector<std::string>{"Please Wait...", "", "Please Wait..."}));
    ASSERT_EQ(MessageSeam::Shown().size(), 1u);
    EXPECT_EQ(MessageSeam::Shown()[0].text, QStringLiteral("The specified path was not found."));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the window is gone";
}

class CopyActionTest : public RunActionTest {
protected:
    QTemporaryDir destination;

    // Path of a file in the destination folder, the place the copy set writes to.
    fs::path Dest(const std::string& name) const {
        return fs::path(destination.path().toStdString()) / name;
    }
    // Builds a copy set from these parts. The source is "\\data\\app.cfg" under the project
    // folder, copied into destination. An ask flag is set whenever type is non-empty, with caption
    // "Install" and the question text. The file to open is "app.cfg" with "-x", and an optional
    // folder resolves under the destination. Type "1" asks Yes/No and "0" shows an OK box.
    TCommand Copy(bool overwrite, const std::string& type, const std::string& folder = "") {
        const std::string target = BuildCopySet(
            {"\\data\\app.cfg", destination.path().toStdString(), overwrite, !type.empty(),
             "Install", "Copy the settings?", type, "app.cfg", "-x", folder});
        return Action(ActionCode::CopyFilesThenOpen, target, true);
    }
    void SetUp() override {
        RunActionTest::SetUp();
        // Source holds "new" and the destination already holds "old", so file content tells
        // whether a copy happened.
        test::WriteBytes(fs::path(session.ProjectFolder) / "data" / "app.cfg", "new");
        test::WriteBytes(Dest("app.cfg"), "old");
    }
};

// With overwrite off, the existing file stays "old" and no question is shown even though the ask
// flag is set. The copied file still opens, with an empty working folder, and the window closes.
TEST_F(CopyActionTest, ATargetAlreadyThereIsKeptWithoutAskingAndStillOpens) {
    EXPECT_TRUE(RunAction(*window, Copy(false, "1")));
    EXPECT_TRUE(MessageSeam::Shown().empty());
    EXPECT_EQ(test::ReadBytes(Dest("app.cfg")), "old");
    ASSERT_EQ(shell.requests.size(), 1u);
    EXPECT_EQ(shell.requests[0],
              (ShellRequest{"open", Dest("app.cfg").string(), "-x", "", 1, false}));
    EXPECT_FALSE(window->isVisible()) << "a copy action may close its page";
}

TEST_F(CopyActionTest, TheQuestionGatesCopyAndOpenAndReadOnlyCopiesAreReplaced) {
    // Makes the existing copy read-only to show that a confirmed overwrite still replaces it.
    fs::permissions(Dest("app.cfg"), fs::perms::owner_read);
    // No leaves the file, opens nothing, reports false and keeps the window.
    MessageSeam::QueueAnswer(MessageAnswer::No);
    EXPECT_FALSE(RunAction(*window, Copy(true, "1")));
    EXPECT_EQ(test::ReadBytes(Dest("app.cfg")), "old");
    EXPECT_TRUE(shell.requests.empty());
    ASSERT_EQ(MessageSeam::Shown().size(), 1u);
    EXPECT_EQ(MessageSeam::Shown()[0].caption, QStringLiteral("Install"));
    EXPECT_EQ(MessageSeam::Shown()[0].buttons, MessageButtons::YesNo);
    EXPECT_TRUE(window->isVisible());

    MessageSeam::QueueAnswer(MessageAnswer::Yes);
    fs::create_directories(Dest("bin"));
    EXPECT_TRUE(RunAction(*window, Copy(true, "1", "bin")));
    EXPECT_EQ(test::ReadBytes(Dest("app.cfg")), "new");
    // The replaced copy is writable by its owner again.
    EXPECT_NE(fs::status(Dest("app.cfg")).permissions() & fs::perms::owner_write, fs::perms::none);
    ASSERT_EQ(shell.requests.size(), 1u);
    // The optional folder "bin" resolves inside the destination folder.
    EXPECT_EQ(shell.requests[0].Folder, Dest("bin").string());
}

TEST_F(CopyActionTest, AnInformationBoxComesBeforeTheCopyAndAFolderNamedByNoTokenFails) {
    // Type "0" shows the question text in an OK box before copying, and the copy then goes ahead.
    EXPECT_TRUE(RunAction(*window, Copy(true, "0")));
    ASSERT_EQ(MessageSeam::Shown().size(), 1u);
    EXPECT_EQ(MessageSeam::Shown()[0].text, QStringLiteral("Copy the settings?"));
    EXPECT_EQ(MessageSeam::Shown()[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(test::ReadBytes(Dest("app.cfg")), "new");

    // The previous successful copy action closed the window.
    window->show();
    shell.requests.clear();
    // A token with no folder here is said, not passed over in silence.
    for (const char* token : {"[Internet]", "[Windows]", "[Nowhere]"}) {
        SCOPED_TRACE(token);
        const std::size_t before = MessageSeam::Shown().size();
        // The token itself is the destination, with overwrite on and no question.
        const std::string noFolder =
            BuildCopySet({"\\data\\app.cfg", token, true, false, "", "", "0", "app.cfg", "", ""});
        EXPECT_FALSE(RunAction(*window, Action(ActionCode::CopyFilesThenOpen, noFolder, true)));
        EXPECT_TRUE(shell.requests.empty());
        ASSERT_EQ(MessageSeam::Shown().size(), before + 1);
        EXPECT_EQ(MessageSeam::Shown().back().caption, QStringLiteral("Error"));
        // The box quotes the token before the path-not-found text; "[Nowhere]" gives
        // "\"[Nowhere]\", The specified path was not found.".
        EXPECT_EQ(MessageSeam::Shown().back().text.toStdString(),
                  "\"" + std::string(token) + "\", The specified path was not found.");
    }
    const std::size_t before = MessageSeam::Shown().size();
    // A target that does not parse as a copy set fails without any box and leaves the window open.
    EXPECT_FALSE(RunAction(*window, Action(ActionCode::CopyFilesThenOpen, "\\data\x01", true)));
    EXPECT_EQ(MessageSeam::Shown().size(), before) << "a damaged target stays silent";
    EXPECT_TRUE(window->isVisible());
}

// "[ProgramFiles]", the usual target, is a folder of the user's own here: made when the copy
// goes ahead, not when the user says No.
TEST_F(CopyActionTest, TheProgramFilesTokenCopiesIntoTheUsersOwnFolderMadeOnDemand) {
    // HOME points at a temporary folder, where "[ProgramFiles]" maps to .local/opt, created only
    // once the user answers Yes.
    QTemporaryDir home;
    const QByteArray previousHome = qgetenv("HOME");
    qputenv("HOME", home.path().toUtf8());
    const fs::path programs = fs::path(home.path().toStdString()) / ".local" / "opt";
    const std::string target = BuildCopySet({"\\data\\app.cfg", "[ProgramFiles]", false, true,
                                             "Install", "Copy?", "1", "app.cfg", "", ""});
    MessageSeam::QueueAnswer(MessageAnswer::No);
    EXPECT_FALSE(RunAction(*window, Action(ActionCode::CopyFilesThenOpen, target)));
    EXPECT_FALSE(fs::exists(programs)) << "nothing is made for a copy the user refused";
    MessageSeam::QueueAnswer(MessageAnswer::Yes);
    EXPECT_TRUE(RunAction(*window, Action(ActionCode::CopyFilesThenOpen, target)));
    // Restored before the ASSERT below, which could leave the test early with HOME still
    // redirected.
    qputenv("HOME", previousHome);
    EXPECT_EQ(test::ReadBytes(programs / "app.cfg"), "new");
    ASSERT_EQ(shell.requests.size(), 1u);
    EXPECT_EQ(shell.requests[0].File, (programs / "app.cfg").string());
}

// In designer mode, ShowSubPage and GotoPage both refuse with a "Click action" box, and no goto is
// left pending.
TEST_F(RunActionTest, PagesAreNotShownWhileTheDesignerEdits) {
    session.DesignerMode = true;
    EXPECT_FALSE(RunAction(*window, Action(ActionCode::ShowSubPage, "Other")));
    EXPECT_FALSE(RunAction(*window, Action(ActionCode::GotoPage, "Other")));
    ASSERT_EQ(MessageSeam::Shown().size(), 2u);
    EXPECT_EQ(MessageSeam::Shown()[0].caption, QStringLiteral("Click action"));
    EXPECT_EQ(MessageSeam::Shown()[0].text,
              QStringLiteral("The page can not be shown at design time"));
    EXPECT_FALSE(window->GotoPending);
}

} // namespace
} // namespace carvelle::ui
