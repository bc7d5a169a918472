/*
 * Tests the slide-show control, which lists the pictures of a work folder, brings each one in
 * through a transition and moves on when a timer fires. The fixture writes solid-colour PNGs and
 * optional per-picture settings files, then builds controls whose transitions step only when
 * Advance is called and whose loader decodes inline, so a test can step through a show without
 * waiting on timers. Tick starts the next picture, Finish runs its transition to the end, and the
 * checks read the frame's centre pixel, the counter text, the button states and the show timer.
 * Other tests cover the control-bar layout, load failures, background decoding, full-screen mode
 * and actions on a page.
 */
#include "actions/encoded_targets.h"
#include "common/stream.h"
#include "graphics/transitions.h"
#include "objects/items_io.h"
#include "objects/slideshow_config.h"
#include "player_window_support.h"
#include "ui/objects/slide_show_control.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QToolButton>

namespace carvelle::ui {
namespace {

namespace fs = std::filesystem;

// The transition number the show model asks for; the midpoint checks below expect a blend of the
// old and new colours.
constexpr std::int32_t kCrossFade = 148;

class SlideShowTest : public test::PlayerWindowFixture {
protected:
    fs::path Folder() const { return fs::path(session.ProjectFolder); }

    // The parent folders are created first, because QImage::save does not create them.
    void SavePicture(const std::string& relative, QSize size, QColor colour) {
        const fs::path path = Folder() / relative;
        fs::create_directories(path.parent_path());
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(colour);
        ASSERT_TRUE(picture.save(QString::fromStdString(path.string()), "PNG"));
    }
    // Red A, green b and white c, 20 x 20, in "pics".
    void SaveThreePictures() {
        SavePicture("pics/b.png", {20, 20}, Qt::green);
        SavePicture("pics/A.png", {20, 20}, Qt::red);
        SavePicture("pics/c.PNG", {20, 20}, Qt::white);
        test::WriteBytes(Folder() / "pics" / "notes.txt", "not shown");
    }
    // Writes the magic, then the entry count, then each entry's settings, all into memory, and
    // saves the bytes to the project-relative path.
    void WriteConfig(const std::string& relative, const std::vector<TPSImage>& entries) {
        MemoryStream stream;
        WriteInt32(stream, kSlideShowConfigMagic);
        WriteInt32(stream, static_cast<std::int32_t>(entries.size()));
        for (const TPSImage& entry : entries) {
            ASSERT_TRUE(WriteSlideSettings(stream, entry));
        }
        test::WriteBytes(Folder() / relative,
                         std::string(stream.Bytes().begin(), stream.Bytes().end()));
    }

    static kinds::SlideShow Model(bool loop) {
        kinds::SlideShow model;
        model.WorkFolder = "\\pics";
        model.Loop = loop;
        model.Settings.Style = kCrossFade;
        model.Settings.Step = 50;
        model.Settings.Interval = 2500;
        model.Settings.ImageStyle = 1;       // Center
        model.Settings.BackColor = 0xFF0000; // blue, as colours are stored
        return model;
    }
    // The control is sized to the model's bounds and shown so its bar is laid out; transitions
    // then step only through Advance, and pictures load inline, so no test has to wait on a timer
    // or a thread.
    std::unique_ptr<SlideShowControl> Make(const kinds::SlideShow& model) {
        auto show = std::make_unique<SlideShowControl>(model, session.ProjectFolder, true, nullptr);
        show->resize(model.Bounds.Width, model.Bounds.Height);
        show->show(); // lays out the bar
        show->Transition().SetTimerDriven(false);
        show->Loader().SetInline(true);
        return show;
    }
    // Runs the running transition to its end; gives the number of steps it took.
    static int Finish(SlideShowControl& show) {
        int steps = 0;
        while (show.Transition().Advance()) {
            ++steps;
        }
        return steps;
    }
    // The pictures are 20 by 20 and centred, so the frame's centre pixel is a picture pixel and
    // tells which picture is showing.
    static QColor Centre(SlideShowControl& show) {
        const QImage& frame = show.Area()->Frame();
        return frame.pixelColor(frame.rect().center());
    }
    static QToolButton* Button(SlideShowControl& show, const char* hint) {
        return show.findChild<QToolButton*>(QString::fromLatin1(hint));
    }
    // Buttons are looked up by their hint text, in bar order: play, first, previous, next, last.
    static std::vector<bool> Enabled(SlideShowControl& show) {
        std::vector<bool> enabled;
        for (const char* hint : {"Slide Show", "First", "Previous", "Next", "Last"}) {
            enabled.push_back(Button(show, hint)->isEnabled());
        }
        return enabled;
    }
};

TEST_F(SlideShowTest, TheControlBarHasItsButtonsAndPanelsInPlace) {
    auto show = Make(Model(true));
    // The default bounds are 209 wide; the picture area takes 164 rows and the bar the 21 below
    // it, 185 in all.
    EXPECT_EQ(show->ControlBar()->geometry(), QRect(0, 164, 209, 21));
    EXPECT_EQ(show->Area()->geometry(), QRect(0, 0, 209, 164));
    // Buttons start 2 pixels in and sit 22 apart: 2, 24, 46, 68 and 90, so the last one ends at
    // 112.
    int left = 2;
    for (const char* hint : {"Slide Show", "First", "Previous", "Next", "Last"}) {
        QToolButton* button = Button(*show, hint);
        ASSERT_NE(button, nullptr) << hint;
        EXPECT_EQ(button->geometry(), QRect(left, 1, 22, 19)) << hint;
        EXPECT_EQ(button->toolTip(), QString::fromLatin1(hint));
        left += 22;
    }
    EXPECT_FALSE(Button(*show, "FullScreen/Normal")->isVisibleTo(show.get()));
    EXPECT_EQ(Enabled(*show), std::vector<bool>(5, false)) << "all buttons start disabled";
    auto* counter = show->findChild<QLabel*>(QStringLiteral("Counter"));
    auto* name = show->findChild<QLabel*>(QStringLiteral("PictureName"));
    ASSERT_TRUE(counter && name);
    // The counter spans 115 to 165 and the name panel 170 to 208, one pixel short of the 209-pixel
    // edge.
    EXPECT_EQ(counter->geometry().left(), 115);
    EXPECT_EQ(counter->width(), 50);
    EXPECT_EQ(name->geometry().left(), 170);
    EXPECT_EQ(name->width(), 38);
    show->resize(400, 300);
    // At 400 wide the name panel keeps its left edge at 170 and grows to 229, again ending one
    // pixel short of the edge.
    EXPECT_EQ(name->width(), 229) << "the name panel stretches with the bar";

    kinds::SlideShow bare = Model(true);
    bare.ControlBar = false;
    bare.Border = true;
    auto framed = Make(bare);
    EXPECT_FALSE(framed->ControlBar()->isVisibleTo(framed.get()));
    // With no bar, the border takes one pixel on each side: 209 - 2 = 207 wide and 185 - 2 = 183
    // high.
    EXPECT_EQ(framed->Area()->geometry(), QRect(1, 1, 207, 183));
}

TEST_F(SlideShowTest, EachPictureArrivesThroughItsTransitionAndTheShowStopsOnTheLast) {
    SaveThreePictures();
    for (const bool loop : {false, true}) {
        auto show = Make(Model(loop));
        show->Start();
        // The order does not follow the order of writing (b, A, c), and notes.txt is not a
        // picture, so it is left out.
        EXPECT_EQ(show->Pictures(), (std::vector<std::string>{"A.png", "b.png", "c.PNG"}));
        EXPECT_TRUE(show->Area()->Frame().isNull()) << "nothing shows before the first tick";
        // Before the first picture the timer waits 1000 ms; after each transition it switches to
        // the model's 2500.
        EXPECT_EQ(show->ShowTimer().interval(), 1000);
        EXPECT_TRUE(Button(*show, "Slide Show")->isChecked());

        const QColor blue(0, 0, 255);
        // The fourth colour is red again because a looping show wraps round to A.
        const std::vector<QColor> colours{Qt::red, Qt::green, Qt::white, Qt::red};
        std::vector<QString> counters, names;
        // Without looping, Playing turns false after the third picture, so that run stops after
        // three rounds.
        for (int i = 0; i < 4 && show->Sequence().Playing(); ++i) {
            show->Tick();
            ASSERT_TRUE(show->Transition().IsRunning());
            EXPECT_EQ(show->Transition().Number(), kCrossFade);
            EXPECT_FALSE(show->ShowTimer().isActive()) << "no tick while a transition runs";
            const QColor from = Centre(*show);
            // The first transition starts from the blue fill; each later one starts from the
            // previous picture's colour.
            EXPECT_EQ(from, i == 0 ? blue : colours[static_cast<std::size_t>(i - 1)]);
            ASSERT_TRUE(show->Transition().Advance());
            const QColor half = Centre(*show);
            // After one step of 50 the centre is halfway, within 2 per channel: from blue
            // (0,0,255) to red it is about (127,0,127).
            EXPECT_NEAR(half.red(), (from.red() + colours[i].red()) / 2, 2);
            EXPECT_NEAR(half.blue(), (from.blue() + colours[i].blue()) / 2, 2);
            EXPECT_EQ(Finish(*show), 1) << "a step of 50 ends on the second";
            EXPECT_EQ(Centre(*show), colours[static_cast<std::size_t>(i)]);
            // A 20 by 20 picture centred in the 209 by 164 area leaves pixel (2,2) on the blue
            // fill.
            EXPECT_EQ(show->Area()->Frame().pixelColor(2, 2), blue) << "centred on the fill";
            EXPECT_EQ(show->ShowTimer().isActive(), true);
            EXPECT_EQ(show->ShowTimer().interval(), 2500);
            counters.push_back(show->CounterText());
            names.push_back(show->NameText());
        }
        if (loop) {
            // The fourth tick wraps to 1/3, and playing goes on.
            EXPECT_EQ(counters, (std::vector<QString>{"1/3", "2/3", "3/3", "1/3"}));
            EXPECT_TRUE(Button(*show, "Slide Show")->isChecked());
        } else {
            EXPECT_EQ(counters, (std::vector<QString>{"1/3", "2/3", "3/3"}));
            EXPECT_EQ(names, (std::vector<QString>{"A", "b", "c"}));
            EXPECT_FALSE(Button(*show, "Slide Show")->isChecked()) << "the play button is up";
            show->Tick();
            EXPECT_FALSE(show->Transition().IsRunning()) << "stopped: ticks do nothing";
            // Stopped on the last picture: next and last are off, while play, first and previous
            // stay on.
            EXPECT_EQ(Enabled(*show), (std::vector<bool>{true, true, true, false, false}));
        }
    }
}

TEST_F(SlideShowTest, ButtonsStepThroughThePictures) {
    SaveThreePictures();
    auto show = Make(Model(true));
    show->Start();
    // Before anything shows, first and previous have nowhere to go, so they are off.
    EXPECT_EQ(Enabled(*show), (std::vector<bool>{true, false, false, true, true}));
    const auto press = [&](const char* hint) {
        Click(Button(*show, hint));
        Finish(*show);
        return show->CounterText();
    };
    // With nothing shown yet, Next brings in the first picture rather than the second.
    EXPECT_EQ(press("Next"), "1/3");
    EXPECT_EQ(press("Next"), "2/3");
    EXPECT_EQ(Enabled(*show), std::vector<bool>(5, true));
    EXPECT_EQ(press("Previous"), "1/3") << "Previous on the second shows the first";
    EXPECT_EQ(press("Previous"), "1/3") << "and on the first the first again";
    EXPECT_EQ(press("Last"), "3/3");
    EXPECT_EQ(Enabled(*show), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_EQ(press("First"), "1/3");

    // A step during a transition ends it and starts the next at once.
    show->ShowNext();
    ASSERT_TRUE(show->Transition().IsRunning());
    show->ShowNext();
    // From 1/3, the first ShowNext starts 2/3 and the second cuts it short and starts 3/3, with
    // the show timer kept off.
    EXPECT_EQ(show->CounterText(), "3/3");
    EXPECT_FALSE(show->ShowTimer().isActive());
    Finish(*show);
    EXPECT_EQ(Centre(*show), QColor(Qt::white));

    // The play button toggles: it was down, so this click pauses the show.
    Click(Button(*show, "Slide Show"));
    EXPECT_FALSE(show->Sequence().Playing());
    show->Tick();
    EXPECT_FALSE(show->Transition().IsRunning());
    show->PlayShow();
    EXPECT_TRUE(Button(*show, "Slide Show")->isChecked());
}

TEST_F(SlideShowTest, PicturesGetTheirOwnSettingsFromTheFolder) {
    SaveThreePictures();
    TPSImage own;
    own.FileName = "b.png";
    own.Style = 0; // keeps the show's
    own.Step = 100;
    own.Interval = 700;
    own.ImageStyle = 2; // Stretch
    // Same settings as b.png apart from the name and interval; "C.png" differs in case from the
    // file c.PNG.
    TPSImage otherCase = own;
    otherCase.FileName = "C.png";
    otherCase.Interval = 900;
    WriteConfig("pics/SlideShowEx.cfg", {own, otherCase});
    kinds::SlideShow model = Model(true);
    // Style 0 in the show settings leaves the choice of transition to the random source set below.
    model.Settings.Style = 0;
    auto show = Make(model);
    std::vector<double> draws{0.0, 0.5, 0.99};
    std::size_t draw = 0;
    // The random source hands out 0.0, 0.5 and 0.99 in turn, one draw for each picture.
    show->SetRandom([&] { return draws[draw++ % draws.size()]; });
    show->Start();
    ASSERT_EQ(show->PictureSettings().size(), 2u);
    std::vector<std::int32_t> numbers;
    std::vector<int> intervals, steps;
    for (int i = 0; i < 3; ++i) {
        show->Tick();
        numbers.push_back(show->Transition().Number());
        steps.push_back(Finish(*show));
        intervals.push_back(show->ShowTimer().interval());
    }
    EXPECT_EQ(numbers, (std::vector<std::int32_t>{RandomTransition([] { return 0.0; }),
                                                  RandomTransition([] { return 0.5; }),
                                                  RandomTransition([] { return 0.99; })}))
        << "a new random transition for every picture";
    // b.png's own step of 100 takes 1 advance; A and c keep the show's 50 and take 2.
    EXPECT_EQ(steps, (std::vector<int>{2, 1, 2})) << "steps of 50, 100 and 50";
    // Only b.png gets its 700 ms interval: "C.png" does not match c.PNG, so c keeps the show's
    // 2500.
    EXPECT_EQ(intervals, (std::vector<int>{2500, 700, 2500})) << "names match in their case";
}

TEST_F(SlideShowTest, AConfigurationWithoutItsMagicIsRefusedWithABox) {
    SaveThreePictures();
    TPSImage own;
    own.FileName = "b.png";
    WriteConfig("pics/SlideShowEx.cfg", {own});
    std::string bytes = test::ReadBytes(Folder() / "pics" / "SlideShowEx.cfg");
    // The first byte belongs to the magic written first, so overwriting it leaves a file whose
    // magic does not match.
    bytes[0] = '\x8B';
    test::WriteBytes(Folder() / "pics" / "SlideShowEx.cfg", bytes);
    auto show = Make(Model(true));
    show->Start();
    ASSERT_EQ(MessageSeam::Shown().size(), 1u);
    const MessageRequest& box = MessageSeam::Shown()[0];
    EXPECT_EQ(box.caption, QStringLiteral("ERROR"));
    EXPECT_EQ(box.icon, MessageIcon::Error);
    EXPECT_EQ(box.text,
              QStringLiteral("Invalid file format \"%1\".")
                  .arg(QString::fromStdString((Folder() / "pics" / "SlideShowEx.cfg").string())));
    // After the error the settings file is ignored entirely, while the folder's pictures are still
    // listed.
    EXPECT_TRUE(show->PictureSettings().empty());
    EXPECT_EQ(show->Pictures().size(), 3u) << "the show runs without picture settings";
}

TEST_F(SlideShowTest, APictureThatDoesNotLoadHaltsTheShowUntilTheNextRequest) {
    SaveThreePictures();
    test::WriteBytes(Folder() / "pics" / "b.png", "not a picture");
    auto show = Make(Model(true));
    show->Start();
    show->Tick();
    Finish(*show);
    // The second tick reaches b.png, which does not decode: no transition starts, the timer stays
    // off, and A stays on screen at 1/3.
    show->Tick();
    EXPECT_FALSE(show->Transition().IsRunning());
    EXPECT_FALSE(show->ShowTimer().isActive()) << "halted";
    EXPECT_EQ(show->CounterText(), "1/3");
    EXPECT_EQ(Centre(*show), QColor(Qt::red));
    SavePicture("pics/b.png", {20, 20}, Qt::green);
    // ShowNext retries b.png, now a valid picture, rather than skipping past it.
    show->ShowNext();
    Finish(*show);
    EXPECT_EQ(show->CounterText(), "2/3") << "the same picture is tried again";
    EXPECT_EQ(Centre(*show), QColor(Qt::green));

    // A work folder that does not exist gives no pictures; ticks and ShowLast then do nothing, and
    // every button stays off.
    kinds::SlideShow missing = Model(true);
    missing.WorkFolder = "\\nowhere";
    auto empty = Make(missing);
    empty->Start();
    empty->Tick();
    empty->ShowLast();
    EXPECT_TRUE(empty->Pictures().empty());
    EXPECT_EQ(Enabled(*empty), std::vector<bool>(5, false));
}

TEST_F(SlideShowTest, ABigPictureDecodesAwayFromThePageAndTheNextIsReadyAhead) {
    {
        const fs::path path = Folder() / "big" / "1.png";
        fs::create_directories(path.parent_path());
        QImage big(5000, 4000, QImage::Format_RGB32);
        // Each pixel's red and blue come out between 200 and 255, with green 0, so any pixel of
        // the picture passes the colour checks below.
        for (int y = 0; y < big.height(); ++y) { // rows of noise: real work for the decoder
            auto* row = reinterpret_cast<QRgb*>(big.scanLine(y));
            for (int x = 0; x < big.width(); ++x) {
                row[x] = qRgb(200 + (x * 7 + y) % 56, 0, 200 + (x + y * 3) % 56);
            }
        }
        ASSERT_TRUE(big.save(QString::fromStdString(path.string()), "PNG", 90));
    }
    SavePicture("big/2.png", {20, 20}, Qt::green);
    kinds::SlideShow model = Model(true);
    model.WorkFolder = "big";
    model.Settings.ImageStyle = 3; // ShrinkFit
    // Built without Make so that loading stays off the inline path and the decode runs away from
    // the page's thread.
    auto show = std::make_unique<SlideShowControl>(model, session.ProjectFolder, true, nullptr);
    show->resize(model.Bounds.Width, model.Bounds.Height);
    show->show();
    show->Transition().SetTimerDriven(false);
    show->Start();

    // A 10 ms ticker: the longest gap between its ticks is how long the page stood still.
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longestGap = 0;
    QTimer ticker;
    ticker.setInterval(10);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longestGap = std::max(longestGap, clock.elapsed() - last);
        last = clock.elapsed();
    });
    clock.start();
    ticker.start();
    show->Tick();
    // The gap up to the tick's return is taken too, in case Tick itself blocked longer than any
    // gap the ticker saw.
    longestGap = std::max(longestGap, clock.elapsed() - last);
    EXPECT_TRUE(show->Loader().Waiting());
    EXPECT_TRUE(show->CounterText().isEmpty()) << "nothing shows before the picture is ready";
    EXPECT_FALSE(show->ShowTimer().isActive());
    // The counter stays empty until the decoded picture arrives, so its first text marks the end
    // of the wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !show->CounterText().isEmpty(); }, 60000));
    ticker.stop();
    EXPECT_LT(longestGap, 500) << "the page stood still while the picture decoded";
    EXPECT_EQ(show->CounterText(), "1/2");
    Finish(*show);
    const QColor centre = Centre(*show);
    EXPECT_GE(centre.red(), 200);
    EXPECT_EQ(centre.green(), 0);
    EXPECT_GE(centre.blue(), 200);
    // Shrunk to fit, 5000 by 4000 scales to 205 by 164 in the 209 by 164 area, which leaves two
    // columns of blue fill on each side, so column 0 is blue.
    EXPECT_EQ(show->Area()->Frame().pixelColor(0, 80), QColor(Qt::blue)) << "fitted, centred";
    EXPECT_TRUE(show->ShowTimer().isActive());

    // Once the loader is idle, the second picture has been decoded ahead, so ShowNext shows 2/2 at
    // once without waiting.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !show->Loader().Busy(); }, 60000));
    show->ShowNext();
    EXPECT_EQ(show->CounterText(), "2/2") << "the next picture was prepared while this one showed";
    Finish(*show);
    EXPECT_EQ(Centre(*show), QColor(Qt::green));

    // A picture that stops loading halts the show here too, until the next request.
    test::WriteBytes(Folder() / "big" / "1.png", "not a picture any more");
    // Forget comes before the request, so that the first picture, now corrupted, is not served
    // from what the loader prepared earlier.
    show->Loader().Forget();
    show->ShowNext();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !show->Loader().Waiting(); }, 60000));
    EXPECT_EQ(show->CounterText(), "2/2");
    EXPECT_FALSE(show->ShowTimer().isActive()) << "halted";
    // The looping ShowNext from 2/2 asks for index 0; when it fails the counter stays at 2/2, the
    // timer stays off, and the index waits on picture 0 again.
    EXPECT_EQ(show->Sequence().Index(), 0) << "the same picture is tried again";
}

TEST_F(SlideShowTest, AFullScreenShowTakesAWindowOfItsOwnAndComesBack) {
    SaveThreePictures();
    kinds::SlideShow model = Model(true);
    model.FullScreen = true;
    QWidget host;
    host.resize(400, 300);
    // Owned by host, which deletes it, so the test keeps a plain pointer.
    auto* show = new SlideShowControl(model, session.ProjectFolder, true, &host);
    show->setGeometry(10, 20, 209, 185);
    host.show();
    QDialog* seen = nullptr;
    // The checks run from a zero-delay timer because Start does not return while the full-screen
    // window is up; toggling back closes that window and lets Start return.
    QTimer::singleShot(0, [&] {
        seen = qobject_cast<QDialog*>(show->window());
        ASSERT_NE(seen, nullptr);
        EXPECT_TRUE(seen->isVisible() && seen->isModal());
        EXPECT_TRUE(show->IsFullScreen());
        EXPECT_TRUE(
            seen->windowFlags().testFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint));
        EXPECT_EQ(show->geometry(), seen->rect()) << "the show fills the window";
        show->ToggleFullScreen();
    });
    QTimer rescue; // closes a window that stayed up, so a failure cannot hang the run
    rescue.setSingleShot(true);
    QObject::connect(&rescue, &QTimer::timeout, [&] {
        if (auto* window = qobject_cast<QDialog*>(show->window()); window && window != &host) {
            window->close();
        }
    });
    rescue.start(5000);
    // If the window never closes, the rescue timer closes it after 5000 ms; it is stopped as soon
    // as Start returns.
    show->Start();
    rescue.stop();
    EXPECT_NE(seen, nullptr);
    EXPECT_FALSE(show->IsFullScreen());
    EXPECT_EQ(show->parentWidget(), &host);
    // After coming back, the control is a child of host again, with the geometry it had before.
    EXPECT_EQ(show->geometry(), QRect(10, 20, 209, 185));
    EXPECT_EQ(show->Pictures().size(), 3u);

    // With false as the third argument, Start lists no pictures and starts no timer.
    auto edited = std::make_unique<SlideShowControl>(model, session.ProjectFolder, false, nullptr);
    edited->Start();
    EXPECT_TRUE(edited->Pictures().empty()) << "the designer's copy stays still";
    EXPECT_FALSE(edited->ShowTimer().isActive());
}

TEST_F(SlideShowTest, OnAPageItStartsByItselfTakesActionsAndPassesOnClicks) {
    SaveThreePictures();
    SavePicture("more/x.png", {20, 20}, Qt::yellow);
    SavePicture("more/y.png", {20, 20}, Qt::cyan);
    TPage& main = AddPage("Main", PageKind::MainPage);
    // The object is filled with the same model as the other tests, plus a hint and a click action
    // that shows "Clicked".
    TAutoObject& object = CreateObject(main, 13, 0, 0);
    auto& block = std::get<kinds::SlideShow>(object.Properties);
    block = Model(true);
    block.Hint = "Holiday";
    object.Command.Name = "Show";
    object.Command.ActionKind = ActionKindOf(ActionCode::ShowMessage);
    object.Command.Target = "Clicked";
    AddButton(main, "Next", ActionCode::Next, "Show");
    AddButton(main, "Load", ActionCode::LoadFileWithObject, BuildLoadSet({"Show", "more"}));
    AddButton(main, "Pause", ActionCode::Pause, "Show");
    for (std::size_t i = 1; i < 4; ++i) {
        // Objects 1 to 3 are the Next, Load and Pause buttons; moving them to x = 220 keeps them
        // clear of the 209-wide show.
        std::get<kinds::Button>(main.Objects[i].Properties).Bounds.Left = 220;
    }
    auto form = Open("Main");
    auto* show = qobject_cast<SlideShowControl*>(form->ObjectControl(0));
    ASSERT_NE(show, nullptr);
    show->Transition().SetTimerDriven(false);
    show->Loader().SetInline(true);
    // Before the form is shown the show has no pictures; it reads its folder only after the page
    // appears.
    EXPECT_TRUE(show->Pictures().empty()) << "the folder loads when the page is up";
    form->show();
    Wait(60);
    EXPECT_EQ(show->Pictures().size(), 3u);
    EXPECT_EQ(show->Area()->toolTip(), QStringLiteral("Holiday"));

    Click(form->ObjectControl(1));
    Finish(*show);
    EXPECT_EQ(show->CounterText(), "1/3");
    Click(form->ObjectControl(3));
    EXPECT_FALSE(show->Sequence().Playing());
    // The load button switches the show to the "more" folder and shows its first picture straight
    // away, even though the show was paused.
    Click(form->ObjectControl(2));
    Finish(*show);
    EXPECT_EQ(show->Pictures(), (std::vector<std::string>{"x.png", "y.png"}));
    EXPECT_EQ(show->CounterText(), "1/2") << "a loaded folder shows its first picture at once";
    EXPECT_EQ(Centre(*show), QColor(Qt::yellow));

    EXPECT_TRUE(MessageSeam::Shown().empty());
    // A click on the picture area runs the object's action, in this case a single message box.
    QTest::mouseClick(show->Area(), Qt::LeftButton, {}, QPoint(50, 50));
    ASSERT_EQ(MessageSeam::Shown().size(), 1u) << "a click on the picture is a click on the object";
    EXPECT_EQ(MessageSeam::Shown()[0].text, QStringLiteral("Clicked"));
    form->close();
}

// The control bar is not the object: a click on its panels, on a disabled button or on the
// bar between them runs no action; one on the picture does.
TEST_F(SlideShowTest, ClicksOnTheControlBarRunNoObjectAction) {
    TPage& main = AddPage("Main", PageKind::MainPage);
    TAutoObject& object = CreateObject(main, 13, 0, 0);
    std::get<kinds::SlideShow>(object.Properties) = Model(true); // no pictures: buttons off
    object.Command.ActionKind = ActionKindOf(ActionCode::ShowMessage);
    object.Command.Target = "Clicked";
    auto form = Open("Main");
    form->show();
    Wait(30);
    auto* show = qobject_cast<SlideShowControl*>(form->ObjectControl(0));
    ASSERT_NE(show, nullptr);
    QWidget* bar = show->ControlBar();
    struct Case {
        const char* Part;
        QPoint At; // in the bar
    };
    // Each point is inside its part of the bar: the counter spans 115 to 165, the name panel 170
    // to 208, First 24 to 46, and x = 113 lies in the gap after the last button ends at 112.
    const Case cases[] = {{"Counter", {140, 10}},
                          {"PictureName", {190, 10}},
                          {"First", {35, 10}},
                          {"bar between the buttons and the counter", {113, 10}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Part);
        QWidget* under = bar->childAt(c.At);
        // Where no child is under the point, the bar itself takes the click.
        QWidget* target = under ? under : bar;
        if (under) {
            EXPECT_EQ(under->objectName(), QString::fromLatin1(c.Part));
            EXPECT_FALSE(qobject_cast<QToolButton*>(under) && under->isEnabled());
        }
        // The bar point is mapped into the target's own coordinates, as QTest expects them
        // relative to the widget it clicks.
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(bar, c.At));
        Wait(10);
        EXPECT_TRUE(MessageSeam::Shown().empty());
    }
    // The same action runs once from the picture, which shows that clicks on the bar are not
    // simply being dropped.
    QTest::mouseClick(show->Area(), Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(MessageSeam::Shown().size(), 1u);
    form->close();
}

} // namespace
} // namespace carvelle::ui
