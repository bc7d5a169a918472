/*
 * Tests of the media player and AVI objects against a fake engine. MediaFixture installs a
 * transport factory, so every control that opens a file gets a FakeTransport that logs the calls
 * made to it. Tests change the fake's mode with Report, which notifies the control as an engine
 * would. The control then reacts through its timer tick, buttons, slider and transport actions,
 * and the tests read the fake's log, mode and position. MediaPageTest puts players on pages to
 * check starting, stopping and clicks, MediaFullScreenTest moves a player into its own window and
 * back, and a last test plays two small AVI clips on the real engine.
 */
#include "actions/encoded_targets.h"
#include "media/avi_writer.h"
#include "player_window_support.h"
#include "ui/common/media_transport.h"
#include "ui/objects/avi_control.h"
#include "ui/objects/media_player_control.h"
#include "ui/objects/object_controls.h"
#include "ui/objects/video_area.h"
#include "ui/player/object_actions.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QScreen>
#include <QSlider>
#include <QToolButton>

namespace carvelle::ui::test {
namespace {

using Mode = MediaTransport::Mode;

// Stands in for the media engine: the test moves it through its modes and reads what the
// object asked of it.
class FakeTransport final : public MediaTransport {
public:
    // Keeps the control's events handle, which Report uses to notify the control.
    explicit FakeTransport(Events reported) : events(std::move(reported)) {}

    void Open(const QUrl& source) override {
        // Keeps the local file path, which tests compare with Clip(), and enters Opening until
        // Report moves the mode on.
        opened = source.toLocalFile();
        mode = Mode::Opening;
        log.push_back("Open");
    }
    void Close() override {
        mode = Mode::Closed;
        log.push_back("Close");
    }
    void Play() override {
        mode = Mode::Playing;
        log.push_back("Play");
    }
    void Pause() override {
        mode = Mode::Paused;
        log.push_back("Pause");
    }
    void Stop() override {
        mode = Mode::Stopped;
        log.push_back("Stop");
    }
    void Seek(qint64 ms) override {
        // Only Seek moves the position; Play, Stop and the rest leave it where it is, so a rewind
        // shows up in the log as Seek 0.
        position = ms;
        log.push_back("Seek " + std::to_string(ms));
    }
    void SetMuted(bool value) override { muted = value; }
    qint64 Position() const override { return position; }
    qint64 Length() const override { return length; }
    Mode State() const override { return mode; }

    // The engine reports a change, as at the end of the file or once the file is open.
    void Report(Mode now) {
        // The mode is set before notifying, so the control reads the new State when it handles the
        // change.
        mode = now;
        events.Changed();
    }
    int Count(const std::string& entry) const {
        // Counts log entries equal to entry; Seek entries carry their millisecond value, as in
        // "Seek 0".
        return static_cast<int>(std::count(log.begin(), log.end(), entry));
    }

    Events events;
    QString opened;
    Mode mode = Mode::Closed;
    qint64 position = 0;
    // The length is -1 until a test sets it; OpenPlayer uses 10000 ms.
    qint64 length = -1;
    bool muted = false;
    std::vector<std::string> log;
};

class MediaFixture : public PlayerWindowFixture {
protected:
    // Raw pointers to every fake the factory has made, newest last. The controls own the fakes, so
    // each pointer is used only while its control lives.
    std::vector<FakeTransport*> transports;

    void SetUp() override {
        PlayerWindowFixture::SetUp();
        // From here on, each transport a control asks for is a new FakeTransport holding that
        // control's events.
        SetMediaTransportFactory([this](MediaTransport::Events events) {
            auto transport = std::make_unique<FakeTransport>(std::move(events));
            transports.push_back(transport.get());
            return transport;
        });
        // clip.mpg holds only four bytes; the fake never reads it, and only the path matters.
        WriteBytes(fs::path(session.ProjectFolder) / "clip.mpg", "clip");
    }
    void TearDown() override {
        // Clears the factory installed in SetUp before the base fixture tears down.
        SetMediaTransportFactory(nullptr);
        PlayerWindowFixture::TearDown();
    }

    QString Clip() const { return dir.filePath(QStringLiteral("clip.mpg")); }

    // A control with the clip open and the engine ready, 10 s long.
    std::unique_ptr<MediaPlayerControl> OpenPlayer(kinds::MediaPlayer model = {}) {
        // Setting the file creates the engine and opens it. The length of 10000 ms and the Stopped
        // report then tell the control that the file is ready, which enables play and the slider.
        auto control = std::make_unique<MediaPlayerControl>(model, nullptr);
        control->SetMediaFile(Clip());
        FakeTransport& engine = *transports.back();
        engine.length = 10000;
        engine.Report(Mode::Stopped);
        return control;
    }

    // Checks the enabled state of the play, pause and stop buttons, in that order.
    static void ExpectButtons(const MediaPlayerControl& control, bool play, bool pause, bool stop) {
        EXPECT_EQ(control.PlayButton()->isEnabled(), play);
        EXPECT_EQ(control.PauseButton()->isEnabled(), pause);
        EXPECT_EQ(control.StopButton()->isEnabled(), stop);
    }
};

TEST_F(MediaFixture, OpenFileEnablesPlayAndPlayingEnablesPauseAndStop) {
    auto control = OpenPlayer();
    FakeTransport& engine = *transports.back();
    EXPECT_EQ(engine.opened, Clip());
    EXPECT_FALSE(control->Error());
    EXPECT_TRUE(control->Slider()->isEnabled());
    // The slider spans the 10000 ms length, and one page step is 1000 ms.
    EXPECT_EQ(control->Slider()->maximum(), 10000);
    EXPECT_EQ(control->Slider()->pageStep(), 1000);
    ExpectButtons(*control, true, false, false);

    control->PlayMedia();
    EXPECT_EQ(engine.mode, Mode::Playing);
    EXPECT_EQ(control->LastButton(), MediaPlayerControl::Button::Play);
    ExpectButtons(*control, false, true, true);

    // Pausing keeps pause and stop enabled and play disabled.
    QTest::mouseClick(control->PauseButton(), Qt::LeftButton);
    EXPECT_EQ(engine.mode, Mode::Paused);
    ExpectButtons(*control, false, true, true);
    QTest::mouseClick(control->StopButton(), Qt::LeftButton);
    EXPECT_EQ(engine.log.back(), "Seek 0") << "stop rewinds to the start";
    ExpectButtons(*control, true, false, false);
}

TEST_F(MediaFixture, LoopReplaysAfterTheEndUnlessTheUserPressedStop) {
    auto control = OpenPlayer();
    FakeTransport& engine = *transports.back();
    control->PlayMedia();
    // Reaching the end with a Stopped report makes the next TimerTick replay: a second Play, after
    // a seek back to 0.
    engine.position = engine.length;
    engine.Report(Mode::Stopped); // the end of the file
    control->TimerTick();
    EXPECT_EQ(engine.Count("Play"), 2);
    EXPECT_EQ(engine.mode, Mode::Playing);
    EXPECT_EQ(engine.position, 0) << "replays from the start";

    // Pressing stop ends looping, so later ticks start nothing.
    QTest::mouseClick(control->StopButton(), Qt::LeftButton);
    control->TimerTick();
    control->TimerTick();
    EXPECT_EQ(engine.Count("Play"), 2);
    EXPECT_EQ(engine.mode, Mode::Stopped);
    ExpectButtons(*control, true, false, false);

    // The play button gives the third Play; the Stopped report and the tick then loop into a
    // fourth.
    QTest::mouseClick(control->PlayButton(), Qt::LeftButton);
    engine.Report(Mode::Stopped);
    control->TimerTick();
    EXPECT_EQ(engine.Count("Play"), 4) << "the play button brings looping back";
}

TEST_F(MediaFixture, StopActionEndsLooping) {
    auto control = OpenPlayer();
    FakeTransport& engine = *transports.back();
    control->PlayMedia();
    // The Stop action clears Loop itself, so the later Play action plays once and reaching the end
    // does not loop.
    control->Stop();
    EXPECT_FALSE(control->Loop());
    EXPECT_EQ(engine.mode, Mode::Stopped);
    control->Play();
    engine.Report(Mode::Stopped);
    control->TimerTick();
    EXPECT_EQ(engine.Count("Play"), 2) << "played by the action, never again by the loop";
    ExpectButtons(*control, true, false, false);
}

TEST_F(MediaFixture, NoLoopWhenLoopIsOff) {
    kinds::MediaPlayer model;
    // With Loop off, reaching the end only stops.
    model.Loop = false;
    auto control = OpenPlayer(model);
    FakeTransport& engine = *transports.back();
    control->PlayMedia();
    engine.Report(Mode::Stopped);
    control->TimerTick();
    EXPECT_EQ(engine.Count("Play"), 1);
}

TEST_F(MediaFixture, UserSliderMoveSeeksAndStopsProgramMoveNever) {
    auto control = OpenPlayer();
    FakeTransport& engine = *transports.back();
    control->PlayMedia();
    engine.position = 4000;
    // The tick copies the engine's position into the slider without seeking.
    control->TimerTick();
    EXPECT_EQ(control->Slider()->value(), 4000);
    EXPECT_EQ(engine.Count("Seek 4000"), 0) << "the refresh does not seek";
    EXPECT_EQ(engine.mode, Mode::Playing);

    // PageUp from 4000 moves by one 1000 ms page step. The control seeks to 5000 and stops, as the
    // stop button would.
    QTest::keyClick(control->Slider(), Qt::Key_PageUp);
    EXPECT_EQ(engine.position, 5000);
    EXPECT_EQ(engine.mode, Mode::Stopped);
    EXPECT_EQ(control->LastButton(), MediaPlayerControl::Button::Stop);
    ExpectButtons(*control, true, false, false);
    control->TimerTick();
    EXPECT_EQ(engine.Count("Play"), 1) << "a user move counts as stop: no loop";
    EXPECT_EQ(engine.position, 5000);
}

TEST_F(MediaFixture, TransportActionsMoveThePosition) {
    auto control = OpenPlayer();
    FakeTransport& engine = *transports.back();
    // Worked sequence from 3000 ms: Next jumps to the end at 10000 and First steps back 100 to
    // 9900. Last steps forward to 10000 and no further, Previous returns to 0, and First then
    // stays at 0.
    engine.position = 3000;
    control->Next();
    EXPECT_EQ(engine.position, 10000);
    control->First();
    EXPECT_EQ(engine.position, 9900);
    control->Last();
    control->Last();
    EXPECT_EQ(engine.position, 10000) << "no step past the end";
    control->Previous();
    EXPECT_EQ(engine.position, 0);
    control->First();
    EXPECT_EQ(engine.position, 0) << "no step before the start";
    control->Pause();
    EXPECT_EQ(engine.mode, Mode::Paused);
}

TEST_F(MediaFixture, UnplayableFileLeavesEveryControlDisabled) {
    struct Case {
        const char* name;
        std::function<void(MediaPlayerControl&)> open;
    };
    // Three ways the clip never becomes playable: no file name, a file missing from disk, and an
    // engine that reports Failed.
    const Case cases[] = {
        {"empty FileName", [this](MediaPlayerControl& c) { c.StartMedia(session.ProjectFolder); }},
        {"missing file",
         [this](MediaPlayerControl& c) {
             c.SetMediaFile(dir.filePath(QStringLiteral("gone.mpg")));
         }},
        {"engine refuses it",
         [this](MediaPlayerControl& c) {
             c.SetMediaFile(Clip());
             transports.back()->Report(Mode::Failed);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the engines from earlier cases, so the check below sees only this control's.
        transports.clear();
        MediaPlayerControl control(kinds::MediaPlayer{}, nullptr);
        c.open(control);
        // Every way to start is tried: the play call, the Play action, a slider page step and a
        // timer tick.
        control.PlayMedia();
        control.Play();
        QTest::keyClick(control.Slider(), Qt::Key_PageUp);
        control.TimerTick();
        ExpectButtons(control, false, false, false);
        EXPECT_FALSE(control.Slider()->isEnabled());
        for (FakeTransport* engine : transports) {
            EXPECT_EQ(engine->Count("Play"), 0);
        }
    }
    EXPECT_TRUE(MessageSeam::Shown().empty()) << "nothing is reported";
}

TEST_F(MediaFixture, BarLayoutFollowsTheObject) {
    kinds::MediaPlayer model;
    auto control = std::make_unique<MediaPlayerControl>(model, nullptr);
    control->show();
    control->resize(300, 200);
    // At 300×200 the bar is 22 px tall along the bottom and the video takes the remaining 178 px.
    // The slider starts at x 86 and ends 1 px before the right edge: 300 - 86 - 1 = 213.
    EXPECT_EQ(control->Bar()->geometry(), QRect(0, 178, 300, 22));
    EXPECT_EQ(control->Slider()->geometry(), QRect(86, 1, 213, 20));
    EXPECT_EQ(control->Video()->geometry(), QRect(0, 0, 300, 178));
    control->resize(150, 100);
    // At a width of 150 the slider is 150 - 86 - 1 = 63 wide.
    EXPECT_EQ(control->Slider()->width(), 63);

    model.ControlBar = false;
    MediaPlayerControl bare(model, nullptr);
    bare.show();
    bare.resize(120, 90);
    // Without a control bar the video fills the whole object.
    EXPECT_TRUE(bare.Bar()->isHidden());
    EXPECT_EQ(bare.Video()->geometry(), QRect(0, 0, 120, 90));
}

TEST_F(MediaFixture, LoadFileOpensAndPlaysTheNewFile) {
    auto control = OpenPlayer();
    WriteBytes(fs::path(session.ProjectFolder) / "other.mpg", "other");
    TAutoObject object;
    object.Properties = kinds::MediaPlayer{};
    object.Command.Name = "Movie";
    std::vector<TAutoObject> objects{object};
    // BuildLoadSet puts the object's name and the new file into one target. LoadFileWithObject
    // finds the object named Movie in the list and reaches its control through the lookup, which
    // here always returns this control.
    const std::string target = BuildLoadSet({"Movie", "other.mpg"});
    ASSERT_TRUE(LoadFileWithObject({objects, [&](std::size_t) { return control.get(); }},
                                   session.ProjectFolder, target));
    FakeTransport& engine = *transports.back();
    // A new engine opens other.mpg and plays it.
    EXPECT_TRUE(engine.opened.endsWith(QStringLiteral("other.mpg")));
    EXPECT_EQ(engine.mode, Mode::Playing);
}

// The page side: media start with the page, stop when it closes, and clicks on the video
// are clicks on the object.
class MediaPageTest : public MediaFixture {
protected:
    TAutoObject& AddMedia(TPage& page, const std::string& file, bool play) {
        TAutoObject object;
        kinds::MediaPlayer model;
        model.FileName = file;
        model.Play = play;
        // These page bounds are where the full-screen tests expect the player to return.
        model.Bounds = {20, 20, 200, 150};
        object.Properties = model;
        object.Command.Name = "MediaPlayer1";
        page.Objects.push_back(object);
        return page.Objects.back();
    }
    static MediaPlayerControl* Player(TAutoRunForm& form) {
        // Returns the first MediaPlayerControl found among the form's children.
        return form.findChild<MediaPlayerControl*>();
    }
};

TEST_F(MediaPageTest, PageStartsItsPlayerStaysOpaqueAndStopsItOnClosing) {
    TPage& page = AddPage("Main", PageKind::MainPage);
    // Fades are asked for, but a page with media is shown fully opaque.
    page.FadeIn = page.FadeOut = true;
    AddMedia(page, "clip.mpg", true);
    auto form = Open("Main");
    MediaPlayerControl* player = Player(*form);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->Transport(), nullptr) << "nothing opens before the page shows";
    form->show();
    // The player opens its file only after the page is shown, so the test waits for the transport
    // to appear.
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->Transport() != nullptr; }));
    auto* engine = static_cast<FakeTransport*>(player->Transport());
    EXPECT_EQ(engine->opened, Clip());
    EXPECT_EQ(engine->mode, Mode::Playing);
    EXPECT_FALSE(form->AlphaBlending());
    EXPECT_EQ(form->windowOpacity(), 1.0);

    form->close();
    // Closing the page stops the engine exactly once.
    EXPECT_EQ(engine->mode, Mode::Stopped);
    EXPECT_EQ(engine->Count("Stop"), 1);
    EXPECT_EQ(form->windowOpacity(), 1.0) << "no fade on a page playing media";
}

TEST_F(MediaPageTest, PlayOffOpensWithoutPlaying) {
    TPage& page = AddPage("Main", PageKind::MainPage);
    // A leading backslash in FileName still resolves to the clip in the project folder.
    AddMedia(page, "\\clip.mpg", false);
    auto form = Open("Main");
    form->show();
    MediaPlayerControl* player = Player(*form);
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->Transport() != nullptr; }));
    auto* engine = static_cast<FakeTransport*>(player->Transport());
    EXPECT_EQ(engine->opened, Clip());
    EXPECT_EQ(engine->Count("Play"), 0);
}

TEST_F(MediaPageTest, ClickOnTheVideoRunsTheObjectsAction) {
    TPage& page = AddPage("Main", PageKind::MainPage);
    TAutoObject& media = AddMedia(page, "clip.mpg", false);
    media.Command.ActionKind = ActionKindOf(ActionCode::ShowMessage);
    media.Command.Target = "clicked";
    auto form = Open("Main");
    form->show();
    MediaPlayerControl* player = Player(*form);
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->Transport() != nullptr; }));
    // A click on the video counts as a click on the object and runs its ShowMessage command.
    QTest::mouseClick(player->Video(), Qt::LeftButton, {}, QPoint(50, 50));
    ASSERT_EQ(MessageSeam::Shown().size(), 1u);
    EXPECT_EQ(MessageSeam::Shown()[0].text, QStringLiteral("clicked"));
    QTest::mouseClick(player->StopButton(), Qt::LeftButton); // disabled: nothing is open
    // A click on the bar, left of the slider, does not run the object's action.
    QTest::mouseClick(player->Bar(), Qt::LeftButton, {}, QPoint(85, 10));
    EXPECT_EQ(MessageSeam::Shown().size(), 1u) << "the bar is not the object";
}

// Full screen: a double click on the video lends the object to a window of its own; a
// double click there, Escape or the page's closing brings it back.
class MediaFullScreenTest : public MediaPageTest {
protected:
    // Collects the visible top-level windows named MediaFullScreen.
    static std::vector<QDialog*> FullScreenWindows() {
        std::vector<QDialog*> found;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == QStringLiteral("MediaFullScreen") && widget->isVisible()) {
                found.push_back(qobject_cast<QDialog*>(widget));
            }
        }
        return found;
    }
    // Press, release, press, double click, release: what a person's double click delivers.
    static void DoubleClick(QWidget* widget) {
        const QPoint at(30, 30);
        QTest::mousePress(widget, Qt::LeftButton, {}, at);
        QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
        QTest::mousePress(widget, Qt::LeftButton, {}, at);
        QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
        QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
    }
    // Opens made of the current file since the log was last read, and whether it then plays.
    static int OpensSince(FakeTransport& engine, std::size_t& seen) {
        // Counts Open entries from seen to the end of the log and moves seen there, so each call
        // reports only the opens since the previous call.
        int opens = 0;
        for (; seen < engine.log.size(); ++seen) {
            opens += engine.log[seen] == "Open" ? 1 : 0;
        }
        return opens;
    }
    static void ExpectFullScreen(MediaPlayerControl& player) {
        ASSERT_TRUE(player.IsFullScreen());
        QDialog* window = player.FullScreenWindow();
        // There is exactly one such window, and it is the player's.
        ASSERT_EQ(FullScreenWindows(), std::vector<QDialog*>{window}) << "exactly one window";
        EXPECT_EQ(window->windowModality(), Qt::ApplicationModal);
        EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
        EXPECT_TRUE(window->windowState().testFlag(Qt::WindowMaximized));
        EXPECT_EQ(player.parentWidget(), window);
        // The window covers the primary screen's available area; the player fills it, and the
        // video leaves 22 px at the bottom for the bar.
        EXPECT_EQ(window->geometry(), QApplication::primaryScreen()->availableGeometry());
        EXPECT_EQ(player.geometry(), window->rect());
        EXPECT_EQ(player.Video()->geometry(), window->rect().adjusted(0, 0, 0, -22));
    }
};

TEST_F(MediaFullScreenTest, DoubleClickGoesFullScreenAndBackReopeningAndPlaying) {
    // The three ways out: a double click on the video, Escape in the window, and ToggleFullScreen.
    const std::function<void(MediaPlayerControl&)> leaves[] = {
        [](MediaPlayerControl& player) { DoubleClick(player.Video()); },
        [](MediaPlayerControl& player) {
            QTest::keyClick(player.FullScreenWindow(), Qt::Key_Escape);
        },
        [](MediaPlayerControl& player) { player.ToggleFullScreen(); },
    };
    TPage& page = AddPage("Main", PageKind::MainPage);
    TAutoObject& media = AddMedia(page, "clip.mpg", true);
    media.Command.ActionKind = ActionKindOf(ActionCode::ShowMessage);
    media.Command.Target = "clicked";
    auto form = Open("Main");
    form->show();
    MediaPlayerControl* player = Player(*form);
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->Transport() != nullptr; }));
    auto& engine = *static_cast<FakeTransport*>(player->Transport());
    // The page surface the player must come back to.
    QWidget* const home = player->parentWidget();
    std::size_t seen = 0;
    ASSERT_EQ(OpensSince(engine, seen), 1);

    std::size_t clicks = 0;
    for (std::size_t i = 0; i < std::size(leaves); ++i) {
        SCOPED_TRACE(i);
        DoubleClick(player->Video());
        ++clicks;
        // Each double click adds one message, not two.
        EXPECT_EQ(MessageSeam::Shown().size(), clicks) << "a double click is a single click";
        ExpectFullScreen(*player);
        EXPECT_EQ(engine.opened, Clip());
        // Entering full screen reopens the file and plays it again.
        EXPECT_EQ(OpensSince(engine, seen), 1) << "the file is opened again in the window";
        EXPECT_EQ(engine.log.back(), "Play");
        EXPECT_EQ(engine.mode, Mode::Playing);

        const QPointer<QDialog> window = player->FullScreenWindow();
        leaves[i](*player);
        EXPECT_FALSE(player->IsFullScreen());
        EXPECT_EQ(player->parentWidget(), home);
        // The player is back at the page bounds set in AddMedia.
        EXPECT_EQ(player->geometry(), QRect(20, 20, 200, 150));
        EXPECT_TRUE(player->isVisible());
        // QPointer turns null once the window has been deleted, and the test waits for that.
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }));
        EXPECT_TRUE(FullScreenWindows().empty());
        EXPECT_EQ(OpensSince(engine, seen), 1) << "and again back on the page";
        EXPECT_EQ(engine.log.back(), "Play");
        EXPECT_EQ(engine.mode, Mode::Playing);
        // Leaving by double click delivers one more single click to the video on the page, which
        // shows another message.
        if (i == 0) {
            ++clicks; // the first click of the double click that came back
        }
        EXPECT_EQ(MessageSeam::Shown().size(), clicks);
    }
    QTest::mouseClick(player->Video(), Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(MessageSeam::Shown().size(), clicks + 1) << "a plain click is still a click";
    EXPECT_FALSE(player->IsFullScreen());
}

TEST_F(MediaFullScreenTest, StoredFlagGoesFullScreenOnceTheFileOpensAndThePageBringsItBack) {
    TPage& page = AddPage("Main", PageKind::MainPage);
    // FullScreen is set in the stored model, with Play off.
    auto& model = std::get<kinds::MediaPlayer>(AddMedia(page, "clip.mpg", false).Properties);
    model.FullScreen = true;
    auto form = Open("Main");
    MediaPlayerControl* player = Player(*form);
    EXPECT_FALSE(player->IsFullScreen()) << "nothing before the page shows";
    form->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->IsFullScreen(); }));
    ExpectFullScreen(*player);
    auto& engine = *static_cast<FakeTransport*>(player->Transport());
    // Two opens: one on the page and one again in the full-screen window.
    EXPECT_EQ(engine.Count("Open"), 2);
    EXPECT_EQ(engine.Count("Play"), 0) << "Play is off";

    // Loading another file while full screen keeps the one window.
    WriteBytes(fs::path(session.ProjectFolder) / "other.mpg", "other");
    // LoadFile while in full screen reuses the open window instead of making a second one.
    player->LoadFile(dir.filePath(QStringLiteral("other.mpg")));
    EXPECT_EQ(FullScreenWindows().size(), 1u);

    const QPointer<QDialog> window = player->FullScreenWindow();
    // Closing the page brings the player back to the form's surface, stops it and reopens the file
    // there once more, for three opens in all.
    form->close();
    EXPECT_FALSE(player->IsFullScreen());
    EXPECT_EQ(player->parentWidget(), form->Surface());
    EXPECT_EQ(engine.mode, Mode::Stopped) << "the closing page silences it, no replay";
    EXPECT_EQ(engine.Count("Open"), 3);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }));
}

TEST_F(MediaFullScreenTest, ObjectDestroyedWhileFullScreenTakesItsWindowAlong) {
    QWidget host;
    // A plain parent widget is enough; the full-screen window takes this same parent.
    auto* player = new MediaPlayerControl(kinds::MediaPlayer{}, &host);
    player->setGeometry(5, 5, 100, 80);
    host.show();
    player->SetMediaFile(Clip());
    player->ToggleFullScreen();
    ASSERT_TRUE(player->IsFullScreen());
    EXPECT_EQ(player->FullScreenWindow()->parentWidget(), &host) << "owned by the page";
    const QPointer<QDialog> window = player->FullScreenWindow();
    // Deleting the player also removes its window, and the QPointer shows when that has happened.
    delete player;
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }));
    EXPECT_TRUE(FullScreenWindows().empty());
}

TEST_F(MediaFixture, AviPlaysMutedAndLoopsItsClip) {
    kinds::Avi model;
    model.FileName = "clip.mpg";
    AviControl avi(model, nullptr);
    // PlayAvi resolves the file against the project folder and returns whether playback could
    // start.
    ASSERT_TRUE(avi.PlayAvi(session.ProjectFolder));
    FakeTransport& engine = *transports.back();
    EXPECT_EQ(engine.opened, Clip());
    EXPECT_TRUE(engine.muted);
    EXPECT_EQ(engine.mode, Mode::Playing);
    engine.position = 900;
    // An AVI needs no timer tick to loop: the Stopped report alone seeks back to 0 and plays
    // again.
    engine.Report(Mode::Stopped);
    EXPECT_EQ(engine.mode, Mode::Playing) << "the end starts it again";
    EXPECT_EQ(engine.position, 0);

    // A Failed report stops playback and hides the video.
    engine.Report(Mode::Failed);
    EXPECT_FALSE(avi.Playing());
    EXPECT_TRUE(avi.Video()->isHidden());

    model.FileName = "gone.avi";
    AviControl missing(model, nullptr);
    // A missing file returns false without showing a message box.
    EXPECT_FALSE(missing.PlayAvi(session.ProjectFolder));
    EXPECT_TRUE(MessageSeam::Shown().empty());
}

} // namespace
} // namespace carvelle::ui::test

namespace carvelle::ui::test {
namespace {

// The real engine: silent AVI clips, a Cinepak one made elsewhere and an 8-bit RLE one of our
// own writer (whose decoded frames carry an empty alpha byte), show their colours in the box.
TEST(MediaEngineTest, AviClipsShowTheirFrames) {
    // Writes a 32×24 RLE clip of three frames, every pixel palette index 0, into a temporary
    // folder.
    QTemporaryDir dir;
    Rle8Clip rle;
    rle.Width = 32;
    rle.Height = 24;
    rle.Palette = {0x2040C0};
    rle.Frames.assign(3, std::vector<std::uint8_t>(32 * 24, 0));
    test::WriteBytes(std::filesystem::path(dir.path().toStdString()) / "rle.avi", [&] {
        const auto bytes = WriteRle8Avi(rle);
        return std::string(bytes.begin(), bytes.end());
    }());
    const struct {
        std::string folder;
        const char* file;
        std::function<bool(const QColor&)> expected;
    } cases[] = {
        {CARVELLE_FIXTURES, "video\\cinepak.avi",
         [](const QColor& c) { return c.red() > 200 || c.blue() > 200; }},
        {dir.path().toStdString(), "rle.avi",
         [](const QColor& c) {
             // Each colour channel must be within 8 of the palette colour's channel.
             return std::abs(c.red() - 0x20) < 8 && std::abs(c.green() - 0x40) < 8 &&
                    std::abs(c.blue() - 0xC0) < 8;
         }},
    };
    // Each clip plays in a fresh 64×48 AviControl.
    for (const auto& clip : cases) {
        kinds::Avi model;
        model.FileName = clip.file;
        AviControl avi(model, nullptr);
        avi.resize(64, 48);
        ASSERT_TRUE(avi.PlayAvi(clip.folder)) << clip.file;
        // A null transport means no real engine could be created, and the case fails at once
        // instead of waiting.
        ASSERT_NE(avi.Transport(), nullptr) << "the media module is missing";
        // Allows up to 15 s for the first decoded frame to reach the video area.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !avi.Video()->Frame().isNull(); }, 15000))
            << clip.file;
        // The colour at (10, 10) of the first frame the video area holds.
        const QColor first = avi.Video()->Frame().pixelColor(10, 10);
        EXPECT_TRUE(clip.expected(first)) << clip.file << ": " << first.name().toStdString();
        EXPECT_TRUE(avi.Playing());
    }
}

} // namespace
} // namespace carvelle::ui::test
