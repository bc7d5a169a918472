/*
 * Checks that stored pictures decode to the expected pixels, and that the image control loads
 * files, animates GIFs and skips pipes. FixturePicture wraps fixture bytes in a Picture of a
 * chosen class. Put16, Put32 and IconEntry build an icon byte by byte, so one test controls
 * exactly which entries compete. The other tests either decode fixtures directly with
 * DecodePicture or go through ImageControl and read colours back from a grab of the widget.
 */
#include "ui/common/model_conversion.h"
#include "ui/common/picture_decoder.h"
#include "ui/common/text_file.h"
#include "ui/objects/object_controls.h"
#include "ui_test_support.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace carvelle::ui {
namespace {

// Reads the whole fixture and copies its bytes into the Picture's vector, tagged with the class
// the decoder should treat it as.
Picture FixturePicture(GraphicClass graphicClass, const std::string& name) {
    const std::string bytes = test::ReadBytes(std::filesystem::path(CARVELLE_FIXTURES) / name);
    return {graphicClass, {bytes.begin(), bytes.end()}};
}

// Appends the low 16 bits little-endian, low byte first, as icon and DIB headers expect; 0x0102
// appends 0x02 then 0x01.
void Put16(std::string& out, int value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

// Low half first, so the full 32-bit value also comes out little-endian.
void Put32(std::string& out, std::uint32_t value) {
    Put16(out, static_cast<int>(value & 0xFFFF));
    Put16(out, static_cast<int>(value >> 16));
}

// A 4 × 4 icon entry: 1 bit per pixel (black and white palette, all black) or 32 bits (all
// one colour), each with its AND mask.
std::string IconEntry(int bits, QRgb colour) {
    // The 40-byte DIB header: size 40, width 4, height 8, one plane and the bit count, then six
    // zero fields for compression, image size, the two resolutions and the two palette counts.
    std::string dib;
    Put32(dib, 40);
    Put32(dib, 4);
    Put32(dib, 8); // colour rows and mask rows
    Put16(dib, 1);
    Put16(dib, bits);
    for (int i = 0; i < 6; ++i) {
        Put32(dib, 0);
    }
    // A 1-bit entry needs its two-colour palette before the pixels, while a 32-bit entry carries
    // each colour inline with alpha forced opaque.
    if (bits == 1) {
        Put32(dib, 0x000000);
        Put32(dib, 0xFFFFFF);
        dib.append(4 * 4, '\0'); // rows padded to four bytes, every pixel colour 0
    } else {
        for (int i = 0; i < 16; ++i) {
            Put32(dib, colour | 0xFF000000u);
        }
    }
    dib.append(4 * 4, '\0'); // mask: every pixel shown
    // A 1-bit entry comes to 40 + 8 + 16 + 16 = 80 bytes and a 32-bit entry to 40 + 64 + 16 = 120
    // bytes.
    return dib;
}

TEST(PictureDecodingTest, IconShowsItsLargestThenDeepestEntry) {
    const QImage largest =
        DecodePicture(FixturePicture(GraphicClass::Icon, "images/multisize.ico"));
    // The fixture's largest entry is 256 pixels, and the two sampled points fall in regions of
    // different colour.
    ASSERT_EQ(largest.size(), QSize(256, 256));
    EXPECT_EQ(largest.pixelColor(64, 64), QColor(255, 0, 0));
    EXPECT_EQ(largest.pixelColor(192, 192), QColor(255, 255, 0));

    // Two entries of one size: the 32-bit one wins over the 1-bit one listed first.
    const std::string mono = IconEntry(1, 0);
    const std::string deep = IconEntry(32, qRgb(0, 0, 255));
    std::string ico;
    // The icon directory header is reserved 0, type 1 for an icon, then two entries.
    Put16(ico, 0);
    Put16(ico, 1);
    Put16(ico, 2);
    // Image data starts after the 6-byte header and two 16-byte directory entries, at 38, so mono
    // lands at 38 and deep at 38 + 80 = 118.
    std::uint32_t offset = 6 + 2 * 16;
    for (const auto& [entry, bits] : {std::pair{&mono, 1}, std::pair{&deep, 32}}) {
        ico += '\x04';
        ico += '\x04';
        // The colour count is 2 for the two-colour palette and 0 for the 32-bit entry.
        ico += bits == 1 ? '\x02' : '\0';
        ico += '\0';
        Put16(ico, 1);
        Put16(ico, bits);
        Put32(ico, static_cast<std::uint32_t>(entry->size()));
        Put32(ico, offset);
        offset += static_cast<std::uint32_t>(entry->size());
    }
    // The data must follow the order of the offsets written above: mono first, then deep.
    ico += mono + deep;
    const QImage deepest =
        DecodePicture({GraphicClass::Icon, std::vector<std::uint8_t>(ico.begin(), ico.end())});
    // Both entries are 4 × 4, so only depth can decide, and blue at (1, 1) proves the 32-bit entry
    // was chosen.
    ASSERT_EQ(deepest.size(), QSize(4, 4));
    EXPECT_EQ(deepest.pixelColor(1, 1), QColor(0, 0, 255));
}

TEST(PictureDecodingTest, EveryPictureClassDecodesTheQuadrantsUpright) {
    const std::pair<GraphicClass, const char*> pictures[] = {
        {GraphicClass::Bitmap, "images/quadrants-24.bmp"},
        {GraphicClass::PNGObject, "images/quadrants.png"},
        {GraphicClass::JPEGImage, "images/quadrants.jpg"},
        {GraphicClass::GIFImage, "images/quadrants.gif"},
    };
    for (const auto& [graphicClass, file] : pictures) {
        const QImage image = DecodePicture(FixturePicture(graphicClass, file));
        ASSERT_EQ(image.size(), QSize(40, 30)) << file;
        // Each point is near the centre of one quadrant of the 40 × 30 picture.
        const std::pair<QPoint, QColor> quadrants[] = {{{10, 7}, QColor(255, 0, 0)},
                                                       {{30, 7}, QColor(0, 255, 0)},
                                                       {{10, 22}, QColor(0, 0, 255)},
                                                       {{30, 22}, QColor(255, 255, 0)}};
        for (const auto& [at, colour] : quadrants) {
            const QColor actual = image.pixelColor(at);
            // A summed channel difference of up to 36 allows the small colour shifts of lossy
            // formats such as JPEG.
            EXPECT_LE(std::abs(actual.red() - colour.red()) +
                          std::abs(actual.green() - colour.green()) +
                          std::abs(actual.blue() - colour.blue()),
                      36)
                << file << " at " << at.x() << "," << at.y();
        }
    }
}

TEST(PictureDecodingTest, AnimatedGifAdvancesFramesInTheImageControl) {
    kinds::Image model;
    model.NormalImage = FixturePicture(GraphicClass::GIFImage, "images/anim3.gif");
    ImageControl control(model, nullptr);
    control.resize(40, 30);
    // Each call grabs the widget as it currently paints, so later calls see whichever frame is
    // showing.
    const auto colourAt = [&](int x, int y) { return control.grab().toImage().pixelColor(x, y); };
    EXPECT_EQ(colourAt(10, 7), QColor(255, 0, 0));
    // Frame 2 puts lime top left; frame 3 adds blue bottom right over the rest still red.
    EXPECT_TRUE(QTest::qWaitFor([&] { return colourAt(10, 7) == QColor(0, 255, 0); }, 3000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return colourAt(30, 22) == QColor(0, 0, 255); }, 3000));
    // Top left is still lime once frame 3 shows, so frames are drawn over the previous one rather
    // than replacing it.
    EXPECT_EQ(colourAt(10, 7), QColor(0, 255, 0));
    EXPECT_EQ(colourAt(30, 7), QColor(255, 0, 0));
}

TEST(PictureDecodingTest, ImageLoadsMetafilesIconsAndAnimationsFromFiles) {
    const std::filesystem::path fixtures(CARVELLE_FIXTURES);
    ImageControl control(kinds::Image{}, nullptr);
    // One control receives every LoadFile in turn, each replacing the previous picture, and it is
    // large enough for the 256-pixel icon entry.
    control.resize(302, 265);
    const auto colourAt = [&](int x, int y) { return control.grab().toImage().pixelColor(x, y); };

    control.LoadFile(QString::fromStdString((fixtures / "metafiles/shapes.wmf").string()));
    EXPECT_EQ(colourAt(75, 56), QColor(255, 0, 0)); // the red rectangle
    control.LoadFile(QString::fromStdString((fixtures / "images/multisize.ico").string()));
    EXPECT_EQ(colourAt(200, 200), QColor(255, 255, 0)); // the 256-pixel entry
    control.LoadFile(QString::fromStdString((fixtures / "images/anim3.gif").string()));
    // The GIF starts on its red frame and then advances to lime while the event loop runs.
    EXPECT_EQ(colourAt(10, 7), QColor(255, 0, 0));
    EXPECT_TRUE(QTest::qWaitFor([&] { return colourAt(10, 7) == QColor(0, 255, 0); }, 3000));
}

TEST(PictureDecodingTest, PipesNamedAsPictureOrTextFilesAreSkippedWithoutWaiting) {
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("slide.png"));
    // mkfifo makes a named pipe with a picture name; opening it to read would wait for a writer,
    // so the test hangs if either LoadFile or ReadTextFile blocks on it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const std::filesystem::path fixtures(CARVELLE_FIXTURES);
    ImageControl control(kinds::Image{}, nullptr);
    control.resize(302, 265);
    control.LoadFile(QString::fromStdString((fixtures / "images/multisize.ico").string()));
    control.LoadFile(pipe);
    EXPECT_EQ(control.grab().toImage().pixelColor(200, 200), QColor(255, 255, 0)) << "kept";
    // The pipe yields no text, while an ordinary RTF file returns its contents.
    EXPECT_FALSE(ReadTextFile(pipe));
    const std::optional<QString> text =
        ReadTextFile(QString::fromStdString((fixtures / "rtf/writer.rtf").string()));
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->startsWith(QStringLiteral("{\\rtf")));
}

} // namespace
} // namespace carvelle::ui
