/*
 * Tests ShowFullScreen, which opens a modal TLaunchSlideShowForm for a picture, a slide show or a
 * media file and returns whether a window was shown. Since the form runs modally, Show queues the
 * test body on a zero-delay timer. That body runs inside the modal loop, finds the form as the
 * active modal widget and must close it. A 5 s rescue timer closes any modal left open and flags
 * the test. SoundPlayer's recorder collects the files it would play, and probes grab the form to
 * check colours at fractions of the placed picture.
 */
#include "actions/encoded_targets.h"
#include "objects/slideshow_config.h"
#include "ui/common/model_conversion.h"
#include "ui/common/picture_decoder.h"
#include "ui/common/sound_player.h"
#include "ui/objects/slide_show_control.h"
#include "ui/player/auto_run_form.h"
#include "ui/player/launch_slide_show_form.h"
#include "ui/player/picture_pane.h"
#include "ui/player/run_action.h"
#include "ui_test_support.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace carvelle::ui {
namespace {

namespace fs = std::filesystem;

class FullScreenTest : public test::SeamTest {
protected:
    QTemporaryDir dir;
    // Initialised from dir in declaration order, so dir must stay declared before folder.
    std::string folder = dir.path().toStdString();
    std::vector<QString> sounds;
    QTimer rescue;
    bool rescued = false;

    void SetUp() override {
        test::SeamTest::SetUp();
        SoundPlayer::SetRecorder([this](const QString& file) { sounds.push_back(file); });
        // A window that should not have opened, or did not close, is closed here.
        rescue.setSingleShot(true);
        rescue.setInterval(5000);
        // The rescue closes whatever modal is active, so a window that should not have opened, or
        // never closed, cannot block the test forever.
        QObject::connect(&rescue, &QTimer::timeout, [this] {
            rescued = true;
            if (QWidget* modal = QApplication::activeModalWidget()) {
                modal->close();
            }
        });
    }
    void TearDown() override {
        SoundPlayer::SetRecorder(nullptr);
        test::SeamTest::TearDown();
    }

    void SavePicture(const std::string& relative, QSize size, QColor colour) {
        const fs::path path = fs::path(folder) / relative;
        fs::create_directories(path.parent_path());
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(colour);
        ASSERT_TRUE(picture.save(QString::fromStdString(path.string()), "PNG"));
    }

    // Shows the window, hands it to `use` once it is up; `use` must close it.
    bool Show(ActionCode kind, const std::string& target,
              std::function<void(TLaunchSlideShowForm&)> use) {
        rescued = false;
        rescue.start();
        // ShowFullScreen blocks in its modal loop, so the body must be queued before the call; the
        // zero-delay timer fires once that loop processes events.
        QTimer::singleShot(0, [use] {
            auto* form = qobject_cast<TLaunchSlideShowForm*>(QApplication::activeModalWidget());
            // A failing ASSERT only returns from this lambda; the rescue timer then closes the
            // form.
            ASSERT_NE(form, nullptr);
            use(*form);
        });
        const bool shown = ShowFullScreen(nullptr, folder, kind, target);
        // Stopped as soon as the call returns, so a fired rescue can only mean the window stayed
        // open for 5 s.
        rescue.stop();
        EXPECT_FALSE(rescued) << "the window did not close by itself";
        return shown;
    }
    // The call must fail at once, without a window.
    void ExpectRefused(ActionCode kind, const std::string& target) {
        rescued = false;
        rescue.start();
        // A refused target must return false without entering a modal loop, so the rescue never
        // fires.
        EXPECT_FALSE(ShowFullScreen(nullptr, folder, kind, target)) << target;
        rescue.stop();
        EXPECT_FALSE(rescued) << "a window opened for " << target;
    }
    static QColor PixelAt(QWidget& widget, QPoint point) {
        // grab renders the widget into a pixmap, so the colour is read from what the widget
        // paints.
        return widget.grab().toImage().pixelColor(point);
    }
    void CopyFixture(const std::string& fixture, const std::string& relative) {
        const fs::path path = fs::path(folder) / relative;
        fs::create_directories(path.parent_path());
        fs::copy_file(fs::path(CARVELLE_FIXTURES) / fixture, path,
                      fs::copy_options::overwrite_existing);
    }
};

// A colour seen at a place given as fractions of where the picture is drawn.
struct Probe {
    double x, y;
    QColor colour;
};

// Allows a summed channel difference up to 36 for scaling and blending: (250, 10, 5) against red
// differs by 5 + 10 + 5 = 20.
bool Near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
               std::abs(a.blue() - b.blue()) <=
           36;
}

void ExpectProbes(QWidget& window, const QRect& placed, const std::vector<Probe>& probes,
                  const std::string& what) {
    ASSERT_FALSE(placed.isEmpty()) << what;
    const QImage shown = window.grab().toImage();
    for (const Probe& probe : probes) {
        // Fractions become pixels by truncation: 0.25 of a 40 px wide rect whose left is 100 gives
        // x = 110.
        const QPoint at(placed.left() + static_cast<int>(probe.x * placed.width()),
                        placed.top() + static_cast<int>(probe.y * placed.height()));
        EXPECT_TRUE(Near(shown.pixelColor(at), probe.colour))
            << what << " at " << probe.x << "," << probe.y << ": "
            << shown.pixelColor(at).name().toStdString();
    }
}

const QColor kRed(255, 0, 0), kLime(0, 255, 0), kBlue(0, 0, 255), kYellow(255, 255, 0);
// The quadrant pictures: red, lime, blue, yellow from the top left.
const std::vector<Probe> kQuadrants{
    {0.25, 0.25, kRed}, {0.75, 0.25, kLime}, {0.25, 0.75, kBlue}, {0.75, 0.75, kYellow}};
// The metafile drawing of 80 x 70 mm: red rectangle, blue ellipse, lime triangle; the black
// page shows through where it draws nothing.
const std::vector<Probe> kShapes{{20 / 80.0, 15 / 70.0, kRed},
                                 {60 / 80.0, 15 / 70.0, kBlue},
                                 {20 / 80.0, 45 / 70.0, kLime},
                                 {8 / 80.0, 33 / 70.0, Qt::black}};

TEST_F(FullScreenTest, APictureCoversTheScreenShrunkToFitAndAnyKeyCloses) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const int w = screen.width();
    const int h = screen.height();
    // Twice as wide as the screen, half as high: shown at the screen's width, a quarter high.
    SavePicture("pics/wide.png", {2 * w, h / 2}, Qt::red);
    const bool shown = Show(ActionCode::ShowPicture, "pics\\wide.png", [&](auto& form) {
        EXPECT_EQ(form.geometry(), screen);
        auto* pane = qobject_cast<PicturePane*>(form.Content());
        ASSERT_NE(pane, nullptr);
        EXPECT_EQ(pane->PictureRect(), QRect(0, (h - h / 4) / 2, w, h / 4));
        EXPECT_EQ(PixelAt(form, {w / 2, h / 2}), QColor(Qt::red));
        // Row 5 lies above the picture, so the black fill shows there.
        EXPECT_EQ(PixelAt(form, {w / 2, 5}), QColor(Qt::black));
        // Even Shift alone closes the window.
        QTest::keyClick(&form, Qt::Key_Shift);
    });
    EXPECT_TRUE(shown);

    // A small picture keeps its size in the centre; a click on it closes the window.
    SavePicture("small.png", {40, 30}, Qt::green);
    EXPECT_TRUE(Show(ActionCode::ShowPicture, "\\small.png", [&](auto& form) {
        auto* pane = qobject_cast<PicturePane*>(form.Content());
        ASSERT_NE(pane, nullptr);
        // 40 x 30 fits the screen, so it is centred without being scaled up.
        EXPECT_EQ(pane->PictureRect(), QRect((w - 40) / 2, (h - 30) / 2, 40, 30));
        QTest::mouseClick(pane, Qt::LeftButton, {}, pane->PictureRect().center());
    }));
    EXPECT_TRUE(MessageSeam::Shown().empty());
}

// A picture its folder's slide-show settings name comes in through its transition; a left-to-right
// wipe (1) half way shows it on the left half only. Others still show at once.
TEST_F(FullScreenTest, APictureNamedInItsFoldersSettingsArrivesThroughItsTransition) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    SavePicture("pics/wiped.png", screen.size(), Qt::red);
    SavePicture("pics/plain.png", screen.size(), Qt::green);
    TPSImage entry;
    entry.FileName = "wiped.png";
    entry.Style = 1;
    entry.Step = 50;
    entry.StepDelay = 600000; // only the test moves it on
    // The settings file lies beside the pictures under kSlideShowConfigName; only wiped.png has an
    // entry.
    const std::vector<std::uint8_t> cfg = SlideShowConfigBytes({entry});
    test::WriteBytes(fs::path(folder) / "pics" / kSlideShowConfigName,
                     std::string(cfg.begin(), cfg.end()));
    const int w = screen.width();
    const int h = screen.height();

    EXPECT_TRUE(Show(ActionCode::ShowPicture, "pics\\wiped.png", [&](auto& form) {
        auto* pane = qobject_cast<PicturePane*>(form.Content());
        ASSERT_NE(pane, nullptr);
        // Polls for up to about 1 s, in 200 waits of 5 ms.
        for (int i = 0; i < 200 && !pane->Arrival().IsRunning(); ++i) {
            QTest::qWait(5); // it starts at the first paint
        }
        ASSERT_TRUE(pane->Arrival().IsRunning());
        EXPECT_EQ(pane->Arrival().Number(), 1);
        EXPECT_EQ(PixelAt(form, {w / 2, h / 2}), QColor(Qt::black)) << "it starts from the fill";
        // With Step 50, one Advance takes the wipe half way: the left quarter is red and the right
        // quarter still black; the second Advance finishes it and stops the transition.
        ASSERT_TRUE(pane->Arrival().Advance());
        EXPECT_EQ(PixelAt(form, {w / 4, h / 2}), QColor(Qt::red));
        EXPECT_EQ(PixelAt(form, {3 * w / 4, h / 2}), QColor(Qt::black));
        pane->Arrival().Advance();
        EXPECT_FALSE(pane->Arrival().IsRunning());
        EXPECT_EQ(PixelAt(form, {3 * w / 4, h / 2}), QColor(Qt::red));
        QTest::keyClick(&form, Qt::Key_Escape);
    }));
    // plain.png has no entry in the settings, so it shows at once without a transition.
    EXPECT_TRUE(Show(ActionCode::ShowPicture, "pics\\plain.png", [&](auto& form) {
        auto* pane = qobject_cast<PicturePane*>(form.Content());
        ASSERT_NE(pane, nullptr);
        EXPECT_FALSE(pane->Arrival().IsRunning());
        EXPECT_EQ(PixelAt(form, {3 * w / 4, h / 2}), QColor(Qt::green));
        QTest::keyClick(&form, Qt::Key_Escape);
    }));
}

// Every class a page can hold is shown the way the page would show it, metafiles drawn.
TEST_F(FullScreenTest, EveryPictureClassShowsFullScreen) {
    // Each entry names a fixture, the target it is copied to, the size it must be shown at and the
    // colours expected; probes refers to one of the global tables.
    const struct {
        const char* fixture;
        const char* target;
        QSize size;
        const std::vector<Probe>& probes;
    } pictures[] = {
        {"metafiles/shapes.wmf", "pics\\shapes.wmf", {302, 265}, kShapes},
        {"metafiles/shapes.emf", "pics\\Shapes.EMF", {302, 265}, kShapes},
        {"images/multisize.ico", "pics\\icon.ico", {256, 256}, kQuadrants},
        {"images/quadrants-24.bmp", "quadrants.bmp", {40, 30}, kQuadrants},
        {"images/quadrants.gif", "quadrants.gif", {40, 30}, kQuadrants},
        {"images/quadrants.jpg", "quadrants.jpg", {40, 30}, kQuadrants},
        // A PNG under another name is still a PNG.
        {"images/quadrants.png", "quadrants.jpeg", {40, 30}, kQuadrants},
    };
    for (const auto& picture : pictures) {
        const std::string relative = std::string(picture.target);
        std::string native = relative;
        // Targets use backslashes, while the copy needs a forward-slash path for std::filesystem.
        std::replace(native.begin(), native.end(), '\\', '/');
        CopyFixture(picture.fixture, native);
        EXPECT_TRUE(Show(ActionCode::ShowPicture, relative, [&](auto& form) {
            auto* pane = qobject_cast<PicturePane*>(form.Content());
            ASSERT_NE(pane, nullptr);
            EXPECT_EQ(pane->PictureRect().size(), picture.size) << picture.fixture;
            ExpectProbes(form, pane->PictureRect(), picture.probes, picture.fixture);
            // The point (2, 2) lies outside every picture, so it shows the black fill.
            EXPECT_EQ(PixelAt(form, {2, 2}), QColor(Qt::black)) << picture.fixture;
            QTest::keyClick(&form, Qt::Key_Space);
        })) << picture.fixture;
    }
}

TEST_F(FullScreenTest, MissingOrDamagedTargetsShowNothing) {
    test::WriteBytes(fs::path(folder) / "fake.png", "not a picture");
    const std::string wmf = test::ReadBytes(fs::path(CARVELLE_FIXTURES) / "metafiles/shapes.wmf");
    test::WriteBytes(fs::path(folder) / "cut.wmf", wmf.substr(0, wmf.size() / 2));
    fs::create_directories(fs::path(folder) / "pics");
    ExpectRefused(ActionCode::ShowPicture, "missing.png");
    ExpectRefused(ActionCode::ShowPicture, "fake.png");
    ExpectRefused(ActionCode::ShowPicture, "cut.wmf");
    ExpectRefused(ActionCode::ShowPicture, "pics");
    ExpectRefused(ActionCode::LaunchMediaFile, "missing.mpg");
    // A folder that does not exist is refused; then an existing folder with a non-numeric
    // interval, and then a target that BuildSlideShowSet did not build.
    SlideShowSet set{"\\nowhere", false, "0", "3", "4", "50", "2", "0", ""};
    ExpectRefused(ActionCode::LaunchSlideShow, BuildSlideShowSet(set));
    set.Folder = "\\pics";
    set.Interval = "two";
    ExpectRefused(ActionCode::LaunchSlideShow, BuildSlideShowSet(set));
    ExpectRefused(ActionCode::LaunchSlideShow, "\\pics\x01 \x01");
    // No refusal may show a message or play a sound.
    EXPECT_TRUE(MessageSeam::Shown().empty());
    EXPECT_TRUE(sounds.empty());
}

TEST_F(FullScreenTest, ASlideShowBringsInItsPicturesThroughItsTransition) {
    SavePicture("pics/b.png", {20, 20}, Qt::green);
    SavePicture("pics/A.png", {20, 20}, Qt::red);
    SavePicture("pics/c.PNG", {20, 20}, Qt::white);
    test::WriteBytes(fs::path(folder) / "pics" / "notes.txt", "not shown");
    test::WriteBytes(fs::path(folder) / "music" / "tune.wav", "RIFF");
    // Centred pictures on a fill of 0xFF0000, which is blue as colours are stored; a
    // cross-fade (148) in steps of 25 %.
    SlideShowSet set{"\\pics", false, "148", "1", "25", "50", "2", "16711680", "music\\tune.wav"};
    // Runs once without looping and once with it; sounds is cleared, so each run must start the
    // music exactly once.
    for (const bool loop : {false, true}) {
        set.Loop = loop;
        sounds.clear();
        EXPECT_TRUE(Show(ActionCode::LaunchSlideShow, BuildSlideShowSet(set), [&](auto& form) {
            auto* show = qobject_cast<SlideShowControl*>(form.Content());
            ASSERT_NE(show, nullptr);
            EXPECT_FALSE(show->ControlBar()->isVisibleTo(show));
            EXPECT_EQ(show->Area()->geometry(), form.rect());
            EXPECT_TRUE(show->Area()->Frame().isNull()) << "the first picture comes with a tick";
            EXPECT_EQ(show->ShowTimer().interval(), 1000);
            // From here on the transition is stepped only by the Advance calls below, not by its
            // timer.
            show->Transition().SetTimerDriven(false);
            show->Loader().SetInline(true);
            const QPoint centre = form.rect().center();
            std::vector<QColor> seen;
            std::vector<int> steps;
            // At most four ticks; the pictures come in name order ignoring case (A, b, c), and
            // without a loop the sequence stops after the third.
            for (int i = 0; i < 4 && show->Sequence().Playing(); ++i) {
                show->Tick();
                EXPECT_EQ(show->Transition().Number(), 148);
                int count = 0;
                // Counts Advance calls until the cross-fade ends; steps of 25 % take 4.
                while (show->Transition().Advance()) {
                    ++count;
                }
                steps.push_back(count);
                seen.push_back(PixelAt(form, centre));
                // The timer starts at 1000 ms for the first picture and runs at 2000 ms from then
                // on.
                EXPECT_EQ(show->ShowTimer().interval(), 2000);
            }
            const QColor white(Qt::white);
            if (loop) {
                EXPECT_EQ(seen, (std::vector<QColor>{Qt::red, Qt::green, white, Qt::red}));
            } else {
                EXPECT_EQ(seen, (std::vector<QColor>{Qt::red, Qt::green, white}))
                    << "without loop the show stops on the last";
            }
            EXPECT_EQ(steps.front(), 4);
            EXPECT_EQ(PixelAt(form, {2, 2}), QColor(0, 0, 255));
            QTest::mouseClick(show->Area(), Qt::LeftButton);
        }));
        // One sound per show, even when looping repeats the pictures.
        ASSERT_EQ(sounds.size(), 1u);
        EXPECT_TRUE(sounds[0].endsWith(QStringLiteral("music/tune.wav")));
    }
}

TEST_F(FullScreenTest, ASlideShowDecodesItsPicturesAsPagesDo) {
    CopyFixture("metafiles/shapes.wmf", "show/1.wmf");
    CopyFixture("metafiles/gdi-shapes.emf", "show/2.emf");
    CopyFixture("images/quadrants-24.bmp", "show/3.bmp");
    SlideShowSet set{"\\show", false, "1", "1", "100", "50", "2", "0", ""};
    EXPECT_TRUE(Show(ActionCode::LaunchSlideShow, BuildSlideShowSet(set), [&](auto& form) {
        auto* show = qobject_cast<SlideShowControl*>(form.Content());
        ASSERT_NE(show, nullptr);
        show->Transition().SetTimerDriven(false);
        show->Loader().SetInline(true);
        for (const auto& [name, probes] :
             {std::pair{"1.wmf", &kShapes}, std::pair{"2.emf", &kShapes},
              std::pair{"3.bmp", &kQuadrants}}) {
            // ShowNext then Stop takes each picture to its end state, so the probes see it whole.
            show->ShowNext();
            show->Transition().Stop();
            const QImage picture = DecodePictureFile(
                QString::fromStdString((fs::path(folder) / "show" / name).string()));
            // The expected rectangle comes from PlacePicture on the decoded picture and the form's
            // size, so this checks drawing rather than placement.
            const PlacedPicture placed =
                PlacePicture(1, picture.width(), picture.height(), form.width(), form.height(),
                             ScaleRounding::TowardZero);
            ExpectProbes(form, QRect(placed.Left, placed.Top, placed.Width, placed.Height), *probes,
                         name);
        }
        EXPECT_EQ(show->CounterText(), QStringLiteral("3/3"));
        QTest::mouseClick(form.Content(), Qt::LeftButton);
    }));
}

TEST_F(FullScreenTest, AMediaFilePlaysFullScreenUntilAClick) {
    // The bytes are not a real movie; only the media player's opening and the recorded file are
    // checked.
    test::WriteBytes(fs::path(folder) / "video" / "intro.mpg", "not really a movie");
    EXPECT_TRUE(Show(ActionCode::LaunchMediaFile, "video\\intro.mpg", [&](auto& form) {
        EXPECT_EQ(form.Content()->objectName(), QStringLiteral("MediaPlayer"));
        QTest::mouseClick(&form, Qt::LeftButton);
    }));
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_TRUE(sounds[0].endsWith(QStringLiteral("video/intro.mpg")));
}

TEST_F(FullScreenTest, TheActionClosesItsPageOnlyWhenTheWindowWasShown) {
    ProjectSession session;
    session.ProjectFolder = folder;
    TAutoRunForm page(session);
    page.show();
    TCommand action;
    action.ActionKind = ActionKindOf(ActionCode::ShowPicture);
    action.CloseAfterAction = true;
    action.Target = "missing.png";
    // A missing picture makes RunAction return false, and CloseAfterAction must then leave the
    // page shown.
    EXPECT_FALSE(RunAction(page, action));
    EXPECT_TRUE(page.isVisible());

    SavePicture("shown.png", {10, 10}, Qt::blue);
    action.Target = "shown.png";
    rescue.start();
    // The picture window is modal, so Escape is queued before RunAction enters its loop.
    QTimer::singleShot(0, [] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    EXPECT_TRUE(RunAction(page, action));
    rescue.stop();
    // This time the window was shown, so CloseAfterAction hides the page.
    EXPECT_FALSE(page.isVisible());
}

} // namespace
} // namespace carvelle::ui
