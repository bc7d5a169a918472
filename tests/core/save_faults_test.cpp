#include "common/primitives.h"
#include "common/safe_file.h"
#include "designer/designer_settings.h"
#include "designer/object_rules.h"
#include "designer/template_library.h"
#include "objects/page.h"
#include "project/package.h"
#include "project/project_file.h"
#include "project/target_file.h"
#include "test_support.h"

#include <functional>
#include <regex>
#include <set>

namespace carvelle {
namespace {

namespace fs = std::filesystem;

const std::string kOldBytes = "the previous save, which must survive";

ProjectHeader SmallProject() {
    ProjectHeader header;
    header.Settings.Title = "Demo CD";
    header.Settings.TabFont = {"Tahoma", 0x000080, 9, FontStyle::Bold};
    header.Settings.Hint.BackImage = {GraphicClass::Bitmap, {'B', 'M', 1, 2}};
    TInstallWare installer;
    installer.Executable = "\\setup\\reader.exe";
    installer.PromptMessage = "Install the reader?";
    header.Settings.Installers = {installer, installer};
    header.Pages = {{"Intro", 0, 0, "Intro", false}, {"Main", 2, 0, "Main", false}};
    header.TrailingByte = 0x5A;
    return header;
}

// A page whose record passes through the page, object, action, menu, bar, item and primitive
// writers, so that a failure can land in each of them.
TPage SmallPage() {
    TPage page;
    page.Caption = "Faults";
    page.PageIcon = {GraphicClass::Icon, {0, 0, 1, 0}};
    page.StartCommand.ActionKind = 9;
    TMenuItem file;
    file.Caption = "&File";
    file.Items.resize(1);
    file.Items[0].Caption = "E&xit";
    page.MainMenu = {file};
    page.StatusBar.Panels = {{2, "Ready", 120}};
    page.ToolBar.Buttons.resize(1);
    page.ToolBar.Buttons[0].Caption = "Home";
    for (const std::uint8_t kind : {0, 2, 6, 20}) {
        CreateObject(page, kind, kind * 10, kind * 5).Command.Target = "\\docs\\a.pdf";
    }
    TListBoxItem item;
    item.Caption = "first";
    item.Icon = {GraphicClass::JPEGImage, {0xFF, 0xD8}};
    std::get<kinds::ListBox>(page.Objects.back().Properties).Items = {item, item};
    page.PageName = "Faults";
    return page;
}

// The program code in "... (Error Code: <system error>/<code>).", or -1.
int ReportedCode(const std::string& report, int& systemError) {
    static const std::regex pattern(R"(\(Error Code: (-?\d+)/(\d+)\)\.$)");
    std::smatch match;
    if (!std::regex_search(report, match, pattern)) {
        return -1;
    }
    systemError = std::stoi(match[1]);
    return std::stoi(match[2]);
}

// The write codes of the page record and of everything nested in it.
const std::set<int> kPageCodes{1003, 1041, 1045, 1047, 1051, 1053, 1055, 1057,
                               1059, 1077, 1079, 1081, 1086, 1116, 1118};

std::set<int> TargetCodes() {
    std::set<int> codes = kPageCodes;
    codes.insert({1062, 1064, 1067}); // the header's; 1086 is also the target file's own
    return codes;
}

class SaveFaultTest : public test::RecordingTest {
protected:
    // Runs `save` with a disk that fills up after every byte count in turn. Each failed save
    // must leave the old file byte for byte, no ".new" file, and exactly one report from a
    // routine of this writer; the first count that suffices must be `bytesNeeded`.
    void SweepFaults(const fs::path& target, const std::function<bool()>& save,
                     std::uint64_t bytesNeeded, const std::set<int>& codes) {
        test::WriteFile(target, kOldBytes);
        fs::path leftover = target;
        leftover += ".new";
        std::set<int> seen;
        std::uint64_t limit = 0;
        for (;; ++limit) {
            ASSERT_LE(limit, bytesNeeded) << "still failing with room for every byte";
            ScopedWriteLimit fault(limit);
            if (save()) {
                break;
            }
            ASSERT_EQ(test::ReadFile(target), kOldBytes) << "after " << limit << " bytes";
            ASSERT_FALSE(fs::exists(fs::symlink_status(leftover))) << "after " << limit;
            ASSERT_EQ(reporter.reports.size(), 1u) << "after " << limit << ": " << Joined();
            int systemError = 0;
            const int code = ReportedCode(reporter.reports[0], systemError);
            EXPECT_TRUE(codes.count(code)) << "after " << limit << ": " << reporter.reports[0];
            EXPECT_EQ(systemError, ENOSPC) << reporter.reports[0];
            seen.insert(code);
            reporter.reports.clear();
        }
        EXPECT_EQ(limit, bytesNeeded);
        ExpectNoReport();
        EXPECT_NE(test::ReadFile(target), kOldBytes);
        EXPECT_FALSE(fs::exists(fs::symlink_status(leftover)));
        // Every routine named was reached: the fixture exercises the whole writer.
        EXPECT_EQ(seen, codes);
    }

    test::TempDir dir;
};

TEST_F(SaveFaultTest, ProjectFile) {
    const ProjectHeader header = SmallProject();
    MemoryStream reference;
    ASSERT_TRUE(WriteProjectHeader(reference, header));
    SweepFaults(dir.Path() / "AutoRun.src",
                [&] { return WriteProjectFile(dir.String() + "\\AutoRun.src", header); },
                reference.Size() + 1, {1051, 1053, 1055, 1062, 1064, 1067, 1072});
}

TEST_F(SaveFaultTest, PageFile) {
    const TPage page = SmallPage();
    MemoryStream reference;
    ASSERT_TRUE(WritePage(reference, page));
    SweepFaults(
        dir.Path() / "Faults.pg", [&] { return WritePageFile(dir.String() + "\\Faults.pg", page); },
        reference.Size(), kPageCodes);
}

TEST_F(SaveFaultTest, TargetFile) {
    ProjectHeader header = SmallProject();
    const TPage page = SmallPage();
    MemoryStream headerBytes;
    ASSERT_TRUE(WriteProjectHeader(headerBytes, header));
    MemoryStream pageBytes;
    ASSERT_TRUE(WritePage(pageBytes, page));
    // The header goes out twice (first with provisional positions, then with the final ones),
    // and each of the two pages holds the same record.
    const std::uint64_t needed = 2 * headerBytes.Size() + 1 + 2 * pageBytes.Size();
    SweepFaults(
        dir.Path() / "autorun.tgt",
        [&] {
            return WriteTargetFile(dir.String(), header, [&](Stream& stream, std::size_t) {
                return WritePage(stream, page);
            });
        },
        needed, TargetCodes());
}

TEST_F(SaveFaultTest, Package) {
    const fs::path project = dir.Path() / "cd";
    test::WriteFile(project / "autorun.exe", std::string(300, 'X'));
    test::WriteFile(project / "autorun.tgt", "target bytes");
    test::WriteFile(project / "docs" / "a.pdf", "%PDF-1.4 tiny");
    fs::create_directories(project / "empty");
    const fs::path output = dir.Path() / "single.exe";
    const std::uint64_t tree =
        4 + (4 + 4 + 4 + 4 + (4 + 5) + 4 + 13) + (4 + 5 + 4 + 4) + 4 + (4 + 11 + 4 + 12);
    SweepFaults(output, [&] { return WritePackage(project / "autorun.exe", project, output); },
                300 + tree + 4, {1053, 1083});
}

TEST_F(SaveFaultTest, ObjectTemplate) {
    TPage page = SmallPage();
    TAutoObject& object = page.Objects.front(); // a Button with an action
    object.PopupMenu.resize(1);
    object.PopupMenu[0].Caption = "Open";
    object.GraphicComment = {GraphicClass::Bitmap, {'B', 'M', 0, 0}};
    MemoryStream reference;
    ASSERT_TRUE(WriteObject(reference, object));
    SweepFaults(dir.Path() / "Button001",
                [&] { return WriteObjectTemplate(dir.Path() / "Button001", object); },
                reference.Size(), {1003, 1045, 1051, 1053, 1055, 1079, 1081});
    TAutoObject read;
    ASSERT_TRUE(ReadObjectTemplate(dir.Path() / "Button001", read));
    EXPECT_EQ(read, object);
}

// A page template added while the disk fills up leaves no template behind, not even a
// partial one that the next listing would show.
TEST_F(SaveFaultTest, PageTemplate) {
    const TPage page = SmallPage();
    MemoryStream reference;
    ASSERT_TRUE(WritePage(reference, page));
    const fs::path tab = dir.Path() / "Pages" / "Normal";
    std::uint64_t limit = 0;
    for (;; ++limit) {
        ASSERT_LE(limit, reference.Size());
        ScopedWriteLimit fault(limit);
        if (AddPageTemplate(tab, page)) {
            break;
        }
        ASSERT_TRUE(ListTemplates(tab).empty()) << "after " << limit << " bytes";
        ASSERT_EQ(reporter.reports.size(), 1u) << "after " << limit << ": " << Joined();
        reporter.reports.clear();
    }
    EXPECT_EQ(limit, reference.Size());
    EXPECT_EQ(ListTemplates(tab), std::vector<std::string>{"001"});
}

// The designer's settings are written quietly: a failed write reports nothing and leaves the
// old file whole, with no new file beside it.
TEST_F(SaveFaultTest, DesignerSettingsFile) {
    const fs::path target = dir.Path() / kDesignerSettingsName;
    fs::path leftover = target;
    leftover += ".new";
    const std::string old = "[START]\r\nDefaultPath=/old\r\n";
    SurfaceSettings settings;
    settings.GridSizeX = 12;
    std::uint64_t limit = 0;
    for (;; ++limit) {
        test::WriteFile(target, old);
        ScopedWriteLimit fault(limit);
        if (WriteSurfaceSettings(target, settings)) {
            break;
        }
        ASSERT_EQ(test::ReadFile(target), old) << "after " << limit << " bytes";
        ASSERT_FALSE(fs::exists(fs::symlink_status(leftover))) << "after " << limit;
        ASSERT_LT(limit, 4096u);
    }
    ExpectNoReport();
    EXPECT_EQ(limit, test::ReadFile(target).size());
    EXPECT_EQ(ReadSurfaceSettings(target).GridSizeX, 12);
}

// Whatever waits at "<file>.new" (a stale file, or a link planted to have its target emptied
// or created) is replaced by the new file; a link's target is never opened.
TEST_F(SaveFaultTest, LeftoversAtTheNewFileNameAreReplacedWithoutFollowingLinks) {
    const fs::path victim = dir.Path() / "victim.txt";
    const fs::path absent = dir.Path() / "created-through-link";
    struct Case {
        const char* what;
        std::function<void(const fs::path& at)> plant;
    };
    const std::vector<Case> cases{
        {"link to a file", [&](const fs::path& at) { fs::create_symlink(victim, at); }},
        {"dangling link", [&](const fs::path& at) { fs::create_symlink(absent, at); }},
        {"stale file", [&](const fs::path& at) { test::WriteFile(at, "half a save"); }},
    };
    const TPage page = SmallPage();
    MemoryStream reference;
    ASSERT_TRUE(WritePage(reference, page));
    const std::string expected(reference.Bytes().begin(), reference.Bytes().end());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::WriteFile(victim, kOldBytes);
        const fs::path target = dir.Path() / "Faults.pg";
        fs::remove(target);
        c.plant(dir.Path() / "Faults.pg.new");

        ASSERT_TRUE(WritePageFile(dir.String() + "\\Faults.pg", page));
        ExpectNoReport();
        EXPECT_EQ(test::ReadFile(target), expected);
        EXPECT_FALSE(fs::is_symlink(fs::symlink_status(target)));
        EXPECT_FALSE(fs::exists(fs::symlink_status(dir.Path() / "Faults.pg.new")));
        EXPECT_EQ(test::ReadFile(victim), kOldBytes);
        EXPECT_FALSE(fs::exists(absent));
    }
}

// A folder in the way is not removed; the save fails with the writer's code.
TEST_F(SaveFaultTest, FolderAtTheNewFileNameFailsTheSave) {
    test::WriteFile(dir.Path() / "AutoRun.src", kOldBytes);
    test::WriteFile(dir.Path() / "AutoRun.src.new" / "kept.txt", "kept");
    EXPECT_FALSE(WriteProjectFile(dir.String() + "\\AutoRun.src", SmallProject()));
    ExpectOneReport("/1072).");
    EXPECT_EQ(test::ReadFile(dir.Path() / "AutoRun.src"), kOldBytes);
    EXPECT_EQ(test::ReadFile(dir.Path() / "AutoRun.src.new" / "kept.txt"), "kept");
}

} // namespace
} // namespace carvelle
