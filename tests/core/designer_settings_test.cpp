/*
 * Checks IniFile's line-keeping edits and the designer's settings file: surface settings, the
 * remembered project folder and the seen version. IniFile keeps every line it does not change,
 * matches sections and keys ignoring case, and ends lines with CR LF. The settings functions read
 * the file named kDesignerSettingsName, fall back to defaults for missing, unreadable or bad
 * values, and write values back through the same file.
 */
#include "common/ini_file.h"
#include "designer/designer_settings.h"
#include "project/designer_start.h"
#include "test_support.h"

#include <sys/stat.h>

#include <sstream>

namespace carvelle {
namespace {

namespace fs = std::filesystem;

// Parses text as if read from a file, so each case starts from the same lines.
IniFile Parsed(const std::string& text) {
    std::istringstream in(text);
    IniFile ini;
    ini.Parse(in);
    return ini;
}

TEST(IniFileWriting, SettingAKeyKeepsEveryOtherLine) {
    const std::string file = "; written by hand\r\n"
                             "[Settings]\r\n"
                             "GridSizeX = 4\r\n"
                             "Extra=kept\r\n"
                             "\r\n"
                             "[START]\r\n"
                             "DefaultPath=C:\\old\r\n"
                             "[settings]\r\n"
                             "GRIDSIZEY=9\r\n";
    // Each case sets one key on a fresh parse of file and gives the full text expected afterwards.
    const struct {
        const char* what;
        const char* section;
        const char* key;
        const char* value;
        std::string expected;
    } cases[] = {
        {"replaced in place, in the first section of the name", "SETTINGS", "GRIDSIZEX", "16",
         "; written by hand\r\n[Settings]\r\nGRIDSIZEX=16\r\nExtra=kept\r\n\r\n[START]\r\n"
         "DefaultPath=C:\\old\r\n[settings]\r\nGRIDSIZEY=9\r\n"},
        {"added after the section's last entry", "SETTINGS", "GRIDSIZEY", "12",
         "; written by hand\r\n[Settings]\r\nGridSizeX = 4\r\nExtra=kept\r\nGRIDSIZEY=12\r\n\r\n"
         "[START]\r\nDefaultPath=C:\\old\r\n[settings]\r\nGRIDSIZEY=9\r\n"},
        {"a new section at the end, after a blank line", "SYSTEM", "Version", "1.0",
         file + "\r\n[SYSTEM]\r\nVersion=1.0\r\n"},
        {"line breaks in the value become spaces", "START", "DefaultPath", "a\r\nb",
         "; written by hand\r\n[Settings]\r\nGridSizeX = 4\r\nExtra=kept\r\n\r\n[START]\r\n"
         "DefaultPath=a  b\r\n[settings]\r\nGRIDSIZEY=9\r\n"},
    };
    for (const auto& c : cases) {
        IniFile ini = Parsed(file);
        ini.SetValue(c.section, c.key, c.value);
        EXPECT_EQ(ini.Text(), c.expected) << c.what;
        // Reading the key back must match what a fresh parse of the expected text answers.
        EXPECT_EQ(ini.Value(c.section, c.key), Parsed(c.expected).Value(c.section, c.key))
            << c.what;
    }
    IniFile empty;
    empty.SetValue("START", "DefaultPath", "/media/cd");
    // An empty file gets its first section without a blank line ahead of it.
    EXPECT_EQ(empty.Text(), "[START]\r\nDefaultPath=/media/cd\r\n");
}

TEST(DesignerSettings, SurfaceSettingsReadWithTheirDefaultsAndWriteAsWindowsDoes) {
    test::TempDir dir;
    const fs::path ini = dir.Path() / kDesignerSettingsName;
    EXPECT_EQ(ReadSurfaceSettings(ini), SurfaceSettings{});

    test::WriteFile(ini, "[SETTINGS]\r\nDISPLAYGRID=0\r\nSNAPTOGRID=yes\r\nGRIDSIZEX=0\r\n"
                         "GRIDSIZEY=12\r\nBACKCOLOR=-16777201\r\n");
    SurfaceSettings read = ReadSurfaceSettings(ini);
    EXPECT_FALSE(read.DisplayGrid);
    // A value that is not a number keeps the default rather than turning into 0.
    EXPECT_TRUE(read.SnapToGrid) << "not a number: the default stays";
    // GRIDSIZEX=0 is raised to 1.
    EXPECT_EQ(read.GridSizeX, 1) << "a size below 1 would break snapping";
    EXPECT_EQ(read.GridSizeY, 12);
    // -16777201 as a 32-bit two's complement value is 0xFF00000F.
    EXPECT_EQ(read.WorkAreaColour, 0xFF00000Fu); // a system colour, stored negative

    SurfaceSettings written;
    written.DisplayGrid = true;
    written.SnapToGrid = false;
    written.GridSizeX = 10;
    written.GridSizeY = 5;
    written.WorkAreaColour = 0x00C08040;
    ASSERT_TRUE(WriteDefaultProjectFolder(ini, "/home/me/CD"));
    ASSERT_TRUE(WriteSurfaceSettings(ini, written));
    // The SETTINGS section comes out ahead of START even though START was written first;
    // 0x00C08040 is written as 12615744.
    EXPECT_EQ(test::ReadFile(ini), "[SETTINGS]\r\nDISPLAYGRID=1\r\nSNAPTOGRID=0\r\nGRIDSIZEX=10\r\n"
                                   "GRIDSIZEY=5\r\nBACKCOLOR=12615744\r\n\r\n[START]\r\n"
                                   "DefaultPath=/home/me/CD\r\n");
    EXPECT_EQ(ReadSurfaceSettings(ini), written);
    // The remembered folder is read back from the settings file in dir.
    EXPECT_EQ(InitialDesignerProjectFolder(dir.String(), ""), "/home/me/CD");
    EXPECT_EQ(ReadSeenVersion(ini), "");
    ASSERT_TRUE(WriteSeenVersion(ini, "1.2.0.7"));
    EXPECT_EQ(ReadSeenVersion(ini), "1.2.0.7");
}

// Opening a FIFO for reading blocks until a writer opens it, so the readers must not hang on one.
TEST(DesignerSettings, APipeInPlaceOfTheFileGivesTheDefaultsWithoutWaiting) {
    test::TempDir dir;
    const fs::path ini = dir.Path() / kDesignerSettingsName;
    ASSERT_EQ(mkfifo(ini.c_str(), 0600), 0);
    EXPECT_EQ(ReadSurfaceSettings(ini), SurfaceSettings{});
    EXPECT_EQ(ReadSeenVersion(ini), "");
}

} // namespace
} // namespace carvelle
