/*
 * Runs PlayerStartup against a packaged executable or a source folder and records the order in
 * which its stages run. The fixture lays out paths in a temporary directory and can pack a small
 * project into an executable. Its PlayerStages callbacks push labels into calls. Each test then
 * compares that list, the exit code, the reports captured by RecordingErrorReporter and whether
 * the unpack folder was emptied.
 */
#include "common/error_report.h"
#include "common/stream.h"
#include "project/package.h"
#include "project/project_file.h"
#include "ui/common/application_title.h"
#include "ui/player/player_startup.h"
#include "ui_test_support.h"

#include <QApplication>
#include <QTimer>

namespace carvelle::ui {
namespace {

namespace fs = std::filesystem;

class PlayerStartupTest : public ::testing::Test {
protected:
    // dir must stay declared before root, temp and exe, because their initialisers read it and
    // members are initialised in declaration order.
    QTemporaryDir dir;
    fs::path root{dir.path().toStdString()};
    fs::path temp = root / "tmp";
    fs::path exe = root / "cd" / "autorun.exe";
    std::vector<std::string> calls;
    RecordingErrorReporter reporter;
    // Routes error reports to reporter for the fixture's lifetime.
    ScopedErrorReporter scoped{reporter};

    void SetUp() override { fs::create_directories(temp); }

    // A single executable carrying a project with the given title and one installer.
    void MakePackage(const std::string& title) {
        const fs::path project = root / "project";
        ProjectHeader header;
        header.Settings.Title = title;
        header.Settings.Hint.UseCustomizedHint = true;
        header.Settings.Installers.resize(1);
        header.Pages = {{"Main", 2, 0, "Main", false}};
        MemoryStream stream;
        ASSERT_TRUE(WriteProjectHeader(stream, header));
        // The header followed by one zero byte makes up the autorun.tgt contents.
        WriteByte(stream, 0);
        test::WriteBytes(project / "autorun.tgt",
                         std::string(stream.Bytes().begin(), stream.Bytes().end()));
        // The copied autorun.ico lets startup set the application window icon, which the first
        // test checks.
        fs::copy_file(fs::path(CARVELLE_FIXTURES) / "images/multisize.ico",
                      project / "autorun.ico");
        test::WriteBytes(root / "player", "player bytes");
        fs::create_directories(exe.parent_path());
        // WritePackage combines the player file and the project folder into the executable at exe.
        ASSERT_TRUE(WritePackage(root / "player", project, exe));
    }

    PlayerStages RecordingStages(bool splashSucceeds = true) {
        PlayerStages stages;
        stages.installCustomHint = [this](const ProjectSession&) { calls.push_back("hint"); };
        // The label records whether autorun.tgt already sits in the session's project folder, so
        // the order check also proves unpacking happened before the splash pages.
        stages.showSplashPages = [this, splashSucceeds](ProjectSession& s) {
            // Pages are read from the unpacked folder by then.
            calls.push_back(fs::exists(fs::path(s.ProjectFolder) / "autorun.tgt") ? "splash"
                                                                                  : "splash?");
            return splashSucceeds;
        };
        stages.runInstallers = [this](ProjectSession&, QWidget& owner) {
            // installers? marks a run where the owner window was not yet visible.
            calls.push_back(owner.isVisible() ? "installers" : "installers?");
        };
        stages.showBackgroundPages = [this](ProjectSession&) {
            calls.push_back("backgrounds");
            return true;
        };
        stages.createMainWindow = [this](ProjectSession&) {
            calls.push_back("main");
            auto window = std::make_unique<QWidget>();
            // Quit is posted for the next loop turn, so Run's event loop returns as soon as the
            // main window exists instead of blocking the test.
            QTimer::singleShot(0, qApp, &QApplication::quit);
            return window;
        };
        return stages;
    }

    bool TempIsEmpty() const { return fs::is_empty(temp); }
};

TEST_F(PlayerStartupTest, PackageRunsEveryStageInOrderThenRemovesWhatItUnpacked) {
    MakePackage("Demo CD");
    ProjectSession session;
    PlayerStartup player(session, exe.string(), temp.string(), RecordingStages());
    // Exit code 0 follows all five stages, and the unpacked files are removed afterwards.
    EXPECT_EQ(player.Run(), 0);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"hint", "splash", "installers", "backgrounds", "main"}));
    EXPECT_EQ(ApplicationTitle(), QStringLiteral("Demo CD"));
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    EXPECT_TRUE(TempIsEmpty());
    EXPECT_TRUE(reporter.reports.empty());
}

TEST_F(PlayerStartupTest, RefusedSplashEndsTheRunAndStillCleansUp) {
    MakePackage("Demo CD");
    ProjectSession session;
    PlayerStartup player(session, exe.string(), temp.string(), RecordingStages(false));
    // A refused splash stops before the installers and returns 1, yet cleanup still empties temp.
    EXPECT_EQ(player.Run(), 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"hint", "splash"}));
    EXPECT_TRUE(TempIsEmpty());
}

TEST_F(PlayerStartupTest, NothingToPlayShowsOneErrorAndNoPage) {
    test::WriteBytes(exe, "an executable without a package");
    ProjectSession session;
    PlayerStartup player(session, exe.string(), temp.string(), RecordingStages());
    EXPECT_EQ(player.Run(), 1);
    // With no package found, no stage runs and exactly one report is raised, carrying that code
    // text.
    EXPECT_TRUE(calls.empty());
    ASSERT_EQ(reporter.reports.size(), 1u);
    EXPECT_NE(reporter.reports[0].find("/1070)."), std::string::npos) << reporter.reports[0];
    EXPECT_TRUE(TempIsEmpty());
}

TEST_F(PlayerStartupTest, SourceFilesBesideThePlayerAreReadInPlace) {
    ProjectHeader header;
    header.Settings.Title = "From sources";
    fs::create_directories(exe.parent_path() / "AutoRunSource");
    ASSERT_TRUE(
        WriteProjectFile((exe.parent_path() / "AutoRunSource").string() + "\\AutoRun.src", header));
    ProjectSession session;
    // Only Open is called, so the empty stages are never used.
    PlayerStartup player(session, exe.string(), temp.string(), {});
    ASSERT_TRUE(player.Open());
    EXPECT_EQ(session.Source, ProjectSource::SourceFiles);
    // The project folder is the directory holding the executable, not the temp folder.
    EXPECT_EQ(session.ProjectFolder, exe.parent_path().string());
    EXPECT_EQ(session.Project.Settings.Title, "From sources");
}

} // namespace
} // namespace carvelle::ui
