/*
 * Plays a page holding one browser object and checks how it handles its links. SetUp copies a
 * links fixture into a temporary project folder, writes a page file, and loads it into a
 * TAutoRunForm. It then waits for the explorer to create its browser once the window is shown, and
 * for the page to finish loading. SetShell installs a RecordingShell, so tests can see which files
 * the page asked to open. Each test clicks or navigates by script, then checks the shell requests,
 * the browser's URL and whether the window is still visible.
 */
#include "actions/action_codes.h"
#include "actions/encoded_targets.h"
#include "designer/object_rules.h"
#include "objects/page.h"
#include "platform/shell.h"
#include "ui/objects/explorer_control.h"
#include "ui/objects/object_controls.h"
#include "ui/player/auto_run_form.h"
#include "ui/player/run_action.h"
#include "ui_test_support.h"

#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>

namespace carvelle::ui {
namespace {

namespace fs = std::filesystem;

// A played page holding a browser on a local page with a normal link and a command link.
class ExplorerTest : public test::SeamTest {
protected:
    QTemporaryDir dir;
    ProjectSession session;
    RecordingShell shell;
    std::unique_ptr<TAutoRunForm> window;
    ExplorerControl* explorer = nullptr;
    QWebEngineView* view = nullptr;

    void SetUp() override {
        test::SeamTest::SetUp();
        SetShell(&shell);
        session.ProjectFolder = dir.path().toStdString();
        session.Source = ProjectSource::SourceFiles;
        const fs::path folder(session.ProjectFolder);
        fs::copy_file(fs::path(CARVELLE_FIXTURES) / "html" / "links.html", folder / "links.html");
        // The command link's target file; only its presence matters, so its bytes are just a short
        // PDF header.
        test::WriteBytes(folder / "docs" / "readme.pdf", "%PDF-1.4");

        TPage page;
        page.PageName = "Main";
        page.PageKind = 2;
        page.FadeIn = page.FadeOut = page.Shadow = false;
        page.Width = 400;
        page.Height = 300;
        TAutoObject& object = CreateObject(page, 11, 0, 0);
        auto& block = std::get<kinds::Explorer>(object.Properties);
        block.ExplorerType = 2;
        // The target starts with a backslash and is resolved below the project folder, as the
        // first test checks.
        block.Target = "\\links.html";
        session.Project.Pages.push_back({"Main", 2, 0, "Main", false});
        fs::create_directories(folder / "AutoRunSource");
        // The page file must be on disk before TAutoRunForm loads it through its entry in
        // Project.Pages.
        ASSERT_TRUE(WritePageFile((folder / "AutoRunSource" / "Main.pg").string(), page));

        window = std::make_unique<TAutoRunForm>(session);
        ASSERT_TRUE(window->LoadPage(0, TAutoRunForm::LoadMode::Whole));
        explorer = qobject_cast<ExplorerControl*>(window->ObjectControl(0));
        ASSERT_NE(explorer, nullptr);
        // The browser goes to its address once the page has faded in, not while it is built.
        EXPECT_EQ(explorer->Browser(), nullptr);
        window->show();
        // qWaitFor processes events until the browser exists or 5 s pass.
        ASSERT_TRUE(QTest::qWaitFor([&] { return explorer->Browser() != nullptr; }, 5000));
        view = qobject_cast<QWebEngineView*>(explorer->Browser());
        ASSERT_NE(view, nullptr);
        // The load may have finished already; waiting on loadFinished only when the URL or title
        // is not yet right avoids waiting for a signal that has already fired.
        if (!view->url().toString().endsWith(QLatin1String("links.html")) ||
            view->page()->title() != QLatin1String("Link test page")) {
            QSignalSpy loaded(view, &QWebEngineView::loadFinished);
            ASSERT_TRUE(loaded.wait(30000));
        }
    }
    void TearDown() override {
        // The window is destroyed before the shell is unset, so no control can reach the recording
        // shell once the test ends.
        window.reset();
        SetShell(nullptr);
        test::SeamTest::TearDown();
    }
};

TEST_F(ExplorerTest, OpensItsTargetBelowTheProjectFolder) {
    EXPECT_EQ(view->url(), QUrl::fromLocalFile(QString::fromStdString(
                               (fs::path(session.ProjectFolder) / "links.html").string())));
    EXPECT_EQ(view->page()->title(), QStringLiteral("Link test page"));
}

TEST_F(ExplorerTest, CommandLinkTheEngineBlocksStillRunsAndTheBrowserStays) {
    view->page()->runJavaScript(QStringLiteral("document.getElementById('command').click()"));
    // The click must lead to exactly one shell request: "open" on the PDF below the project
    // folder.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shell.requests.empty(); }, 20000));
    ASSERT_EQ(shell.requests.size(), 1u);
    EXPECT_EQ(shell.requests[0].Verb, "open");
    EXPECT_EQ(shell.requests[0].File,
              (fs::path(session.ProjectFolder) / "docs" / "readme.pdf").string());
    // The short wait gives a navigation time to happen, if it were going to, before checking that
    // the browser stayed on links.html.
    QTest::qWait(300);
    EXPECT_TRUE(view->url().toString().endsWith(QLatin1String("links.html")));
    EXPECT_TRUE(window->isVisible());
}

TEST_F(ExplorerTest, CommandNavigationIsCancelledAndExitClosesOnlyItsWindow) {
    // A second visible widget shows that the exit command closes only the form, not every window.
    QWidget other;
    other.show();
    view->page()->runJavaScript(
        QStringLiteral("window.location.href = 'https://example.invalid/CMD_EXIT'"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 20000));
    EXPECT_TRUE(other.isVisible());
    EXPECT_TRUE(shell.requests.empty());
    EXPECT_TRUE(view->url().toString().endsWith(QLatin1String("links.html")));
}

TEST_F(ExplorerTest, ALinkWithoutCommandKeywordNavigatesEvenWithCmdInItsName) {
    // The file name contains "CMD" but the link is a plain one, so it must load as a page and make
    // no shell request.
    test::WriteBytes(fs::path(session.ProjectFolder) / "CMD_README.html",
                     "<html><head><title>Read me</title></head><body>Read me</body></html>");
    view->page()->runJavaScript(QStringLiteral(
        "var a = document.createElement('a'); a.id = 'named'; a.href = 'CMD_README.html';"
        "a.textContent = 'x'; document.body.appendChild(a); a.click();"));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return view->page()->title() == QLatin1String("Read me"); }, 20000));
    EXPECT_TRUE(shell.requests.empty());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(ExplorerTest, AFileLoadedIntoTheBrowserIsShown) {
    test::WriteBytes(fs::path(session.ProjectFolder) / "pages" / "two.html",
                     "<html><head><title>Page two</title></head><body>2</body></html>");
    TCommand load;
    load.ActionKind = ActionKindOf(ActionCode::LoadFileWithObject);
    // The load set pairs the explorer object's command name with a backslash path relative to the
    // project folder.
    load.Target = BuildLoadSet({window->Page().Objects[0].Command.Name, "pages\\two.html"});
    EXPECT_TRUE(RunAction(*window, load));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return view->page()->title() == QLatin1String("Page two"); }, 20000));
    EXPECT_EQ(view->url(), QUrl::fromLocalFile(QString::fromStdString(
                               (fs::path(session.ProjectFolder) / "pages" / "two.html").string())));
}

// The same object gives a white panel with no ExplorerControl when the third argument is false,
// and an ExplorerControl when it is true.
TEST(ExplorerControlKind, EditedPagesShowAWhitePanelWithoutBrowser) {
    TPage page;
    TAutoObject& object = CreateObject(page, 11, 0, 0);
    QWidget parent;
    QWidget* edited = CreateObjectControl(object, "/tmp", false, &parent);
    EXPECT_EQ(qobject_cast<ExplorerControl*>(edited), nullptr);
    EXPECT_EQ(edited->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_NE(qobject_cast<ExplorerControl*>(CreateObjectControl(object, "/tmp", true, &parent)),
              nullptr);
}

} // namespace
} // namespace carvelle::ui
