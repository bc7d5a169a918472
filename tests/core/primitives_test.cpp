/*
 * Checks the byte-level readers and writers for strings, fonts, pictures, text effects and font
 * labels, and the wording of error reports. Most tests write through a MemoryStream, compare
 * against bytes spelled out with the test helpers, then read the bytes back. The RecordingTest
 * fixture collects every report, so a test can require none, or exactly one carrying a given code.
 * Truncated, oversized and undecodable input pins down which routine reports and what the target
 * holds afterwards. SetPictureDecoderCheck installs a hook that outlives a single test, so the
 * test that sets it clears it before finishing.
 */
#include "common/error_codes.h"
#include "common/primitives.h"
#include "test_support.h"

namespace carvelle {
namespace {

using test::Bytes;
using test::Concat;
using test::StringBytes;

// Inherits the recording reporter, which gives every test below reporter.reports, Joined,
// ExpectNoReport and ExpectOneReport.
class PrimitivesTest : public test::RecordingTest {};

// Runs a writer against a fresh MemoryStream and returns everything written. A writer that returns
// false fails the test through EXPECT_TRUE, but its partial bytes are still returned.
template <typename Writer> std::vector<std::uint8_t> Written(Writer&& write) {
    MemoryStream stream;
    EXPECT_TRUE(write(stream));
    return stream.Bytes();
}

TEST_F(PrimitivesTest, StringsTextsAndFontsHaveTheirExactBytes) {
    // A string is a four-byte little-endian length followed by the raw bytes, with no terminator,
    // so the empty string is just a zero length.
    EXPECT_EQ(Written([](Stream& s) { return WriteString(s, ""); }), Bytes({0, 0, 0, 0}));
    EXPECT_EQ(Written([](Stream& s) { return WriteString(s, "abc"); }),
              Bytes({3, 0, 0, 0, 0x61, 0x62, 0x63}));
    // JoinTextLines ends every line with CR LF, the last line included, so two one-letter lines
    // give a length of 6.
    EXPECT_EQ(Written([](Stream& s) {
                  return WriteString(s, JoinTextLines({"a", "b"}));
              }),
              Bytes({6, 0, 0, 0, 'a', 13, 10, 'b', 13, 10}));

    Font font;
    font.Name = "Arial";
    font.Color = RgbColour(255, 0, 0);
    font.Size = 16;
    font.Style = FontStyle::Bold | FontStyle::Underline;
    // A font is its name as a string, then the colour and the size as four bytes each, then one
    // style byte. Here red is FF 00 00 00, size 16 is 0x10, and Bold | Underline is 0x05.
    EXPECT_EQ(Written([&](Stream& s) { return WriteFont(s, font); }),
              Concat({StringBytes("Arial"), Bytes({0xFF, 0, 0, 0, 0x10, 0, 0, 0, 0x05})}));

    // Strings carry any byte, zeros included.
    const std::string binary("a\0\x01\xFF", 4);
    MemoryStream stream;
    ASSERT_TRUE(WriteString(stream, binary));
    // Seeks back to the start so that ReadString sees what was just written.
    stream.Seek(0);
    std::string back;
    ASSERT_TRUE(ReadString(stream, back));
    EXPECT_EQ(back, binary);
    ExpectNoReport();
}

// Bytes FF FF FF FF form a length of -1. The read succeeds and replaces the old value with an
// empty string, and only the four count bytes are consumed, so 'x' stays unread.
TEST_F(PrimitivesTest, NonPositiveStringCountReadsEmptyAndConsumesNothingMore) {
    MemoryStream stream(Bytes({0xFF, 0xFF, 0xFF, 0xFF, 'x'}));
    std::string text = "old";
    ASSERT_TRUE(ReadString(stream, text));
    EXPECT_EQ(text, "");
    EXPECT_EQ(stream.Position(), 4u);
}

TEST_F(PrimitivesTest, TextLinesEndWithCrLfCrOrLf) {
    // CR LF, a lone CR and a lone LF each end a line, and a final line without an ending still
    // counts.
    EXPECT_EQ(SplitTextLines("a\r\nb\rc\nd"), (std::vector<std::string>{"a", "b", "c", "d"}));
    // A trailing CR LF adds no empty last line, but an empty line between two endings is kept.
    EXPECT_EQ(SplitTextLines("a\r\n\r\nb\r\n"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_TRUE(SplitTextLines("").empty());
}

TEST_F(PrimitivesTest, BooleanReadsAnyNonZeroByteAsTrue) {
    // Each ReadBool consumes one byte. The value 0x80 shows that any non-zero byte reads as true,
    // not only 1.
    MemoryStream stream(Bytes({0, 1, 0x80}));
    EXPECT_FALSE(ReadBool(stream));
    EXPECT_TRUE(ReadBool(stream));
    EXPECT_TRUE(ReadBool(stream));
}

TEST_F(PrimitivesTest, PicturesRoundTripAndClassNamesIgnoreCase) {
    // An empty Picture is stored as an empty class name only, four zero bytes, with no data count
    // after it.
    EXPECT_EQ(Written([](Stream& s) { return WritePicture(s, Picture{}); }), Bytes({0, 0, 0, 0}));

    Picture png{GraphicClass::PNGObject, {1, 2, 3}};
    const auto bytes = Written([&](Stream& s) { return WritePicture(s, png); });
    // A non-empty picture is its class name as a string, then its data as a counted byte run.
    EXPECT_EQ(bytes, Concat({StringBytes("TPNGObject"), Bytes({3, 0, 0, 0, 1, 2, 3})}));

    // The class name is matched regardless of case, so the lowercase name reads back as the same
    // picture.
    MemoryStream lower(Concat({StringBytes("tpngobject"), Bytes({3, 0, 0, 0, 1, 2, 3})}));
    Picture read;
    ASSERT_TRUE(ReadPicture(lower, read));
    EXPECT_EQ(read, png);

    // A zero-length class name reads back as an empty picture, and the read succeeds.
    MemoryStream empty(Bytes({0, 0, 0, 0}));
    ASSERT_TRUE(ReadPicture(empty, read));
    EXPECT_TRUE(read.IsEmpty());
    ExpectNoReport();
}

TEST_F(PrimitivesTest, GraphicClassByNameUsesTheFixedTable) {
    // Lookup ignores case. Any name outside the table gives None, including TGraphic and the empty
    // string.
    const std::vector<std::pair<std::string, GraphicClass>> cases{
        {"TGIFImage", GraphicClass::GIFImage},   {"tpngobject", GraphicClass::PNGObject},
        {"TJpegImage", GraphicClass::JPEGImage}, {"TBITMAP", GraphicClass::Bitmap},
        {"TIcon", GraphicClass::Icon},           {"TMetafile", GraphicClass::Metafile},
        {"TGraphic", GraphicClass::None},        {"", GraphicClass::None}};
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(GraphicClassByName(name), expected) << name;
    }
}

TEST_F(PrimitivesTest, UnknownOrUndecodablePictureFailsWith1056AndStaysEmpty) {
    // The picture starts non-empty so that the test shows a failed read clears it.
    Picture picture{GraphicClass::Bitmap, {9}};
    MemoryStream unknown(Concat({StringBytes("TWhatever"), Bytes({1, 0, 0, 0, 7})}));
    EXPECT_FALSE(ReadPicture(unknown, picture));
    EXPECT_TRUE(picture.IsEmpty());
    ExpectOneReport("/1056).");

    // The installed check decides whether data counts as decodable. Here only data starting with
    // 0x89 passes, so two records with the same framing fail or succeed on their content alone.
    SetPictureDecoderCheck([](GraphicClass, std::span<const std::uint8_t> bytes) {
        return !bytes.empty() && bytes[0] == 0x89;
    });
    MemoryStream bad(Concat({StringBytes("TPNGObject"), Bytes({1, 0, 0, 0, 7})}));
    EXPECT_FALSE(ReadPicture(bad, picture));
    ExpectOneReport("/1056).");
    MemoryStream good(Concat({StringBytes("TPNGObject"), Bytes({1, 0, 0, 0, 0x89})}));
    EXPECT_TRUE(ReadPicture(good, picture));
    // Resetting the hook keeps its rule from applying to later tests.
    SetPictureDecoderCheck(nullptr);
    ExpectNoReport();
}

TEST_F(PrimitivesTest, TextEffectWritesAll21FieldsInStoredOrder) {
    TextEffect effect;
    effect.Alpha = 50;
    effect.Angle = -90;
    effect.Blur = 3;
    effect.HorzMirror = true;
    effect.Noise = 200;
    effect.Outline = true;
    effect.Spray = 4;
    effect.VertMirror = false;
    effect.Gradual = {true, 0x00112233, 0x00445566, 2};
    effect.Shadow = {60, 5, 0x00778899, true, -3, 4};
    effect.Texture.Enabled = true;
    effect.Texture.Mode = 1;
    effect.Texture.Picture = {GraphicClass::GIFImage, {'G'}};

    const auto bytes = Written([&](Stream& s) { return WriteTextEffect(s, effect); });
    // Stored order: Alpha, Angle and Blur take four bytes each, HorzMirror one, Noise four,
    // Outline one, Spray four and VertMirror one. Next come the gradient's flag byte, two
    // four-byte colours and a one-byte value, then the shadow's six fields, then the texture's
    // flag byte, mode byte and picture. Angle -90 appears as A6 FF FF FF.
    const auto expected = Concat({
        Bytes({50, 0, 0, 0, 0xA6, 0xFF, 0xFF, 0xFF, 3, 0, 0, 0, 1, 200, 0, 0, 0, 1, 4, 0, 0, 0, 0}),
        Bytes({1, 0x33, 0x22, 0x11, 0, 0x66, 0x55, 0x44, 0, 2}),
        Bytes(
            {60, 0, 0, 0, 5, 0, 0, 0, 0x99, 0x88, 0x77, 0, 1, 0xFD, 0xFF, 0xFF, 0xFF, 4, 0, 0, 0}),
        Bytes({1, 1}),
        StringBytes("TGIFImage"),
        Bytes({1, 0, 0, 0, 'G'}),
    });
    EXPECT_EQ(bytes, expected);

    MemoryStream stream(bytes);
    TextEffect back;
    ASSERT_TRUE(ReadTextEffect(stream, back));
    EXPECT_EQ(back, effect);
    // Zero bytes remaining shows the reader consumes exactly what the writer produced.
    EXPECT_EQ(stream.Remaining(), 0u);
}

TEST_F(PrimitivesTest, ByteSizedEffectFieldsAreNarrowedOnReading) {
    TextEffect wide;
    auto bytes = Written([&](Stream& s) { return WriteTextEffect(s, wide); });
    // Alpha is stored in four bytes, but only its low byte survives reading, so 0x012C becomes
    // 0x2C.
    bytes[0] = 0x2C; // Alpha stored as 0x012C
    bytes[1] = 0x01;
    MemoryStream stream(bytes);
    TextEffect back;
    ASSERT_TRUE(ReadTextEffect(stream, back));
    EXPECT_EQ(back.Alpha, 0x2C);
}

TEST_F(PrimitivesTest, FontLabelsRoundTripAndReplaceTheList) {
    std::vector<FontLabel> labels(2);
    labels[0].Name = "Title";
    labels[0].Font.Name = "Verdana";
    labels[1].Name = "Body";
    labels[1].Effect.Outline = true;
    const auto bytes = Written([&](Stream& s) { return WriteFontLabels(s, labels); });
    MemoryStream stream(bytes);
    // The target starts with five entries to show that reading replaces the list rather than
    // appending to it.
    std::vector<FontLabel> back(5);
    ASSERT_TRUE(ReadFontLabels(stream, back));
    EXPECT_EQ(back, labels);
}

// Truncating a valid record anywhere must give exactly one report, from the routine that
// owns the field where the data ran out.
TEST_F(PrimitivesTest, TruncatedDataGivesOneReportFromTheInnermostRoutine) {
    std::vector<FontLabel> labels(1);
    labels[0].Name = "Label";
    labels[0].Effect.Texture.Picture = {GraphicClass::Bitmap, {1, 2, 3, 4}};
    const auto full = Written([&](Stream& s) { return WriteFontLabels(s, labels); });
    // Every proper prefix must fail with exactly one report, from cut 0, where even the count is
    // missing, up to one byte short of the end.
    for (std::size_t cut = 0; cut < full.size(); ++cut) {
        MemoryStream stream(std::vector<std::uint8_t>(
            full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut)));
        std::vector<FontLabel> back;
        EXPECT_FALSE(ReadFontLabels(stream, back)) << cut;
        EXPECT_EQ(reporter.reports.size(), 1u) << "cut at " << cut << ": " << Joined();
        // Reports are cleared so that each cut is counted on its own.
        reporter.reports.clear();
    }
    // Cut inside the texture picture's byte count: the picture reader reports.
    const auto effect = Written([&](Stream& s) { return WriteTextEffect(s, labels[0].Effect); });
    // Dropping six bytes removes the four picture bytes and the upper two bytes of the picture's
    // four-byte data count.
    MemoryStream stream(std::vector<std::uint8_t>(effect.begin(), effect.end() - 6));
    TextEffect backEffect;
    EXPECT_FALSE(ReadTextEffect(stream, backEffect));
    ExpectOneReport("/1056).");
    std::vector<FontLabel> back;
    // Cut inside the label's name: the string reader reports.
    MemoryStream name(std::vector<std::uint8_t>(full.begin(), full.end() - 2));
    EXPECT_FALSE(ReadFontLabels(name, back));
    ExpectOneReport("/1054).");
}

TEST_F(PrimitivesTest, HugeCountsAreRefusedBeforeAllocating) {
    // A label count of 0x7FFFFFFF with no data behind it is refused with a single report, code
    // 1060.
    MemoryStream labels(Bytes({0xFF, 0xFF, 0xFF, 0x7F}));
    std::vector<FontLabel> back;
    EXPECT_FALSE(ReadFontLabels(labels, back));
    ExpectOneReport("/1060).");

    // A string length of 0x7FFFFFFF with one byte following fails through the string reader, code
    // 1054.
    MemoryStream text(Bytes({0xFF, 0xFF, 0xFF, 0x7F, 'a'}));
    std::string value;
    EXPECT_FALSE(ReadString(text, value));
    ExpectOneReport("/1054).");
}

TEST_F(PrimitivesTest, WriterFailureReportsOnceWithTheSystemError) {
    // The stream fails partway through the font. The single report combines system error 28 with
    // code 1051.
    test::FailingStream stream(10);
    Font font;
    font.Name = "Arial";
    EXPECT_FALSE(WriteFont(stream, font));
    ASSERT_EQ(reporter.reports.size(), 1u);
    EXPECT_NE(reporter.reports[0].find(" (Error Code: 28/1051)."), std::string::npos)
        << reporter.reports[0];
}

TEST_F(PrimitivesTest, ErrorMessagesAreComposedExactly) {
    // The second argument is the system error. Zero means there is none, so the report uses the
    // code's own message instead of the system's text.
    ReportError(1063, 0);
    // A file error puts the quoted file name first, then the system's text for error 2, then both
    // numbers.
    ReportFileError(1075, "C:\\cd\\Intro.pg", 2);
    ReportError(1064, 0);
    // Different codes can share a message: 1063 and 1024 both read as damaged data, and 1064 and
    // 1001 both as data that cannot be stored.
    ReportError(1001, 0);
    ReportError(1024, 0);
    ASSERT_EQ(reporter.reports.size(), 5u);
    // No system error behind a failure: our own words, never the system's "Success".
    EXPECT_EQ(reporter.reports[0],
              "The file is damaged or is not in the expected format. (Error Code: 0/1063).");
    EXPECT_EQ(reporter.reports[1],
              "\"C:\\cd\\Intro.pg\", " + SystemErrorText(2) + " (Error Code: 2/1075).");
    EXPECT_EQ(reporter.reports[2],
              "The data cannot be stored in this format. (Error Code: 0/1064).");
    EXPECT_EQ(reporter.reports[3],
              "The data cannot be stored in this format. (Error Code: 0/1001).");
    EXPECT_EQ(reporter.reports[4],
              "The file is damaged or is not in the expected format. (Error Code: 0/1024).");
}

} // namespace
} // namespace carvelle
