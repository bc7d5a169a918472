/*
 * Tests TransitionPlayer. After Start it emits a frame at percent 0, then one frame per step up to
 * percent 100, followed by a single finished signal. Most tests turn the timer off and drive the
 * player with Advance, which returns false once nothing is running. The last test lets the timer
 * run with a 1 ms delay.
 */
#include "ui/common/transition_player.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace carvelle::ui {
namespace {

QImage Solid(int w, int h, QRgb colour) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Records the percentages at which frames come, and how often the player finishes.
struct Recorder {
    // Percent is read inside the frameReady handler, so each entry is the percentage of the frame
    // just emitted.
    explicit Recorder(TransitionPlayer& player) {
        QObject::connect(&player, &TransitionPlayer::frameReady,
                         [this, &player](const QImage& frame) {
                             percents.push_back(player.Percent());
                             last = frame;
                         });
        QObject::connect(&player, &TransitionPlayer::finished, [this] { ++finished; });
    }
    std::vector<int> percents;
    QImage last;
    int finished = 0;
};

TEST(TransitionPlayer, StepsOutsideOneToAHundredAreHeldToIt) {
    // Each pair is a requested step and the one the player uses: below 1 becomes 1 and above 100
    // becomes 100.
    const std::pair<int, int> steps[] = {{-5, 1}, {0, 1}, {1, 1}, {4, 4}, {100, 100}, {250, 100}};
    for (const auto& [step, effective] : steps) {
        EXPECT_EQ(TransitionPlayer::EffectiveStep(step), effective) << step;
    }
    // A negative delay becomes 0, while 50 passes unchanged.
    EXPECT_EQ(TransitionPlayer::EffectiveDelay(-20), 0);
    EXPECT_EQ(TransitionPlayer::EffectiveDelay(50), 50);
}

TEST(TransitionPlayer, AdvancesByItsStepToTheNewPicture) {
    const QImage from = Solid(20, 10, qRgb(255, 0, 0));
    const QImage to = Solid(20, 10, qRgb(0, 0, 255));
    struct Case {
        int step;
        std::vector<int> percents;
    };
    // Steps add up until they pass 100, and the last frame is held at 100, so 30 gives 90 and then
    // 100. A step of 0 is used as 1 and gives all 101 percentages.
    const Case cases[] = {
        {30, {0, 30, 60, 90, 100}},
        {0, {}}, // filled in below: 0 to 100 in ones
        {100, {0, 100}},
        {400, {0, 100}},
    };
    for (Case c : cases) {
        if (c.step == 0) {
            for (int p = 0; p <= 100; ++p) {
                c.percents.push_back(p);
            }
        }
        TransitionPlayer player;
        player.SetTimerDriven(false);
        Recorder recorder(player);
        // Start emits its first frame before returning.
        player.Start(from, to, 1, c.step, 50);
        EXPECT_EQ(recorder.last, from) << "the first frame is the old picture";
        // Advance returns true while frames remain, so this loop runs the transition to its end.
        while (player.Advance()) {
        }
        EXPECT_EQ(recorder.percents, c.percents) << "step " << c.step;
        EXPECT_EQ(recorder.finished, 1);
        EXPECT_EQ(recorder.last, to);
        EXPECT_FALSE(player.IsRunning());
        EXPECT_FALSE(player.Advance());
    }
}

TEST(TransitionPlayer, HalfWayFrameIsTheTransitionsOwn) {
    TransitionPlayer player;
    player.SetTimerDriven(false);
    Recorder recorder(player);
    player.Start(Solid(20, 10, qRgb(255, 0, 0)), Solid(20, 10, qRgb(0, 0, 255)), 1, 50, 10);
    // One Advance at step 50 gives the 50 % frame.
    player.Advance();
    // Wipe from left at 50 %: the new picture fills the left half only.
    EXPECT_EQ(recorder.last.pixel(9, 5), qRgb(0, 0, 255));
    EXPECT_EQ(recorder.last.pixel(10, 5), qRgb(255, 0, 0));
}

TEST(TransitionPlayer, StopJumpsToTheEndOnce) {
    const QImage to = Solid(8, 8, qRgb(0, 200, 0));
    TransitionPlayer player;
    player.SetTimerDriven(false);
    Recorder recorder(player);
    // Stop after the 10 % frame emits the final frame at 100 and finished; a second Stop emits
    // nothing more.
    player.Start(Solid(8, 8, qRgb(9, 9, 9)), to, 138, 10, 50);
    player.Advance();
    player.Stop();
    EXPECT_EQ(recorder.percents, (std::vector<int>{0, 10, 100}));
    EXPECT_EQ(recorder.last, to);
    EXPECT_EQ(recorder.finished, 1);
    player.Stop();
    EXPECT_EQ(recorder.finished, 1);
    EXPECT_EQ(recorder.percents.size(), 3u);
}

TEST(TransitionPlayer, RestartingAbandonsTheRunningTransitionQuietly) {
    TransitionPlayer player;
    player.SetTimerDriven(false);
    Recorder recorder(player);
    player.Start(Solid(8, 8, qRgb(1, 1, 1)), Solid(8, 8, qRgb(2, 2, 2)), 5, 10, 50);
    player.Advance();
    // Start during a run drops the old transition without finished and begins the new one at 0
    // with its own old picture.
    player.Start(Solid(8, 8, qRgb(3, 3, 3)), Solid(8, 8, qRgb(4, 4, 4)), 6, 50, 50);
    EXPECT_EQ(recorder.finished, 0);
    EXPECT_EQ(player.Percent(), 0);
    EXPECT_EQ(recorder.last.pixel(0, 0), qRgb(3, 3, 3));
}

TEST(TransitionPlayer, OddInputsStillGiveFramesOfTheNewSize) {
    TransitionPlayer player;
    player.SetTimerDriven(false);
    Recorder recorder(player);
    // A number no table holds falls back to a fade; an old picture of another size sits at
    // the top left on black.
    player.Start(Solid(4, 3, qRgb(255, 255, 255)).convertToFormat(QImage::Format_RGB888),
                 Solid(10, 6, qRgb(0, 0, 100)), 999, 50, 50);
    // The fallback number is the one the player reports.
    EXPECT_EQ(player.Number(), 148);
    EXPECT_EQ(recorder.last.size(), QSize(10, 6));
    // Column 3 and row 2 are the last of the 4 x 3 old picture; column 4 is already outside it, on
    // black.
    EXPECT_EQ(recorder.last.pixel(3, 2), qRgb(255, 255, 255));
    EXPECT_EQ(recorder.last.pixel(4, 2), qRgb(0, 0, 0));
    player.Advance();
    // At 50 %, the old white meets the new blue: (255 + 0) / 2 = 127 for red and green and (255 +
    // 100) / 2 = 177 for blue.
    EXPECT_EQ(recorder.last.pixel(0, 0), qRgb(127, 127, 177)); // halves drop the fraction
    // Outside the old picture the old side is black, so the new blue of 100 halves to 50.
    EXPECT_EQ(recorder.last.pixel(9, 5), qRgb(0, 0, 50));
}

TEST(TransitionPlayer, TheTimerRunsItToTheEnd) {
    TransitionPlayer player;
    Recorder recorder(player);
    QSignalSpy finished(&player, &TransitionPlayer::finished);
    const QImage to = Solid(8, 8, qRgb(0, 0, 255));
    // A 1 ms delay and step 40 give frames at 0, 40, 80 and the held 100; the spy waits up to ten
    // seconds for finished.
    player.Start(Solid(8, 8, qRgb(255, 0, 0)), to, 65, 40, 1);
    EXPECT_TRUE(player.IsRunning());
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(recorder.percents, (std::vector<int>{0, 40, 80, 100}));
    EXPECT_EQ(recorder.last, to);
    EXPECT_FALSE(player.IsRunning());
}

} // namespace
} // namespace carvelle::ui
