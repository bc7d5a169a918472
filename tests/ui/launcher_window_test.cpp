/*
 * Tests of the launcher's MenuWindow, run through the LauncherTest fixture. Each test fills the
 * fixture's menu with frames and settings and calls Open to start a window from it. It then steps
 * the window's timers by hand (AnimationTick, DisplayTick, ExitPollTick) or waits on them in real
 * time, and reads back geometry, mask, shown pixels, shell requests, played sounds and message
 * boxes. Open reads the menu as it stands, so tests that run several cases reset the menu between
 * them. A separate test checks BuildFrameRegion against MakeRegionText pixel by pixel.
 */
#include "launcher_ui_support.h"

#include "ui/launcher/frame_region.h"

#include "launcher/window_rules.h"

#include <QContextMenuEvent>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <random>

namespace carvelle::ui::test {
namespace {

using avensa::MenuWindow;

// Four distinct solid colours. AddFrames gives frame k the colour kColours[k % 4], so the frame
// numbered n (counting from 1) shows kColours[(n - 1) % 4].
constexpr std::uint32_t kColours[] = {0xC01010, 0x10C010, 0x1010C0, 0xC0C010};

// Grabs the rendered window and returns the colour at one point, by default (1, 1) just inside the
// corner. The alpha byte is masked off so the result compares equal to the 24-bit values in
// kColours.
QRgb ShownPixel(MenuWindow& window, QPoint at = {1, 1}) {
    return window.grab().toImage().pixel(at) & 0xFFFFFF;
}

class LauncherWindowTest : public LauncherTest {
protected:
    // Appends count solid frames of one size to the fixture's menu, cycling through the four
    // colours; for a count of 6 the colours go 0, 1, 2, 3, 0, 1.
    void AddFrames(int count, QSize size = {40, 30}) {
        for (int k = 0; k < count; ++k) {
            AddFrame(menu, SolidFrame(size.width(), size.height(), kColours[k % 4]));
        }
    }
};

TEST_F(LauncherWindowTest, IsABorderlessTopmostPictureAtEveryPlacement) {
    AddFrames(1, {100, 60});
    // Every code from -1 to 11 is tried. The expected position comes from PlaceWindow itself,
    // offset by the screen's top-left corner, so the window must follow that rule for each code.
    for (int code = -1; code <= 11; ++code) {
        menu.Position = code;
        MenuWindow& shown = Open();
        ASSERT_TRUE(started);
        const QRect screen = shown.screen()->geometry();
        const launcher::WindowPlace place =
            launcher::PlaceWindow(code, screen.width(), screen.height(), 100, 60);
        EXPECT_EQ(shown.pos(), QPoint(place.Left, place.Top) + screen.topLeft()) << code;
        EXPECT_EQ(shown.size(), QSize(100, 60));
        EXPECT_TRUE(shown.isVisible());
        EXPECT_TRUE(shown.windowFlags() & Qt::FramelessWindowHint);
        EXPECT_TRUE(shown.windowFlags() & Qt::WindowStaysOnTopHint);
        // The single 100×60 frame is what the window paints.
        EXPECT_EQ(ShownPixel(shown), kColours[0]);
    }
}

TEST_F(LauncherWindowTest, AFrameOfAnotherSizeMovesTheWindowToKeepItsPlace) {
    AddFrame(menu, SolidFrame(100, 60, kColours[0]));
    AddFrame(menu, SolidFrame(40, 30, kColours[1]));
    menu.Position = 4; // bottom right
    menu.AnimationMode = 3;
    menu.FrameInterval = 50;
    MenuWindow& shown = Open();
    const QRect screen = shown.screen()->geometry();
    // The window opens on the 100×60 first frame. After one tick the 40×30 second frame is shown
    // and the window shrinks so that its bottom-right corner stays on the screen's bottom-right
    // corner.
    EXPECT_EQ(shown.geometry().bottomRight(), screen.bottomRight());
    shown.AnimationTick();
    EXPECT_EQ(shown.size(), QSize(40, 30));
    EXPECT_EQ(shown.geometry().bottomRight(), screen.bottomRight());
    EXPECT_EQ(ShownPixel(shown), kColours[1]);
}

TEST_F(LauncherWindowTest, AnimationModesShowTheirFramesInTurn) {
    const struct {
        int mode;
        int frames;
        std::vector<int> shown; // after each step
        bool running;           // the timer afterwards
    } cases[] = {
        {0, 3, {1}, false},               // still: the first step stops on frame 1
        {2, 2, {2, 2}, false},            // once: stays on the last frame
        {3, 3, {2, 3, 1, 2}, true},       // loop
        {4, 3, {2, 3, 2, 1, 1}, false},   // there and back once, stopping on frame 1
        {5, 3, {2, 3, 2, 1, 2, 3}, true}, // there and back forever
        {3, 1, {1}, false},               // one frame: the timer just stops
        {9, 3, {1, 1}, true},             // unknown mode: nothing changes
    };
    for (const auto& c : cases) {
        // Each case starts from an empty menu so that frames from the previous case do not pile
        // up; 1000 display ticks give a long display period.
        menu = launcher::Menu{};
        menu.MenuName = "intro.mnu";
        menu.DisplayTicks = 1000;
        menu.AnimationMode = c.mode;
        menu.FrameInterval = 50;
        AddFrames(c.frames);
        MenuWindow& shown = Open();
        // The timer runs at FrameInterval from opening in every case, even mode 0 and a single
        // frame; the steps below are then taken by hand with AnimationTick.
        ASSERT_TRUE(shown.AnimationTimer().isActive());
        EXPECT_EQ(shown.AnimationTimer().interval(), 50);
        EXPECT_EQ(ShownPixel(shown), kColours[0]);
        for (std::size_t step = 0; step < c.shown.size(); ++step) {
            shown.AnimationTick();
            // Worked case, mode 4 with three frames: frame 1 at opening, then 2, 3, 2, 1; the
            // fifth step stays on 1 and stops the timer.
            EXPECT_EQ(shown.CurrentFrame(), c.shown[step]) << "mode " << c.mode << " step " << step;
            // Frame numbers start at 1, so frame n shows colour (n - 1) % 4.
            EXPECT_EQ(ShownPixel(shown), kColours[(c.shown[step] - 1) % 4]) << "mode " << c.mode;
        }
        // The looping modes 3 and 5 and the unknown mode 9 leave the timer running; the other
        // cases stop it.
        EXPECT_EQ(shown.AnimationTimer().isActive(), c.running) << "mode " << c.mode;
    }
}

TEST_F(LauncherWindowTest, RandomModeDrawsFromTheGeneratorAndStaysInRange) {
    menu.AnimationMode = 1;
    menu.FrameInterval = 50;
    AddFrames(3);
    MenuWindow& shown = Open();
    std::vector<double> draws = {0.0, 0.3, 0.99, 0.5};
    std::size_t next = 0;
    // Each tick consumes the next draw in order, so the four ticks below use all four values and
    // no more.
    shown.SetRandomSource([&] { return draws[next++]; });
    std::vector<int> frames;
    // Traced: 0.0×4 = 0 is raised to 1; 0.3×4 = 1.2 rounds to 1; 0.99×4 = 3.96 rounds to 4 and is
    // lowered to 3; 0.5×4 = 2.0 gives 2.
    for (std::size_t i = 0; i < draws.size(); ++i) {
        shown.AnimationTick();
        frames.push_back(shown.CurrentFrame());
    }
    // round(r × 4), halves to even, kept within 1..3.
    EXPECT_EQ(frames, (std::vector<int>{1, 1, 3, 2}));
}

TEST_F(LauncherWindowTest, TheAnimationTimerStepsAtTheFrameInterval) {
    menu.AnimationMode = 3;
    menu.FrameInterval = 20;
    AddFrames(3);
    MenuWindow& shown = Open();
    // Real timing at 20 ms per frame. Waiting up to 2 s each for frame 3 and then frame 1 shows
    // that the loop wraps around on the timer alone.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown.CurrentFrame() == 3; }, 2000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown.CurrentFrame() == 1; }, 2000));
    EXPECT_EQ(ShownPixel(shown), kColours[0]);

    // A menu without pictures is never shown and never animates.
    menu = launcher::Menu{};
    // No frames are added before this Open.
    menu.MenuName = "intro.mnu";
    menu.FrameInterval = 20;
    MenuWindow& empty = Open();
    EXPECT_TRUE(started);
    EXPECT_FALSE(empty.isVisible());
    EXPECT_FALSE(empty.AnimationTimer().isActive());
    // Even with nothing shown the display clock runs, so the display period and what follows it
    // still take place.
    EXPECT_TRUE(empty.DisplayClock().isActive());
}

// A frame with a cut rectangle in magenta, which the region text removes from the shape.
launcher::Frame CutFrame(QRect cut, std::uint32_t colour) {
    // A solid 80×40 frame with every pixel of cut set to 0xFF00FF. Pixels are row-major at y*80 +
    // x, and both loops include the rectangle's right and bottom edges, so exactly cut's area
    // changes. cut must lie inside the 80×40 frame.
    launcher::Frame frame = SolidFrame(80, 40, colour);
    for (int y = cut.top(); y <= cut.bottom(); ++y) {
        for (int x = cut.left(); x <= cut.right(); ++x) {
            frame.Pixels[static_cast<std::size_t>(y * 80 + x)] = 0xFF00FF;
        }
    }
    return frame;
}

TEST_F(LauncherWindowTest, RegionTextsShapeTheWindow) {
    const QRect firstCut(10, 5, 20, 10);
    const QRect secondCut(50, 20, 20, 10);
    // Rebuilds the menu from scratch with two frames, each cut in a different place and given
    // 0xFF00FF as the region key, then opens it. shapeIndex and noFrameRegions are the two
    // settings the cases vary.
    const auto build = [&](std::int32_t shapeIndex, std::int32_t noFrameRegions) {
        menu = launcher::Menu{};
        menu.MenuName = "intro.mnu";
        menu.DisplayTicks = 1000;
        menu.ShapeColourIndex = shapeIndex;
        menu.NoFrameRegions = noFrameRegions;
        menu.AnimationMode = 3;
        menu.FrameInterval = 50;
        AddFrame(menu, CutFrame(firstCut, kColours[0]), 0xFF00FF);
        AddFrame(menu, CutFrame(secondCut, kColours[1]), 0xFF00FF);
        return &Open();
    };

    // Shape index 12 turns shaping on. The mask follows frame 1's region, so firstCut is a hole
    // while secondCut and the corner are kept; after a tick the mask follows frame 2 instead.
    MenuWindow* shown = build(12, 0);
    EXPECT_FALSE(shown->mask().contains(firstCut.center()));
    EXPECT_TRUE(shown->mask().contains(secondCut.center()));
    EXPECT_TRUE(shown->mask().contains(QPoint(0, 0)));
    shown->AnimationTick();
    EXPECT_TRUE(shown->mask().contains(firstCut.center()));
    EXPECT_FALSE(shown->mask().contains(secondCut.center()));

    // Only the first frame's outline, at presentation.
    shown = build(12, 1);
    // With NoFrameRegions set to 1, the tick moves to frame 2 but the mask still has frame 1's
    // hole.
    shown->AnimationTick();
    EXPECT_EQ(shown->CurrentFrame(), 2);
    EXPECT_FALSE(shown->mask().contains(firstCut.center()));
    EXPECT_TRUE(shown->mask().contains(secondCut.center()));

    // Shape colour indexes 0 and 15 leave shaping off.
    for (std::int32_t off : {0, 15, -3}) {
        // An empty mask means the window is not shaped at all.
        shown = build(off, 0);
        EXPECT_TRUE(shown->mask().isEmpty()) << off;
    }

    // A region text that is not made of numbers keeps the outline the window had.
    menu.FrameRegions[1] = "00800040Y00x100200030";
    Open().AnimationTick();
    EXPECT_EQ(window->CurrentFrame(), 2);
    EXPECT_FALSE(window->mask().contains(firstCut.center()));
}

TEST(LauncherFrameRegion, KeepsExactlyThePixelsTheTextDoesNotCut) {
    // The fixed seed 7 makes the roughly one-in-three scattered key-coloured pixels the same on
    // every run.
    std::mt19937 random(7);
    launcher::Frame frame = SolidFrame(64, 48, 0x123456);
    for (std::uint32_t& pixel : frame.Pixels) {
        if (random() % 3 == 0) {
            pixel = 0xFF00FF;
        }
    }
    // MakeRegionText returns an optional, which is dereferenced here on the expectation that a
    // frame like this yields a text.
    const std::string text = *launcher::MakeRegionText(frame, 0xFF00FF);
    const std::optional<QRegion> region = avensa::BuildFrameRegion(text);
    ASSERT_TRUE(region);
    // Every pixel is checked: a point is inside the region exactly when its pixel is not the key
    // colour.
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
            const bool cut = frame.Pixels[static_cast<std::size_t>(y * 64 + x)] == 0xFF00FF;
            ASSERT_EQ(region->contains(QPoint(x, y)), !cut) << x << "," << y;
        }
    }
    // Points one past the right and bottom edges lie outside, so the region stays within the 64×48
    // frame.
    EXPECT_FALSE(region->contains(QPoint(64, 0)));
    EXPECT_FALSE(region->contains(QPoint(0, 48)));
    // The size alone keeps the whole rectangle; junk is refused.
    EXPECT_EQ(*avensa::BuildFrameRegion("06400480"), QRegion(0, 0, 640, 480));
    // A size with one span. The expected region is 640×480 with a 10-pixel run removed at x 10 on
    // row 1.
    EXPECT_EQ(*avensa::BuildFrameRegion("06400480Y000200100020"), // the example of a span
              QRegion(0, 0, 640, 480).subtracted(QRegion(10, 1, 10, 1)));
    // A letter where a digit belongs makes BuildFrameRegion return nullopt.
    EXPECT_FALSE(avensa::BuildFrameRegion("0640048x"));
}

TEST_F(LauncherWindowTest, TheDisplayClockLaunchesTheMainActionAtItsTick) {
    // Per case: the auto-launch mode, the display period in ticks, and the tick on which the shell
    // first gets a request. Mode 1 launches on the first tick and mode 2 on tick 6 for both 10 and
    // 11 ticks. Mode 3 launches on the tick after the period's last, and modes 0 and 7 never
    // launch.
    const struct {
        int mode;
        int ticks;
        int launchTick; // 0: never
    } cases[] = {{1, 20, 1}, {2, 11, 6}, {2, 10, 6}, {3, 5, 6}, {0, 5, 0}, {7, 5, 0}};
    // One frame and a main action target in Actions[0] are shared by every case; only the
    // auto-launch mode and the period length change.
    AddFrames(1);
    menu.Actions[0].Target = "http://example.org/";
    for (const auto& c : cases) {
        menu.AutoLaunchMode = c.mode;
        menu.DisplayTicks = c.ticks;
        // The shell log and the termination count are cleared so that each case is judged on its
        // own.
        shell.requests.clear();
        terminated = 0;
        MenuWindow& shown = Open();
        // The display clock steps every 100 ms.
        EXPECT_EQ(shown.DisplayClock().interval(), 100);
        int launchedAt = 0;
        // There are ticks + 1 steps because mode 3 launches on the step after the period's last
        // tick.
        for (int tick = 1; tick <= c.ticks + 1; ++tick) {
            shown.DisplayTick();
            if (launchedAt == 0 && !shell.requests.empty()) {
                launchedAt = tick;
            }
        }
        EXPECT_EQ(launchedAt, c.launchTick) << "mode " << c.mode;
        // The test allows at most one request per period.
        EXPECT_LE(shell.requests.size(), 1u) << "mode " << c.mode;
        // The period is over: hidden, polling for the end.
        EXPECT_FALSE(shown.isVisible());
        EXPECT_FALSE(shown.DisplayClock().isActive());
        EXPECT_FALSE(shown.AnimationTimer().isActive());
        // Once the period ends, a 300 ms exit poll takes over; with no other window open, a single
        // poll ends the program.
        EXPECT_TRUE(shown.ExitPoll().isActive());
        EXPECT_EQ(shown.ExitPoll().interval(), 300);
        shown.ExitPollTick();
        EXPECT_EQ(terminated, 1) << "mode " << c.mode;
    }
}

TEST_F(LauncherWindowTest, ClockTicksEveryTenthOfASecondFromStartUp) {
    AddFrames(1);
    menu.AutoLaunchMode = 2;
    menu.DisplayTicks = 4; // launches on the third tick
    menu.Actions[0].Target = "http://example.org/";
    // Real time: with the clock at 100 ms, the third tick comes about 300 ms after Open, and the
    // check allows anything from 250 ms up.
    QElapsedTimer elapsed;
    elapsed.start();
    Open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shell.requests.empty(); }, 3000));
    EXPECT_GE(elapsed.elapsed(), 250);
    EXPECT_TRUE(QTest::qWaitFor([&] { return terminated == 1; }, 3000));
}

TEST_F(LauncherWindowTest, TheProgramWaitsForTheAboutWindowBeforeEnding) {
    AddFrames(1);
    menu.AutoLaunchMode = 3;
    // With zero display ticks and mode 3, the first DisplayTick both launches and ends the period.
    menu.DisplayTicks = 0;
    menu.Actions[0].Target = "http://example.org/";
    MenuWindow& shown = Open();

    // Right-click, then About.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5),
                            shown.mapToGlobal(QPoint(5, 5)));
    // A context-menu event at (5, 5) opens the window's popup menu, which is then found as the
    // active popup.
    QApplication::sendEvent(&shown, &click);
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(popup);
    QAction* about = popup->findChild<QAction*>(QStringLiteral("About1"));
    ASSERT_TRUE(about);
    EXPECT_EQ(about->text(), QStringLiteral("About"));
    popup->close();
    // Triggering the action named About1 opens the About window.
    about->trigger();
    ASSERT_TRUE(shown.About() && shown.About()->isVisible());

    shown.DisplayTick(); // launches and ends the period
    EXPECT_TRUE(shown.ExitPending());
    // While the About window is open, the exit poll does not end the program. Clicking its
    // Command1 button closes it, and the next poll ends the program.
    shown.ExitPollTick();
    EXPECT_EQ(terminated, 0);
    QTest::mouseClick(shown.About()->findChild<QPushButton*>(QStringLiteral("Command1")),
                      Qt::LeftButton);
    EXPECT_FALSE(shown.SecondaryWindowOpen());
    shown.ExitPollTick();
    EXPECT_EQ(terminated, 1);
}

TEST_F(LauncherWindowTest, StartAndExitSoundsComeFromBesideTheExecutableOrAreBuiltIn) {
    AddFrames(1);
    Open();
    // With no sound files beside the executable, opening plays the built-in start sound and
    // destroying the window plays the built-in exit sound last.
    ASSERT_FALSE(sound.played.empty());
    EXPECT_EQ(sound.played.front(), (RecordingSound::Played{"built-in start", false}));
    window.reset();
    EXPECT_EQ(sound.played.back(), (RecordingSound::Played{"built-in exit", true}));

    // Names on a medium authored elsewhere may differ in letter case.
    Beside("START.WAV");
    Beside("exit.wav");
    sound.played.clear();
    Open();
    EXPECT_EQ(sound.played.front(), (RecordingSound::Played{"START.WAV", false}));
    window.reset();
    EXPECT_EQ(sound.played.back(), (RecordingSound::Played{"exit.wav", true}));
    // Exactly two sounds play over the open and the close: start and exit.
    EXPECT_EQ(sound.played.size(), 2u);
}

TEST_F(LauncherWindowTest, AnIconBesideTheExecutableBecomesTheWindowsIcon) {
    AddFrames(1);
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    // A 16×16 red picture saved in ICO format beside the executable; Qt's ICO image writer must be
    // available for the save to succeed.
    ASSERT_TRUE(picture.save(QString::fromStdString((exeFolder / "avensa.ico").string()), "ICO"));
    EXPECT_FALSE(Open().windowIcon().isNull());
}

TEST_F(LauncherWindowTest, StartUpFailuresShowTheirBoxesAndEndTheProgram) {
    // The executable read is 64 bytes of 0x4D. Start fails and shows two error boxes with the
    // expected caption and an error icon.
    window = std::make_unique<MenuWindow>(Environment());
    EXPECT_FALSE(window->Start(Read(std::vector<std::uint8_t>(64, 0x4D))));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Invalid menu address.",
                                                 "Error in loading internal menu."}));
    EXPECT_EQ(MessageSeam::Shown().front().caption, QStringLiteral("Avensa"));
    EXPECT_EQ(MessageSeam::Shown().front().icon, MessageIcon::Error);

    // A menu of an older version: both boxes, the information first, and nothing shown.
    MessageSeam::BeginRecording();
    // BeginRecording starts a fresh list of shown boxes for the next case.
    AddFrames(1);
    std::vector<std::uint8_t> bytes = Executable(menu);
    // Finds the first run of these six bytes in the built executable; the - 1 leaves out the
    // string literal's terminating zero. The next step overwrites the run's sixth byte with 8.
    const auto at = std::search(bytes.begin(), bytes.end(), std::begin("MENU\x04\x09"),
                                std::end("MENU\x04\x09") - 1);
    ASSERT_NE(at, bytes.end());
    at[5] = 8;
    window = std::make_unique<MenuWindow>(Environment());
    // Start fails with the version information box first, then the read error, and neither the
    // window nor the display clock starts.
    EXPECT_FALSE(window->Start(Read(bytes)));
    ASSERT_EQ(MessageSeam::Shown().size(), 2u);
    EXPECT_EQ(MessageSeam::Shown()[0].icon, MessageIcon::Information);
    EXPECT_TRUE(Texts()[0].starts_with("This is not an Avensa Version 9 file."));
    EXPECT_EQ(Texts()[1], "Menu could not be read.");
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->DisplayClock().isActive());

    // A damaged first picture: the warning before anything is shown.
    MessageSeam::BeginRecording();
    bytes = Executable(menu);
    // Flipping every bit of the byte 40 from the end damages the one picture. Start still
    // succeeds, but with a warning and no usable frames, so nothing is shown.
    bytes[bytes.size() - 40] ^= 0xFF; // inside the picture's compressed block
    window = std::make_unique<MenuWindow>(Environment());
    EXPECT_TRUE(window->Start(Read(bytes)));
    EXPECT_EQ(Texts(), std::vector<std::string>{"Only 0 of 1 images loaded."});
    EXPECT_EQ(window->UsableFrames(), 0);
    EXPECT_FALSE(window->isVisible());
}

} // namespace
} // namespace carvelle::ui::test
