/*
 * Tests the gradient painter and the shape painter by painting onto RGB32 images pre-filled with
 * kBackground, so any pixel still equal to it counts as untouched. Most expected gradient colours
 * come from FillGradientLineColour and FillGradientStep, which checks the Qt painting against the
 * same colour rule. MakeShape gives every shape a red fill, a white gradient end and a black
 * border, and Painted draws it at a chosen client size through PaintShape. The last test goes
 * through CreateObjectControl and grabs the parent widget instead.
 */
#include "common/fill_gradient.h"
#include "objects/object_record.h"
#include "objects/shape_figures.h"
#include "ui/common/gradient_painter.h"
#include "ui/common/model_conversion.h"
#include "ui/objects/object_controls.h"
#include "ui/objects/shape_control.h"
#include "ui/objects/shape_painter.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QWidget>

#include <functional>
#include <set>

namespace carvelle::ui {
namespace {

// Differs from the red, white and black that shapes use, so equality with it means nothing was
// painted there.
const QColor kBackground(10, 200, 30);

QImage Canvas(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(kBackground);
    return image;
}

QColor Expected(std::int32_t type, const QColor& s, const QColor& e, const PixelRect& rect, int x,
                int y) {
    const Rgb c =
        FillGradientLineColour(type, ToRgb(s), ToRgb(e), rect, FillGradientInRows(type) ? y : x);
    return QColor(c.Red, c.Green, c.Blue);
}

TEST(GradientPainterTest, BlackToWhiteOverAHundredRows) {
    QImage image = Canvas(10, 100);
    QPainter painter(&image);
    // Type 1 runs down the rows of the 100-row image: row 0 is black and row 50 is 128 on each
    // channel.
    FillGradient(painter, 1, Qt::black, image.rect(), Qt::white);
    painter.end();
    EXPECT_EQ(image.pixelColor(3, 0), QColor(0, 0, 0));
    EXPECT_EQ(image.pixelColor(3, 50), QColor(128, 128, 128));
}

// Checks all eight types 1 to 8 under a translated, clipped painter. Pixels inside both the
// rectangle and the clip take the colour of their line, measured over the whole rectangle, and
// every other pixel keeps the background.
TEST(GradientPainterTest, PaintsEveryLineInItsColourInsideRectAndClipOnly) {
    const QColor s(250, 10, 0);
    const QColor e(0, 90, 255);
    for (std::int32_t type = 1; type <= 8; ++type) {
        // A rectangle partly off the image, under a translated painter and a clip.
        QImage image = Canvas(30, 25);
        QPainter painter(&image);
        painter.translate(4, 3);
        painter.setClipRect(QRect(-1, 0, 20, 19));
        const QRect rect(-3, -2, 21, 17); // image columns 1-21, rows 1-17
        FillGradient(painter, type, s, rect, e);
        painter.end();
        // The same rectangle given by its edges: right = -3 + 21 = 18 and bottom = -2 + 17 = 15,
        // both exclusive, as the inside test below uses.
        const PixelRect whole{-3, -2, 18, 15};
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Undoes translate(4, 3) to get painter coordinates.
                const int ux = x - 4;
                const int uy = y - 3;
                // The first four tests are the rectangle, the last four the clip QRect(-1, 0, 20,
                // 19).
                const bool inside = ux >= -3 && ux < 18 && uy >= -2 && uy < 15 && ux >= -1 &&
                                    ux < 19 && uy >= 0 && uy < 19;
                const QColor want = inside ? Expected(type, s, e, whole, ux, uy) : kBackground;
                ASSERT_EQ(image.pixelColor(x, y), want)
                    << "type " << type << " at " << x << ", " << y;
            }
        }
    }
    QImage untouched = Canvas(8, 8);
    QPainter painter(&untouched);
    // Type 9, outside 1 to 8, paints nothing, and neither does a rectangle of zero width.
    FillGradient(painter, 9, s, untouched.rect(), e);
    FillGradient(painter, 1, s, QRect(2, 2, 0, 5), e);
    painter.end();
    EXPECT_EQ(untouched, Canvas(8, 8));
}

kinds::Shape MakeShape(std::int32_t figure, std::int32_t fillStyle, std::int32_t borderWidth) {
    kinds::Shape shape;
    shape.Figure = figure;
    shape.FillStyle = fillStyle;
    shape.BorderWidth = borderWidth;
    shape.FillColor = Colours::Red;
    shape.GradientColor = Colours::White;
    shape.BorderColor = Colours::Black;
    return shape;
}

// Paints a shape whose client area is the whole image.
QImage Painted(const kinds::Shape& shape, int width, int height) {
    QImage image = Canvas(width, height);
    QPainter painter(&image);
    PaintShape(painter, shape, image.size());
    return image;
}

int CountOf(const QImage& image, const QColor& colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += image.pixelColor(x, y) == colour ? 1 : 0;
        }
    }
    return count;
}

TEST(ShapePaintingTest, GradientTriangleLeavesTheOutsideAlone) {
    // Gradient fill style 1 from black to white over a triangle; only the rows inside the slopes
    // are painted.
    kinds::Shape shape = MakeShape(4, 1, 0); // "Triangle1", top to bottom
    shape.FillColor = Colours::Black;
    const QImage image = Painted(shape, 60, 40);
    // The corners above the slopes keep the background.
    for (const QPoint& outside : {QPoint(0, 0), QPoint(59, 0), QPoint(5, 5), QPoint(54, 5),
                                  QPoint(10, 15), QPoint(29, 0)}) {
        EXPECT_EQ(image.pixelColor(outside), kBackground) << outside.x() << ", " << outside.y();
    }
    int background = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel == kBackground) {
                ++background;
                continue;
            }
            // Inside, each row has its gradient colour.
            const int level = FillGradientStep({0, 0, 0}, {255, 255, 255}, y, 40).Red;
            ASSERT_EQ(pixel, QColor(level, level, level)) << x << ", " << y;
        }
    }
    // The triangle covers between a third and two thirds of the 60 by 40 image.
    EXPECT_GT(background, 60 * 40 / 3);
    EXPECT_LT(background, 60 * 40 * 2 / 3);
    // The bottom row, 39 of 40, reaches 249 rather than pure white.
    EXPECT_EQ(image.pixelColor(30, 39), QColor(249, 249, 249));
}

TEST(ShapePaintingTest, GradientFigureGetsItsOutlineInsideTheClient) {
    // A border of 3 is drawn over the gradient, black at the client's outer pixels and still black
    // two pixels in at x = 2.
    kinds::Shape shape = MakeShape(0, 3, 3); // an odd width reaches the edges evenly
    const QImage image = Painted(shape, 40, 30);
    EXPECT_EQ(image.pixelColor(0, 15), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(39, 15), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(20, 29), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(2, 15), QColor(Qt::black));
    // Fill style 3 steps across columns, so the middle pixel at x = 20 of width 40 takes step 20.
    const Rgb middle = FillGradientStep({255, 0, 0}, {255, 255, 255}, 20, 40);
    EXPECT_EQ(image.pixelColor(20, 15), QColor(middle.Red, middle.Green, middle.Blue));
}

TEST(ShapePaintingTest, OutlineOnlyWithABorderWidth) {
    struct Case {
        std::int32_t figure;
        std::int32_t borderWidth;
        int blackPixels; // -1: some
    };
    // A zero border width draws no black for rectangle, figure 2 or triangle; any positive width
    // draws some. The centre keeps the red fill either way.
    const Case cases[] = {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {0, 1, -1}, {2, 3, -1}};
    for (const Case& c : cases) {
        const QImage image = Painted(MakeShape(c.figure, 0, c.borderWidth), 40, 30);
        const int black = CountOf(image, Qt::black);
        if (c.blackPixels == 0) {
            EXPECT_EQ(black, 0) << "figure " << c.figure;
        } else {
            EXPECT_GT(black, 0) << "figure " << c.figure;
        }
        EXPECT_EQ(image.pixelColor(20, 15), QColor(Qt::red)) << "figure " << c.figure;
    }
    // A one-pixel outline of a rectangle lies on the client's edge pixels.
    const QImage framed = Painted(MakeShape(0, 1001, 1), 40, 30);
    // Fill style 1001 leaves the inside unpainted, and a width of 1 puts the outline on the first
    // and last pixel rows and columns.
    EXPECT_EQ(framed.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(framed.pixelColor(39, 29), QColor(Qt::black));
    EXPECT_EQ(framed.pixelColor(20, 15), kBackground); // clear: no fill
}

TEST(ShapePaintingTest, HatchesDrawOnlyTheirLinesOverTheBackground) {
    struct Case {
        std::int32_t fillStyle;
        std::function<int(int, int)> lineOf; // equal for all pixels of one family of lines
    };
    // For hatches 1002 to 1005, lineOf maps each pixel to its place in an 8-pixel repeat, so all
    // red pixels on one family of lines share a value; +64 keeps x - y non-negative.
    const Case cases[] = {
        {1002, [](int, int y) { return y % 8; }},
        {1003, [](int x, int) { return x % 8; }},
        {1004, [](int x, int y) { return (x - y + 64) % 8; }}, // "\"
        {1005, [](int x, int y) { return (x + y) % 8; }},      // "/"
    };
    for (const Case& c : cases) {
        const QImage image = Painted(MakeShape(0, c.fillStyle, 0), 40, 40);
        std::set<int> lines;
        int red = 0;
        int background = 0;
        for (int y = 0; y < 39; ++y) {
            for (int x = 0; x < 39; ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (pixel == QColor(Qt::red)) {
                    ++red;
                    lines.insert(c.lineOf(x, y));
                } else {
                    ASSERT_EQ(pixel, kBackground) << c.fillStyle << " at " << x << ", " << y;
                    ++background;
                }
            }
        }
        // All hatch pixels fall in one position of the 8-pixel repeat, red covers over a tenth of
        // the area and the background over five times the red.
        EXPECT_EQ(lines.size(), 1u) << c.fillStyle;
        EXPECT_GT(red, 39 * 39 / 10) << c.fillStyle;
        EXPECT_GT(background, red * 5) << c.fillStyle;
    }
    // Cross and diagonal cross, 1006 and 1007, are checked only by how much red they paint.
    const QImage cross = Painted(MakeShape(0, 1006, 0), 40, 40);
    const QImage diagonal = Painted(MakeShape(0, 1007, 0), 40, 40);
    EXPECT_GT(CountOf(cross, Qt::red), 39 * 39 / 5);
    EXPECT_GT(CountOf(diagonal, Qt::red), 39 * 39 / 6);
    EXPECT_GT(CountOf(diagonal, kBackground), CountOf(diagonal, Qt::red));
}

TEST(ShapePaintingTest, LineFiguresDrawTheirColouredEdges) {
    // Palette colours may carry more than 8 bits per channel: compare what is painted.
    const QColor shadow = ToQColor(SystemColours::ButtonShadow).toRgb().rgb();
    // Passing through rgb() cuts the palette colour to 8 bits per channel, the precision of the
    // painted image.
    const QColor light = ToQColor(SystemColours::ButtonHighlight).toRgb().rgb();
    ASSERT_NE(shadow, light);
    // Figure 30 draws shadow on its top edge and highlight on the bottom-right, and leaves the
    // inside unfilled.
    const QImage box = Painted(MakeShape(30, 0, 0), 20, 10);
    EXPECT_EQ(box.pixelColor(0, 0), shadow);
    EXPECT_EQ(box.pixelColor(10, 0), shadow);
    EXPECT_EQ(box.pixelColor(19, 9), light);
    EXPECT_EQ(box.pixelColor(19, 0), light);
    EXPECT_EQ(box.pixelColor(10, 5), kBackground); // no fill, whatever FillStyle says
    // Figure 26 pairs shadow and light lines offset by one pixel on each side.
    const QImage etched = Painted(MakeShape(26, 0, 0), 20, 10);
    EXPECT_EQ(etched.pixelColor(0, 0), shadow);
    EXPECT_EQ(etched.pixelColor(1, 1), light);
    EXPECT_EQ(etched.pixelColor(18, 8), shadow);
    EXPECT_EQ(etched.pixelColor(19, 9), light);
    // Figure 28 paints fixed colours on its top two and bottom two rows, not the palette's.
    const QImage sunken = Painted(MakeShape(28, 0, 0), 20, 10);
    EXPECT_EQ(sunken.pixelColor(5, 0), QColor(172, 168, 153));
    EXPECT_EQ(sunken.pixelColor(5, 1), QColor(113, 111, 100));
    EXPECT_EQ(sunken.pixelColor(5, 8), QColor(241, 239, 226));
    EXPECT_EQ(sunken.pixelColor(5, 9), QColor(Qt::white));

    // Figure 34 is a horizontal line in the border colour, 3 pixels thick, centred on row 5 of an
    // 11-row client: rows 4 to 6.
    kinds::Shape line = MakeShape(34, 0, 3);
    line.BorderColor = Colours::Red;
    const QImage horizontal = Painted(line, 20, 11);
    for (int y = 4; y <= 6; ++y) {
        EXPECT_EQ(horizontal.pixelColor(10, y), QColor(Qt::red)) << y;
    }
    EXPECT_EQ(horizontal.pixelColor(10, 3), kBackground);
    EXPECT_EQ(horizontal.pixelColor(10, 7), kBackground);
}

TEST(ShapePaintingTest, UnknownFiguresAndFillStylesDrawNothing) {
    // Figures 38 and -1, fill style -5, and fill style 9 on figure 3 each leave the image
    // unchanged.
    for (const kinds::Shape& shape :
         {MakeShape(38, 0, 2), MakeShape(-1, 0, 2), MakeShape(0, -5, 2), MakeShape(3, 9, 2)}) {
        EXPECT_EQ(Painted(shape, 20, 20), Canvas(20, 20));
    }
}

TEST(ShapePaintingTest, StaysInsideItsClientAreaOnASharedImage) {
    // A polygon's outline on its bottom edge lies just below the client area.
    for (const kinds::Shape& shape : {MakeShape(4, 0, 1), MakeShape(36, 0, 5)}) {
        // The client is the 20 by 20 square at (5, 5) of a larger image, so any painted pixel
        // outside that square shows a leak past the client.
        QImage image = Canvas(40, 40);
        QPainter painter(&image);
        painter.translate(5, 5);
        PaintShape(painter, shape, QSize(20, 20));
        painter.end();
        int changed = 0;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 40; ++x) {
                if (image.pixelColor(x, y) != kBackground) {
                    ++changed;
                    ASSERT_TRUE(QRect(5, 5, 20, 20).contains(x, y)) << x << ", " << y;
                }
            }
        }
        EXPECT_GT(changed, 20);
    }
}

// CreateObjectControl builds a ShapeControl at the object's Bounds. The grabbed page shows its own
// background below the triangle's slope and white at the top, where a bottom-to-top gradient ends.
TEST(ShapeControlTest, TheFactoryBuildsAShapeThatShowsThePageBehindIt) {
    QWidget page;
    page.resize(100, 80);
    QPalette palette = page.palette();
    palette.setColor(QPalette::Window, kBackground);
    page.setPalette(palette);
    page.setAutoFillBackground(true);
    TAutoObject object;
    kinds::Shape shape = MakeShape(5, 2, 0); // "Triangle2", bottom to top
    shape.Bounds = {10, 20, 60, 40};
    object.Properties = shape;
    // The control is placed on the page at (10, 20), so page pixel (12, 58) lies at client (2, 38)
    // and (40, 20) lies at client (30, 0).
    QWidget* control = CreateObjectControl(object, {}, true, &page);
    ASSERT_NE(qobject_cast<ShapeControl*>(control), nullptr);
    EXPECT_EQ(control->geometry(), QRect(10, 20, 60, 40));
    const QImage shown = page.grab().toImage();
    EXPECT_EQ(shown.pixelColor(12, 58), kBackground);       // below the left slope
    EXPECT_EQ(shown.pixelColor(40, 20), QColor(Qt::white)); // the gradient ends at the top
}

} // namespace
} // namespace carvelle::ui
