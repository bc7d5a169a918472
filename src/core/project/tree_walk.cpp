/*
 * Walks a project folder depth-first and tells a visitor what each level holds: the count of kept
 * subfolders, each subfolder's walk between EnterFolder and LeaveFolder, then the count of kept
 * files and each file. ListFolder sorts entries into subfolders and regular files. Walker decides
 * per entry whether it goes in, tracking the real paths of the folders on the current path and the
 * paths to leave out. MeasureTree is a separate, rougher pass that only sums sizes.
 */
#include "tree_walk.h"

#include "common/error_report.h"

#include <algorithm>
#include <system_error>

namespace carvelle {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSkippedFolder = "AutoRunSource";
constexpr const char* kPlayerFile = "autorun.exe";
// Deeper trees than this are refused rather than followed down the stack.
constexpr int kMaxDepth = 128;

struct Entry {
    fs::path path;
    bool link = false;
};

struct Listing {
    std::vector<Entry> folders;
    std::vector<Entry> files;
};

Listing ListFolder(const fs::path& folder, const TreeWalkRules& rules) {
    Listing listing;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) {
        ReportFileError(rules.ErrorCode, folder.string(), ec.value());
        throw ReportedFailure{};
    }
    // An increment error ends the loop and is reported below, so a partly listed folder always
    // raises ReportedFailure.
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) {
            break;
        }
        const fs::path& path = it->path();
        const std::string name = path.filename().string();
        std::error_code statError;
        // is_symlink looks at the entry itself, while is_directory and is_regular_file follow it,
        // so a link to a folder lands among the folders, marked as a link. An entry whose status
        // cannot be read goes in neither list.
        const bool link = it->is_symlink(statError);
        if (it->is_directory(statError)) {
            if (name != kSkippedFolder) {
                listing.folders.push_back({path, link});
            }
        } else if (it->is_regular_file(statError)) {
            if (!rules.LeavePlayerOut || name != kPlayerFile) {
                listing.files.push_back({path, link});
            }
        }
    }
    if (ec) {
        ReportFileError(rules.ErrorCode, folder.string(), ec.value());
        throw ReportedFailure{};
    }
    return listing;
}

bool IsInside(const fs::path& real, const fs::path& root) {
    const fs::path relative = real.lexically_relative(root);
    // With root /p, /p/a gives "a" and is inside. /q gives "../q" and /p gives ".", and neither is
    // inside. An empty result means no relative path exists.
    return !relative.empty() && *relative.begin() != ".." && relative != ".";
}

class Walker {
public:
    Walker(const fs::path& root, TreeVisitor& visitor, const TreeWalkRules& rules)
        : visitor_(visitor), rules_(rules) {
        std::error_code ec;
        root_ = fs::canonical(root, ec);
        // The root counts as an ancestor, so a link back to the project folder itself is refused.
        ancestors_.push_back(root_);
        for (const fs::path& path : rules_.LeaveOut) {
            leaveOut_.push_back(fs::weakly_canonical(path, ec));
        }
    }

    void WalkLevel(const fs::path& folder, const fs::path& real, int depth) {
        if (depth > kMaxDepth) {
            ReportFileError(rules_.ErrorCode, folder.string(), cause::NestedTooDeep);
            throw ReportedFailure{};
        }
        Listing listing = ListFolder(folder, rules_);
        std::vector<fs::path> folders;
        std::vector<fs::path> reals;
        // Every subfolder is filtered before Folders is called, because the count must come before
        // any EnterFolder.
        for (const Entry& sub : listing.folders) {
            fs::path subReal;
            if (Keep(sub, real, subReal)) {
                folders.push_back(sub.path);
                reals.push_back(std::move(subReal));
            }
        }
        visitor_.Folders(folders.size());
        for (std::size_t i = 0; i < folders.size(); ++i) {
            visitor_.EnterFolder(folders[i]);
            // Only folders on the current path are ancestors. A link to a sibling folder is
            // therefore kept, and that folder is walked again under the link's name.
            ancestors_.push_back(reals[i]);
            WalkLevel(folders[i], reals[i], depth + 1);
            ancestors_.pop_back();
            visitor_.LeaveFolder();
        }
        std::vector<fs::path> files;
        for (const Entry& file : listing.files) {
            fs::path fileReal;
            if (Keep(file, real, fileReal)) {
                files.push_back(file.path);
            }
        }
        visitor_.Files(files.size());
        for (const fs::path& file : files) {
            visitor_.File(file);
        }
    }

    const fs::path& Root() const { return root_; }

private:
    // Where an entry really is (only a link needs asking), and whether it goes in: a link is
    // followed only to somewhere inside the project that does not hold it.
    bool Keep(const Entry& entry, const fs::path& parentReal, fs::path& real) {
        if (!entry.link) {
            // A plain entry's real path is built from its parent's, saving a filesystem query per
            // entry. This holds because each ancestor's real path is canonical or built the same
            // way.
            real = parentReal / entry.path.filename();
            return !IsLeftOut(real);
        }
        std::error_code ec;
        real = fs::canonical(entry.path, ec);
        // A broken link, or one that cannot be resolved, is dropped without a note.
        if (ec) {
            return false;
        }
        const char* why = nullptr;
        if (std::find(ancestors_.begin(), ancestors_.end(), real) != ancestors_.end()) {
            why = "the symbolic link leads back to a folder that holds it";
        } else if (!IsInside(real, root_)) {
            why = "the symbolic link leads outside the project folder";
        }
        if (why && rules_.Notes) {
            rules_.Notes->LeftOut.push_back({entry.path.string(), why});
        }
        return why == nullptr && !IsLeftOut(real);
    }

    bool IsLeftOut(const fs::path& real) const {
        return std::find(leaveOut_.begin(), leaveOut_.end(), real) != leaveOut_.end();
    }

    TreeVisitor& visitor_;
    const TreeWalkRules& rules_;
    fs::path root_;
    std::vector<fs::path> ancestors_;
    std::vector<fs::path> leaveOut_;
};

} // namespace

void WalkTree(const fs::path& folder, TreeVisitor& visitor, const TreeWalkRules& rules) {
    Walker walker(folder, visitor, rules);
    walker.WalkLevel(folder, walker.Root(), 0);
}

std::uint64_t MeasureTree(const fs::path& folder, bool leavePlayerOut) {
    std::uint64_t total = 0;
    std::error_code ec;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    // Stops at the first error. Links to folders are not descended, since
    // recursive_directory_iterator does not follow them by default. The leave-out list and link
    // rules are ignored, so the sum can differ from what WalkTree meets.
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code statError;
        if (it->is_directory(statError)) {
            if (name == kSkippedFolder || it.depth() >= kMaxDepth) {
                it.disable_recursion_pending();
            }
        } else if (it->is_regular_file(statError) && !(leavePlayerOut && name == kPlayerFile)) {
            total += it->file_size(statError);
        }
    }
    return total;
}

} // namespace carvelle
