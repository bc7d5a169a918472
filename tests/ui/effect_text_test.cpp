/*
 * Checks text effects by painting one line of text onto a transparent canvas and reading back its
 * pixels. Render builds an EffectTextSource from one line, a base font and an effect, and paints
 * it into the box (40, 40, 320, 80). Measure then sums alpha-weighted coverage, a centre of mass
 * and two bounding boxes over the pixels a predicate picks. Bluish and Reddish tell the blue font
 * colour apart from red shadows and gradients. Later tests check font labels, word wrap, the size
 * limit on effect sprites, pieces kept while scrolling, and picture placement modes.
 */
#include "ui/common/effect_sprite.h"
#include "ui/common/effect_text.h"
#include "ui/common/picture_placement.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFontMetricsF>
#include <QPainter>

#include <set>

namespace carvelle::ui {
namespace {

// The font colour and a contrasting colour; Bluish and Reddish below tell them apart after
// antialiasing and blending.
constexpr Colour kBlue = RgbColour(0, 0, 255);
constexpr Colour kRed = RgbColour(255, 0, 0);

// Large bold text makes edge and centroid shifts span whole pixels, so they can be measured; blue
// by default so Bluish picks out the glyphs.
Font BigFont(Colour colour = kBlue) {
    Font font;
    font.Name = "DejaVu Sans";
    font.Size = 36;
    font.Style = FontStyle::Bold;
    font.Color = colour;
    return font;
}

// The text drawn on a transparent canvas with its line box at (40, 40).
QImage Render(const std::string& text, const TextEffect& effect, Font font = BigFont()) {
    EffectTextSource source;
    source.Lines = {text};
    source.BaseFont = font;
    source.BaseEffect = effect;
    EffectText drawn(source);
    // 400 x 160 leaves 40 px on every side of the 320 x 80 box, so shadows, mirrors, blur and
    // rotation have room before the canvas edge clips them.
    QImage canvas(400, 160, QImage::Format_ARGB32_Premultiplied);
    // The fill must be transparent because Measure treats any alpha above zero as ink.
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    drawn.Paint(painter, QRect(40, 40, 320, 80));
    return canvas;
}

// Alpha-weighted summary of the picked pixels: total sums alpha in 0..1 units, the centre is the
// alpha-weighted mean position (left at 0, 0 when nothing is picked), and box and ink bound the
// pixels at two thresholds.
struct Coverage {
    double total = 0;
    double centreX = 0;
    double centreY = 0;
    QRect box; // of pixels at least half covered
    QRect ink; // of pixels covered at all
};

// Coverage of the pixels that `pick` accepts.
template <typename Pick> Coverage Measure(const QImage& image, Pick pick) {
    Coverage c;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (!pick(p)) {
                continue;
            }
            // Weighting by alpha counts a partly covered edge pixel by its share, so totals
            // compare painted area regardless of antialiasing; alpha 255 adds 1.0, alpha 64 about
            // 0.25.
            const double a = qAlpha(p) / 255.0;
            c.total += a;
            c.centreX += a * x;
            c.centreY += a * y;
            if (qAlpha(p) >= 128) {
                // Uniting with the default null QRect gives the other rectangle, so the first
                // accepted pixel starts the box.
                c.box = c.box.united(QRect(x, y, 1, 1));
            }
            if (qAlpha(p) > 0) {
                c.ink = c.ink.united(QRect(x, y, 1, 1));
            }
        }
    }
    // Avoids dividing by zero when nothing was picked; the centre then stays at (0, 0).
    if (c.total > 0) {
        c.centreX /= c.total;
        c.centreY /= c.total;
    }
    return c;
}

// Picks every pixel; transparent ones add nothing because their alpha is zero.
Coverage Measure(const QImage& image) {
    return Measure(image, [](QRgb) { return true; });
}

// Blue must exceed twice the red plus 20: (r 40, b 110) passes, but (r 60, b 130) fails since 2 *
// 60 + 20 = 140, so red-blue blends are rejected.
bool Bluish(QRgb p) {
    return qAlpha(p) > 0 && qBlue(p) > 2 * qRed(p) + 20;
}
bool Reddish(QRgb p) {
    return qAlpha(p) > 0 && qRed(p) > 2 * qBlue(p) + 20;
}

TEST(EffectTextTest, ShadowLiesAtItsOffsetUnderTheText) {
    TextEffect effect;
    effect.Shadow.Enabled = true;
    effect.Shadow.Color = kRed;
    effect.Shadow.Alpha = 100;
    effect.Shadow.Blur = 0;
    effect.Shadow.OffsetX = 9;
    effect.Shadow.OffsetY = 6;
    // The effect-free render gives the reference box of the text itself.
    const QImage plain = Render("Wave", TextEffect{});
    const QImage shadowed = Render("Wave", effect);
    const QRect text = Measure(plain).box;
    // Only red pixels are measured, so the shadow's box leaves out the blue text drawn over it.
    const QRect shadow = Measure(shadowed, Reddish).box;
    ASSERT_FALSE(text.isEmpty());
    ASSERT_FALSE(shadow.isEmpty());
    // The shadow's far edges are the text's moved by the offset (its near ones hide under
    // the text), and the text itself is drawn unmoved on top.
    EXPECT_NEAR(shadow.right(), text.right() + 9, 1);
    EXPECT_NEAR(shadow.bottom(), text.bottom() + 6, 1);
    // With an offset of 9 the shadow starts at text.left() + 9; accepting 8 allows one pixel of
    // antialiasing.
    EXPECT_GE(shadow.left(), text.left() + 8);
    // The blue text must have the same box with and without the shadow, which shows the shadow
    // does not shift the text.
    const QRect over = Measure(shadowed, Bluish).box;
    const QRect alone = Measure(plain, Bluish).box;
    EXPECT_NEAR(over.left(), alone.left(), 1);
    EXPECT_NEAR(over.top(), alone.top(), 1);
    EXPECT_NEAR(over.right(), alone.right(), 1);
    EXPECT_NEAR(over.bottom(), alone.bottom(), 1);

    // Negative offsets throw it up and to the left; a blurred shadow spreads softly.
    effect.Shadow.OffsetX = -7;
    effect.Shadow.OffsetY = -5;
    // With negative offsets the left and top edges are the far ones, so they are no longer hidden
    // by the text.
    const QRect above = Measure(Render("Wave", effect), Reddish).box;
    EXPECT_NEAR(above.left(), text.left() - 7, 1);
    EXPECT_NEAR(above.top(), text.top() - 5, 1);
    effect.Shadow.Blur = 30;
    const QImage soft = Render("Wave", effect);
    // Counts pixels on the row 8 px above the text, beyond the 5 px offset, whose alpha lies
    // strictly between 0 and 200; a sharp shadow ends 5 px above the text and would leave that row
    // empty.
    int partial = 0;
    for (int x = 0; x < soft.width(); ++x) {
        const int a = qAlpha(soft.pixel(x, text.top() - 8));
        partial += a > 0 && a < 200;
    }
    EXPECT_GT(partial, 10) << "soft edges above the text";
}

TEST(EffectTextTest, MirrorsFlipTheTextInItsBox) {
    // "F" and "L" carry their weight to one side; a mirror moves it to the other.
    struct Case {
        const char* text;
        bool horizontal;
    };
    // Two letters are checked on the horizontal axis and "F" on the vertical one.
    for (const Case c : {Case{"F", true}, Case{"F", false}, Case{"L", true}}) {
        TextEffect mirrored;
        (c.horizontal ? mirrored.HorzMirror : mirrored.VertMirror) = true;
        const Coverage plain = Measure(Render(c.text, TextEffect{}));
        const Coverage flipped = Measure(Render(c.text, mirrored));
        const double plainAt = c.horizontal ? plain.centreX : plain.centreY;
        const double flippedAt = c.horizontal ? flipped.centreX : flipped.centreY;
        // Mirrored about the middle of the line box the text advances through.
        const double middle =
            40 +
            QFontMetricsF(EffectFont(BigFont())).horizontalAdvance(QString::fromLatin1(c.text)) /
                2.0 -
            0.5;
        // A mirror moves ink but must neither add nor drop it; 2 % allows for resampling.
        EXPECT_NEAR(plain.total, flipped.total, plain.total * 0.02) << c.text;
        EXPECT_GT(std::abs(flippedAt - plainAt), 2.0) << c.text << " " << c.horizontal;
        // The other axis stays where it was.
        EXPECT_NEAR(c.horizontal ? flipped.centreY : flipped.centreX,
                    c.horizontal ? plain.centreY : plain.centreX, 1.0)
            << c.text;
        if (c.horizontal) {
            // Reflection about the middle makes the distances on both sides equal; only the
            // horizontal middle is computed, so only that axis is checked.
            EXPECT_NEAR(flippedAt - middle, middle - plainAt, 1.5) << c.text;
        }
    }
}

TEST(EffectTextTest, AlphaScalesCoverageAndOutlineHollowsTheGlyphs) {
    const Coverage full = Measure(Render("Alpha", TextEffect{}));
    TextEffect faint;
    faint.Alpha = 40;
    const Coverage light = Measure(Render("Alpha", faint));
    // An Alpha of 40 must give 40 % of the full coverage, to within 3 % of it; an Alpha of 0 must
    // give none at all.
    EXPECT_NEAR(light.total, 0.4 * full.total, 0.03 * full.total);
    faint.Alpha = 0;
    EXPECT_EQ(Measure(Render("Alpha", faint)).total, 0.0);

    TextEffect outline;
    outline.Outline = true;
    const Coverage hollow = Measure(Render("Alpha", outline));
    // An outline keeps only the glyph edges, so under 80 % of the ink remains while the bounding
    // box stays within 3 px of the filled one.
    EXPECT_LT(hollow.total, 0.8 * full.total);
    EXPECT_NEAR(hollow.box.width(), full.box.width(), 3);
    EXPECT_NEAR(hollow.box.height(), full.box.height(), 3);
}

// Mean of red minus blue over the covered pixels of a part of the image.
double Redness(const QImage& image, const QRect& part) {
    double sum = 0;
    int count = 0;
    for (int y = part.top(); y <= part.bottom(); ++y) {
        for (int x = part.left(); x <= part.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            // Only fully opaque pixels count, so antialiased edges do not pull the mean; a part
            // with none of them gives 0.
            if (qAlpha(p) == 255) {
                sum += qRed(p) - qBlue(p);
                ++count;
            }
        }
    }
    return count ? sum / count : 0;
}

TEST(EffectTextTest, GradientRunsAcrossTheTextInItsDirection) {
    // Start red, end blue: the part nearest the start is the reddest.
    enum class Start { Left, Right, Top, Bottom, MiddleAcross, MiddleDown };
    // Each Gradual.Style from 0 to 5 is paired with the side where the start colour must lie.
    const std::pair<std::uint8_t, Start> cases[] = {
        {0, Start::Left},   {1, Start::Right},        {2, Start::Top},
        {3, Start::Bottom}, {4, Start::MiddleAcross}, {5, Start::MiddleDown}};
    for (const auto& [style, start] : cases) {
        TextEffect effect;
        effect.Gradual.Enabled = true;
        effect.Gradual.StartColor = kRed;
        effect.Gradual.EndColor = kBlue;
        effect.Gradual.Style = style;
        // Six equal letters spread the ink evenly, so the thirds of the box differ in colour
        // rather than in glyph shape.
        const QImage image = Render("HHHHHH", effect);
        const QRect ink = Measure(image).box;
        // Thirds of the ink box: a 300 x 60 box gives w = 100 and h = 20, and the right and bottom
        // thirds start w or h before the last column or row.
        const int w = ink.width() / 3;
        const int h = ink.height() / 3;
        const QRect left(ink.left(), ink.top(), w, ink.height());
        const QRect middleX(ink.left() + w, ink.top(), w, ink.height());
        const QRect right(ink.right() - w, ink.top(), w, ink.height());
        const QRect top(ink.left(), ink.top(), ink.width(), h);
        const QRect middleY(ink.left(), ink.top() + h, ink.width(), h);
        const QRect bottom(ink.left(), ink.bottom() - h, ink.width(), h);
        auto redder = [&](const QRect& a, const QRect& b) {
            // A margin of 60 in mean red minus blue needs a real gradient; pure red scores 255 and
            // pure blue -255.
            return Redness(image, a) > Redness(image, b) + 60;
        };
        SCOPED_TRACE(static_cast<int>(style));
        switch (start) {
        case Start::Left:
            EXPECT_TRUE(redder(left, right));
            break;
        case Start::Right:
            EXPECT_TRUE(redder(right, left));
            break;
        case Start::Top:
            EXPECT_TRUE(redder(top, bottom));
            break;
        case Start::Bottom:
            EXPECT_TRUE(redder(bottom, top));
            break;
        case Start::MiddleAcross:
            // For the middle styles the start colour is in the centre third, so both outer thirds
            // must be bluer.
            EXPECT_TRUE(redder(middleX, left) && redder(middleX, right));
            break;
        case Start::MiddleDown:
            EXPECT_TRUE(redder(middleY, top) && redder(middleY, bottom));
            break;
        }
    }
    // Without the switch the font colour fills the text.
    TextEffect off;
    off.Gradual.StartColor = kRed;
    EXPECT_EQ(Measure(Render("HHHHHH", off), Reddish).total, 0.0);
}

// Encodes the image as PNG bytes in memory, for use as texture picture data below.
QByteArray PngOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

TEST(EffectTextTest, TexturePictureFillsTheGlyphsAndAnEmptyOneLeavesTheFontColour) {
    QImage green(8, 8, QImage::Format_RGB32);
    green.fill(QColor(0, 255, 0));
    const QByteArray png = PngOf(green);
    TextEffect effect;
    effect.Texture.Enabled = true; // the stored default, with no picture
    // An enabled texture with no picture keeps the blue font colour.
    EXPECT_GT(Measure(Render("Tex", effect), Bluish).total, 100);
    effect.Texture.Picture.Class = GraphicClass::PNGObject;
    effect.Texture.Picture.Data.assign(png.begin(), png.end());
    auto greenish = [](QRgb p) { return qAlpha(p) > 0 && qGreen(p) > 2 * qBlue(p) + 20; };
    for (std::uint8_t mode : {0, 1}) { // tiled and stretched both cover every glyph
        effect.Texture.Mode = mode;
        const QImage image = Render("Tex", effect);
        // No blue may remain: in these modes the picture replaces the font colour on every glyph
        // pixel.
        EXPECT_EQ(Measure(image, Bluish).total, 0.0) << int(mode);
        EXPECT_GT(Measure(image, greenish).total, 100) << int(mode);
    }
    // Centred, the small picture covers only the middle of the text; the rest keeps the colour.
    effect.Texture.Mode = 2;
    const QImage centred = Render("Tex", effect);
    EXPECT_GT(Measure(centred, Bluish).total, 100);
}

TEST(EffectTextTest, RandomLooksAreRepeatableAndBlurSpreads) {
    TextEffect effect;
    effect.Noise = 120;
    effect.Spray = 20;
    // Two renders with equal settings must match pixel for pixel, so noise and spray repeat from
    // one paint to the next.
    const QImage once = Render("Noise", effect);
    EXPECT_EQ(once, Render("Noise", effect));
    EXPECT_NE(once, Render("Noise", TextEffect{}));
    // Noise varies the colour of a single-coloured text.
    TextEffect noisy;
    noisy.Noise = 200;
    const QImage speckled = Render("Noise", noisy);
    // Counts distinct opaque colours; antialiased edges are not opaque, so without noise only the
    // flat blue of the glyph interiors would count.
    std::set<QRgb> colours;
    for (int y = 0; y < speckled.height(); ++y) {
        for (int x = 0; x < speckled.width(); ++x) {
            if (qAlpha(speckled.pixel(x, y)) == 255) {
                colours.insert(speckled.pixel(x, y));
            }
        }
    }
    EXPECT_GT(colours.size(), 20u);

    TextEffect blurred;
    blurred.Blur = 20;
    const Coverage sharp = Measure(Render("Blur", TextEffect{}));
    const Coverage soft = Measure(Render("Blur", blurred));
    // Blur spreads ink without adding or losing it: the total stays within 5 %, the half-covered
    // box grows less than twofold in area, and the any-ink box grows by over 4 px each way.
    EXPECT_NEAR(soft.total, sharp.total, 0.05 * sharp.total);
    EXPECT_LT(soft.box.width() * soft.box.height(), sharp.box.width() * sharp.box.height() * 2);
    EXPECT_GT(soft.ink.width(), sharp.ink.width() + 4);
    EXPECT_GT(soft.ink.height(), sharp.ink.height() + 4);
}

TEST(EffectTextTest, AngleTurnsTheTextCounterClockwise) {
    TextEffect turned;
    turned.Angle = 90;
    const Coverage flat = Measure(Render("Turn", TextEffect{}));
    const Coverage up = Measure(Render("Turn", turned));
    // Turned 90 degrees, the word's box becomes taller than it is wide.
    EXPECT_GT(up.box.height(), up.box.width());
    // The text turns about its own place, so its centroid moves by less than 5 px.
    EXPECT_NEAR(up.centreX, flat.centreX, 5) << "turned in its place";
    EXPECT_NEAR(up.centreY, flat.centreY, 5);
    // Counter-clockwise: the first letter ("T", heavy at its top) ends up at the bottom.
    const QImage image = Render("T---", turned);
    const Coverage all = Measure(image);
    // Copies the canvas from the centroid row down; more than half the ink lying there puts the
    // heavy "T" low.
    const Coverage lower = Measure(image.copy(0, static_cast<int>(all.centreY), 400, 160));
    EXPECT_GT(lower.total, all.total / 2);
}

TEST(EffectTextTest, FontLabelSwitchesFontAndColourMidLine) {
    EffectTextSource source;
    source.Lines = {"ace<Big>DEF</Big>mno"}; // nothing below the baseline
    source.BaseFont = BigFont();
    source.BaseFont.Size = 14;
    FontLabel big;
    big.Name = "Big";
    big.Font = BigFont(kRed);
    big.Font.Size = 28;
    source.Labels = {big};
    EffectText text(source);
    // Laid out at width 400, the label splits the line into three segments, and the labelled one
    // carries Look 1.
    const auto& lines = text.Lines(400);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].Segments.size(), 3u);
    EXPECT_EQ(lines[0].Segments[1].Text, QStringLiteral("DEF"));
    EXPECT_EQ(lines[0].Segments[1].Look, 1);

    QImage canvas(400, 100, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    text.Paint(painter, QRect(0, 0, 400, 100));
    painter.end();
    const Coverage blue = Measure(canvas, Bluish);
    const Coverage red = Measure(canvas, Reddish);
    // Red in the middle of the line, blue on both sides, both on one baseline, red taller.
    EXPECT_GT(red.box.left(), blue.box.left());
    EXPECT_LT(red.box.right(), blue.box.right());
    // The 28 pt label text stands more than 6 px taller than the 14 pt base text, yet both end on
    // one baseline, since no letter descends.
    EXPECT_GT(red.box.height(), blue.box.height() + 6);
    EXPECT_NEAR(red.box.bottom(), blue.box.bottom(), 2);
    // The topmost ink of any colour belongs to the red text, so the tallest segment sets where the
    // line starts.
    EXPECT_EQ(Measure(canvas, [](QRgb p) { return qAlpha(p) > 0; }).box.top(), red.box.top());
}

TEST(EffectTextTest, LabelsReachToTheLineEndOrOnByTheirLabelEffect) {
    EffectTextSource source;
    source.Lines = {"one <Big>two", "three"};
    FontLabel big;
    big.Name = "Big";
    source.Labels = {big};
    // LabelEffect 1 carries an unclosed label into the next stored line; 0 ends it at the line
    // end.
    for (std::uint8_t carry : {0, 1}) {
        source.LabelEffect = carry;
        EffectText text(source);
        const auto& lines = text.Lines(400);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[1].Segments.at(0).Look, carry ? 1 : 0);
    }
}

TEST(EffectTextTest, WordWrapAndAlignmentPlaceLinesInTheTextArea) {
    EffectTextSource source;
    source.Lines = {"one two three four five six seven", "", "end"};
    source.BaseFont = BigFont();
    source.BaseFont.Size = 12;
    source.WordWrap = true;
    source.Format = {1, 0, 10, 0}; // right aligned, margin 10
    EffectText text(source);
    // At width 140 with margins of 10, each line may use 120 px.
    const auto& lines = text.Lines(140);
    ASSERT_GT(lines.size(), 4u);
    // StoredLine maps a laid-out line back to its source line, so the last one comes from "end",
    // index 2.
    EXPECT_EQ(lines.back().StoredLine, 2);
    EXPECT_TRUE(lines[lines.size() - 2].Segments.empty()) << "an empty line keeps its place";
    for (const EffectLine& line : lines) {
        EXPECT_LE(line.Width, 120);
        EXPECT_GT(line.Height, 0);
    }
    // No words are lost or split.
    QString joined;
    for (const EffectLine& line : lines) {
        for (const EffectSegment& s : line.Segments) {
            // A separator between segments stops words from joining across them, so exactly one
            // "three" shows it was neither lost nor doubled.
            joined += s.Text + QLatin1Char('|');
        }
    }
    EXPECT_EQ(joined.count(QStringLiteral("three")), 1);

    QImage canvas(140, 300, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    text.Paint(painter, canvas.rect());
    painter.end();
    const Coverage ink = Measure(canvas);
    // Right alignment puts the last ink column at 140 - 10 - 1 = 129, within 3 px.
    EXPECT_NEAR(ink.box.right(), 140 - 10 - 1, 3) << "right edge at the margin";
    // The top margin of 10 keeps ink off the first 10 rows.
    EXPECT_GE(ink.box.top(), 10);
    // Unwrapped, the first line runs on past the control.
    source.WordWrap = false;
    // Unwrapped, each stored line stays one line, even when it is wider than the 140 px given.
    EXPECT_EQ(EffectText(source).Lines(140).size(), 3u);
    EXPECT_GT(EffectText(source).Lines(140)[0].Width, 140);
}

TEST(EffectTextTest, HugeTextIsCutToABoundedPiece) {
    Font font = BigFont();
    font.Size = 2000000; // drawn at the largest size there is
    TextEffect effect;
    effect.Shadow.Enabled = true;
    effect.Blur = 100;
    // A shadow and a blur of 100 enlarge the sprite further; even so, its area must stay within
    // kMaxSpritePixels.
    const EffectSprite sprite =
        RenderEffectSprite(QString(3000, QLatin1Char('W')), MakeEffectLook(font, effect));
    ASSERT_FALSE(sprite.Image.isNull());
    // Widened to qint64 so the product of width and height cannot overflow int.
    EXPECT_LE(qint64(sprite.Image.width()) * sprite.Image.height(), kMaxSpritePixels);
    // The first 2000 columns must hold ink, so the piece that is kept is actually drawn.
    EXPECT_GT(Measure(sprite.Image.copy(0, 0, 2000, sprite.Image.height())).total, 0.0);
}

TEST(EffectTextTest, ScrolledTextKeepsPiecesOnlyForTheLinesInView) {
    EffectTextSource source;
    source.Lines.assign(2000, "a line of a long scrolling text");
    EffectText text(source);
    QImage view(200, 100, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&view);
    std::size_t most = 0;
    // Scrolls 2000 lines upward in steps of 37 px; after each paint, KeptPieces reports how many
    // pieces are held.
    for (int top = 0; top > -20000; top -= 37) {
        text.PaintFrom(painter, view.rect(), top);
        most = std::max(most, text.KeptPieces());
    }
    EXPECT_GT(most, 0u);
    // Staying under 40 while 2000 lines scroll through a 100 px view means pieces for lines out of
    // view are released.
    EXPECT_LT(most, 40u) << "pieces of lines scrolled away are let go";
}

TEST(PicturePlacementTest, ModesPlaceThePictureInTheArea) {
    QImage dot(4, 4, QImage::Format_ARGB32_Premultiplied);
    dot.fill(Qt::red);
    struct Case {
        std::uint8_t mode;
        QRect covered;
    };
    // A 4 x 4 dot in the area (10, 10, 20, 12): centred, its left is 10 + (20 - 4) / 2 = 18 and
    // its top 10 + (12 - 4) / 2 = 14.
    const Case cases[] = {
        {0, QRect(10, 10, 20, 12)}, // tiled over the area
        {1, QRect(10, 10, 20, 12)}, // stretched over it
        {2, QRect(18, 14, 4, 4)},   // centred
        {3, QRect(10, 10, 4, 4)},   // at the corner
    };
    for (const Case& c : cases) {
        QImage canvas(40, 40, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        DrawPlacedPicture(painter, QRectF(10, 10, 20, 12), dot, c.mode);
        painter.end();
        EXPECT_EQ(Measure(canvas).box, c.covered) << int(c.mode);
    }
    // A transparent backdrop paints no colour; an opaque one fills its area.
    QImage canvas(20, 20, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    // The first field set true paints nothing; set false, the same call fills the whole 10 x 10
    // area.
    PaintBackdrop(painter, QRect(0, 0, 10, 10), {true, Qt::blue, {}, 0});
    EXPECT_EQ(Measure(canvas).total, 0.0);
    PaintBackdrop(painter, QRect(0, 0, 10, 10), {false, Qt::blue, {}, 0});
    painter.end();
    EXPECT_EQ(Measure(canvas).box, QRect(0, 0, 10, 10));
}

} // namespace
} // namespace carvelle::ui
