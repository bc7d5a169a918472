// Arbitrary bytes as a scratch tree (a project, a destination and an outside folder, with
// files, folders, links leading inside and outside, pipes, deep chains and names that clash),
// published to the folder for real. Whatever the tree, nothing but the destination changes;
// a failed publish leaves the destination as it was; a pre-existing folder in it is never
// deleted.
#include "fuzz_support.h"
#include "publish/folder_publish.h"
#include "tree_snapshot.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace carvelle;

constexpr std::size_t kMostEntries = 48;
constexpr int kDeepestChain = 136; // past the walk's limit of 128

// Never destroyed, so the exit handler can still read it.
const fs::path& Root() {
    static const fs::path* const root = new fs::path(
        fs::temp_directory_path() / ("carvelle-fuzz-publish-" + std::to_string(getpid())));
    return *root;
}

void RemoveRoot() {
    std::error_code ignored;
    fs::remove_all(Root(), ignored);
}

// Reads the input front to back; past its end every read gives 0.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool More() const { return at_ < size_; }
    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// Names that collide with what publishing and the walk treat specially, or with each other.
const char* const kNamePool[] = {
    "autorun.exe", "notes", "AutoRunSource", "project", "outside",
    "dest",        "new",   "old",           "pub",     ".carvelle-publish-0"};

std::string ReadName(Input& in) {
    const std::size_t length = in.Byte() % 6;
    if (length == 0) {
        return kNamePool[in.Byte() % std::size(kNamePool)];
    }
    static const char kLetters[] = "ab.:\\ -_\x01\xC3\xA9";
    std::string name;
    for (std::size_t i = 0; i < length; ++i) {
        name += kLetters[in.Byte() % (sizeof kLetters - 1)];
    }
    return name == "." || name == ".." ? "dots" : name;
}

const fs::path& Pick(const std::vector<fs::path>& paths, std::uint8_t selector) {
    return paths[selector % paths.size()];
}

void MakeFile(const fs::path& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

// The tree below `root` keyed by whole paths, as the checks below compare them with folders.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
    bool listed = true;
    std::map<std::string, std::string> entries;
    for (auto& [below, what] : test::TreeSnapshot(root, test::ExecutableBit::Ignored, &listed)) {
        entries[(root / below).string()] = std::move(what);
    }
    fuzz::Require(listed, "cannot list the scratch tree");
    return entries;
}

bool Inside(const std::string& path, const fs::path& folder) {
    const std::string prefix = folder.string() + "/";
    return path == folder.string() || path.rfind(prefix, 0) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = (Root(), std::atexit(RemoveRoot), true);
    (void)registered;
    auto& reporter = fuzz::Reporter();
    reporter.reports.clear();
    RemoveRoot();

    Input in(data, size);
    const fs::path root = Root();
    const fs::path outside = root / "outside";
    // The destination beside the project, inside it, or the folder that holds it.
    const std::uint8_t variant = in.Byte() % 3;
    const fs::path project = variant == 2 ? root / "holder" / "project" : root / "project";
    const fs::path destination = variant == 0   ? root / "dest"
                                 : variant == 1 ? project / "pub"
                                                : root / "holder";
    fs::create_directories(outside / "dir");
    fs::create_directories(project);
    fs::create_directories(destination);
    MakeFile(outside / "secret", "outside file");
    MakeFile(outside / "dir" / "inner", "outside folder's file");
    MakeFile(project / "autorun.exe", "player");

    std::vector<fs::path> projectFolders{project};
    std::vector<fs::path> projectEntries{project / "autorun.exe"};
    std::vector<fs::path> destinationFolders{destination};
    const fs::path outsideTargets[] = {outside / "secret", outside / "dir", outside, root,
                                       "../../outside/secret"};
    for (std::size_t count = 0; in.More() && count < kMostEntries; ++count) {
        const std::uint8_t kind = in.Byte() % 10;
        const std::uint8_t selector = in.Byte();
        const bool inDestination = kind >= 7;
        const fs::path& parent =
            Pick(inDestination ? destinationFolders : projectFolders, selector);
        const fs::path path = parent / ReadName(in);
        std::error_code ec;
        if (fs::exists(fs::symlink_status(path, ec))) {
            continue;
        }
        switch (kind) {
        case 0:
        case 8:
            MakeFile(path, "content " + path.filename().string());
            break;
        case 1:
        case 7:
            fs::create_directory(path, ec);
            (inDestination ? destinationFolders : projectFolders).push_back(path);
            break;
        case 2:
        case 9:
            fs::create_symlink(outsideTargets[in.Byte() % std::size(outsideTargets)], path, ec);
            break;
        case 3:
            fs::create_symlink(Pick(projectEntries, in.Byte()), path, ec);
            break;
        case 4:
            ::mkfifo(path.c_str(), 0600);
            break;
        case 5:
            fs::create_symlink(parent / "nowhere", path, ec);
            break;
        case 6: {
            fs::path deep = path;
            const int depth = in.Byte() % 2 == 0 ? 3 : kDeepestChain;
            for (int level = 0; level < depth; ++level, deep /= "d") {
                fs::create_directory(deep, ec);
            }
            MakeFile(deep.parent_path() / "leaf", "deep");
            break;
        }
        default:
            break;
        }
        if (!inDestination) {
            projectEntries.push_back(path);
        }
    }

    const auto before = Snapshot(root);
    const PublishResult result = PublishFolder(project, destination);
    const auto after = Snapshot(root);

    // Only the destination changes; the project never does, even when the destination holds it.
    const auto mayChange = [&](const std::string& path) {
        return Inside(path, destination) && (variant == 1 || !Inside(path, project));
    };
    for (const auto& [path, what] : before) {
        const auto now = after.find(path);
        if (!mayChange(path)) {
            if (now == after.end() || now->second != what) {
                std::fprintf(stderr, "changed: %s\n", path.c_str());
                fuzz::Fail("publishing changed something outside its destination");
            }
            continue;
        }
        // A folder already in the destination is never deleted or replaced.
        if (what == "folder" && (now == after.end() || now->second != "folder")) {
            std::fprintf(stderr, "folder gone: %s\n", path.c_str());
            fuzz::Fail("publishing deleted a folder of the destination");
        }
        if (now == after.end()) {
            std::fprintf(stderr, "gone: %s\n", path.c_str());
            fuzz::Fail("publishing deleted an entry of the destination");
        }
    }
    for (const auto& [path, what] : after) {
        if (!before.count(path)) {
            fuzz::Require(mayChange(path), "publishing created something outside its destination");
            fuzz::Require(what == "folder" || what.rfind("file ", 0) == 0,
                          "publishing created a link or special file");
        }
    }
    for (int number = 0; number < 4; ++number) {
        const std::string name = ".carvelle-publish-" + std::to_string(number);
        const std::string staging = (destination / name).string();
        fuzz::Require(!after.count(staging) || before.count(staging) ||
                          before.count((project / name).string()),
                      "publishing left its staging folder behind");
    }
    if (result != PublishResult::Done) {
        fuzz::Require(after == before, "a failed publish changed the destination");
        fuzz::Require(!reporter.reports.empty(), "a failed publish said nothing");
    } else {
        fuzz::Require(reporter.reports.empty(), "a successful publish reported an error");
    }
    return 0;
}
