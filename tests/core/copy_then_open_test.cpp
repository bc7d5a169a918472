/*
 * Tests planning and carrying out a copy-then-open action. PlanCopy parses the set built by
 * BuildCopySet and resolves the source, target folder and things to open. SourceKindOf, CopyNeeded
 * and CopyIntoTarget then decide and make the copy in real temporary folders. CopyTest::Copy calls
 * them in the order the code needs: the source kind first, then the copy only when it is needed.
 */
#include "actions/copy_then_open.h"

#include "actions/encoded_targets.h"
#include "project/folder_tokens.h"
#include "test_support.h"

namespace carvelle {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::WriteFile;

// Reads the whole file as bytes; a file that cannot be opened gives an empty string.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Writable(const fs::path& path) {
    return (fs::status(path).permissions() & fs::perms::owner_write) != fs::perms::none;
}

// Fills only the fields these tests vary and fixes the rest; "-x" comes back as the plan's open
// parameters.
std::string CopyTarget(const std::string& source, const std::string& folder, bool overwrite,
                       const std::string& openFile = "", const std::string& openFolder = "") {
    return BuildCopySet(
        {source, folder, overwrite, false, "", "", "0", openFile, "-x", openFolder});
}

TEST(PlanCopy, TrimsResolvesAndExpandsOnlyAWholeToken) {
    // This folder lookup knows only ProgramFiles, as /opt, and gives an empty string for every
    // other id.
    const auto folders = [](int id) {
        return id == special_folder::ProgramFiles ? std::string("/opt") : std::string();
    };
    const auto plan = PlanCopy(
        CopyTarget("  data\\app.exe ", " [ProgramFiles]\t", true, " bin\\app.exe ", "\\bin "),
        "/cd", folders);
    ASSERT_TRUE(plan.has_value());
    // The trimmed source is joined to the project folder with exactly one backslash, with or
    // without a leading one. The open file and folder are joined to the resolved target the same
    // way.
    EXPECT_EQ(plan->Source, "/cd\\data\\app.exe");
    EXPECT_EQ(plan->TargetFolder, "/opt");
    EXPECT_EQ(plan->TargetToken, "[ProgramFiles]");
    EXPECT_EQ(plan->OpenFile, "/opt\\bin\\app.exe");
    EXPECT_EQ(plan->OpenFolder, "/opt\\bin");
    EXPECT_EQ(plan->OpenParameters, "-x");
    EXPECT_TRUE(plan->Overwrite);

    // Text around a token is a literal path; nothing to open leaves both empty.
    const auto literal =
        PlanCopy(CopyTarget("\\a", "/media/[ProgramFiles]", false), "/cd", folders);
    EXPECT_EQ(literal->TargetFolder, "/media/[ProgramFiles]");
    EXPECT_EQ(literal->TargetToken, "");
    EXPECT_EQ(literal->OpenFile, "");
    EXPECT_EQ(literal->OpenFolder, "");

    // A token that names no folder here, or a relative path, leaves no target: nothing lands
    // in a root folder or wherever the player runs. The token is kept for the message.
    const std::pair<const char*, const char*> cases[] = {
        {"[Internet]", "[Internet]"},         {"[Nowhere]", "[Nowhere]"},
        {"[programfiles]", "[programfiles]"}, {"[ProgramFiles]\\X", ""},
        {"C:\\Program Files\\App", ""},       {"", ""}};
    // The token must match in letter case, so "[programfiles]" names no folder. A token followed
    // by more path counts as a relative path and keeps no token. With no target, the open file is
    // dropped as well.
    for (const auto& [text, token] : cases) {
        const auto none = PlanCopy(CopyTarget("\\a", text, false, "a.exe"), "/cd", folders);
        EXPECT_EQ(none->TargetFolder, "") << text;
        EXPECT_EQ(none->TargetToken, token) << text;
        EXPECT_EQ(none->OpenFile, "") << text;
    }

    // A source of spaces only gives no plan, and so does a set cut short by its last character.
    EXPECT_FALSE(PlanCopy(CopyTarget("  ", "/opt", false), "/cd", folders).has_value());
    const std::string cut = CopyTarget("\\a", "/opt", false);
    EXPECT_FALSE(PlanCopy(cut.substr(0, cut.size() - 1), "/cd", folders).has_value());
}

class CopyTest : public ::testing::Test {
protected:
    TempDir project;
    TempDir target;

    CopyPlan Plan(const std::string& source, bool overwrite) {
        // No folder lookup is passed, since the target is always a real temporary folder and not a
        // token.
        return *PlanCopy(CopyTarget(source, target.String(), overwrite), project.String(), nullptr);
    }
    void Copy(const CopyPlan& plan) {
        const CopySourceKind kind = SourceKindOf(plan);
        if (CopyNeeded(plan, kind)) {
            CopyIntoTarget(plan, kind);
        }
    }
};

TEST_F(CopyTest, AFileIsCopiedOnlyWhenMissingOrOverwriting) {
    WriteFile(project.Path() / "data" / "app.cfg", "new");
    // Without overwrite, a file already at the destination is not needed and is left untouched.
    const CopyPlan keep = Plan("\\data\\app.cfg", false);
    EXPECT_EQ(SourceKindOf(keep), CopySourceKind::File);
    EXPECT_TRUE(CopyNeeded(keep, CopySourceKind::File));

    WriteFile(target.Path() / "app.cfg", "old");
    EXPECT_FALSE(CopyNeeded(keep, CopySourceKind::File));
    Copy(keep);
    EXPECT_EQ(Read(target.Path() / "app.cfg"), "old");

    // A read-only destination is replaced, and the copy of a read-only medium's file is left
    // writable.
    fs::permissions(project.Path() / "data" / "app.cfg", fs::perms::owner_read);
    fs::permissions(target.Path() / "app.cfg", fs::perms::owner_read);
    // A source without its leading backslash resolves to the same file.
    Copy(Plan("data\\app.cfg", true));
    EXPECT_EQ(Read(target.Path() / "app.cfg"), "new");
    EXPECT_TRUE(Writable(target.Path() / "app.cfg"));
}

TEST_F(CopyTest, MissingSourcesAndTargetFoldersCopyNothing) {
    EXPECT_EQ(SourceKindOf(Plan("\\nothing", true)), CopySourceKind::Missing);
    EXPECT_FALSE(CopyNeeded(Plan("\\nothing", true), CopySourceKind::Missing));

    WriteFile(project.Path() / "a.txt", "a");
    CopyPlan plan = Plan("\\a.txt", true);
    // The appended folder does not exist, so nothing may be copied and the folder is not made.
    plan.TargetFolder += "\\gone";
    Copy(plan);
    EXPECT_FALSE(fs::exists(target.Path() / "gone")) << "the target folder is never created";
}

TEST_F(CopyTest, AFolderTreeFillsInWhatIsMissing) {
    WriteFile(project.Path() / "data" / "a.txt", "a");
    WriteFile(project.Path() / "data" / "sub" / "deeper" / "b.txt", "b");
    WriteFile(target.Path() / "a.txt", "kept");
    const CopyPlan plan = Plan("\\data", false);
    EXPECT_EQ(SourceKindOf(plan), CopySourceKind::Folder);
    EXPECT_TRUE(CopyNeeded(plan, CopySourceKind::Folder));
    Copy(plan);
    EXPECT_EQ(Read(target.Path() / "a.txt"), "kept");
    EXPECT_EQ(Read(target.Path() / "sub" / "deeper" / "b.txt"), "b");
    EXPECT_FALSE(CopyNeeded(plan, CopySourceKind::Folder)) << "everything is in place now";

    // One file gone from the tree is enough to copy again.
    fs::remove(target.Path() / "sub" / "deeper" / "b.txt");
    EXPECT_TRUE(CopyNeeded(plan, CopySourceKind::Folder));
}

TEST_F(CopyTest, ATreeIsNeverCopiedIntoItselfNorBesideTheCurrentFolder) {
    WriteFile(project.Path() / "data" / "a.txt", "a");
    fs::create_directories(project.Path() / "data" / "backup");
    CopyPlan plan = Plan("\\data", true);
    // The target lies inside the source tree. The copy puts a.txt into backup but does not copy
    // backup into itself.
    plan.TargetFolder = project.String() + "\\data\\backup";
    Copy(plan);
    EXPECT_EQ(Read(project.Path() / "data" / "backup" / "a.txt"), "a");
    EXPECT_FALSE(fs::exists(project.Path() / "data" / "backup" / "backup"));

    // A Windows path means nothing here: it must not become a folder below ours.
    WriteFile(project.Path() / "tree" / "sub" / "c.txt", "c");
    const fs::path before = fs::current_path();
    // Running from the empty target folder means any folder made from the Windows path would show
    // up there.
    fs::current_path(target.Path());
    CopyPlan relative = Plan("\\tree", true);
    relative.TargetFolder = "C:\\Program Files\\App";
    Copy(relative);
    // The working folder is restored before the check, so later tests run from where they started.
    fs::current_path(before);
    EXPECT_TRUE(fs::is_empty(target.Path()));
}

} // namespace
} // namespace carvelle
