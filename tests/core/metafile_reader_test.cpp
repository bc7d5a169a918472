/*
 * Tests ReadMetafile on fixture files, on enhanced metafiles built record by record with
 * EmfBuilder, and on a Windows metafile written word by word. Each test fills a MetafileDrawing
 * and checks its picture size, the kind and colour of each draw op, and where each op's ToImage
 * transform puts logical points. Damaged, cut or oversized inputs must make ReadMetafile return
 * false and leave Ops empty. EmfBuilder needs its calls in order: the constructor writes the
 * header, Record or RecordOf append records, and Finish adds the end record and returns the bytes.
 */
#include "graphics/metafile_reader.h"
#include "test_support.h"

#include <bit>
#include <span>

namespace carvelle {
namespace {

std::vector<std::uint8_t> Fixture(const std::string& name) {
    std::ifstream in(std::filesystem::path(CARVELLE_FIXTURES) / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Appends low byte first, the order both metafile formats store their words in.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

void Put16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// An enhanced metafile of 100 × 100 device pixels = 100 × 100 mm, drawn in MM_TEXT.
class EmfBuilder {
public:
    // The header record is 22 words, matching its size field of 88: type and size, eight bound and
    // frame words, the signature, seven zero words and four device and millimetre words.
    EmfBuilder() {
        Put32(bytes_, 1);
        Put32(bytes_, 88);
        // A frame of 10000 hundredths of a millimetre matches the 100 mm given at the end of the
        // header.
        for (const std::uint32_t v : {0u, 0u, 99u, 99u, 0u, 0u, 10000u, 10000u}) {
            Put32(bytes_, v); // bounds, frame (0.01 mm)
        }
        // The enhanced-metafile signature, checked by readers of the format.
        Put32(bytes_, 0x464D4520);
        for (int i = 0; i < 7; ++i) {
            Put32(bytes_, 0); // version, size, records, handles, description, palette
        }
        for (const std::uint32_t v : {100u, 100u, 100u, 100u}) {
            Put32(bytes_, v); // device pixels and millimetres
        }
    }
    EmfBuilder& Record(std::uint32_t type, std::initializer_list<std::uint32_t> values) {
        return RecordOf(type, values);
    }
    EmfBuilder& RecordOf(std::uint32_t type, const std::vector<std::uint32_t>& values) {
        Put32(bytes_, type);
        // The size counts the 8 bytes of type and size: a rectangle with four values is 24 bytes.
        Put32(bytes_, static_cast<std::uint32_t>(8 + values.size() * 4));
        for (const auto v : values) {
            Put32(bytes_, v);
        }
        return *this;
    }
    std::vector<std::uint8_t> Finish() {
        // Type 14 with three words ends the file; without an end record ReadMetafile refuses, as
        // the cutting test shows.
        Record(14, {0, 0, 0});
        return bytes_;
    }

private:
    std::vector<std::uint8_t> bytes_;
};

TEST(MetafileReaderTest, IndependentWritersReadAtTheirSize) {
    struct Case {
        const char* file;
        std::size_t minimumOps;
    };
    // Fixtures from different writers must all come out at 302 × 265 with a bold text op.
    for (const Case c : {Case{"metafiles/shapes.emf", 10}, Case{"metafiles/gdi-shapes.emf", 5},
                         Case{"metafiles/shapes.wmf", 10}}) {
        MetafileDrawing drawing;
        ASSERT_TRUE(ReadMetafile(Fixture(c.file), drawing)) << c.file;
        EXPECT_EQ(drawing.Width, 302) << c.file;
        EXPECT_EQ(drawing.Height, 265) << c.file;
        EXPECT_GE(drawing.Ops.size(), c.minimumOps) << c.file;
        const auto text =
            std::find_if(drawing.Ops.begin(), drawing.Ops.end(),
                         [](const DrawOp& op) { return std::holds_alternative<TextOp>(op.Shape); });
        ASSERT_NE(text, drawing.Ops.end()) << c.file;
        const TextOp& words = std::get<TextOp>(text->Shape);
        EXPECT_EQ(words.Font.Face, "Liberation Sans") << c.file;
        EXPECT_EQ(words.Font.Weight, 700) << c.file;
        EXPECT_EQ(words.Color, RgbColour(0, 0, 128)) << c.file;
        EXPECT_TRUE(words.Text.starts_with("Metafile \xC3\xA9\xE2\x82\xAC") ||
                    words.Text == "GDI \xC3\xA9\xE2\x82\xAC \xCE\xA9")
            << c.file << ": " << words.Text;
    }
}

TEST(MetafileReaderTest, DamagedFilesAreRefusedWithoutHarm) {
    for (const char* file :
         {"metafiles/shapes.emf", "metafiles/gdi-shapes.emf", "metafiles/shapes.wmf"}) {
        const auto bytes = Fixture(file);
        // Cut anywhere, the end record is gone: refused.
        for (std::size_t length = 0; length < bytes.size(); ++length) {
            MetafileDrawing drawing;
            ASSERT_FALSE(ReadMetafile(std::span(bytes).first(length), drawing))
                << file << " cut at " << length;
            ASSERT_TRUE(drawing.Ops.empty());
        }
        // A record size running past the end.
        auto damaged = bytes;
        const bool enhanced = damaged[0] == 1;
        // In an enhanced file the header's size word gives the first record's offset and that
        // record's size lies 4 bytes in; in the Windows file the first record follows a 22-byte
        // and an 18-byte header and begins with its size. Low byte 0xFF and high byte 0x7F make
        // the size far larger than the file.
        const std::size_t at = enhanced ? damaged[4] | damaged[5] << 8 : 22 + 18;
        damaged[at + (enhanced ? 4 : 0)] = 0xFF;
        damaged[at + (enhanced ? 7 : 3)] = 0x7F;
        MetafileDrawing drawing;
        EXPECT_FALSE(ReadMetafile(damaged, drawing)) << file;
    }
    MetafileDrawing drawing;
    // 4000 bytes of 0x5A match neither format.
    const std::vector<std::uint8_t> garbage(4000, 0x5A);
    EXPECT_FALSE(ReadMetafile(garbage, drawing));
}

TEST(MetafileReaderTest, HugeCountsAndEndlessDrawingsStayBounded) {
    // A polygon claiming two billion points, an object handle far out, saves without end.
    EmfBuilder hostile;
    hostile.Record(3, {0, 0, 0, 0, 0x7FFFFFFF, 1, 2})
        .Record(91, {0, 0, 0, 0, 0xFFFFFFFF, 0xFFFFFFFF, 3})
        .Record(39, {0xFFFFFFF0, 0, 0xFF, 0})
        .Record(37, {0xFFFFFFF0});
    for (int i = 0; i < 5000; ++i) {
        hostile.Record(33, {});
    }
    hostile.Record(34, {static_cast<std::uint32_t>(-100000)}).Record(43, {10, 10, 20, 20});
    MetafileDrawing drawing;
    // The bad records do not fail the read; the rectangle still comes out with a white brush.
    ASSERT_TRUE(ReadMetafile(hostile.Finish(), drawing));
    ASSERT_EQ(drawing.Ops.size(), 1u); // only the rectangle
    EXPECT_EQ(std::get<PathOp>(drawing.Ops[0].Shape).Brush.Color, Colours::White);

    // More drawing than any picture holds is refused instead of filling memory.
    EmfBuilder endless;
    // 120000 rectangles exceed what the reader accepts, so the whole read fails rather than
    // keeping a partial list.
    for (int i = 0; i < 120000; ++i) {
        endless.Record(43, {0, 0, 10, 10});
    }
    EXPECT_FALSE(ReadMetafile(endless.Finish(), drawing));
    EXPECT_TRUE(drawing.Ops.empty());
}

TEST(MetafileReaderTest, StateFollowsSelectionSavesAndMapping) {
    EmfBuilder emf;
    emf.Record(39, {1, 0, RgbColour(255, 0, 0), 0})    // brush 1: red
        .Record(39, {2, 0, RgbColour(0, 0, 255), 0})   // brush 2: blue
        .Record(37, {1})                               // select red
        .Record(33, {})                                // save
        .Record(37, {2})                               // select blue
        .Record(17, {8})                               // anisotropic
        .Record(9, {200, 200})                         // window 200 units
        .Record(11, {100, 100})                        // onto 100 pixels
        .Record(43, {0, 0, 200, 200})                  // blue, scaled by half
        .Record(34, {static_cast<std::uint32_t>(-1)})  // restore: red, one to one
        .Record(40, {1})                               // deleting keeps what is selected
        .Record(42, {0, 0, 50, 50})                    // red ellipse
        .Record(47, {0, 0, 100, 100, 100, 50, 50, 0}); // pie: right to top
    MetafileDrawing drawing;
    ASSERT_TRUE(ReadMetafile(emf.Finish(), drawing));
    ASSERT_EQ(drawing.Ops.size(), 3u);
    const auto& blue = std::get<PathOp>(drawing.Ops[0].Shape);
    EXPECT_EQ(blue.Brush.Color, RgbColour(0, 0, 255));
    // 100 device pixels are 100 mm, 378 pixels of the picture at 96 per inch.
    EXPECT_EQ(drawing.Width, 378);
    // The 200-unit window maps onto the 100 device pixels, the full picture width, so logical 200
    // lands at 378.
    EXPECT_NEAR(drawing.Ops[0].ToImage.Map({200, 200}).X, 378, 1e-9);
    const auto& red = std::get<PathOp>(drawing.Ops[1].Shape);
    EXPECT_EQ(red.Brush.Color, RgbColour(255, 0, 0));
    // After the restore the mapping is one to one again, so logical 100 is the full width.
    EXPECT_NEAR(drawing.Ops[1].ToImage.Map({100, 100}).X, 378, 1e-9);
    // The pie runs from the centre to the start, counter-clockwise to the top, and back.
    const auto& pie = std::get<PathOp>(drawing.Ops[2].Shape).Elements;
    ASSERT_GE(pie.size(), 4u);
    // The pie's first point is the box centre; (100, 50) on the right edge is where it starts and
    // (50, 0) at the top is where its one curve ends.
    EXPECT_EQ(pie.front().Point, (PointF{50, 50}));
    EXPECT_NEAR(pie[1].Point.X, 100, 1e-9);
    EXPECT_NEAR(pie[1].Point.Y, 50, 1e-9);
    EXPECT_EQ(pie.size(), 4u); // one quarter: move, line, one curve, close
    EXPECT_NEAR(pie[2].Point.X, 50, 1e-9);
    EXPECT_NEAR(pie[2].Point.Y, 0, 1e-9);
}

TEST(MetafileReaderTest, MapModesPlaceLogicalUnits) {
    const auto i = [](int value) { return static_cast<std::uint32_t>(value); };
    // World transform records carry floats, so their bits go into the record as 32-bit words.
    const auto f = [](float value) { return std::bit_cast<std::uint32_t>(value); };
    struct Case {
        const char* what;
        std::vector<std::pair<std::uint32_t, std::vector<std::uint32_t>>> records;
        PointF logical; // lands 10 mm right and 20 mm down
    };
    // Each point is 10 mm right and 20 mm down in its mode: lometric counts 0.1 mm with y up,
    // giving (100, -200); loenglish counts 0.01 inch; twips are 1/1440 inch. Isotropic 200 × 100
    // onto 100 × 100 gives scales 0.5 and 1 and keeps 0.5 for both, so (20, 40) becomes (10, 20).
    // In the last case the world transform doubles (10, 20) to (20, 40) before the 2-to-1 window
    // halves it back.
    const Case cases[] = {
        {"text", {}, {10, 20}},
        {"lometric, y up", {{17, {2}}}, {100, -200}},
        {"himetric", {{17, {3}}}, {1000, -2000}},
        {"loenglish", {{17, {4}}}, {10 / 0.254, -20 / 0.254}},
        {"twips", {{17, {6}}}, {10 / 25.4 * 1440, -20 / 25.4 * 1440}},
        {"isotropic keeps the smaller scale",
         {{17, {7}}, {9, {200, 100}}, {11, {100, 100}}},
         {20, 40}},
        {"anisotropic origins", {{17, {8}}, {10, {i(-10), i(-20)}}}, {0, 0}},
        {"world transform", {{35, {f(1), 0, 0, f(1), f(10), f(20)}}}, {0, 0}},
        {"world transform applied first",
         {{17, {8}}, {9, {2, 2}}, {11, {1, 1}}, {36, {f(2), 0, 0, f(2), 0, 0, 4}}},
         {10, 20}},
    };
    for (const Case& c : cases) {
        EmfBuilder built;
        for (const auto& [type, values] : c.records) {
            built.RecordOf(type, values);
        }
        // A one-unit rectangle gives the single op whose transform is then probed.
        built.Record(43, {0, 0, 1, 1});
        MetafileDrawing drawing;
        ASSERT_TRUE(ReadMetafile(built.Finish(), drawing)) << c.what;
        ASSERT_EQ(drawing.Ops.size(), 1u) << c.what;
        // 1 device pixel is 1 mm; the 100 mm picture is 378 pixels wide.
        const PointF at = drawing.Ops[0].ToImage.Map(c.logical);
        // 378 pixels over 100 mm is 3.78 per mm, so 10 mm is 37.8 pixels.
        EXPECT_NEAR(at.X, 10 * 3.78, 1e-6) << c.what;
        EXPECT_NEAR(at.Y, 20 * 3.78, 1e-6) << c.what;
    }
}

TEST(MetafileReaderTest, WindowsMetafileObjectsTakeTheLowestFreeSlot) {
    std::vector<std::uint8_t> wmf;
    // Nine 16-bit words: type 1, header length 9 words, version 0x300, two size words, an object
    // count of 4, then the remaining zero words.
    for (const std::uint16_t v : {1, 9, 0x300, 0, 0, 4, 0, 0, 0}) {
        Put16(wmf, v); // standard header (sizes are not checked)
    }
    const auto record = [&](std::uint16_t function, std::initializer_list<std::uint16_t> params) {
        // Size counts 16-bit words, two for the size and one for the function, so a record with
        // two parameters is 5 words.
        Put32(wmf, static_cast<std::uint32_t>(3 + params.size()));
        Put16(wmf, function);
        for (const auto p : params) {
            Put16(wmf, p);
        }
    };
    record(0x020C, {100, 100});             // window extent: the picture's size
    // A colour is two words, low first: 0x00FF sets the red byte, 0xFF00 the green byte, and a
    // second word of 0x00FF the blue byte.
    record(0x02FC, {0, 0x00FF, 0, 0});      // brush red -> slot 0
    record(0x02FC, {0, 0xFF00, 0, 0});      // brush lime -> slot 1
    record(0x01F0, {0});                    // delete slot 0
    record(0x02FC, {0, 0x0000, 0x00FF, 0}); // brush blue -> slot 0 again
    record(0x012D, {0});                    // select slot 0
    record(0x041B, {20, 20, 10, 10});       // rectangle (bottom, right, top, left)
    record(0x0000, {});
    MetafileDrawing drawing;
    // A blue brush shows that the freed slot 0 was reused instead of slot 2 being taken.
    ASSERT_TRUE(ReadMetafile(wmf, drawing));
    EXPECT_EQ(drawing.Width, 100);
    ASSERT_EQ(drawing.Ops.size(), 1u);
    EXPECT_EQ(std::get<PathOp>(drawing.Ops[0].Shape).Brush.Color, RgbColour(0, 0, 255));
    // The first path point is the top-left corner, left 10 and top 10, read from the rectangle's
    // reversed parameter order.
    EXPECT_EQ(std::get<PathOp>(drawing.Ops[0].Shape).Elements[0].Point, (PointF{10, 10}));
}

} // namespace
} // namespace carvelle
