/*
 * Tests the Flash object control, which plays a movie in a web view running the player whose
 * folder RuffleFolder reports. SetUp writes two generated SWF movies into a temporary project
 * folder and points the model at the blue one. Played builds the control, sizes it, calls
 * CreatePlayer and shows it. Evaluate runs a script in the page and pumps events until the
 * callback answers, and PlayerState reads the player's state string. TearDown removes the
 * player-folder override and the shell, so neither carries into later tests.
 */
#include "designer/object_rules.h"
#include "media/swf_movie.h"
#include "objects/page.h"
#include "platform/shell.h"
#include "ui/objects/flash_control.h"
#include "ui/objects/flash_player_page.h"
#include "ui/objects/object_controls.h"
#include "ui_test_support.h"

#include <QLabel>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <memory>

namespace carvelle::ui {
namespace {

namespace fs = std::filesystem;

std::string MovieBytes(const SwfMovieSpec& spec) {
    const std::vector<uint8_t> bytes = WriteSwfMovie(spec);
    return std::string(bytes.begin(), bytes.end());
}

// What a page's script answers, waited for.
QVariant Evaluate(QWebEngineView* view, const QString& script) {
    QVariant answer;
    bool done = false;
    // Results arrive asynchronously; qWaitFor runs the event loop until done turns true or 10 s
    // pass, and after a timeout the answer stays invalid.
    view->page()->runJavaScript(script, [&](const QVariant& result) {
        answer = result;
        done = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 10000)) << script.toStdString();
    return answer;
}

QString PlayerState(QWebEngineView* view) {
    // Gives an empty string while carvelleFlash does not yet exist, so polling can begin before
    // the player script has run.
    return Evaluate(view, QStringLiteral("window.carvelleFlash ? carvelleFlash.state : ''"))
        .toString();
}

// Played Flash objects of a project folder holding two movies.
class FlashControlTest : public test::SeamTest {
protected:
    QTemporaryDir dir;
    RecordingShell shell;
    std::string folder;
    kinds::Flash model;

    void SetUp() override {
        test::SeamTest::SetUp();
        SetShell(&shell);
        folder = dir.path().toStdString();
        test::WriteBytes(fs::path(folder) / "movies" / "blue.swf", MovieBytes({}));
        SwfMovieSpec red;
        // A red background and 4 frames make this movie differ from the default one.
        red.Background = 0xFF0000;
        red.Frames = 4;
        test::WriteBytes(fs::path(folder) / "red.swf", MovieBytes(red));
        model.MovieFile = "\\movies\\blue.swf";
    }
    void TearDown() override {
        OverrideRuffleFolder(std::nullopt);
        SetShell(nullptr);
        test::SeamTest::TearDown();
    }

    std::unique_ptr<FlashControl> Played() {
        auto control = std::make_unique<FlashControl>(model, folder, nullptr);
        control->resize(209, 105);
        // The control gets its final size before CreatePlayer runs.
        control->CreatePlayer();
        control->show();
        return control;
    }
};

TEST_F(FlashControlTest, WithoutThePlayerANoticeLeadsToItsDownloadPage) {
    // An empty folder override makes the player count as not installed.
    OverrideRuffleFolder(QString());
    auto control = Played();
    EXPECT_EQ(control->Player(), nullptr);
    EXPECT_EQ(control->Notice()->text(),
              QStringLiteral("Flash player is not installed.\r\nPlease click here to get it."));
    EXPECT_TRUE(control->Notice()->isVisible());
    QTest::mouseClick(control->Notice(), Qt::LeftButton);
    ASSERT_EQ(shell.requests.size(), 1u);
    // Clicking the notice sends exactly one request: to open the control's download page.
    EXPECT_EQ(shell.requests[0], (ShellRequest{"open", FlashControl::kDownloadPage, "", "", 1}));
}

TEST_F(FlashControlTest, TheDesignerShowsAnEmptyPanel) {
    TPage page;
    TAutoObject& object = CreateObject(page, 18, 10, 10);
    std::get<kinds::Flash>(object.Properties).MovieFile = model.MovieFile;
    // With the third argument false, the control shows no notice text and makes no shell request
    // when clicked.
    std::unique_ptr<QWidget> control(CreateObjectControl(object, folder, false, nullptr));
    auto* flash = qobject_cast<FlashControl*>(control.get());
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->Player(), nullptr);
    EXPECT_TRUE(flash->Notice()->text().isEmpty());
    QTest::mouseClick(flash->Notice(), Qt::LeftButton);
    EXPECT_TRUE(shell.requests.empty());
}

TEST_F(FlashControlTest, PlaysItsMovieAndALoadedMovieReplacesThePlayer) {
    ASSERT_FALSE(RuffleFolder().isEmpty()) << "scripts/setup installs the Flash player";
    auto control = Played();
    auto* view = qobject_cast<QWebEngineView*>(control->Player());
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(control->Notice()->text().isEmpty());
    EXPECT_EQ(control->PlayedMovie(),
              QString::fromStdString((fs::path(folder) / "movies" / "blue.swf").string()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return PlayerState(view) == "playing"; }, 30000))
        << PlayerState(view).toStdString();

    const QString red = QString::fromStdString((fs::path(folder) / "red.swf").string());
    control->LoadFile(red);
    // Loading the same file twice must still leave a single web view, so the old player is
    // replaced rather than joined by a new one.
    control->LoadFile(red);
    EXPECT_EQ(control->findChildren<QWebEngineView*>().size(), 1);
    view = qobject_cast<QWebEngineView*>(control->Player());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(control->PlayedMovie(), red);
    ASSERT_TRUE(QTest::qWaitFor([&] { return PlayerState(view) == "playing"; }, 30000));
}

TEST_F(FlashControlTest, LoopOffPlaysACopyThatStopsAndTheMenuSettingReachesThePlayer) {
    ASSERT_FALSE(RuffleFolder().isEmpty());
    model.Loop = false;
    model.ContextMenu = false;
    auto control = Played();
    const QString played = control->PlayedMovie();
    // With Loop off, the played file is a copy rather than blue.swf itself, and its bytes equal
    // the default movie passed through StopAtLastFrame.
    ASSERT_FALSE(played.endsWith(QLatin1String("blue.swf")));
    const std::string bytes = test::ReadBytes(played.toStdString());
    const std::vector<uint8_t> movie(bytes.begin(), bytes.end());
    EXPECT_EQ(StopAtLastFrame(WriteSwfMovie({})), movie);

    auto* view = qobject_cast<QWebEngineView*>(control->Player());
    ASSERT_TRUE(QTest::qWaitFor([&] { return PlayerState(view) == "playing"; }, 30000));
    EXPECT_EQ(Evaluate(view, QStringLiteral("RufflePlayer.config.contextMenu")).toString(),
              QStringLiteral("off"));

    // Turning loop back on plays the original file again; an empty movie file then clears the
    // played path and the player reaches the empty state.
    control->SetLoop(true);
    EXPECT_TRUE(control->PlayedMovie().endsWith(QLatin1String("blue.swf")));
    control->SetMovieFile("");
    EXPECT_TRUE(control->PlayedMovie().isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return PlayerState(view) == "empty"; }, 30000));
}

TEST_F(FlashControlTest, AMissingMovieLeavesAnEmptyPlayerWithoutAWord) {
    ASSERT_FALSE(RuffleFolder().isEmpty());
    model.MovieFile = "\\nothing.swf";
    auto control = Played();
    auto* view = qobject_cast<QWebEngineView*>(control->Player());
    EXPECT_TRUE(control->PlayedMovie().isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return PlayerState(view) == "empty"; }, 30000));
    // A missing movie must show no message box.
    EXPECT_TRUE(MessageSeam::Shown().empty());
}

} // namespace
} // namespace carvelle::ui
