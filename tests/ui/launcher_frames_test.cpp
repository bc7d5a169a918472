// The launcher shows its first frame once that one is inflated; the others follow on the
// decoder's thread and the animation never shows one that is not ready.
#include "launcher_ui_support.h"

#include <QElapsedTimer>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace carvelle::ui::test {
namespace {

using avensa::MenuWindow;

constexpr std::uint32_t kColours[] = {0xC01010, 0x10C010, 0x1010C0, 0xC0C010, 0x10C0C0};

QRgb ShownPixel(MenuWindow& window) {
    return window.grab().toImage().pixel(1, 1) & 0xFFFFFF;
}

// An inflater that records which frames it finished, in order, and holds every frame from
// `holdFrom` (0-based) until the gate opens.
class GatedInflater {
public:
    explicit GatedInflater(int holdFrom) : holdFrom_(holdFrom) {}
    void HoldFrom(int index) { holdFrom_ = index; } // before the decoder starts

    avensa::FrameDecoder::Inflate Inflate() {
        return [this](const launcher::PackedPicture& picture, launcher::Frame& frame) {
            const bool ok = launcher::InflatePicture(picture, frame);
            std::unique_lock lock(mutex_);
            const int index = calls_++;
            opened_.wait(lock, [&] { return open_ || index < holdFrom_; });
            if (ok) {
                finished_.push_back(index);
            }
            return ok;
        };
    }
    void Open() {
        {
            const std::lock_guard lock(mutex_);
            open_ = true;
        }
        opened_.notify_all();
    }
    std::vector<int> Finished() const {
        const std::lock_guard lock(mutex_);
        return finished_;
    }

private:
    int holdFrom_;
    mutable std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
    int calls_ = 0;
    std::vector<int> finished_;
};

class LauncherFramesTest : public LauncherTest {
protected:
    void SetUp() override {
        LauncherTest::SetUp();
        menu.AnimationMode = 3; // loop
        menu.FrameInterval = 50;
    }
    void TearDown() override {
        gate.Open(); // the window waits for its decoder when it closes
        LauncherTest::TearDown();
    }
    void AddFrames(int count) {
        for (int k = 0; k < count; ++k) {
            AddFrame(menu, SolidFrame(40, 30, kColours[k]));
        }
    }
    MenuWindow& OpenWith(const std::vector<std::uint8_t>& executable) {
        window = std::make_unique<MenuWindow>(Environment());
        window->SetFrameInflater(gate.Inflate());
        started = window->Start(Read(executable));
        return *window;
    }
    // Lets queued events through until `done` holds (a hang fails rather than blocks).
    template <typename Condition> bool Eventually(Condition done) {
        QElapsedTimer waited;
        waited.start();
        while (!done() && waited.elapsed() < 20000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return done();
    }

    // The launcher carrying `menu` with the zlib header of its last picture damaged, the picture's
    // sizes left intact, so that only inflating it finds the damage.
    static std::vector<std::uint8_t> WithLastPictureDamaged(const launcher::Menu& menu) {
        MemoryStream last;
        launcher::WritePictureField(last, menu.Frames.back(), 1);
        const std::size_t zlibBytes = last.Size() - 24; // after the field's 24-byte head
        std::vector<std::uint8_t> bytes = Executable(menu);
        // Backwards from the end: the package trailer (5) and the picture's region text (13).
        const std::size_t blockEnd = bytes.size() - 5 - 13;
        bytes[blockEnd - zlibBytes] = 0x00;
        return bytes;
    }

    GatedInflater gate{1};
};

TEST_F(LauncherFramesTest, TheFirstFrameShowsBeforeTheOthersAreInflated) {
    AddFrames(4);
    MenuWindow& shown = OpenWith(Executable(menu));
    ASSERT_TRUE(started);
    EXPECT_TRUE(shown.isVisible());
    EXPECT_EQ(ShownPixel(shown), kColours[0]);
    EXPECT_EQ(gate.Finished(), std::vector<int>{0}) << "only the first frame is inflated";
    EXPECT_TRUE(shown.AnimationTimer().isActive());
    shown.AnimationTimer().stop(); // the steps below are the test's own

    // Once the decoder may go on, every frame plays in turn, each inflated once, in order.
    gate.Open();
    for (const int expected : {2, 3, 4, 1, 2}) {
        shown.AnimationTick();
        EXPECT_EQ(shown.CurrentFrame(), expected);
        EXPECT_EQ(ShownPixel(shown), kColours[expected - 1]);
    }
    EXPECT_EQ(gate.Finished(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(shown.UsableFrames(), 4);
    EXPECT_TRUE(MessageSeam::Shown().empty());
}

TEST_F(LauncherFramesTest, AStepAheadOfTheDecoderWaitsForItsFrame) {
    AddFrames(3);
    MenuWindow& shown = OpenWith(Executable(menu));
    ASSERT_TRUE(started);
    shown.AnimationTimer().stop(); // only this test's step, however long it waits
    // The gate opens while the step is (or is about to be) waiting for frame 2.
    std::thread opener([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        gate.Open();
    });
    shown.AnimationTick();
    opener.join();
    EXPECT_EQ(shown.CurrentFrame(), 2);
    EXPECT_EQ(ShownPixel(shown), kColours[1]);
}

TEST_F(LauncherFramesTest, ADamagedLaterFrameIsReportedAndTheOthersPlayOn) {
    AddFrames(3);
    const std::vector<std::uint8_t> damaged = WithLastPictureDamaged(menu);
    {
        // Checked at read time it still passes: only its zlib stream is broken.
        const launcher::StartupRead read = Read(damaged);
        ASSERT_EQ(read.MenuRead.Loaded.PackedFrames.size(), 3u);
        ASSERT_TRUE(read.Boxes.empty());
    }

    gate.HoldFrom(2);
    MenuWindow& shown = OpenWith(damaged);
    ASSERT_TRUE(started);
    shown.AnimationTimer().stop(); // the steps below are the test's own
    shown.AnimationTick();
    EXPECT_EQ(shown.CurrentFrame(), 2);
    EXPECT_TRUE(MessageSeam::Shown().empty()) << "nothing is wrong yet";

    // The step to frame 3 finds it damaged: the warning, and frame 2 stays up.
    gate.Open();
    shown.AnimationTick();
    EXPECT_EQ(Texts(), std::vector<std::string>{"Only 2 of 3 images loaded."});
    EXPECT_EQ(shown.CurrentFrame(), 2);
    EXPECT_EQ(ShownPixel(shown), kColours[1]);
    EXPECT_EQ(shown.UsableFrames(), 2);
    for (const int expected : {1, 2, 1}) {
        shown.AnimationTick();
        EXPECT_EQ(shown.CurrentFrame(), expected);
        EXPECT_EQ(ShownPixel(shown), kColours[expected - 1]);
    }
    // The decoder's own report of the same damage does not show the box again.
    QCoreApplication::processEvents();
    EXPECT_EQ(Texts().size(), 1u);
}

TEST_F(LauncherFramesTest, DamageIsReportedEvenWhenTheAnimationNeverReachesIt) {
    AddFrames(3);
    menu.FrameInterval = 0; // no animation: frame 3 is never asked for
    gate.Open();
    MenuWindow& shown = OpenWith(WithLastPictureDamaged(menu));
    ASSERT_TRUE(started);
    EXPECT_TRUE(Eventually([&] { return !MessageSeam::Shown().empty(); }));
    EXPECT_EQ(Texts(), std::vector<std::string>{"Only 2 of 3 images loaded."});
    EXPECT_EQ(shown.UsableFrames(), 2);
    EXPECT_EQ(ShownPixel(shown), kColours[0]);
}

} // namespace
} // namespace carvelle::ui::test
