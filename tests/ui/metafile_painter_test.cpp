#include "graphics/metafile_reader.h"
#include "ui/common/metafile_painter.h"
#include "ui/common/model_conversion.h"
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
