/*
 * Builds each effect-text control the way a page does and checks its grabbed picture by where
 * coloured ink lands: alignment, margins, wrapping, auto-sizing, the link's hot look and
 * underline, scrolling by whole steps, head space, fading edges and fade-label line changes. The
 * fixture keeps one shown parent and builds every control into it, either as played or as on an
 * edited page (`played` false), which the tests expect to keep animations still. `Where` reduces a
 * picture to the bounding box of pixels a predicate picks, and `Grab` brings every snapshot to one
 * format so that pixel reads and whole-image comparisons line up. The last test writes a page with
 * a link to a temporary project, plays it in the page window and drives hover and a click through
 * real events.
 */
#include "actions/action_codes.h"
#include "common/primitives.h"
#include "designer/object_rules.h"
#include "objects/page.h"
#include "ui/common/effect_look.h"
#include "ui/common/error_box.h"
#include "ui/common/sound_player.h"
#include "ui/objects/effect_block_control.h"
#include "ui/objects/fade_label_control.h"
#include "ui/objects/link_control.h"
#include "ui/objects/object_controls.h"
#include "ui/objects/scroll_text_control.h"
#include "ui/player/auto_run_form.h"
#include "ui_test_support.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QTest>

#include <cmath>

namespace carvelle::ui {
namespace {

constexpr Colour kBlue = RgbColour(0, 0, 255);
constexpr Colour kRed = RgbColour(255, 0, 0);

// Clear pixels never count; otherwise blue must beat twice the red by 40, so (30, 30, 220) counts
// (220 > 100) while a grey edge such as (128, 128, 127) on the yellow backdrop does not.
bool Bluish(QRgb p) {
    return qAlpha(p) > 0 && qBlue(p) > 2 * qRed(p) + 40;
}
// Mirror of Bluish with red and blue swapped, so a picture can hold ink of one colour and test for
// none of the other.
bool Reddish(QRgb p) {
    return qAlpha(p) > 0 && qRed(p) > 2 * qBlue(p) + 40;
}
// Red text, or its paler anti-aliased edge on a light background.
bool Pinkish(QRgb p) {
    // Alpha is not checked, since it is used on grabs of opaque pictures; a pale edge such as
    // (255, 180, 180) passes because 255 exceeds both 180 + 60 sums.
    return qRed(p) > qBlue(p) + 60 && qRed(p) > qGreen(p) + 60;
}

// Grows the box one matching pixel at a time; with no match the default null QRect is returned, so
// callers use isEmpty() to mean no such ink at all.
template <typename Pick> QRect Where(const QImage& image, Pick pick) {
    QRect found;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (pick(image.pixel(x, y))) {
                found = found.united(QRect(x, y, 1, 1));
            }
        }
    }
    return found;
}

// Converting to ARGB32 makes pixel() and operator== compare like with like whatever format the
// widget's grab came in.
QImage Grab(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// Only the properties are set; every other field of the object keeps its default.
TAutoObject ObjectOf(KindProperties properties) {
    TAutoObject object;
    object.Properties = std::move(properties);
    return object;
}

// An effect-text control as the page builds it, in a shown parent.
class EffectControlTest : public ::testing::Test {
protected:
    QWidget page;
    // The parent is shown before any control is built, so every control shown into it is on screen
    // and can be grabbed and hovered.
    void SetUp() override {
        page.resize(500, 400);
        page.show();
    }
    // The folder passed is one that holds nothing; with `played` false the control is built as on
    // an edited page.
    QWidget* Build(KindProperties properties, bool played = true) {
        QWidget* control =
            CreateObjectControl(ObjectOf(std::move(properties)), "/nowhere", played, &page);
        control->show();
        return control;
    }
};

TEST_F(EffectControlTest, LabelDrawsAlignedOnItsBackdropAndFitsItsTextWhenAutoSized) {
    kinds::Label label;
    label.Caption = "Label";
    label.Font.Color = kBlue;
    label.Look.Alignment = 1; // right
    label.Layout = 2;         // bottom
    label.Margin = 6;
    label.Transparent = false;
    label.Look.BackColor = RgbColour(255, 255, 0);
    label.Bounds = {10, 10, 200, 80};
    QWidget* control = Build(label);
    ASSERT_NE(qobject_cast<EffectBlockControl*>(control), nullptr);
    EXPECT_EQ(control->geometry(), QRect(10, 10, 200, 80));
    const QImage image = Grab(*control);
    // Pixel (1, 1) lies inside the 6-pixel margin, so it reads the backdrop and not ink.
    EXPECT_EQ(image.pixel(1, 1), qRgb(255, 255, 0)) << "opaque backdrop";
    const QRect ink = Where(image, Bluish);
    // Right-aligned with a 6-pixel margin, the last ink column should sit near 200 - 6 - 1 = 193;
    // the 3-pixel slack allows for the glyph's side bearing.
    EXPECT_NEAR(ink.right(), 200 - 6 - 1, 3);
    EXPECT_GT(ink.top(), 40) << "laid out at the bottom";
    // Laid out at the bottom, the ink must still end above the bottom margin, at row 80 - 6 = 74
    // at most.
    EXPECT_LE(ink.bottom(), 80 - 6);

    // Sized to its text, it shows all of it and its shadow: the ink spans as much as in a
    // roomy box (a text placed at another fraction of a pixel may touch a pixel more or less).
    const auto inkOf = [](const QImage& grabbed) {
        // Anything not the yellow backdrop counts here, so the shadow and pale edges are included,
        // unlike with Bluish.
        return Where(grabbed, [](QRgb p) { return p != qRgb(255, 255, 0); });
    };
    label.Margin = 0;
    // A copy placed at the top left of the roomy 200 by 80 box shows the whole text and shadow
    // unclipped, and gives the span the fitted control must match.
    kinds::Label roomy = label;
    roomy.Look.Alignment = 0;
    roomy.Layout = 0;
    const QRect whole = inkOf(Grab(*Build(roomy)));
    label.AutoSize = true; // still right-aligned at the bottom: the room must stay after it
    QWidget* fitted = Build(label);
    // The text's size in the font that was resolved, and a little room for its shadow.
    const QFontMetricsF metrics(EffectFont(label.Font));
    // The fitted width must lie between the text's advance and that advance plus 12 pixels left
    // for the shadow; the height is bounded the same way by the line height.
    EXPECT_GE(fitted->width(), std::floor(metrics.horizontalAdvance(QStringLiteral("Label"))));
    EXPECT_LE(fitted->width(), std::ceil(metrics.horizontalAdvance(QStringLiteral("Label"))) + 12);
    EXPECT_GE(fitted->height(), std::floor(metrics.height()));
    EXPECT_LE(fitted->height(), std::ceil(metrics.height()) + 12);
    const QRect shown = inkOf(Grab(*fitted));
    EXPECT_NEAR(shown.width(), whole.width(), 1);
    EXPECT_NEAR(shown.height(), whole.height(), 1);
    label.Margin = 6;
    // With the margin back at 6, the auto-sized control's ink starts about 6 pixels in from its
    // left edge.
    EXPECT_NEAR(Where(Grab(*Build(label)), Bluish).left(), 6, 3) << "after the margin";
}

TEST_F(EffectControlTest, TextWrapsAtItsWidthAndAutoSizeFitsItsHeight) {
    kinds::Text text;
    // One logical line ended by CRLF; the wrapping into several rows comes from the 120-pixel
    // width alone.
    text.Lines = "alpha beta gamma delta epsilon zeta eta theta\r\n";
    text.Font.Color = kBlue;
    text.Font.Size = 12;
    text.Look.Alignment = 2;
    text.Bounds = {0, 0, 120, 300};
    text.AutoSize = true;
    QWidget* control = Build(text);
    EXPECT_EQ(control->width(), 120);
    EXPECT_GT(control->height(), 60) << "several wrapped rows";
    EXPECT_LT(control->height(), 200);
    const QRect ink = Where(Grab(*control), Bluish);
    EXPECT_GE(ink.left(), 0);
    EXPECT_LE(ink.right(), 119);
    // Centred rows leave about equal gaps on both sides: the left gap and the right gap (119 -
    // right) may differ by 12 at most.
    EXPECT_NEAR(ink.left(), 119 - ink.right(), 12) << "centred rows";
    // Row pitch spreads the same rows further apart.
    text.RowPitch = 100;
    // Spreading the rows must make the auto-sized height more than half as tall again as with the
    // default pitch.
    EXPECT_GT(Build(text)->height(), control->height() * 3 / 2);
}

kinds::Link BlueLink() {
    kinds::Link link;
    link.Caption = "Visit us";
    link.Font.Color = kBlue;
    link.Hot.Color = kRed;
    link.Hot.UnderLine = true;
    link.Bounds = {20, 20, 10, 10};
    return link;
}

TEST_F(EffectControlTest, LinkTakesItsHotLookWhileHovered) {
    QWidget* control = Build(BlueLink());
    auto* link = qobject_cast<LinkControl*>(control);
    ASSERT_NE(link, nullptr);
    // The bounds ask for 10 by 10, yet the control is wider than 60, so the link takes its size
    // from its caption.
    EXPECT_GT(control->width(), 60) << "sized to its text";
    const QImage normal = Grab(*control);
    EXPECT_FALSE(Where(normal, Bluish).isEmpty());
    EXPECT_TRUE(Where(normal, Reddish).isEmpty());

    // Hot.Fade is left unset, so setting hover is expected to switch to the hot look at once,
    // before the next grab.
    PointerLook::Of(control)->SetHover(true);
    const QImage hot = Grab(*control);
    EXPECT_TRUE(Where(hot, Bluish).isEmpty());
    const QRect red = Where(hot, Reddish);
    ASSERT_FALSE(red.isEmpty());
    // The underline runs under the whole caption: a long red row in the lower half of the ink.
    int longest = 0;
    // Only rows from the middle of the red box down are scanned, since the underline lies under
    // the caption.
    for (int y = red.center().y(); y <= red.bottom(); ++y) {
        int run = 0;
        for (int x = 0; x < hot.width(); ++x) {
            run += Pinkish(hot.pixel(x, y));
        }
        longest = std::max(longest, run);
    }
    // For example, a red box 70 pixels wide needs a pink run longer than 56 pixels in one of those
    // rows.
    EXPECT_GT(longest, red.width() * 8 / 10);

    PointerLook::Of(control)->SetHover(false);
    // Leaving the hover must restore exactly the picture taken before, pixel for pixel.
    EXPECT_EQ(Grab(*control), normal);
}

TEST_F(EffectControlTest, LinkFadesBetweenLooksOnlyOnAPlayedPage) {
    kinds::Link fading = BlueLink();
    fading.Hot.Fade = true;
    fading.Hot.FadeDelay = 800;
    auto* link = qobject_cast<LinkControl*>(Build(fading));
    // With an 800 ms fade, the level starts below 1 and after 90 ms has moved off 0 without
    // reaching 1.
    link->SetHover(true);
    EXPECT_LT(link->HotLevel(), 1.0);
    QTest::qWait(90);
    EXPECT_GT(link->HotLevel(), 0.0);
    EXPECT_LT(link->HotLevel(), 1.0) << "still on its way";
    EXPECT_TRUE(QTest::qWaitFor([&] { return link->HotLevel() == 1.0; }, 5000));
    link->SetHover(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return link->HotLevel() == 0.0; }, 5000));

    // The same fading link on an edited page jumps straight to the full hot look.
    auto* edited = qobject_cast<LinkControl*>(Build(fading, false));
    edited->SetHover(true);
    EXPECT_EQ(edited->HotLevel(), 1.0);
}

kinds::ScrollText Scroller() {
    kinds::ScrollText scroll;
    scroll.Lines = "one\r\ntwo\r\nthree\r\nfour\r\nfive\r\nsix\r\n";
    scroll.Font.Color = kBlue;
    scroll.Font.Size = 14;
    scroll.Fade = false;
    scroll.ScrollDelay = 10;
    scroll.ScrollStep = 3;
    scroll.Bounds = {0, 0, 150, 60};
    return scroll;
}

TEST_F(EffectControlTest, ScrollTextMovesByItsStepPerTickAndRepeats) {
    kinds::ScrollText stored = Scroller();
    stored.Active = false; // a loaded scrolling text moves whatever this says
    stored.RepeatCount = 2;
    stored.RepeatDelay = 100; // a pass ends still, at its end
    auto* scroll = qobject_cast<ScrollTextControl*>(Build(stored));
    ASSERT_NE(scroll, nullptr);
    const QImage start = Grab(*scroll);
    EXPECT_TRUE(scroll->Scrolling());
    // Waits for at least four steps of 3 pixels, so the offset is large enough to compare moved
    // rows.
    ASSERT_TRUE(QTest::qWaitFor([&] { return scroll->State().Offset >= 12; }, 2000));
    const int offset = scroll->State().Offset;
    EXPECT_EQ(offset % 3, 0) << "whole steps";
    // The picture moved up by the offset: its rows are the starting picture's rows further down.
    const QImage moved = Grab(*scroll);
    const int now = scroll->State().Offset;
    ASSERT_GT(now, 0);
    // Row y of the moved picture must equal row y + now of the start, for every row the start
    // still has below.
    for (int y = 0; y + now < start.height(); ++y) {
        ASSERT_EQ(moved.copy(0, y, moved.width(), 1), start.copy(0, y + now, start.width(), 1))
            << "row " << y;
    }
    // Two passes, then it stays at the end.
    ASSERT_TRUE(QTest::qWaitFor([&] { return scroll->State().Finished; }, 5000));
    // RepeatCount 2 gives exactly two passes, after which the timer stops and the text keeps its
    // end offset.
    EXPECT_EQ(scroll->State().PassesDone, 2);
    EXPECT_FALSE(scroll->Scrolling());
    EXPECT_GT(scroll->State().Offset, 0);
}

TEST_F(EffectControlTest, ScrollTextStopsWhileHiddenAndStaysStillWhileEdited) {
    auto* scroll = qobject_cast<ScrollTextControl*>(Build(Scroller()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return scroll->State().Offset > 0; }, 2000));
    // Hiding must stop the timer at once; the offset is then read twice, 60 ms apart, to show it
    // stays put.
    scroll->hide();
    EXPECT_FALSE(scroll->Scrolling());
    const int stopped = scroll->State().Offset;
    QTest::qWait(60);
    EXPECT_EQ(scroll->State().Offset, stopped);
    scroll->show();
    EXPECT_TRUE(scroll->Scrolling());
    ASSERT_TRUE(QTest::qWaitFor([&] { return scroll->State().Offset > stopped; }, 2000));

    // On an edited page the text never starts moving, so 50 ms later its offset is still 0.
    auto* edited = qobject_cast<ScrollTextControl*>(Build(Scroller(), false));
    QTest::qWait(50);
    EXPECT_FALSE(edited->Scrolling());
    EXPECT_EQ(edited->State().Offset, 0);
}

TEST_F(EffectControlTest, ScrollTextHeadSpaceAndFadingEdges) {
    kinds::ScrollText scroll = Scroller();
    scroll.Lines = "One\r\ntwo\r\nthree\r\nfour\r\nfive\r\nsix\r\n";
    scroll.ScrollDelay = 100000; // keep it still for the picture
    scroll.HeadSpace = 50;       // starts half way down
    QWidget* control = Build(scroll, false);
    // The first line's ink starts below its line's top by what the resolved font puts there.
    const QFontMetrics metrics(EffectFont(scroll.Font));
    // The tight box's top is negative, above the baseline; for example an ascent of 15 and a top
    // of -11 put the ink 4 pixels below the line's top.
    const int inkBelowTop =
        metrics.ascent() + metrics.tightBoundingRect(QStringLiteral("One")).top();
    EXPECT_NEAR(Where(Grab(*control), Bluish).top(), 30 + inkBelowTop, 2);

    scroll.HeadSpace = 0;
    const QImage sharp = Grab(*Build(scroll, false));
    const int top = Where(sharp, Bluish).top();
    ASSERT_NEAR(top, inkBelowTop, 2);
    scroll.Fade = true;
    scroll.FadeHeight = 20;
    const QImage faded = Grab(*Build(scroll, false));
    // Near the top edge the text is paler than without the fade; in the middle it is the same.
    auto blueness = [](const QImage& image, int fromY, int toY) {
        // Each pixel adds 255 minus its red, so white adds 0 and pure blue adds 255; paler text
        // therefore sums less.
        long sum = 0;
        for (int y = fromY; y < toY; ++y) {
            for (int x = 0; x < image.width(); ++x) {
                sum += 255 - qRed(image.pixel(x, y));
            }
        }
        return sum;
    };
    ASSERT_LT(top, 8) << "the capital's top lies in the fade";
    // In the four rows from the capital's top, the faded text must carry under 70% of the blueness
    // of the sharp one.
    EXPECT_LT(blueness(faded, top, top + 4), blueness(sharp, top, top + 4) * 7 / 10);
    // Rows 25 to 35 lie below the 20-pixel top fade, so both pictures must match there exactly.
    EXPECT_EQ(blueness(faded, 25, 35), blueness(sharp, 25, 35));
    EXPECT_GE(control->minimumHeight(), 10) << "the fade height is the least height";
}

kinds::FadeLabel Fader() {
    kinds::FadeLabel label;
    label.Lines = "first\r\nsecond\r\n";
    label.Font.Color = kBlue;
    // Short delays let both lines show and the single pass finish well within the 2-second waits.
    label.FadeDelay = 40;
    label.LineDelay = 60;
    label.RepeatCount = 1;
    label.Bounds = {0, 0, 150, 40};
    return label;
}

TEST_F(EffectControlTest, FadeLabelShowsItsLinesInTurnThenKeepsTheLast) {
    auto* fader = qobject_cast<FadeLabelControl*>(Build(Fader()));
    ASSERT_NE(fader, nullptr);
    EXPECT_TRUE(fader->Animating());
    EXPECT_EQ(fader->Frame().Line, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fader->Frame().Line == 1; }, 2000));
    // After the last line has faded in, the label stops and stays on it at full opacity.
    ASSERT_TRUE(QTest::qWaitFor([&] { return fader->Frame().Finished; }, 2000));
    EXPECT_FALSE(fader->Animating());
    EXPECT_EQ(fader->Frame().Opacity, 1.0);
    const QRect last = Where(Grab(*fader), Bluish);
    EXPECT_GT(last.width(), 50) << "\"second\" stays, fully shown";

    // Not active, or on an edited page: the first line, still.
    kinds::FadeLabel still = Fader();
    still.Active = false;
    auto* inactive = qobject_cast<FadeLabelControl*>(Build(still));
    auto* edited = qobject_cast<FadeLabelControl*>(Build(Fader(), false));
    for (FadeLabelControl* control : {inactive, edited}) {
        EXPECT_FALSE(control->Animating());
        EXPECT_EQ(control->Frame(), (FadeFrame{0, 1.0, false}));
        EXPECT_FALSE(Where(Grab(*control), Bluish).isEmpty());
    }
}

TEST_F(EffectControlTest, EveryEffectKindPaintsWithoutAWidget) {
    kinds::Label label;
    label.Caption = "Label";
    label.Font.Color = kBlue;
    label.Bounds = {10, 10, 100, 30};
    kinds::Text text;
    text.Lines = "Text\r\n";
    text.Font.Color = kBlue;
    text.Bounds = {10, 60, 100, 30};
    kinds::FadeLabel fade = Fader();
    fade.Bounds = {10, 110, 100, 30};
    kinds::ScrollText scroll = Scroller();
    scroll.Bounds = {10, 160, 100, 30};
    kinds::Link link = BlueLink();
    link.Bounds = {10, 210, 100, 30};
    // Each kind gets its own 30-pixel band, so the ink in one band can come only from that kind.
    const KindProperties kinds[] = {label, text, fade, scroll, link};
    QImage canvas(200, 260, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    for (const KindProperties& properties : kinds) {
        EXPECT_TRUE(PaintEffectTextObject(painter, properties));
    }
    // A button is not effect text, so the painter reports false for it.
    EXPECT_FALSE(PaintEffectTextObject(painter, kinds::Button{}));
    painter.end();
    for (int top : {10, 60, 110, 160, 210}) {
        EXPECT_FALSE(Where(canvas.copy(10, top, 100, 30), Bluish).isEmpty()) << top;
    }
}

// A page holding a link, played in the page window.
class LinkOnPageTest : public test::SeamTest {
protected:
    QTemporaryDir dir;
    ProjectSession session;
    ErrorBoxReporter errorBox;
    ScopedErrorReporter scopedErrors{errorBox};

    // The page file is written into the project's AutoRunSource folder before the form loads page
    // 0 from source files.
    std::unique_ptr<TAutoRunForm> OpenPageWithLink() {
        session.ProjectFolder = dir.path().toStdString();
        session.Source = ProjectSource::SourceFiles;
        TPage page;
        page.PageName = "Main";
        page.PageKind = static_cast<std::uint8_t>(PageKind::MainPage);
        page.FadeIn = page.FadeOut = page.Shadow = false;
        page.Width = 300;
        page.Height = 200;
        // The new object's properties are read as a link just below; std::get throws if it holds
        // any other kind.
        TAutoObject& object = CreateObject(page, 4, 20, 20);
        auto& link = std::get<kinds::Link>(object.Properties);
        link.Caption = "Open the notes";
        link.Hot.Color = kRed;
        object.Command.ActionKind = ActionKindOf(ActionCode::ShowMessage);
        object.Command.Target = "Clicked";
        session.Project.Pages.push_back({"Main", 2, 0, "Main", false});
        const std::filesystem::path source =
            std::filesystem::path(session.ProjectFolder) / "AutoRunSource";
        std::filesystem::create_directories(source);
        EXPECT_TRUE(WritePageFile((source / "Main.pg").string(), page));
        auto form = std::make_unique<TAutoRunForm>(session);
        EXPECT_TRUE(form->LoadPage(0, TAutoRunForm::LoadMode::Whole));
        return form;
    }
};

TEST_F(LinkOnPageTest, HoverShowsTheHotLookAndAClickRunsTheAction) {
    auto form = OpenPageWithLink();
    form->show();
    QTest::qWait(20);
    auto* link = qobject_cast<LinkControl*>(form->ObjectControl(0));
    ASSERT_NE(link, nullptr);
    // The enter event goes straight to the link; with no fade set, its hot level is expected to
    // reach 1 at once.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(link, &enter);
    EXPECT_EQ(link->HotLevel(), 1.0);
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(5, 5));
    // The ShowMessage action must have put up exactly one message, whose text is the action's
    // target.
    ASSERT_EQ(MessageSeam::Shown().size(), 1u);
    EXPECT_EQ(MessageSeam::Shown()[0].text, QStringLiteral("Clicked"));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(link, &leave);
    EXPECT_EQ(link->HotLevel(), 0.0);
    form->close();
}

} // namespace
} // namespace carvelle::ui
