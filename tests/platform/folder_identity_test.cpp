/*
 * Tests that the kernel's and the devices' folders (/proc, /sys and /dev, and anything beneath
 * them) are told apart from ordinary folders. IdentifyFolder gives them no identity. For real
 * folders it gives a device and inode pair, following links, and it gives nothing for missing
 * paths or files. A deep folder search from the root that uses IdentifyFolder as its identity
 * check must never enter the system folders.
 */
#include "platform/folder_identity.h"
#include "temp_environment.h"

#include "launcher/target_search.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace carvelle {
namespace {

namespace fs = std::filesystem;

TEST(FolderIdentity, TheKernelsAndDevicesFoldersAreNeverWalked) {
    const struct {
        const char* path;
        bool system;
    } cases[] = {
        {"/proc", true},          {"/proc/self/root", true}, {"/sys/kernel", true},
        {"/dev", true},           {"/dev/shm", true},        {"/proc/", true},
        {"/usr/../proc/1", true}, {"//sys", true},           {"/", false},
        {"/procedures", false},   {"/home/proc", false},     {"/media/cdrom/dev", false},
    };
    // "/usr/../proc/1", "//sys" and "/proc/" count as system folders, so the path is normalised
    // before the check. "/procedures", "/home/proc" and "/media/cdrom/dev" do not, so only whole
    // components directly under the root match.
    for (const auto& c : cases) {
        EXPECT_EQ(IsSystemFolder(c.path), c.system) << c.path;
        if (c.system) {
            // Only system cases are identified here, since the identity of the other paths depends
            // on the machine.
            EXPECT_FALSE(IdentifyFolder(c.path).has_value()) << c.path;
        }
    }
}

TEST(FolderIdentity, FoldersOfOneFileSystemShareTheDeviceNotTheNumber) {
    testing::TempEnvironment temp;
    fs::create_directories(temp.Root() / "a");
    fs::create_directories(temp.Root() / "b");
    fs::create_directory_symlink(temp.Root() / "a", temp.Root() / "link");
    const auto a = IdentifyFolder(temp.Root() / "a");
    const auto b = IdentifyFolder(temp.Root() / "b");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->Device, b->Device);
    EXPECT_NE(a->Inode, b->Inode);
    // The link resolves to its target's identity, so both optionals compare equal.
    EXPECT_EQ(IdentifyFolder(temp.Root() / "link"), a) << "a link names its folder";
    EXPECT_FALSE(IdentifyFolder(temp.Root() / "missing"));
    std::ofstream(temp.Path("file")) << "x";
    // Both a missing path and a regular file give no identity.
    EXPECT_FALSE(IdentifyFolder(temp.Root() / "file")) << "a file is no folder";
}

// A deep search from the root of this machine lists the root's own folders but enters none of
// the kernel's or the devices' (cancelled once past the root's children).
TEST(FolderIdentity, ASearchFromTheRootLeavesTheSystemsFoldersAlone) {
    launcher::WalkLimits limits;
    // The search asks IdentifyFolder about each folder, and through it the system folders are
    // never entered.
    limits.Identity = IdentifyFolder;
    std::vector<std::string> visited;
    const launcher::FolderSearch result = launcher::SearchFolders(
        "no-such-entry.carvelle", true, "\\",
        [&](const std::string& folder, int count, bool) {
            visited.push_back(folder);
            return count < 60;
        },
        limits);
    EXPECT_NE(result.Result, launcher::FolderSearch::Outcome::Found);
    ASSERT_GT(visited.size(), 1u);
    // Search paths use backslashes, and the first folder visited is the root itself.
    EXPECT_EQ(visited[0], "\\");
    EXPECT_NE(std::find(visited.begin(), visited.end(), "\\etc\\"), visited.end())
        << "the root's file system is walked";
    for (const std::string& folder : visited) {
        for (const char* system : {"\\proc\\", "\\sys\\", "\\dev\\"}) {
            EXPECT_NE(folder.rfind(system, 0), 0u) << folder;
        }
    }
}

} // namespace
} // namespace carvelle
