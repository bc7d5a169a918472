/*
 * Checks the project file layout against bytes assembled field by field with local helpers,
 * independent of the writers under test. HandProjectFile and HandModel describe the same project,
 * one as bytes and one as a ProjectHeader. Tests read the bytes and compare them with the model,
 * or write the model and compare the result with the bytes. Further tests cover the older layout
 * without settings, truncated and inconsistent headers, writers that fail, replacement of the file
 * through a neighbouring .new path, and the target file. The target file appends each page after
 * the header and records the page offsets, which OpenProject and OpenPageStream use to find the
 * pages again.
 */
#include "common/error_codes.h"
#include "common/primitives.h"
#include "project/open_project.h"
#include "project/page_locator.h"
#include "project/project_file.h"
#include "project/project_json.h"
#include "project/target_file.h"
#include "test_support.h"

namespace carvelle {
namespace {

using test::Concat;

// Inherits the recording reporter, so every test can require no report or exactly one with a given
// code.
class ProjectFileTest : public test::RecordingTest {};

// Stored fields spelled out one by one, each with its width, independent of our writers.
using Bytes = std::vector<std::uint8_t>;

// One stored byte; only the low eight bits of v are kept.
Bytes u8(int v) {
    return {static_cast<std::uint8_t>(v)};
}

// Four bytes, least significant first. Negative values wrap to their two's-complement form, so -1
// becomes FF FF FF FF.
Bytes i32(std::int64_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    return {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
            static_cast<std::uint8_t>(u >> 16), static_cast<std::uint8_t>(u >> 24)};
}

// A counted string as the format stores it: a four-byte length, then the characters, with no
// terminator.
Bytes str(const std::string& text) {
    Bytes out = i32(static_cast<std::int64_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
    return out;
}

// A stored font: the name, the colour and the size, then the style as a single byte.
Bytes font(const std::string& name, std::uint32_t colour, std::int32_t size, int style) {
    return Concat({str(name), i32(colour), i32(size), u8(style)});
}

// Page offsets written into the page table. 0x0A0B0C0D has four different bytes, so any byte-order
// slip changes it, and -1 covers a negative position.
struct Positions {
    std::int32_t intro = 0x0A0B0C0D;
    std::int32_t main = 7;
    std::int32_t products = -1;
};

// Settings fields 1-23.
Bytes HandSettings() {
    // Fields in stored order. BackImage is a picture: class name, count, then bytes. The 17 bytes
    // after RequireAdministrator are kept verbatim: 0x04030201 gives 01 02 03 04, then eight 0xA5,
    // then -2 as FE FF FF FF, then 01.
    return Concat({
        str("Demo CD"),                     // Title
        i32(1),                             // Style: tabbed notebook
        str("Products\r\nSupport\r\n"),     // TabSheets
        font("Tahoma", 0x000080, 9, 3),     // TabFont: bold italic
        u8(1),                              // ShowSheetIcons
        i32(24),                            // IconSize
        u8(1),                              // UseCustomizedHint
        u8(2),                              // Direction: DownRight
        font("Verdana", 0x00102030, 11, 1), // HintFont
        i32(0x00C0FFEE),                    // Color
        i32(700),                           // ShowPause
        i32(4000),                          // HidePause
        i32(0x00112233),                    // BorderColor
        i32(0x00404040),                    // ShadowColor
        i32(4),                             // BackStyle
        i32(0x000000FF),                    // GradientColor
        str("TBitmap"),
        i32(2),
        u8('B'),
        u8('M'), // BackImage
        i32(6),  // ShadowOffset
        u8(1),   // RequireAdministrator
        i32(0x04030201),
        Bytes(8, 0xA5),
        i32(-2),
        u8(1),               // 17 bytes not interpreted
        str("Admins only."), // AdministratorMessage
        str("kept 1"),
        str("kept 2"), // not interpreted
    });
}

// A project file with two installers and three pages, assembled from the stored tables.
Bytes HandProjectFile(const Positions& at = {}) {
    // An installer entry has twelve fields. The second entry leaves most of its strings empty,
    // stores 1 for When, and keeps only a PromptCaption.
    const Bytes installers = Concat({
        i32(2),
        // Executable, Parameters, StartFolder, Wait, When, FileType, two reserved fields,
        // Prompt, PromptCaption, PromptMessage, AllowSkip.
        str("\\setup\\reader.exe"),
        str("/quiet"),
        str("\\setup"),
        u8(1),
        i32(0),
        str(".pdf (Adobe Acrobat Document)"),
        str("x"),
        i32(7),
        u8(1),
        str("Install Software"),
        str("Install the reader?"),
        u8(1),
        str("\\tools\\check.exe"),
        str(""),
        str(""),
        u8(0),
        i32(1),
        str(""),
        str(""),
        i32(0),
        u8(0),
        str("Check"),
        str(""),
        u8(0),
    });
    // The page table is a count followed by, for each page, its name, a kind byte and a four-byte
    // position.
    const Bytes pages = Concat({
        i32(3), str("Intro"), u8(0), i32(at.intro), // Splash Screen
        str("Main"), u8(2), i32(at.main),           // Main Page
        str("Products"), u8(3), i32(at.products)    // Sub Page
    });
    // A leading -1 takes the place of a page count and marks the layout that carries settings and
    // installers. The page table follows them, and one trailing byte ends the file.
    return Concat({i32(-1), HandSettings(), installers, pages, u8(0x5A)});
}

// The model HandProjectFile() stores.
ProjectHeader HandModel(const Positions& at = {}) {
    // Must match HandProjectFile field for field; a change to one of them needs the same change to
    // the other.
    ProjectHeader header;
    TSettings& s = header.Settings;
    s.Title = "Demo CD";
    s.Style = 1;
    s.TabSheets = JoinTextLines({"Products", "Support"});
    // The stored style byte 3 corresponds to Bold | Italic, and the HintFont's 1 corresponds to
    // Bold.
    s.TabFont = {"Tahoma", 0x000080, 9, FontStyle::Bold | FontStyle::Italic};
    s.ShowSheetIcons = true;
    s.IconSize = 24;
    THintSettings& h = s.Hint;
    h.UseCustomizedHint = true;
    h.Direction = 2;
    h.HintFont = {"Verdana", 0x00102030, 11, FontStyle::Bold};
    h.Color = 0x00C0FFEE;
    h.ShowPause = 700;
    h.HidePause = 4000;
    h.BorderColor = 0x00112233;
    h.ShadowColor = 0x00404040;
    h.BackStyle = 4;
    h.GradientColor = 0x000000FF;
    h.BackImage = {GraphicClass::Bitmap, {'B', 'M'}};
    h.ShadowOffset = 6;
    s.RequireAdministrator = true;
    // The 17 reserved bytes exactly as the file holds them: 0x04030201 as 1 2 3 4, eight 0xA5, -2
    // as FE FF FF FF, then a final 1.
    s.ReservedBytes = {1,    2,    3,    4,    0xA5, 0xA5, 0xA5, 0xA5, 0xA5,
                       0xA5, 0xA5, 0xA5, 0xFE, 0xFF, 0xFF, 0xFF, 1};
    s.AdministratorMessage = "Admins only.";
    s.ReservedText1 = "kept 1";
    s.ReservedText2 = "kept 2";
    TInstallWare reader;
    reader.Executable = "\\setup\\reader.exe";
    reader.Parameters = "/quiet";
    reader.StartFolder = "\\setup";
    reader.Wait = true;
    // A stored When of 0 reads as InstallWhen::NoViewer, and the check entry's 1 reads as Always.
    reader.When = InstallWhen::NoViewer;
    reader.FileType = ".pdf (Adobe Acrobat Document)";
    reader.ReservedText = "x";
    reader.ReservedValue = 7;
    reader.Prompt = true;
    reader.PromptCaption = "Install Software";
    reader.PromptMessage = "Install the reader?";
    reader.AllowSkip = true;
    TInstallWare check;
    check.Executable = "\\tools\\check.exe";
    check.When = InstallWhen::Always;
    check.PromptCaption = "Check";
    s.Installers = {reader, check};
    // After reading, each entry's SavedName equals its Name and its last flag is false.
    header.Pages = {{"Intro", 0, at.intro, "Intro", false},
                    {"Main", 2, at.main, "Main", false},
                    {"Products", 3, at.products, "Products", false}};
    header.TrailingByte = 0x5A;
    return header;
}

Bytes HeaderBytes(const ProjectHeader& header) {
    MemoryStream stream;
    EXPECT_TRUE(WriteProjectHeader(stream, header));
    return stream.Bytes();
}

std::string AsText(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

TEST_F(ProjectFileTest, HandAssembledFileReadsEveryFieldAndIsWrittenByteForByte) {
    test::TempDir dir;
    const std::string file = dir.String() + "\\AutoRun.src";
    test::WriteFile(dir.Path() / "AutoRun.src", AsText(HandProjectFile()));

    ProjectHeader read;
    // A stale entry is placed first to show that reading replaces the page list.
    read.Pages = {{"stale", 1, 1, "stale", true}};
    ASSERT_TRUE(ReadProjectFile(file, read));
    ExpectNoReport();
    ASSERT_EQ(read.Pages.size(), 3u);
    EXPECT_EQ(read.Pages[1].Name, "Main");
    EXPECT_EQ(read.Pages[1].Kind, 2);
    EXPECT_EQ(read.Pages[1].Position, 7);
    EXPECT_EQ(read.Pages[0].Position, 0x0A0B0C0D);
    EXPECT_EQ(read.Pages[2].Kind, 3);
    EXPECT_EQ(read.Pages[2].Position, -1);
    EXPECT_EQ(read.Pages[2].SavedName, "Products");
    ASSERT_EQ(read.Settings.Installers.size(), 2u);
    EXPECT_EQ(read.Settings.Installers[0].FileType, ".pdf (Adobe Acrobat Document)");
    EXPECT_EQ(read.Settings.Installers[1].When, InstallWhen::Always);
    EXPECT_EQ(read.Settings.Hint.BackImage.Data, (std::vector<std::uint8_t>{'B', 'M'}));
    EXPECT_EQ(read.Settings.AdministratorMessage, "Admins only.");
    EXPECT_EQ(read.TrailingByte, 0x5A);
    // The whole-model comparison also covers every field the single checks above skip.
    EXPECT_TRUE(read == HandModel()) << "some field differs from the stored one";

    // Writing the model back must reproduce the hand-made bytes exactly, reserved fields included.
    ASSERT_TRUE(WriteProjectFile(file, HandModel()));
    EXPECT_EQ(test::ReadFile(dir.Path() / "AutoRun.src"), AsText(HandProjectFile()));
    ExpectNoReport();
}

TEST_F(ProjectFileTest, InfoJsonNamesEveryStoredFieldInStoredOrder) {
    // The Source value 1 is ProjectSource::TargetFile.
    const std::string json = ProjectInfoJson(ProjectSource::TargetFile, HandModel());
    const std::vector<std::string> inOrder{
        "\"Source\": 1",
        "\"Settings\": {",
        "\"Title\": \"Demo CD\"",
        "\"Direction\": 2",
        "\"ReservedBytes\": \"01020304A5A5A5A5A5A5A5A5FEFFFFFF01\"",
        "\"ReservedText2\": \"kept 2\"",
        "\"Installers\": [",
        "\"ReservedValue\": 7",
        "\"PromptCaption\": \"Check\"",
        "\"Pages\": [",
        "\"Name\": \"Products\"",
        "\"Kind\": 3",
        "\"Position\": -1"};
    // Each search starts after the previous match, so the parts must appear in this order, not
    // merely somewhere in the text.
    std::size_t at = 0;
    for (const std::string& part : inOrder) {
        const std::size_t found = json.find(part, at);
        ASSERT_NE(found, std::string::npos) << part << " after offset " << at << " in\n" << json;
        at = found + part.size();
    }
}

// The stored order is Executable, Parameters, StartFolder, the Wait byte, When as four bytes,
// FileType, a reserved string, a reserved value, the Prompt byte, caption, message and the
// AllowSkip byte.
TEST_F(ProjectFileTest, InstallerEntryHasItsStoredLayout) {
    TInstallWare w;
    w.Executable = "\\a.exe";
    w.Wait = true;
    w.When = 1;
    w.Prompt = true;
    w.PromptCaption = "C";
    w.AllowSkip = true;
    const Bytes stored = Concat({str("\\a.exe"), str(""), str(""), u8(1), i32(1), str(""), str(""),
                                 i32(0), u8(1), str("C"), str(""), u8(1)});
    MemoryStream stream;
    ASSERT_TRUE(WriteInstaller(stream, w));
    EXPECT_EQ(stream.Bytes(), stored);
    MemoryStream input(stored);
    TInstallWare back;
    ASSERT_TRUE(ReadInstaller(input, back));
    EXPECT_EQ(back, w);
    EXPECT_EQ(input.Remaining(), 0u);
}

TEST_F(ProjectFileTest, OldFileWithoutSettingsReadsDefaultsAndWritesBackInNewForm) {
    // A page count where newer files have -1, then two entries and the trailing byte.
    const Bytes old =
        Concat({i32(2), str("Main"), u8(2), i32(0), str("Sub"), u8(3), i32(9), u8(0)});
    test::TempDir dir;
    test::WriteFile(dir.Path() / "AutoRun.src", AsText(old));

    // Starting from the full model shows which fields the old form resets: every settings field
    // except Installers goes back to its default.
    ProjectHeader header = HandModel();
    const auto installers = header.Settings.Installers;
    ASSERT_TRUE(ReadProjectFile(dir.String() + "\\AutoRun.src", header));
    TSettings defaults;
    defaults.Installers = installers; // left as it was
    EXPECT_TRUE(header.Settings == defaults) << "settings fields 1-23 take their defaults";
    EXPECT_EQ(header.Settings.IconSize, 16);
    EXPECT_EQ(header.Settings.Hint.HintFont.Size, 10);
    EXPECT_EQ(header.Settings.AdministratorMessage,
              "You need the administrative privilege to launch this CD.");
    ASSERT_EQ(header.Pages.size(), 2u);
    EXPECT_EQ(header.Pages[0], (TAutoFormInfo{"Main", 2, 0, "Main", false}));
    EXPECT_EQ(header.Pages[1], (TAutoFormInfo{"Sub", 3, 9, "Sub", false}));

    ASSERT_TRUE(WriteProjectFile(dir.String() + "\\AutoRun.src", header));
    const std::string written = test::ReadFile(dir.Path() / "AutoRun.src");
    ASSERT_GE(written.size(), 4u);
    // Rewriting always produces the new form, so the file now begins with -1.
    EXPECT_EQ(written.substr(0, 4), AsText(i32(-1)));
    // The page list ends the new form as it ended the old one.
    const Bytes tail =
        Concat({i32(2), str("Main"), u8(2), i32(0), str("Sub"), u8(3), i32(9), u8(0)});
    EXPECT_EQ(written.substr(written.size() - tail.size()), AsText(tail));
    // The temporary .new file does not remain after a successful write.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "AutoRun.src.new"));
    ExpectNoReport();
}

TEST_F(ProjectFileTest, DamagedHeadersFailWithOneReportFromTheRoutineThatDetectsIt) {
    const auto full = HeaderBytes(HandModel());
    // Every proper prefix of a valid header must fail with exactly one report.
    for (std::size_t cut = 0; cut < full.size(); ++cut) {
        MemoryStream stream(std::vector<std::uint8_t>(
            full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut)));
        ProjectHeader header;
        EXPECT_FALSE(ReadProjectHeader(stream, header));
        ASSERT_EQ(reporter.reports.size(), 1u) << "cut at " << cut << ": " << Joined();
        reporter.reports.clear();
    }
    struct Case {
        std::vector<std::uint8_t> bytes;
        std::string code;
    };
    // Each case names the code of the routine that should report: 1066 for the page table, 1063
    // for settings fields and the installer count, 1054 for strings, and 1061 for an installer
    // entry.
    const std::vector<Case> cases{
        {i32(0x7FFFFFFF), "/1066)."},                             // page count far too large
        {i32(-2), "/1066)."},                                     // negative count
        {Concat({i32(1), str("A"), u8(2), u8(5)}), "/1066)."},    // entry cut in its Position
        {Concat({i32(-1), i32(0), u8(1)}), "/1063)."},            // settings cut in Style
        {Concat({i32(-1), u8(1)}), "/1054)."},                    // cut in the title's count
        {Concat({i32(-1), i32(9), u8('a')}), "/1054)."},          // title longer than the rest
        {Concat({i32(-1), HandSettings(), i32(100)}), "/1063)."}, // installer count
        {Concat({i32(-1), HandSettings(), i32(1), str("a.exe"), str(""), str(""), u8(1), i32(1),
                 str(""), str(""), i32(0), u8(0), str(""), str("")}),
         "/1061)."}, // the installer ends before AllowSkip
        {Concat({i32(-1), HandSettings(), i32(0), i32(2), str("A"), u8(2), i32(0)}),
         "/1066)."}, // two entries announced, one stored
    };
    for (const Case& c : cases) {
        MemoryStream stream(c.bytes);
        ProjectHeader header;
        EXPECT_FALSE(ReadProjectHeader(stream, header));
        ExpectOneReport(c.code);
    }
}

TEST_F(ProjectFileTest, WritersReportOnceWhereverTheDiskFills) {
    const ProjectHeader header = HandModel();
    const std::size_t size = HeaderBytes(header).size();
    // Stepping the limit by seven moves the failure through many different fields; each must still
    // give exactly one report, with system error 28.
    for (std::size_t limit = 0; limit < size; limit += 7) {
        test::FailingStream stream(limit);
        EXPECT_FALSE(WriteProjectHeader(stream, header));
        ASSERT_EQ(reporter.reports.size(), 1u) << "limit " << limit << ": " << Joined();
        EXPECT_NE(reporter.reports[0].find("(Error Code: 28/"), std::string::npos);
        reporter.reports.clear();
    }
}

TEST_F(ProjectFileTest, MissingProjectFileNamesTheFile) {
    test::TempDir dir;
    ProjectHeader header;
    EXPECT_FALSE(ReadProjectFile(dir.String() + "\\AutoRun.src", header));
    // A missing project file fails with a single report, code 1071.
    ExpectOneReport("/1071).");
}

TEST_F(ProjectFileTest, FailedWriteKeepsTheOldFile) {
    test::TempDir dir;
    test::WriteFile(dir.Path() / "AutoRun.src", "old");
    // Something in the way of the new file makes the write fail.
    std::filesystem::create_directory(dir.Path() / "AutoRun.src.new");
    // The .new path is a directory, so the write fails with code 1072 and the old contents stay in
    // place.
    EXPECT_FALSE(WriteProjectFile(dir.String() + "\\AutoRun.src", HandModel()));
    ExpectOneReport("/1072).");
    EXPECT_EQ(test::ReadFile(dir.Path() / "AutoRun.src"), "old");
}

TEST_F(ProjectFileTest, TargetFileIsTheProjectFileFollowedByEachPageAtItsPosition) {
    const std::vector<std::string> pages{"first page", "second", "third page bytes"};
    // The header's size does not depend on the positions, so the first page starts right
    // after the trailing byte of the hand-made file.
    Positions at;
    // The first page starts at the header's size; each later page starts where the previous one
    // ends.
    at.intro = static_cast<std::int32_t>(HandProjectFile().size());
    at.main = at.intro + static_cast<std::int32_t>(pages[0].size());
    at.products = at.main + static_cast<std::int32_t>(pages[1].size());
    const std::string expected = AsText(HandProjectFile(at)) + pages[0] + pages[1] + pages[2];

    test::TempDir dir;
    ProjectHeader header = HandModel();
    // The callback writes page i. WriteTargetFile records where each page begins, rewrites the
    // header with those positions, and updates header as well.
    ASSERT_TRUE(WriteTargetFile(dir.String(), header, [&](Stream& stream, std::size_t i) {
        stream.Write(pages[i].data(), pages[i].size());
        return true;
    }));
    ExpectNoReport();
    // Equal bytes: the rewritten header holds the final positions and left the pages as written.
    EXPECT_EQ(test::ReadFile(dir.Path() / "autorun.tgt"), expected);
    EXPECT_EQ(header, HandModel(at));

    // The player finds each page at its entry's Position.
    ProjectSession session;
    session.ProjectFolder = dir.String();
    session.Source = ProjectSource::TargetFile;
    // OpenProject reads the project back from the target file in the folder named by
    // ProjectFolder.
    ASSERT_TRUE(OpenProject(session, "", dir.String()));
    EXPECT_EQ(session.Project, HandModel(at));
    for (std::size_t i = 0; i < pages.size(); ++i) {
        FileStream stream;
        int systemError = 0;
        // OpenPageStream places the stream at the page's recorded Position, so reading exactly the
        // page's length returns that page.
        ASSERT_TRUE(OpenPageStream(session, i, stream, systemError));
        std::string first(pages[i].size(), '\0');
        stream.ReadExact(first.data(), first.size());
        EXPECT_EQ(first, pages[i]);
    }
    ExpectNoReport();
}

TEST_F(ProjectFileTest, TargetFileFailureLeavesTheOldTargetInPlace) {
    test::TempDir dir;
    test::WriteFile(dir.Path() / "autorun.tgt", "previous");
    ProjectHeader header = HandModel();
    // The writer for page 1 reports its own error and fails. WriteTargetFile adds no second
    // report, and the existing target keeps its contents.
    EXPECT_FALSE(WriteTargetFile(dir.String(), header, [&](Stream&, std::size_t i) {
        if (i == 1) {
            ReportError(ErrorCode::PageWrite);
            return false;
        }
        return true;
    }));
    ExpectOneReport("/1077).");
    EXPECT_EQ(test::ReadFile(dir.Path() / "autorun.tgt"), "previous");
}

} // namespace
} // namespace carvelle
