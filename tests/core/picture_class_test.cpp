#include "graphics/picture_class.h"
#include "test_support.h"

namespace carvelle {
namespace {

std::vector<std::uint8_t> Fixture(const std::string& name) {
    const std::string bytes = test::ReadFile(std::filesystem::path(CARVELLE_FIXTURES) / name);
    return {bytes.begin(), bytes.end()};
}

// Files written by other programs, named as they would be on a disc.
TEST(PictureClassTest, FilesOfEveryClassAreKnownByTheirBytes) {
    const std::pair<const char*, GraphicClass> files[] = {
        {"images/quadrants-24.bmp", GraphicClass::Bitmap},
        {"images/multisize.ico", GraphicClass::Icon},
        {"images/quadrants.jpg", GraphicClass::JPEGImage},
        {"images/quadrants.gif", GraphicClass::GIFImage},
        {"images/anim3.gif", GraphicClass::GIFImage},
        {"images/quadrants.png", GraphicClass::PNGObject},
        {"metafiles/shapes.emf", GraphicClass::Metafile},
        {"metafiles/gdi-shapes.emf", GraphicClass::Metafile},
        {"metafiles/shapes.wmf", GraphicClass::Metafile},
    };
    for (const auto& [name, expected] : files) {
        const std::vector<std::uint8_t> bytes = Fixture(name);
        ASSERT_FALSE(bytes.empty()) << name;
        EXPECT_EQ(PictureClassOf(name, bytes), expected) << name;
        // A misleading extension does not matter when the bytes say what they are.
        EXPECT_EQ(PictureClassOf("picture.txt", bytes), expected) << name;
        EXPECT_EQ(PictureClassOf("picture.png", bytes), expected) << name;
    }
}

TEST(PictureClassTest, HeadersWithoutAnotherClassFallBackToTheExtension) {
    using test::Bytes;
    // A Windows metafile without its placeable header: disk type, 9 words, version 3.
    const std::vector<std::uint8_t> plainWmf = Bytes({2, 0, 9, 0, 0, 3, 0, 0, 0, 0});
    EXPECT_EQ(PictureClassOf("x", plainWmf), GraphicClass::Metafile);
    // The same with an unknown version is not recognised by content, only by name.
    const std::vector<std::uint8_t> odd = Bytes({2, 0, 9, 0, 0, 2, 0, 0, 0, 0});
    EXPECT_EQ(PictureClassOf("x", odd), GraphicClass::None);
    EXPECT_EQ(PictureClassOf("C:\\pics\\Drawing.WMF", odd), GraphicClass::Metafile);
    // A cursor directory (type 2) is no icon.
    EXPECT_EQ(PictureClassOf("x.cur", Bytes({0, 0, 2, 0, 1, 0})), GraphicClass::None);
    // An icon directory with no entries is not one either, whatever its name.
    EXPECT_EQ(PictureClassOf("x", Bytes({0, 0, 1, 0, 0, 0})), GraphicClass::None);

    const std::vector<std::uint8_t> text = Bytes({'h', 'e', 'l', 'l', 'o'});
    const std::pair<const char*, GraphicClass> names[] = {
        {"a.bmp", GraphicClass::Bitmap},
        {"a.DIB", GraphicClass::Bitmap},
        {"a.ico", GraphicClass::Icon},
        {"a.emf", GraphicClass::Metafile},
        {"a.Jpeg", GraphicClass::JPEGImage},
        {"a.jpe", GraphicClass::JPEGImage},
        {"a.gif", GraphicClass::GIFImage},
        {"a.png", GraphicClass::PNGObject},
        {"a.tif", GraphicClass::None},
        {"png", GraphicClass::None},
        {"pics.png/readme", GraphicClass::None},
        {"pics.png\\readme", GraphicClass::None},
        {"", GraphicClass::None},
    };
    for (const auto& [name, expected] : names) {
        EXPECT_EQ(PictureClassOf(name, text), expected) << name;
    }
    // Nothing at all: only the name can tell, and a decoder then refuses the bytes.
    EXPECT_EQ(PictureClassOf("a.png", {}), GraphicClass::PNGObject);
    EXPECT_EQ(PictureClassOf("a", {}), GraphicClass::None);
}

} // namespace
} // namespace carvelle
