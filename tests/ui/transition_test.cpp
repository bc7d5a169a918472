/*
 * Tests TransitionRenderer::Render, which draws one frame of a numbered transition between two
 * equal-sized pictures at a progress from 0 to 1. It writes into the caller's frame and returns
 * false for what it cannot draw. Pictures holds a pair of distinct patterns and a single renderer,
 * and At fills the frame with a marker colour before rendering, so every pixel must be written.
 * The tests first check properties shared by all kTransitionCount numbers. They then match sample
 * transitions against their shapes: masks by rules on pixel centres, block orders by cell, moving
 * and scaled pictures by each pixel's source, dissolves by count, and fades by channel.
 */
#include "graphics/transitions.h"
#include "ui/common/transition_renderer.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <functional>
#include <numbers>

namespace carvelle::ui {
namespace {

// Pictures whose pixels differ from each other's at every place, and mostly from their
// neighbours, so a pixel taken from the wrong place or picture shows.
QImage Pattern(int w, int h, int seed) {
    // Red steps 7 per column, green 5 per row and blue 1 per column and row. Seeds 0 and 1 differ
    // by 50 in red, so From and To differ at every pixel.
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            image.setPixel(x, y,
                           qRgb((x * 7 + seed * 50) & 255, (y * 5 + seed * 3) & 255,
                                (x + y + seed * 11) & 255));
        }
    }
    return image;
}

struct Pictures {
    explicit Pictures(int w, int h) : From(Pattern(w, h, 0)), To(Pattern(w, h, 1)) {}
    QImage From;
    QImage To;
    TransitionRenderer Renderer;

    // The EXPECT names any number Render refuses; the frame is still returned, holding the marker
    // colour.
    QImage At(std::int32_t number, double progress) {
        QImage frame(From.size(), QImage::Format_RGB32);
        frame.fill(qRgb(1, 2, 3)); // no stale pixel may survive
        EXPECT_TRUE(Renderer.Render(number, From, To, progress, frame)) << number;
        return frame;
    }
};

// Transitions of these families only ever show the old or the new pixel at the same place, which
// the next tests rely on.
bool IsMaskFamily(TransitionFamily f) {
    return f != TransitionFamily::Slide && f != TransitionFamily::Scale &&
           f != TransitionFamily::Fade;
}

TEST(TransitionRenderer, EveryTransitionStartsOldEndsNewAndMovesBetween) {
    // 1 x 9 and 9 x 1 check that one-pixel strips still start and end right; the half-way check
    // needs more than 8 pixels each way.
    for (const QSize size : {QSize(40, 30), QSize(37, 23), QSize(1, 9), QSize(9, 1)}) {
        Pictures pictures(size.width(), size.height());
        for (std::int32_t n = 1; n <= kTransitionCount; ++n) {
            SCOPED_TRACE(testing::Message()
                         << "transition " << n << " at " << size.width() << "x" << size.height());
            // Progress 0 must give exactly the old picture and 1 exactly the new, for every
            // number.
            EXPECT_EQ(pictures.At(n, 0.0), pictures.From);
            EXPECT_EQ(pictures.At(n, 1.0), pictures.To);
            if (size.width() > 8 && size.height() > 8) {
                const QImage half = pictures.At(n, 0.5);
                EXPECT_NE(half, pictures.From);
                EXPECT_NE(half, pictures.To);
            }
        }
    }
}

TEST(TransitionRenderer, MaskedTransitionsOnlyEverTurnPixelsOver) {
    // Every pixel is the old or the new one at its own place, and once new it stays new.
    Pictures pictures(40, 30);
    for (std::int32_t n = 1; n <= kTransitionCount; ++n) {
        if (!IsMaskFamily(FindTransition(n)->Family)) {
            continue;
        }
        SCOPED_TRACE(testing::Message() << "transition " << n);
        // Per pixel, whether the previous step showed the new picture.
        std::vector<bool> wasNew(40 * 30, false);
        for (int step = 1; step <= 20; ++step) {
            const QImage frame = pictures.At(n, step / 20.0);
            int regressions = 0;
            int foreign = 0;
            for (int y = 0; y < 30; ++y) {
                for (int x = 0; x < 40; ++x) {
                    const QRgb c = frame.pixel(x, y);
                    // From and To differ everywhere, so a pixel equal to To is new, and any other
                    // pixel must equal From to count as old.
                    const bool isNew = c == pictures.To.pixel(x, y);
                    foreign += !isNew && c != pictures.From.pixel(x, y);
                    regressions += wasNew[static_cast<std::size_t>(y * 40 + x)] && !isNew;
                    wasNew[static_cast<std::size_t>(y * 40 + x)] = isNew;
                }
            }
            EXPECT_EQ(foreign, 0) << "step " << step;
            EXPECT_EQ(regressions, 0) << "step " << step;
        }
    }
}

// Which picture shows at (x, y) at half way: 1 new, 0 old, -1 either (on the border).
using Rule = std::function<int(double x, double y)>;

// Bars of whole pixels: n over `length`, bar k starting at pixel ceil(k * length / n).
struct BarPlace {
    // The bar's number, from 0.
    int Index;
    double Pos; // from the bar's start
    double Length;
};

// floor(centre - 0.5) turns a pixel centre back into its index, and integer division gives the bar
// holding it. With 4 bars over 30 rows, row 8 gives k = 32 / 30 = 1, starting at ceil(7.5) = 8 and
// ending at 15, so Pos is 0.5 and Length 7. The bars are 8, 7, 8 and 7 rows.
BarPlace Bar(double centre, int n, int length) {
    const int k = static_cast<int>(std::floor(centre - 0.5)) * n / length;
    const double start = std::ceil(static_cast<double>(k) * length / n);
    const double end = std::ceil(static_cast<double>(k + 1) * length / n);
    return {k, centre - start, end - start};
}

// Returns 1 (new) below -slack, 0 (old) above slack and -1 in between, so pixels on a figure's
// edge are not checked.
int Side(double value, double slack = 0.75) {
    return value < -slack ? 1 : value > slack ? 0 : -1;
}

TEST(TransitionRenderer, MaskedFamiliesHalfWayMatchTheirFigures) {
    constexpr double W = 40;
    constexpr double H = 30;
    // A position within its 5-pixel cell.
    const auto tile = [](double v) { return std::fmod(v, 5.0); };
    const auto angle = [](double x, double y, double cx, double cy) {
        // Degrees clockwise from up about (cx, cy).
        const double a = std::atan2(x - cx, cy - y) * 180 / std::numbers::pi;
        // Turns atan2's range of -180 to 180 into 0 to 360.
        return a < 0 ? a + 360 : a;
    };
    struct Case {
        std::int32_t number;
        Rule rule; // given pixel centres
    };
    // Rules returning bool give 1 or 0 and so check every pixel; Side rules leave a border. In the
    // diagonals, x / W + y / H - 1 is zero on the corner-to-corner line, and scaling by 30 makes
    // one column worth 0.75.
    const Case cases[] = {
        {1, [](double x, double) { return x < 20; }},
        {2, [](double x, double) { return x > 20; }},
        {4, [](double, double y) { return y > 15; }},
        {5, [](double x, double y) { return Side((x / W + y / H - 1) * 30); }},
        {8, [](double x, double y) { return Side((1 - x / W - y / H) * 30); }},
        // Blinds of 7 or 8 rows, or 10 columns, each half open.
        {33, [](double, double y) { return Bar(y, 4, 30).Pos < Bar(y, 4, 30).Length / 2; }},
        {42, [](double x, double) { return std::fmod(x, 10) > 5; }},
        {45,
         [](double, double y) {
             // 45 keeps each bar's middle half new: Pos lies within a quarter of the bar's length
             // of its centre.
             const BarPlace b = Bar(y, 4, 30);
             return std::abs(b.Pos - b.Length / 2) < b.Length / 4;
         }},
        // Comb: bars of 3.75 rows, alternately from the left and from the right.
        {49, [](double x, double y) { return Bar(y, 8, 30).Index % 2 == 0 ? x < 20 : x > 20; }},
        // Checkerboard cells of 5 pixels: the first of each pair of cells has turned.
        {55, [](double x,
                double y) { return (static_cast<int>(x / 5) + static_cast<int>(y / 5)) % 2 == 0; }},
        {59, [](double x, double y) { return x < 20 && y < 15; }},
        {62, [](double x, double y) { return x > 20 && y > 15; }},
        {63, [](double x, double y) { return x > 10 && x < 30 && y >= 7.5 && y < 22.5; }},
        {64, [](double x, double y) { return !(x > 10 && x < 30 && y >= 7.5 && y < 22.5); }},
        {65, [](double x, double y) { return Side(std::hypot(x - 20, y - 15) - 12.5); }},
        {66, [](double x, double y) { return Side(12.5 - std::hypot(x - 20, y - 15)); }},
        {69,
         [](double x, double y) {
             // A diamond through (0, 15), (20, 0), (40, 15) and (20, 30), scaled so one row is
             // worth 1; new inside it.
             return Side((std::abs(x - 20) / 20 + std::abs(y - 15) / 15 - 1) * 15);
         }},
        {73,
         [](double x, double y) {
             // The minimum is below zero when a pixel is within 10 columns of the centre column or
             // within 7.5 rows of the centre row, so 73 is new in a cross through the centre.
             return Side(std::min(std::abs(x - 20) - 10, std::abs(y - 15) - 7.5));
         }},
        // Circles in cells of 5 x 5, each of radius 1.77.
        {77,
         [&tile](double x, double y) {
             // A tighter slack of 0.4, since each circle spans under four pixels.
             return Side(std::hypot(tile(x) - 2.5, tile(y) - 2.5) - 1.77, 0.4);
         }},
        {83, [](double x, double) { return x > 20; }},
        {87, [](double x, double) { return x < 20; }},
        {91, [](double x, double y) { return Side(y - x); }},
        {95, [](double x, double) { return x < 20; }},
        {99, [](double, double y) { return y < 15; }},
        {104, [&angle](double x,
                       double y) { return Side((std::fmod(angle(x, y, 20, 15), 90) - 45) / 4); }},
        {106, [](double, double y) { return y >= 7.5 && y < 22.5; }},
        {109, [](double x, double) { return x < 10 || x > 30; }},
        {110, [](double x, double y) { return Side((std::abs(x / W - y / H) - 0.5) * 30); }},
    };
    Pictures pictures(40, 30);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "transition " << c.number);
        const QImage frame = pictures.At(c.number, 0.5);
        int wrong = 0;
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 40; ++x) {
                const int expected = c.rule(x + 0.5, y + 0.5);
                const QImage& picture = expected ? pictures.To : pictures.From;
                // Pixels with expected -1 are skipped. Only the first three wrong pixels get their
                // own failure, but all are counted.
                if (expected >= 0 && frame.pixel(x, y) != picture.pixel(x, y) && ++wrong <= 3) {
                    ADD_FAILURE() << "pixel " << x << "," << y << " should be "
                                  << (expected ? "new" : "old");
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(TransitionRenderer, StarsKeepTheirPoints) {
    // At a quarter the star's top point reaches above the centre further than its sides do.
    Pictures pictures(60, 60);
    // At a quarter, the centre and the top point are new, while a place equally far out between
    // the points, and the far corner, are still old.
    const QImage star = pictures.At(71, 0.25);
    EXPECT_EQ(star.pixel(30, 30), pictures.To.pixel(30, 30));
    // 16 pixels from the centre: up the top point, and between the top and the next point.
    EXPECT_EQ(star.pixel(30, 14), pictures.To.pixel(30, 14));
    EXPECT_EQ(star.pixel(39, 17), pictures.From.pixel(39, 17));
    EXPECT_EQ(star.pixel(0, 0), pictures.From.pixel(0, 0));
    // 72 runs the other way: at three quarters the tip of the top point is still old, while the
    // place between the points is already new.
    const QImage in = pictures.At(72, 0.75);
    EXPECT_EQ(in.pixel(30, 14), pictures.From.pixel(30, 14));
    EXPECT_EQ(in.pixel(39, 17), pictures.To.pixel(39, 17));
}

TEST(TransitionRenderer, BlocksTurnInTheirPatternsOrder) {
    // 32 x 24 makes a grid of 16 x 12 cells of 2 x 2 pixels; its two outer rings hold 96 of
    // the 192 cells.
    Pictures pictures(32, 24);
    // A cell's ring is its distance in cells from the nearest grid edge. Ring 0 holds 2 x 16 + 2 x
    // 10 = 52 cells and ring 1 holds 2 x 14 + 2 x 8 = 44.
    const auto ring = [](int x, int y) {
        const int cx = x / 2;
        const int cy = y / 2;
        return std::min({cx, cy, 15 - cx, 11 - cy});
    };
    struct Case {
        std::int32_t number;
        double progress;
        std::function<bool(int cx, int cy, int ring)> isNew;
    };
    // At half way, 114 has turned the two outer rings and 116 everything inside them. 119 follows
    // 118's order from the bottom row up. 120 goes by columns: the left column's 12 cells, then
    // the bottom 8 of the second.
    const Case cases[] = {
        {114, 0.5, [](int, int, int r) { return r < 2; }},
        {116, 0.5, [](int, int, int r) { return r >= 2; }},
        // A quarter is 48 cells: clockwise that is the top, the right side, the bottom and six
        // cells up the left side; counter-clockwise the mirror of it.
        {114, 0.25,
         [](int cx, int cy, int r) { return r == 0 && !(cx == 0 && cy >= 1 && cy <= 4); }},
        {115, 0.25,
         [](int cx, int cy, int r) { return r == 0 && !(cy == 0 && cx >= 1 && cx <= 4); }},
        // 20 cells: the top row, then four back from the right end of the second.
        {118, 20.0 / 192, [](int cx, int cy, int) { return cy == 0 || (cy == 1 && cx >= 12); }},
        {119, 20.0 / 192, [](int cx, int cy, int) { return cy == 11 || (cy == 10 && cx >= 12); }},
        {120, 20.0 / 192, [](int cx, int cy, int) { return cx == 0 || (cx == 1 && cy >= 4); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "transition " << c.number << " at " << c.progress);
        const QImage frame = pictures.At(c.number, c.progress);
        int wrong = 0;
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 32; ++x) {
                // Cells are 2 x 2, so halving a pixel's coordinates gives its cell.
                const bool expected = c.isNew(x / 2, y / 2, ring(x, y));
                wrong += frame.pixel(x, y) != (expected ? pictures.To : pictures.From).pixel(x, y);
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(TransitionRenderer, MovingPicturesHalfWay) {
    // Where each frame pixel comes from: the old or new picture at some place.
    using Source = std::function<QRgb(const Pictures&, int x, int y)>;
    // from and to read a picture at a given place; each case maps a frame pixel to that place.
    const auto from = [](const Pictures& p, int x, int y) { return p.From.pixel(x, y); };
    const auto to = [](const Pictures& p, int x, int y) { return p.To.pixel(x, y); };
    struct Case {
        std::int32_t number;
        Source source;
    };
    // Half way moves pictures by half the width, 20, or half the height, 15. 17 brings the new
    // picture's right half into the left half over the still old picture. 9 shows the new left
    // half in place while the old left half moves right. 25 and 28 move both, and 24 shows the new
    // top-left quarter at the bottom right.
    const Case cases[] = {
        {17, [&](const Pictures& p, int x,
                 int y) { return x < 20 ? to(p, x + 20, y) : from(p, x, y); }},
        {9, [&](const Pictures& p, int x,
                int y) { return x < 20 ? to(p, x, y) : from(p, x - 20, y); }},
        {25, [&](const Pictures& p, int x,
                 int y) { return x < 20 ? to(p, x + 20, y) : from(p, x - 20, y); }},
        {28, [&](const Pictures& p, int x,
                 int y) { return y >= 15 ? to(p, x, y - 15) : from(p, x, y + 15); }},
        {24, [&](const Pictures& p, int x,
                 int y) { return x >= 20 && y >= 15 ? to(p, x - 20, y - 15) : from(p, x, y); }},
        // Scaled by a half: every pixel takes the one at the centre of its 2 x 2 source block.
        {122,
         [&](const Pictures& p, int x, int y) {
             // Half of 30 rows is 15, placed from row 7 to 21 because (30 - 15) / 2 = 7 in
             // integers; frame pixel (10, 7) takes new pixel (1, 1).
             return x >= 10 && x < 30 && y >= 7 && y < 22 ? to(p, 2 * (x - 10) + 1, 2 * (y - 7) + 1)
                                                          : from(p, x, y);
         }},
        {123,
         [&](const Pictures& p, int x, int y) {
             return x >= 10 && x < 30 && y >= 7 && y < 22
                        ? from(p, 2 * (x - 10) + 1, 2 * (y - 7) + 1)
                        : to(p, x, y);
         }},
        {127,
         [&](const Pictures& p, int x, int y) {
             // 127 puts the half-size new picture in the bottom-right quarter over the old.
             return x >= 20 && y >= 15 ? to(p, 2 * (x - 20) + 1, 2 * (y - 15) + 1) : from(p, x, y);
         }},
        {128, [&](const Pictures& p, int x,
                  int y) { return x < 20 ? to(p, 2 * x + 1, y) : from(p, x, y); }},
        {132,
         [&](const Pictures& p, int x, int y) {
             // 132 squeezes only across, into columns 10 to 29. 134 squeezes both pictures side by
             // side, and 137 stacks them.
             return x >= 10 && x < 30 ? to(p, 2 * (x - 10) + 1, y) : from(p, x, y);
         }},
        {134, [&](const Pictures& p, int x,
                  int y) { return x < 20 ? to(p, 2 * x + 1, y) : from(p, 2 * (x - 20) + 1, y); }},
        {137, [&](const Pictures& p, int x,
                  int y) { return y >= 15 ? to(p, x, 2 * (y - 15) + 1) : from(p, x, 2 * y + 1); }},
    };
    Pictures pictures(40, 30);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "transition " << c.number);
        const QImage frame = pictures.At(c.number, 0.5);
        int wrong = 0;
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 40; ++x) {
                wrong += frame.pixel(x, y) != c.source(pictures, x, y);
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(TransitionRenderer, DissolvesFollowOneFixedOrder) {
    Pictures pictures(64, 48);
    // 138 dissolves pixel by pixel.
    const QImage half = pictures.At(138, 0.5);
    // The same order in a fresh renderer (and so in every run), about half in each half.
    Pictures again(64, 48);
    EXPECT_EQ(again.At(138, 0.5), half);
    // At half way exactly half the pixels are new, 1536 of 3072, and the left half holds 768 of
    // them give or take 153.
    int turned = 0;
    int turnedLeft = 0;
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
            const bool isNew = half.pixel(x, y) == pictures.To.pixel(x, y);
            turned += isNew;
            turnedLeft += isNew && x < 32;
        }
    }
    EXPECT_EQ(turned, 64 * 48 / 2);
    EXPECT_NEAR(turnedLeft, 64 * 48 / 4, 64 * 48 / 20);

    // Blocks and lines turn whole: every 8 x 8 block, every row.
    struct Case {
        std::int32_t number;
        int cellW;
        int cellH;
    };
    // 141 turns 8 x 8 blocks, 144 whole rows and 147 full-height columns 8 pixels wide. At half
    // way exactly half the cells are new: 24 of 48 blocks, 24 of 48 rows and 4 of 8 columns.
    for (const Case c : {Case{141, 8, 8}, Case{144, 64, 1}, Case{147, 8, 48}}) {
        SCOPED_TRACE(testing::Message() << "transition " << c.number);
        const QImage frame = pictures.At(c.number, 0.5);
        int newCells = 0;
        int mixed = 0;
        for (int cy = 0; cy < 48; cy += c.cellH) {
            for (int cx = 0; cx < 64; cx += c.cellW) {
                int count = 0;
                for (int y = cy; y < cy + c.cellH; ++y) {
                    for (int x = cx; x < cx + c.cellW; ++x) {
                        count += frame.pixel(x, y) == pictures.To.pixel(x, y);
                    }
                }
                // A mixed cell holds both new and old pixels.
                mixed += count != 0 && count != c.cellW * c.cellH;
                newCells += count != 0;
            }
        }
        EXPECT_EQ(mixed, 0);
        EXPECT_EQ(newCells, (64 / c.cellW) * (48 / c.cellH) / 2);
    }
}

TEST(TransitionRenderer, FadesBlendEveryChannel) {
    Pictures pictures(40, 30);
    // Each channel may be off by one from the halves computed here, to allow for rounding.
    const auto within = [](QRgb actual, int r, int g, int b) {
        return std::abs(qRed(actual) - r) <= 1 && std::abs(qGreen(actual) - g) <= 1 &&
               std::abs(qBlue(actual) - b) <= 1;
    };
    // 148 blends old and new, 149 passes through black and 150 through white. At a quarter, 149 is
    // the old picture at half brightness; at three quarters, 150 is half way from white to the new
    // picture; at half, 149 is black.
    const QImage fade = pictures.At(148, 0.5);
    const QImage black = pictures.At(149, 0.25);
    const QImage white = pictures.At(150, 0.75);
    int wrong = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            const QRgb a = pictures.From.pixel(x, y);
            const QRgb b = pictures.To.pixel(x, y);
            wrong += !within(fade.pixel(x, y), (qRed(a) + qRed(b)) / 2, (qGreen(a) + qGreen(b)) / 2,
                             (qBlue(a) + qBlue(b)) / 2);
            wrong += !within(black.pixel(x, y), qRed(a) / 2, qGreen(a) / 2, qBlue(a) / 2);
            wrong += !within(white.pixel(x, y), (qRed(b) + 255) / 2, (qGreen(b) + 255) / 2,
                             (qBlue(b) + 255) / 2);
        }
    }
    EXPECT_EQ(wrong, 0);
    const QImage middle = pictures.At(149, 0.5);
    EXPECT_EQ(middle.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(middle.pixel(39, 29), qRgb(0, 0, 0));
}

TEST(TransitionRenderer, RefusesWhatItCannotDraw) {
    TransitionRenderer renderer;
    const QImage a = Pattern(10, 10, 0);
    QImage frame = Pattern(4, 4, 2);
    const QImage untouched = frame;
    // Number 0, number 151 and pictures of different sizes all return false and leave the frame
    // untouched.
    EXPECT_FALSE(renderer.Render(0, a, a, 0.5, frame));
    EXPECT_FALSE(renderer.Render(151, a, a, 0.5, frame));
    EXPECT_FALSE(renderer.Render(1, a, Pattern(10, 11, 1), 0.5, frame));
    EXPECT_EQ(frame, untouched);
    // Other pixel formats are converted; a progress out of range is held to its end.
    const QImage b = Pattern(10, 10, 1);
    // The frame is resized to the pictures: the 4 x 4 frame comes back as the 10 x 10 new picture,
    // with progress 7.0 held to 1.
    EXPECT_TRUE(renderer.Render(1, a.convertToFormat(QImage::Format_RGB888),
                                b.convertToFormat(QImage::Format_RGB888), 7.0, frame));
    EXPECT_EQ(frame, b);
    // A NaN progress is held to 0, so the dissolve gives the old picture.
    EXPECT_TRUE(renderer.Render(138, a, b, std::nan(""), frame));
    EXPECT_EQ(frame, a);
    // Two null pictures count as drawable and leave a null frame.
    EXPECT_TRUE(renderer.Render(65, QImage(), QImage(), 0.5, frame));
    EXPECT_TRUE(frame.isNull());
}

} // namespace
} // namespace carvelle::ui
