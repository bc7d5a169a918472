/*
 * Tests the customized tooltip balloon. After InstallCustomHint is given settings, a ToolTip help
 * event shows a TNewHint window, reached through CustomHintWindow, in place of QToolTip, and a
 * Leave event hides it. The fixture shows one widget that has a tooltip, and TearDown uninstalls
 * the balloon so that every test starts from the plain platform hint. The tests cover placement
 * for each opening direction, the balloon's pixels for gradient, plain and tiled-image fills,
 * drawing of ampersands in the text, show and hide pauses, restoring the plain hint, and the
 * balloon's lifetime under the player stages.
 */
#include "common/fill_gradient.h"
#include "common/hint_balloon.h"
#include "ui/common/gradient_painter.h"
#include "ui/common/model_conversion.h"
#include "ui/player/custom_hint.h"
#include "ui/player/hint_window.h"
#include "ui/player/player_stages.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QToolTip>

namespace carvelle::ui {
namespace {

// Shadow offset shared by the settings and the expected geometry, so changing it here moves every
// expected width and image column together.
constexpr int kS = 5;

// Yellow fill, black border and text, and a green shadow are all distinct colours, so the pixel
// tests can tell each region of the balloon apart.
THintSettings Settings() {
    THintSettings s;
    s.UseCustomizedHint = true;
    s.ShadowOffset = kS;
    s.Color = RgbColour(255, 255, 0);
    s.BorderColor = RgbColour(0, 0, 0);
    s.ShadowColor = RgbColour(0, 128, 0);
    s.HintFont.Color = RgbColour(0, 0, 0);
    return s;
}

class HintWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every mouse position the placement tests use is derived from this rectangle, so the
        // expectations hold on any screen size.
        screen_ = QGuiApplication::primaryScreen()->geometry();
        tipped_.setToolTip(QStringLiteral("Open the manual"));
        tipped_.setGeometry(20, 20, 120, 40);
        tipped_.show();
    }
    void TearDown() override {
        // Uninstalling here brings back the plain QToolTip and the remembered pauses, so a failing
        // test cannot leave its balloon to the next one.
        InstallCustomHint(std::nullopt);
        QToolTip::hideText();
    }

    // What Qt sends when the mouse has rested on the widget.
    TNewHint* AskForHint(QWidget& widget, QPoint global) {
        // The help event carries both the local and the global position. The result is whatever
        // CustomHintWindow holds after delivery, which is nullptr when no balloon is installed.
        QHelpEvent help(QEvent::ToolTip, widget.mapFromGlobal(global), global);
        QApplication::sendEvent(&widget, &help);
        return CustomHintWindow();
    }
    static void Leave(QWidget& widget) {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&widget, &leave);
    }
    static QImage Grab(TNewHint& hint) {
        // ARGB32 keeps the alpha channel, so transparent pixels read as alpha 0 and colours
        // compare exactly.
        return hint.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    }

    QRect screen_;
    QWidget tipped_;
};

TEST_F(HintWindowTest, ToolTipRequestShowsTheBalloonPlacedForTheMouse) {
    const THintSettings settings = Settings();
    InstallCustomHint(settings);
    // Expected balloon width is the text width plus the shadow plus 10, and expected height is the
    // text height plus 20; a 100×16 text would give a 115×36 window.
    const QSize text = HintTextSize(settings, tipped_.toolTip(), screen_.width());
    const int width = text.width() + kS + 10;
    const int heightAbove = text.height() + 20;

    const QPoint middle = screen_.center();
    TNewHint* hint = AskForHint(tipped_, middle);
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_FALSE(QToolTip::isVisible());
    EXPECT_EQ(hint->Text(), tipped_.toolTip());
    EXPECT_EQ(hint->Direction(), HintDirection::UpRight);
    // UpRight: the left edge is at the mouse x and the bottom edge is 5 pixels above the mouse.
    // With the mouse at (960, 540) and a height of 36, the top is 499.
    EXPECT_EQ(hint->geometry(),
              QRect(middle.x(), middle.y() - 5 - heightAbove, width, heightAbove));
    EXPECT_TRUE(hint->windowFlags() & Qt::WindowDoesNotAcceptFocus);
    EXPECT_FALSE(hint->isActiveWindow());

    // Leaving the control hides the balloon.
    Leave(tipped_);
    EXPECT_FALSE(hint->isVisible());

    // Near the right edge it opens to the left, the tail's tip at the mouse.
    const QPoint right(screen_.right() - 20, middle.y());
    AskForHint(tipped_, right);
    EXPECT_EQ(hint->Direction(), HintDirection::UpLeft);
    EXPECT_EQ(hint->geometry(),
              QRect(right.x() + kS - width, right.y() - 5 - heightAbove, width, heightAbove));
    Leave(tipped_);

    // Near the top it opens below, 9 pixels taller.
    const QPoint top(middle.x(), screen_.top() + 10);
    AskForHint(tipped_, top);
    EXPECT_EQ(hint->Direction(), HintDirection::DownRight);
    // DownRight: the window starts 15 pixels below the mouse and is 9 taller than an upward
    // balloon.
    EXPECT_EQ(hint->geometry(), QRect(top.x(), top.y() + 15, width, heightAbove + 9));
}

TEST_F(HintWindowTest, GradientFillsOnlyBodyAndTailOverADitheredShadow) {
    THintSettings settings = Settings();
    // Expected colours below come from FillGradientLineColour over the whole grabbed rectangle,
    // shadow rows included, so the fill is checked against that span.
    settings.BackStyle = 2; // top to bottom
    settings.Color = RgbColour(250, 0, 0);
    settings.GradientColor = RgbColour(0, 0, 250);
    InstallCustomHint(settings);
    TNewHint* hint = AskForHint(tipped_, screen_.center());
    ASSERT_NE(hint, nullptr);
    const QImage image = Grab(*hint);
    const int w = image.width();
    const int h = image.height();
    ASSERT_EQ(image.size(), hint->size());
    const QColor shadow(0, 128, 0);
    const auto gradientAt = [&](int y) {
        const Rgb c = FillGradientLineColour(1, {250, 0, 0}, {0, 0, 250}, {0, 0, w, h}, y);
        return QColor(c.Red, c.Green, c.Blue);
    };
    // Beside the text, the body shows the gradient row by row; so does the tail.
    for (int y = 4; y < h - 18; ++y) {
        // Column 2 lies just inside the left border and w - kS - 3 just inside the right border.
        // Rows 4 to h - 19 stay clear of the rounded corners and the body's bottom edge.
        EXPECT_EQ(image.pixelColor(2, y), gradientAt(y)) << y;
        EXPECT_EQ(image.pixelColor(w - kS - 3, y), gradientAt(y)) << y;
    }
    EXPECT_EQ(image.pixelColor(7, h - 8), gradientAt(h - 8));
    // Nothing of it leaks outside body and tail: only shadow or see-through pixels there.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Body and tail boxes bound where fill may appear; everywhere else a pixel must be
            // either see-through or exactly the shadow colour.
            const bool bodyBox = x < w - kS && y < h - 14;
            const bool tailBox = x <= 20 && y >= h - 15;
            const QColor c = image.pixelColor(x, y);
            if (!bodyBox && !tailBox && c.alpha() != 0) {
                EXPECT_EQ(c, shadow) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0); // rounded corner
    EXPECT_EQ(image.pixelColor(w - 1, 2).alpha(), 0);
    EXPECT_EQ(image.pixelColor(20, h - 3).alpha(), 0); // between tail and its shadow
    // The shadow right of the body is a checkerboard: same parity set, the rest clear.
    for (int y = 12; y < h - 20; ++y) {
        for (int x = w - kS; x < w; ++x) {
            if ((x + y) % 2 == 0) {
                EXPECT_EQ(image.pixelColor(x, y), shadow) << x << "," << y;
            } else {
                EXPECT_EQ(image.pixelColor(x, y).alpha(), 0) << x << "," << y;
            }
        }
    }
    // Below the body and beside the tail too.
    EXPECT_EQ(image.pixelColor(40, h - 12), shadow);
    EXPECT_EQ(image.pixelColor(41, h - 12).alpha(), 0);
}

TEST_F(HintWindowTest, PlainAndImageBackgrounds) {
    // Plain: body outlined, tail joined to it without the outline across its base.
    THintSettings plain = Settings();
    InstallCustomHint(plain);
    TNewHint* hint = AskForHint(tipped_, screen_.center());
    ASSERT_NE(hint, nullptr);
    QImage image = Grab(*hint);
    const int h = image.height();
    const QColor yellow(255, 255, 0);
    const QColor black(0, 0, 0);
    // Top middle and left column are on the outline; x = 2 is already inside the fill.
    EXPECT_EQ(image.pixelColor(image.width() / 2, 0), black);
    EXPECT_EQ(image.pixelColor(0, 10), black);
    EXPECT_EQ(image.pixelColor(2, 10), yellow);
    // Row h - 15 is the body's bottom edge: it is outlined at x = 30 but filled at x = 15, where
    // the tail joins the body.
    EXPECT_EQ(image.pixelColor(30, h - 15), black);  // the body's bottom edge
    EXPECT_EQ(image.pixelColor(15, h - 15), yellow); // the tail's base
    EXPECT_EQ(image.pixelColor(7, h - 8), yellow);   // inside the tail
    EXPECT_EQ(image.pixelColor(0, h - 1), black);    // its tip
    Leave(tipped_);

    // Image: tiled from the window's corner, clipped to the balloon.
    QImage tile(4, 4, QImage::Format_RGB32);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            tile.setPixelColor(x, y, QColor(x * 60, y * 60, 200));
        }
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    tile.save(&buffer, "PNG");
    THintSettings pictured = Settings();
    // Per these tests, BackStyle 1 takes its fill from BackImage and 2 is a vertical gradient.
    pictured.BackStyle = 1;
    pictured.BackImage.Class = GraphicClass::PNGObject;
    pictured.BackImage.Data.assign(png.begin(), png.end());
    InstallCustomHint(pictured);
    hint = AskForHint(tipped_, screen_.center());
    ASSERT_NE(hint, nullptr);
    image = Grab(*hint);
    for (const QPoint p : {QPoint(2, 10), QPoint(3, 13), QPoint(7, h - 8)}) {
        // Tiles start at the window's (0, 0): (3, 13) must show tile pixel (3, 1), that is (180,
        // 60, 200).
        EXPECT_EQ(image.pixelColor(p), tile.pixelColor(p.x() % 4, p.y() % 4)) << p.x() << p.y();
    }
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
}

TEST_F(HintWindowTest, AmpersandsAreDrawnAsTheyAre) {
    const THintSettings settings = Settings();
    const QString text = QStringLiteral("Fish & Chips && more");
    tipped_.setToolTip(text);
    InstallCustomHint(settings);
    TNewHint* hint = AskForHint(tipped_, screen_.center());
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->Text(), text);
    // Converted so that it is compared in the same format as the reference images built below.
    const QImage shown = Grab(*hint).convertToFormat(QImage::Format_ARGB32_Premultiplied);

    const auto reference = [&](int extraFlags) {
        // Reference: the balloon drawn with empty text, then the text drawn at offset (8, 3) in
        // black with word wrap. Equality means the balloon draws its text in exactly this way.
        QImage image =
            RenderHintBalloon(settings, QImage(), shown.size(), hint->Direction(), QString());
        QPainter painter(&image);
        painter.setFont(ToQFont(settings.HintFont));
        painter.setPen(Qt::black);
        painter.drawText(QRect(8, 3, shown.width(), shown.height()),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | extraFlags, text);
        return image;
    };
    EXPECT_EQ(shown, reference(0));
    // The comparison can tell: taken as accelerator marks, the ampersands draw differently.
    EXPECT_NE(shown, reference(Qt::TextShowMnemonic));
}

TEST_F(HintWindowTest, PausesGovernShowingAndHiding) {
    THintSettings settings = Settings();
    // Short show pause and a longer hide pause keep the test fast while leaving the two phases
    // distinguishable.
    settings.ShowPause = 40;
    settings.HidePause = 300;
    InstallCustomHint(settings);
    EXPECT_EQ(ActiveHintPauses(), (HintPauses{40, 300}));

    QWidget window;
    window.setGeometry(100, 100, 300, 200);
    // plain has no tooltip, and neither does its child, so the mouse can leave the tooltip control
    // for one that asks for nothing.
    QWidget plain(&window);
    plain.setGeometry(0, 0, 300, 100);
    QWidget child(&plain);
    child.setGeometry(10, 10, 50, 20);
    QWidget tipped(&window);
    tipped.setGeometry(0, 100, 300, 100);
    tipped.setToolTip(QStringLiteral("Below"));
    window.show();
    const auto move = [](QWidget& w, QPoint local) {
        QMouseEvent e(QEvent::MouseMove, QPointF(local), QPointF(w.mapToGlobal(local)),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&w, &e);
    };
    // The window may not exist at all, so both its presence and its visibility are checked.
    const auto shown = [] { return CustomHintWindow() && CustomHintWindow()->isVisible(); };

    move(tipped, {30, 50});
    EXPECT_FALSE(shown());
    // qWaitFor runs the event loop, so the pause timers can fire. The 5000 ms limit only bounds a
    // failure.
    ASSERT_TRUE(QTest::qWaitFor(shown, 5000));
    const QPoint mouse = tipped.mapToGlobal(QPoint(30, 50));
    EXPECT_EQ(CustomHintWindow()->geometry().left(), mouse.x());
    // The hide pause ends it, and it stays away while the mouse stays on the control.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown(); }, 5000));
    move(tipped, {35, 55});
    // 150 ms is well past the 40 ms show pause, so a new balloon would have appeared by now.
    QTest::qWait(150);
    EXPECT_FALSE(shown());

    // Moving off and back shows it again; a key press ends it at once.
    move(child, {5, 5});
    move(tipped, {30, 50});
    ASSERT_TRUE(QTest::qWaitFor(shown, 5000));
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(&window, &key);
    // No wait here: the key press must hide the balloon at once.
    EXPECT_FALSE(shown());

    // A control without a hint of its own inside one without either shows nothing.
    move(child, {5, 5});
    // Again longer than the show pause, so its absence is not just a timer still running.
    QTest::qWait(150);
    EXPECT_FALSE(shown());
}

TEST_F(HintWindowTest, RemovingTheBalloonRestoresThePlainHintAndPauses) {
    const HintPauses platform = RememberedHintPauses();
    THintSettings settings = Settings();
    // Offsets from the platform values make the restored pauses distinguishable from the installed
    // ones.
    settings.ShowPause = platform.ShowPause + 123;
    settings.HidePause = 4567;
    InstallCustomHint(settings);
    ASSERT_NE(AskForHint(tipped_, screen_.center()), nullptr);
    EXPECT_FALSE(QToolTip::isVisible());

    InstallCustomHint(std::nullopt);
    EXPECT_EQ(CustomHintWindow(), nullptr);
    EXPECT_EQ(ActiveHintPauses(), platform);
    AskForHint(tipped_, screen_.center());
    // With the balloon gone, the same help event reaches Qt's own tooltip.
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), tipped_.toolTip());
}

TEST_F(HintWindowTest, PlayerStartUpInstallsTheProjectsBalloonUntilTheRunEnds) {
    const HintPauses platform = RememberedHintPauses();
    // QPointer turns null when the balloon is destroyed, which is what the check after the scope
    // relies on.
    QPointer<TNewHint> hint;
    {
        PlayerStages stages = PagePlayerStages();
        // The stage is a callable that may be empty, so its presence is asserted before it is
        // called.
        ASSERT_TRUE(stages.installCustomHint);
        ProjectSession session;
        session.Project.Settings.Hint = Settings();
        session.Project.Settings.Hint.ShowPause = 77;
        session.Project.Settings.Hint.HidePause = 880;
        stages.installCustomHint(session);
        EXPECT_EQ(ActiveHintPauses(), (HintPauses{77, 880}));
        hint = AskForHint(tipped_, screen_.center());
        ASSERT_NE(hint, nullptr);
        EXPECT_TRUE(hint->isVisible());
    }
    // The run's stages own the balloon: it goes with them, before the application ends.
    EXPECT_TRUE(hint.isNull());
    EXPECT_EQ(CustomHintWindow(), nullptr);
    EXPECT_EQ(ActiveHintPauses(), platform);
}

} // namespace
} // namespace carvelle::ui
