/*
 * Reads RTF from fixture files and hand-written strings into a RichDocument of paragraphs, runs
 * and pictures, and writes documents back out. The helpers find content by its text instead of by
 * run index, so most tests do not depend on how each writer splits a line into runs; only the
 * hand-written cases count runs. The writer tests pass the output through ReadRtf again and
 * compare whole documents with ==, so any field the writer drops or the reader misreads shows up
 * as a difference.
 */
#include "documents/rtf_reader.h"
#include "documents/rtf_writer.h"
#include "test_support.h"

#include <string>

namespace carvelle {
namespace {

std::string Fixture(const std::string& name) {
    // The file is read in binary so that bytes above 127 and line ends reach the reader untouched.
    // A missing file gives an empty string, which ReadRtf refuses.
    std::ifstream in(std::filesystem::path(CARVELLE_FIXTURES) / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

RichDocument Read(const std::string& rtf) {
    RichDocument document;
    // A failed read is recorded, but the document is still returned so the rest of the test can
    // report what it finds.
    EXPECT_TRUE(ReadRtf(rtf, document));
    return document;
}

// Run texts are joined without separators, so a word split over two runs still matches here.
std::string PlainText(const RichParagraph& paragraph) {
    std::string text;
    for (const RichRun& run : paragraph.Runs) {
        text += run.Text;
    }
    return text;
}

// The first run whose text contains the given words.
const RichRun* RunWith(const RichDocument& document, const std::string& words) {
    for (const RichParagraph& paragraph : document.Paragraphs) {
        for (const RichRun& run : paragraph.Runs) {
            if (run.Text.find(words) != std::string::npos) {
                return &run;
            }
        }
    }
    // Returns null when no run holds the words. Runs are searched one at a time, so words that
    // span two runs are not found.
    return nullptr;
}

const RichParagraph* ParagraphWith(const RichDocument& document, const std::string& words) {
    for (const RichParagraph& paragraph : document.Paragraphs) {
        // Unlike RunWith, this searches the paragraph's joined text, so words that cross run
        // boundaries are found.
        if (PlainText(paragraph).find(words) != std::string::npos) {
            return &paragraph;
        }
    }
    return nullptr;
}

TEST(RtfReaderTest, LibreOfficeDocumentKeepsItsFormatting) {
    const RichDocument document = Read(Fixture("rtf/writer.rtf"));
    ASSERT_EQ(document.Paragraphs.size(), 8u);
    EXPECT_EQ(PlainText(document.Paragraphs[0]), "Sample Heading");
    EXPECT_EQ(PlainText(document.Paragraphs[1]),
              "Plain serif text with bold, italic, underlined and red words.");

    const RichRun* heading = RunWith(document, "Sample Heading");
    ASSERT_TRUE(heading);
    EXPECT_TRUE(heading->Format.Bold);
    // \fs counts half points, so 48 is a 24 point heading.
    EXPECT_EQ(heading->Format.HalfPoints, 48);
    EXPECT_EQ(heading->Format.FontName, "Liberation Serif");

    const RichRun* bold = RunWith(document, "bold");
    ASSERT_TRUE(bold);
    // The bold word is a run of its own, so a change of formatting splits the runs exactly at the
    // word.
    EXPECT_EQ(bold->Text, "bold");
    EXPECT_TRUE(bold->Format.Bold);
    EXPECT_FALSE(bold->Format.Italic);
    EXPECT_EQ(RunWith(document, "italic")->Format.Italic, true);
    EXPECT_EQ(RunWith(document, "underlined")->Format.Underline, true);
    EXPECT_EQ(RunWith(document, "red")->Format.Color, RgbColour(255, 0, 0));
    // Text in the document's default colour has no Color at all, rather than black.
    EXPECT_EQ(RunWith(document, "Plain serif")->Format.Color, std::nullopt);

    const RichRun* blue = RunWith(document, "Blue sans");
    ASSERT_TRUE(blue);
    EXPECT_EQ(blue->Format.Color, RgbColour(0, 0, 255));
    EXPECT_EQ(blue->Format.HalfPoints, 32);
    EXPECT_EQ(blue->Format.FontName, "Liberation Sans");

    EXPECT_EQ(ParagraphWith(document, "Centred")->Alignment, ParagraphAlignment::Centre);
    EXPECT_EQ(ParagraphWith(document, "Right-aligned")->Alignment, ParagraphAlignment::Right);
    EXPECT_EQ(ParagraphWith(document, "Plain serif")->Alignment, ParagraphAlignment::Left);

    const RichParagraph* bullet = ParagraphWith(document, "First bullet");
    ASSERT_TRUE(bullet);
    EXPECT_TRUE(bullet->Bullet);
    // The trailing space stays in the text; the reader does not trim runs.
    EXPECT_EQ(PlainText(*bullet), "First bullet ");
    EXPECT_TRUE(ParagraphWith(document, "Second bullet")->Bullet);
    EXPECT_FALSE(ParagraphWith(document, "Centred")->Bullet);

    // \uN with its one-byte fallback skipped.
    EXPECT_EQ(PlainText(document.Paragraphs.back()),
              "Windows-1252 characters: caf\xC3\xA9 costs 5 \xE2\x82\xAC \xC2\xB6 and Greek: "
              "\xCE\xB1\xCE\xB2\xCE\xB3 \xCE\xA9.");
}

TEST(RtfReaderTest, RichEditDocumentDecodesCodePagesPerFont) {
    const RichDocument document = Read(Fixture("rtf/richedit.rtf"));
    ASSERT_EQ(document.Paragraphs.size(), 8u);
    EXPECT_EQ(PlainText(document.Paragraphs[1]),
              "Plain, bold, italic, underlined, red, blue and green bold italic.");
    const RichRun* heading = RunWith(document, "Heading");
    EXPECT_TRUE(heading->Format.Bold);
    EXPECT_EQ(heading->Format.HalfPoints, 28);
    EXPECT_EQ(heading->Format.FontName, "Arial");
    const RichRun* green = RunWith(document, "green bold italic");
    EXPECT_EQ(green->Format.Color, RgbColour(0, 128, 0));
    EXPECT_TRUE(green->Format.Bold && green->Format.Italic);
    // Runs between the formatted words take no bold from their neighbours.
    EXPECT_FALSE(RunWith(document, " and ")->Format.Bold);
    EXPECT_EQ(RunWith(document, "Times")->Format.FontName, "Times New Roman");
    EXPECT_EQ(RunWith(document, "Times")->Format.HalfPoints, 24);
    EXPECT_EQ(PlainText(document.Paragraphs[2]),
              "Times New Roman 12 pt: caf\xC3\xA9, 5 \xE2\x82\xAC, \xC2\xB6 pilcrow.");
    EXPECT_EQ(document.Paragraphs[3].Alignment, ParagraphAlignment::Centre);
    EXPECT_EQ(document.Paragraphs[4].Alignment, ParagraphAlignment::Right);
    EXPECT_TRUE(document.Paragraphs[5].Bullet);
    EXPECT_TRUE(document.Paragraphs[6].Bullet);
    EXPECT_EQ(PlainText(document.Paragraphs[6]), "Second bullet");
    // Greek bytes in a Greek-charset font; the font's real name comes from \fname.
    EXPECT_EQ(PlainText(document.Paragraphs[7]), "Greek: \xCE\xB1\xCE\xB2\xCE\xB3 and \xCE\xA9.");
    EXPECT_EQ(RunWith(document, "Greek")->Format.FontName, "Arial");
    EXPECT_FALSE(document.Paragraphs[7].Bullet);
}

TEST(RtfReaderTest, PandocDocumentKeepsGroupsAndUnicode) {
    const RichDocument document = Read(Fixture("rtf/pandoc.rtf"));
    EXPECT_EQ(document.Paragraphs[0].Alignment, ParagraphAlignment::Centre);
    EXPECT_TRUE(RunWith(document, "Rich text sample")->Format.Bold);
    EXPECT_EQ(RunWith(document, "Rich text sample")->Format.HalfPoints, 36);
    EXPECT_EQ(RunWith(document, "bold")->Text, "bold");
    EXPECT_TRUE(RunWith(document, "bold")->Format.Bold);
    EXPECT_FALSE(RunWith(document, "Plain serif")->Format.Bold);
    EXPECT_TRUE(RunWith(document, "underlined")->Format.Underline);
    // Here the characters before the tab are part of the paragraph's text; this check does not
    // look at Bullet.
    EXPECT_EQ(PlainText(*ParagraphWith(document, "First bullet")), "\xE2\x80\xA2\tFirst bullet");
    EXPECT_NE(ParagraphWith(document, "caf\xC3\xA9 costs 5 \xE2\x82\xAC"), nullptr);
}

TEST(RtfReaderTest, ControlWordsAndGroupsOfHandWrittenDocuments) {
    struct Case {
        const char* rtf;
        const char* text;
    };
    const Case cases[] = {
        // Unknown words and destinations are skipped, known ones too.
        {R"({\rtf1 a\foo12 b{\*\unknown hidden}{\stylesheet{x;}}c})", "abc"},
        {R"({\rtf1 {\field{\*\fldinst HYPERLINK "x"}{\fldrslt shown}}})", "shown"},
        {R"({\rtf1 a\v hidden\v0 b{\v c}d\v e\plain f})", "abdf"},
        // \ucN says how many fallback characters follow \uN; a group ends the skipping.
        {R"({\rtf1\uc2 \u937XYz})", "\xCE\xA9z"},
        {R"({\rtf1\uc0 \u937 z})", "\xCE\xA9z"},
        {R"({\rtf1 {\u937}z})", "\xCE\xA9z"},
        {R"({\rtf1 \u-4064?})", "\xEF\x80\xA0"},
        // A character beyond the first plane as a surrogate pair.
        {R"({\rtf1 \u-10179?\u-8704?})", "\xF0\x9F\x98\x80"},
        // Escapes, symbols and binary data.
        {R"({\rtf1 \{\}\\\~\emdash\'e9})", "{}\\\xC2\xA0\xE2\x80\x94\xC3\xA9"},
        {"{\\rtf1 a{\\*\\blob\\bin3 }}}}b}", "ab"},
        {R"({\rtf1\ansicpg1251 \'c0})", "\xD0\x90"},
        {R"({\rtf1 a\line b\tab c})", "a\nb\tc"},
        // Cut short: what was read stays.
        {R"({\rtf1 cut short\'4)", "cut short"},
    };
    // Paragraph texts are joined without separators, so each case is judged on its text alone,
    // however it splits into paragraphs.
    for (const Case& c : cases) {
        RichDocument document;
        ASSERT_TRUE(ReadRtf(c.rtf, document)) << c.rtf;
        std::string text;
        for (const auto& paragraph : document.Paragraphs) {
            text += PlainText(paragraph);
        }
        EXPECT_EQ(text, c.text) << c.rtf;
    }
}

TEST(RtfReaderTest, StateIsScopedToGroupsAndParagraphsFollowPard) {
    const RichDocument document = Read(
        R"({\rtf1{\colortbl;\red1\green2\blue3;}\qc a{\b\cf1 b}c\par d\pard e\par\qr\fs40 f})");
    ASSERT_EQ(document.Paragraphs.size(), 3u);
    EXPECT_EQ(document.Paragraphs[0].Alignment, ParagraphAlignment::Centre);
    ASSERT_EQ(document.Paragraphs[0].Runs.size(), 3u);
    EXPECT_TRUE(document.Paragraphs[0].Runs[1].Format.Bold);
    EXPECT_EQ(document.Paragraphs[0].Runs[1].Format.Color, RgbColour(1, 2, 3));
    EXPECT_FALSE(document.Paragraphs[0].Runs[2].Format.Bold);
    EXPECT_EQ(PlainText(document.Paragraphs[1]), "de");
    EXPECT_EQ(document.Paragraphs[1].Alignment, ParagraphAlignment::Left);
    // The last paragraph has no \par, as rich edit saves it.
    EXPECT_EQ(PlainText(document.Paragraphs[2]), "f");
    EXPECT_EQ(document.Paragraphs[2].Alignment, ParagraphAlignment::Right);
    EXPECT_EQ(document.Paragraphs[2].Runs[0].Format.HalfPoints, 40);
}

TEST(RtfReaderTest, HostileDocumentsFailOrReadWithoutHarm) {
    RichDocument document;
    EXPECT_FALSE(ReadRtf("plain text", document));
    EXPECT_FALSE(ReadRtf("", document));
    // Nesting deeper than any real document.
    EXPECT_FALSE(ReadRtf("{\\rtf1 " + std::string(100000, '{') + "x", document));
    // The failed reads leave the document with no paragraphs.
    EXPECT_TRUE(document.Paragraphs.empty());
    // Huge numbers are clamped; a binary length past the end stops there.
    ASSERT_TRUE(ReadRtf(R"({\rtf1\fs99999999999999999999 \cf2147483647 \uc2147483647 \u65 big})",
                        document));
    // \bin asks for far more bytes than remain, so xyz is swallowed as data and only a stays.
    ASSERT_TRUE(ReadRtf(R"({\rtf1 a\bin2147483647 xyz})", document));
    EXPECT_EQ(PlainText(document.Paragraphs.at(0)), "a");
    ASSERT_TRUE(ReadRtf("{\\rtf1\\fs99999 x}", document));
    EXPECT_EQ(document.Paragraphs.at(0).Runs.at(0).Format.HalfPoints, 3276);
    // Every prefix of a real document reads or fails cleanly.
    const std::string full = Fixture("rtf/writer.rtf");
    for (std::size_t length = 0; length <= full.size(); ++length) {
        RichDocument part;
        // The result is not checked: each prefix, the empty one included, need only return.
        // Because the loop starts at zero, every cut point of the fixture is tried.
        ReadRtf(std::string_view(full).substr(0, length), part);
    }
}

// Writes two uppercase digits per byte, high nibble first, so 0xE9 becomes E9; this is the form
// \pict data takes in the text.
std::string Hex(const std::string& bytes) {
    std::string out;
    constexpr char kHex[] = "0123456789ABCDEF";
    for (const char c : bytes) {
        out += kHex[static_cast<unsigned char>(c) >> 4];
        out += kHex[static_cast<unsigned char>(c) & 0xF];
    }
    return out;
}

TEST(RtfReaderTest, PicturesJoinTheTextWithTheirBytes) {
    const std::string png = Fixture("images/quadrants.png");
    const std::string wmf = Fixture("metafiles/shapes.wmf").substr(22); // as rich edit keeps it
    // The shppict picture is taken and its nonshppict twin dropped. \macpict yields no run, \bin3
    // reads three raw bytes, and the odd last digit of 01020 is dropped, leaving bytes 1 and 2.
    const std::string rtf =
        "{\\rtf1 a{\\pict\\pngblip\\picw40\\pich30\\picwgoal600\\pichgoal450 " + Hex(png) +
        "}b"
        // Newer writers give a picture twice: shown, and for older readers.
        "{\\*\\shppict{\\pict\\wmetafile8\\picw8000\\pich7000{\\*\\blipuid 0123}" +
        Hex(wmf) +
        "}}{\\nonshppict{\\pict\\wmetafile8 00}}"
        // Binary data, a format not shown here, and a cut-off half byte.
        "{\\pict\\jpegblip\\bin3 \xFF\xD8\xFF}{\\pict\\macpict 0102}{\\pict\\emfblip 01020}c}";
    const RichDocument document = Read(rtf);
    ASSERT_EQ(document.Paragraphs.size(), 1u);
    const auto& runs = document.Paragraphs[0].Runs;
    // The seven runs are a, the PNG, b, the WMF, the JPEG, the EMF and c.
    ASSERT_EQ(runs.size(), 7u);
    EXPECT_EQ(runs[0].Text, "a");
    ASSERT_TRUE(runs[1].Picture);
    const RichPicture& first = *runs[1].Picture;
    EXPECT_EQ(first.Format, PictureFormat::Png);
    EXPECT_EQ(std::string(first.Data.begin(), first.Data.end()), png);
    // GoalWidth comes from \picwgoal and Height from \pich, and the two are kept apart.
    EXPECT_EQ(first.GoalWidth, 600);
    EXPECT_EQ(first.Height, 30);
    EXPECT_EQ(runs[2].Text, "b");
    ASSERT_TRUE(runs[3].Picture);
    EXPECT_EQ(runs[3].Picture->Format, PictureFormat::Wmf);
    // The 8 of \wmetafile8 is kept as the map mode.
    EXPECT_EQ(runs[3].Picture->MapMode, 8);
    EXPECT_EQ(std::string(runs[3].Picture->Data.begin(), runs[3].Picture->Data.end()), wmf);
    EXPECT_EQ(runs[4].Picture->Format, PictureFormat::Jpeg);
    EXPECT_EQ(runs[4].Picture->Data, test::Bytes({0xFF, 0xD8, 0xFF}));
    EXPECT_EQ(runs[5].Picture->Format, PictureFormat::Emf);
    EXPECT_EQ(runs[5].Picture->Data, test::Bytes({1, 2}));
    EXPECT_EQ(runs[6].Text, "c");
    // Writing the document and reading it again must give back the same pictures and text.
    EXPECT_EQ(Read(WriteRtf(document)), document);
}

TEST(RtfWriterTest, ModelSurvivesWritingAndReading) {
    RichDocument document;
    RichParagraph heading;
    heading.Alignment = ParagraphAlignment::Centre;
    // Spacing and indents are set so the round trip covers them. FirstIndent is negative, so its
    // minus sign must survive too.
    heading.SpaceAfter = 120;
    CharFormat big;
    big.FontName = "Liberation Sans";
    big.HalfPoints = 36;
    big.Bold = true;
    big.Color = RgbColour(0, 0, 128);
    // The writer must escape the braces and the backslash for them to read back as text.
    heading.Runs.push_back({"Caf\xC3\xA9 {braces} \\ back", big});
    RichParagraph body;
    body.Alignment = ParagraphAlignment::Right;
    body.LeftIndent = 720;
    body.FirstIndent = -360;
    CharFormat plain;
    CharFormat fancy;
    fancy.FontName = "\xCE\xA9mega Font";
    fancy.Italic = true;
    fancy.Underline = true;
    fancy.StrikeOut = true;
    fancy.Offset = VerticalOffset::Superscript;
    fancy.Background = RgbColour(255, 255, 0);
    fancy.Color = RgbColour(0, 0, 128);
    body.Runs.push_back({"plain\ttab\nline ", plain});
    body.Runs.push_back({"\xCE\xB1\xCE\xB2\xCE\xB3 \xE2\x82\xAC \xF0\x9F\x98\x80", fancy});
    RichParagraph bullet;
    bullet.Bullet = true;
    bullet.Alignment = ParagraphAlignment::Justify;
    bullet.Runs.push_back({"item", plain});
    // The empty paragraph between the others checks that the writer keeps a paragraph with no
    // runs.
    document.Paragraphs = {heading, body, RichParagraph{}, bullet};

    const std::string rtf = WriteRtf(document);
    RichDocument back;
    ASSERT_TRUE(ReadRtf(rtf, back)) << rtf;
    EXPECT_EQ(back, document) << rtf;
    // Windows-1252 characters as code-page bytes, others as \uN.
    EXPECT_NE(rtf.find("Caf\\'e9"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\u945?"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\'80"), std::string::npos) << rtf;
}

TEST(RtfWriterTest, IndependentDocumentsSurviveARoundTrip) {
    for (const char* name : {"rtf/writer.rtf", "rtf/richedit.rtf", "rtf/pandoc.rtf"}) {
        const RichDocument first = Read(Fixture(name));
        // The first read, not the fixture text, is the reference: the writer need not reproduce
        // the source, only what the reader made of it.
        EXPECT_EQ(Read(WriteRtf(first)), first) << name;
    }
}

} // namespace
} // namespace carvelle
