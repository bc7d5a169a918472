/*
 * Tests RunInstallers, which walks the project's installer list in order, asks the viewer lookup
 * about each installer's file type, shows any prompt through the message seam and hands each
 * installer it runs to the shell. WaitRecordingShell replaces the platform shell between SetUp and
 * TearDown and records every request. The tests can then check what was launched, with which
 * arguments, and whether a modal window was up at launch time. Queued message answers go to the
 * prompts in the order the prompts are shown.
 */
#include "platform/shell.h"
#include "ui/player/startup_installers.h"
#include "ui_test_support.h"

#include <QApplication>
#include <QWidget>

namespace carvelle::ui {
namespace {

namespace fs = std::filesystem;

// Records each request and whether the application was modal meanwhile.
class WaitRecordingShell final : public Shell {
public:
    // Returns the configured result for every request, so one test can make every launch fail
    // without changing what gets recorded.
    int Execute(const ShellRequest& request) override {
        requests.push_back(request);
        // Sampled while Execute runs: true would mean a modal window was open at the moment the
        // installer was launched.
        modal.push_back(QApplication::activeModalWidget() != nullptr);
        return result;
    }
    std::vector<ShellRequest> requests;
    std::vector<bool> modal;
    int result = ShellResult::Success;
};

class StartupInstallersTest : public test::SeamTest {
protected:
    QTemporaryDir dir;
    ProjectSession session;
    WaitRecordingShell shell;
    QWidget owner;
    std::vector<std::string> asked;
    // Extensions with a registered viewer.
    std::vector<std::string> viewers{".pdf"};

    // The recording shell is installed first and removed again in TearDown. The three scripts the
    // installer entries point at are then written under the temporary project folder, so an entry
    // for any other path points at nothing on disk.
    void SetUp() override {
        test::SeamTest::SetUp();
        SetShell(&shell);
        session.ProjectFolder = dir.path().toStdString();
        for (const char* program : {"Reader/setup.sh", "Player/install.sh", "Fonts/add.sh"}) {
            test::WriteBytes(fs::path(session.ProjectFolder) / program, "#!/bin/sh\n");
        }
    }
    void TearDown() override {
        SetShell(nullptr);
        test::SeamTest::TearDown();
    }
    void Run() {
        // The lookup records each extension it is asked about and answers with a command only for
        // extensions in viewers; an empty string means no registered viewer.
        RunInstallers(session, owner, [this](const std::string& extension) {
            asked.push_back(extension);
            const bool known =
                std::find(viewers.begin(), viewers.end(), extension) != viewers.end();
            return known ? std::string("viewer %f") : std::string();
        });
    }
    // Every entry built here gets "/quiet" as its parameters, which is why both expected requests
    // carry it.
    static TInstallWare Installer(const std::string& executable, std::int32_t when,
                                  const std::string& fileType, bool wait) {
        TInstallWare entry;
        entry.Executable = executable;
        entry.When = when;
        entry.FileType = fileType;
        entry.Wait = wait;
        entry.Parameters = "/quiet";
        return entry;
    }
    // Joins a project-relative path onto the project folder, the form the requests are expected in
    // once the entries' backslash paths have been turned into native ones.
    std::string Native(const std::string& relative) const {
        return (fs::path(session.ProjectFolder) / relative).string();
    }
};

TEST_F(StartupInstallersTest, AViewerOnTheSystemSkipsItsInstallerSilently) {
    // Only the part before the space, ".pdf", is expected to reach the lookup. Since it has a
    // viewer, the entry is dropped before its prompt, so nothing is launched or shown.
    TInstallWare reader = Installer("\\Reader\\setup.sh", InstallWhen::NoViewer,
                                    ".pdf (Adobe Acrobat Document)", true);
    reader.Prompt = true;
    reader.AllowSkip = true;
    reader.PromptMessage = "Install the reader?";
    session.Project.Settings.Installers = {reader};
    Run();
    EXPECT_EQ(asked, std::vector<std::string>{".pdf"});
    EXPECT_TRUE(shell.requests.empty());
    EXPECT_TRUE(MessageSeam::Shown().empty());
}

TEST_F(StartupInstallersTest, InstallersRunInOrderAfterTheirPromptsAndWaitWhereAsked) {
    TInstallWare player =
        Installer("\\Player\\install.sh", InstallWhen::NoViewer, ".mpg (MPEG Video)", true);
    player.StartFolder = "\\Player";
    player.Prompt = true;
    player.AllowSkip = true;
    player.PromptCaption = "Install Software";
    player.PromptMessage = "Install the player?";
    // A copy of the player entry that differs only in its message, so the second queued answer,
    // No, lands on it and skips it.
    TInstallWare skipped = player;
    skipped.PromptMessage = "Install it again?";
    TInstallWare fonts = Installer("\\Fonts\\add.sh", InstallWhen::Always, "", false);
    fonts.Prompt = true;
    fonts.AllowSkip = false;
    fonts.PromptMessage = "Fonts will be added.";
    // Its script was not written in SetUp. Neither it nor the next entry, with When 7, produces a
    // request or a message.
    const TInstallWare missing = Installer("\\Nothing\\setup.sh", InstallWhen::Always, "", false);
    const TInstallWare never = Installer("\\Fonts\\add.sh", 7, "", false);
    session.Project.Settings.Installers = {player, skipped, missing, never, fonts};

    // Two answers for three prompts: Yes for the player and No for its copy. The fonts prompt,
    // which disallows skipping, is expected with only an OK button.
    MessageSeam::QueueAnswer(MessageAnswer::Yes);
    MessageSeam::QueueAnswer(MessageAnswer::No);
    shell.result = ShellResult::FileNotFound; // failures are not reported
    Run();

    ASSERT_EQ(shell.requests.size(), 2u);
    // The waiting entry is launched with the verb "Open" and true as its last field, the
    // non-waiting one with "open" and false. A StartFolder becomes the working directory; without
    // one the project folder is used.
    EXPECT_EQ(shell.requests[0], (ShellRequest{"Open", Native("Player/install.sh"), "/quiet",
                                               Native("Player"), 1, true}));
    EXPECT_EQ(shell.requests[1], (ShellRequest{"open", Native("Fonts/add.sh"), "/quiet",
                                               session.ProjectFolder, 1, false}));
    EXPECT_EQ(shell.modal, (std::vector<bool>{false, false})) << "no \"Please Wait...\" window";

    ASSERT_EQ(MessageSeam::Shown().size(), 3u);
    EXPECT_EQ(MessageSeam::Shown()[0].caption, QStringLiteral("Install Software"));
    EXPECT_EQ(MessageSeam::Shown()[0].text, QStringLiteral("Install the player?"));
    EXPECT_EQ(MessageSeam::Shown()[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(MessageSeam::Shown()[0].icon, MessageIcon::Question);
    EXPECT_EQ(MessageSeam::Shown()[1].text, QStringLiteral("Install it again?"));
    EXPECT_EQ(MessageSeam::Shown()[2].text, QStringLiteral("Fonts will be added."));
    EXPECT_EQ(MessageSeam::Shown()[2].buttons, MessageButtons::Ok);
}

} // namespace
} // namespace carvelle::ui
