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

struct Listing {
    std::vector<fs::path> folders;
    std::vector<fs::path> files;
};

Listing ListFolder(const fs::path& folder, const TreeWalkRules& rules) {
    Listing listing;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) {
        ReportFileError(rules.ErrorCode, folder.string(), ec.value());
        throw ReportedFailure{};
    }
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) {
            break;
        }
        const fs::path& path = it->path();
        const std::string name = path.filename().string();
        std::error_code statError;
        if (it->is_directory(statError)) {
            if (name != kSkippedFolder) {
                listing.folders.push_back(path);
            }
        } else if (it->is_regular_file(statError)) {
            if (!rules.LeavePlayerOut || name != kPlayerFile) {
                listing.files.push_back(path);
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
    return !relative.empty() && *relative.begin() != ".." && relative != ".";
}

class Walker {
public:
    Walker(const fs::path& root, TreeVisitor& visitor, const TreeWalkRules& rules)
        : visitor_(visitor), rules_(rules) {
        std::error_code ec;
        root_ = fs::canonical(root, ec);
        ancestors_.push_back(root_);
    }

    void WalkLevel(const fs::path& folder, int depth) {
        if (depth > kMaxDepth) {
            ReportFileError(rules_.ErrorCode, folder.string(), cause::NestedTooDeep);
            throw ReportedFailure{};
        }
        Listing listing = ListFolder(folder, rules_);
        std::vector<fs::path> folders;
        std::vector<fs::path> reals;
        for (const fs::path& sub : listing.folders) {
            std::error_code ec;
            fs::path real = fs::canonical(sub, ec);
            if (!ec && !IsLeftOut(sub) && Followable(sub, real)) {
                folders.push_back(sub);
                reals.push_back(std::move(real));
            }
        }
        visitor_.Folders(folders.size());
        for (std::size_t i = 0; i < folders.size(); ++i) {
            visitor_.EnterFolder(folders[i]);
            ancestors_.push_back(reals[i]);
            WalkLevel(folders[i], depth + 1);
            ancestors_.pop_back();
            visitor_.LeaveFolder();
        }
        std::vector<fs::path> files;
        for (const fs::path& file : listing.files) {
            std::error_code ec;
            const fs::path real = fs::canonical(file, ec);
            if (!ec && !IsLeftOut(file) && Followable(file, real)) {
                files.push_back(file);
            }
        }
        visitor_.Files(files.size());
        for (const fs::path& file : files) {
            visitor_.File(file);
        }
    }

private:
    // A link is followed only to somewhere inside the project that does not hold the link.
    bool Followable(const fs::path& path, const fs::path& real) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(path, ec))) {
            return true;
        }
        const char* why = nullptr;
        if (std::find(ancestors_.begin(), ancestors_.end(), real) != ancestors_.end()) {
            why = "the symbolic link leads back to a folder that holds it";
        } else if (!IsInside(real, root_)) {
            why = "the symbolic link leads outside the project folder";
        }
        if (why && rules_.Notes) {
            rules_.Notes->LeftOut.push_back({path.string(), why});
        }
        return why == nullptr;
    }

    bool IsLeftOut(const fs::path& entry) const {
        std::error_code ec;
        return std::any_of(rules_.LeaveOut.begin(), rules_.LeaveOut.end(),
                           [&](const fs::path& other) { return fs::equivalent(entry, other, ec); });
    }

    TreeVisitor& visitor_;
    const TreeWalkRules& rules_;
    fs::path root_;
    std::vector<fs::path> ancestors_;
};

} // namespace

void WalkTree(const fs::path& folder, TreeVisitor& visitor, const TreeWalkRules& rules) {
    Walker(folder, visitor, rules).WalkLevel(folder, 0);
}

std::uint64_t MeasureTree(const fs::path& folder, bool leavePlayerOut) {
    std::uint64_t total = 0;
    std::error_code ec;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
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
