#include "graphics/metafile_reader.h"
#include "ui/common/metafile_painter.h"
#include "ui/common/picture_decoder.h"
#include "ui_test_support.h"

#include <QColor>

#include <span>

namespace carvelle::ui {
namespace {

std::vector<std::uint8_t> FixtureBytes(const std::string& name) {
    const std::string bytes = test::ReadBytes(std::filesystem::path(CARVELLE_FIXTURES) / name);
    return {bytes.begin(), bytes.end()};
}

// A pixel at a place given in millimetres of the 80 × 70 mm drawing.
QColor AtMm(const QImage& image, double x, double y) {
    return image.pixelColor(static_cast<int>(x * image.width() / 80.0),
                            static_cast<int>(y * image.height() / 70.0));
}

bool Near(const QColor& actual, const QColor& expected) {
    return actual.alpha() > 240 && std::abs(actual.red() - expected.red()) < 40 &&
           std::abs(actual.green() - expected.green()) < 40 &&
           std::abs(actual.blue() - expected.blue()) < 40;
}

// Counts pixels near a colour inside a rectangle given in millimetres.
int CountNear(const QImage& image, QRectF mm, const QColor& colour) {
    int count = 0;
    const QRect box(static_cast<int>(mm.left() * image.width() / 80.0),
                    static_cast<int>(mm.top() * image.height() / 70.0),
                    static_cast<int>(mm.width() * image.width() / 80.0),
                    static_cast<int>(mm.height() * image.height() / 70.0));
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            count += Near(image.pixelColor(x, y), colour);
        }
    }
    return count;
}

class MetafileFixtureTest : public ::testing::TestWithParam<const char*> {};

TEST_P(MetafileFixtureTest, DrawsTheShapesWhereTheWriterPutThem) {
    const std::string name = GetParam();
    const QImage image = DecodePicture({GraphicClass::Metafile, FixtureBytes(name)});
    ASSERT_FALSE(image.isNull()) << name;
    // 80 × 70 mm at 96 pixels per inch.
    EXPECT_EQ(image.size(), QSize(302, 265)) << name;
    const QColor red(255, 0, 0), blue(0, 0, 255), lime(0, 255, 0), black(0, 0, 0);
    EXPECT_TRUE(Near(AtMm(image, 20, 15), red)) << name << " rectangle";
    EXPECT_TRUE(Near(AtMm(image, 4.95, 15), black)) << name << " rectangle outline";
    EXPECT_TRUE(Near(AtMm(image, 60, 15), blue)) << name << " ellipse";
    EXPECT_EQ(AtMm(image, 45.5, 5.5).alpha(), 0) << name << " outside the ellipse";
    EXPECT_TRUE(Near(AtMm(image, 40, 28.2), black)) << name << " line";
    EXPECT_TRUE(Near(AtMm(image, 20, 45), lime)) << name << " triangle";
    EXPECT_EQ(AtMm(image, 8, 33).alpha(), 0) << name << " beside the triangle";
    // Bold navy text below the shapes.
    EXPECT_GT(CountNear(image, QRectF(5, 55, 40, 10), QColor(0, 0, 128)), 40) << name << " text";
    if (name != "metafiles/gdi-shapes.emf") {
        // The embedded bitmap, its quadrants the right way up.
        EXPECT_TRUE(Near(AtMm(image, 52.5, 36.6), red)) << name << " bitmap top-left";
        EXPECT_TRUE(Near(AtMm(image, 67.5, 36.6), lime)) << name << " bitmap top-right";
        EXPECT_TRUE(Near(AtMm(image, 52.5, 47.9), blue)) << name << " bitmap bottom-left";
        EXPECT_TRUE(Near(AtMm(image, 67.5, 47.9), QColor(255, 255, 0)))
            << name << " bitmap bottom-right";
    }
}

INSTANTIATE_TEST_SUITE_P(Writers, MetafileFixtureTest,
                         ::testing::Values("metafiles/shapes.emf", "metafiles/shapes.wmf",
                                           "metafiles/gdi-shapes.emf"));

} // namespace
} // namespace carvelle::ui

namespace carvelle::ui {
namespace {

// Builds an enhanced metafile of 100 × 100 device pixels = 26 × 26 mm, in MM_TEXT.
class EmfRecords {
public:
    EmfRecords() {
        Add(1, {0, 0, 99, 99, 0, 0, 2646, 2646, 0x464D4520, 0, 0, 0, 0, 0, 0, 0, 100, 100, 26, 26});
    }
    EmfRecords& Add(std::uint32_t type, std::initializer_list<std::uint32_t> values) {
        Put(type);
        Put(static_cast<std::uint32_t>(8 + values.size() * 4));
        for (const auto v : values) {
            Put(v);
        }
        return *this;
    }
    std::vector<std::uint8_t> Finish() {
        Add(14, {0, 0, 20});
        return bytes_;
    }

private:
    void Put(std::uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        }
    }
    std::vector<std::uint8_t> bytes_;
};

TEST(MetafilePainterTest, ClipsIntersectExcludeAndEndWithTheirSavedState) {
    constexpr std::uint32_t kNullPen = 0x80000008;
    EmfRecords emf;
    emf.Add(39, {1, 0, 0x0000FF, 0})  // red brush
        .Add(39, {2, 0, 0xFF0000, 0}) // blue brush
        .Add(37, {kNullPen})
        .Add(37, {1})
        .Add(33, {})               // save
        .Add(30, {0, 0, 50, 100})  // keep the left half
        .Add(29, {10, 10, 20, 20}) // but not this square
        .Add(43, {0, 0, 100, 100}) // red everywhere it may
        .Add(34, {0xFFFFFFFF})     // restore: no clip
        .Add(37, {2})
        .Add(43, {60, 60, 90, 90}); // blue, unclipped
    const QImage image = DecodeMetafile(emf.Finish());
    ASSERT_EQ(image.size(), QSize(100, 100));
    EXPECT_EQ(image.pixelColor(5, 5), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(30, 50), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(15, 15).alpha(), 0) << "excluded";
    EXPECT_EQ(image.pixelColor(70, 30).alpha(), 0) << "outside the intersection";
    EXPECT_EQ(image.pixelColor(75, 75), QColor(0, 0, 255));
}

TEST(MetafilePainterTest, HostileDrawingsPaintWithoutHarm) {
    constexpr std::uint32_t kFar = 0x7FFFFFFF;
    constexpr std::uint32_t kFarNegative = 0x80000001;
    EmfRecords emf;
    // Dashed geometric pen a billion units wide, lines and shapes to the ends of the plane.
    emf.Add(95, {1, 0, 0, 0, 0, 0x10001, 1000000000, 0, 0xFF, 0, 0})
        .Add(37, {1})
        .Add(27, {kFarNegative, kFarNegative})
        .Add(54, {kFar, kFar})
        .Add(42, {kFarNegative, kFarNegative, kFar, kFar})
        .Add(38, {2, 1, 1, 0, 0})
        .Add(37, {2})
        .Add(3, {0, 0, 0, 0, 3, kFarNegative, 0, kFar, 5, 7, kFar})
        // A font two billion units high, and text with advances running off the plane.
        .Add(82, {3, kFar, 0, 900, 0, 700, 0});
    emf.Add(37, {3});
    emf.Add(84, {0, 0, 0, 0, 1,  0,          0,          10,   10,   4,    76,  0,
                 0, 0, 0, 0, 84, 0x00410041, 0x00410041, kFar, kFar, kFar, kFar});
    // A world transform that squashes everything flat, then a rectangle.
    emf.Add(35, {0, 0, 0, 0, 0, 0}).Add(43, {0, 0, 50, 50});
    const std::vector<std::uint8_t> bytes = emf.Finish();
    MetafileDrawing drawing;
    ASSERT_TRUE(ReadMetafile(bytes, drawing));
    ASSERT_EQ(drawing.Ops.size(), 5u); // line, ellipse, triangle, text, rectangle
    const QImage image = DecodeMetafile(bytes);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(100, 100));
}

} // namespace
} // namespace carvelle::ui
