#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace carvelle {

// What a walk left out on purpose, for the caller to tell the user.
struct PackNotes {
    struct Entry {
        std::string Path;
        std::string Why;
    };
    std::vector<Entry> LeftOut;
};

// A failure that has already been reported; whoever started the walk turns it into false.
struct ReportedFailure {};

// What a walk of a project folder meets, in the order a package stores it: the count of the
// subfolders, each subfolder's own walk between Enter and Leave, then the count of the files
// and each file.
class TreeVisitor {
public:
    virtual ~TreeVisitor() = default;
    virtual void Folders(std::size_t /*count*/) {}
    virtual void EnterFolder(const std::filesystem::path& folder) = 0;
    virtual void LeaveFolder() {}
    virtual void Files(std::size_t /*count*/) {}
    virtual void File(const std::filesystem::path& file) = 0;
};

struct TreeWalkRules {
    int ErrorCode = 0; // reported for a folder that cannot be listed or is nested too deeply
    bool LeavePlayerOut = true; // files named exactly "autorun.exe"
    // Files and folders that never go in (the output being written, for one).
    std::vector<std::filesystem::path> LeaveOut;
    PackNotes* Notes = nullptr;
};

// Walks `folder` without the folders named exactly "AutoRunSource". Symbolic links are
// followed only to places inside the folder that do not hold them; the others are left out
// and listed in the notes. Pipes, sockets and devices are never met. Raises ReportedFailure
// after reporting a folder it cannot list or a tree deeper than a reader accepts.
void WalkTree(const std::filesystem::path& folder, TreeVisitor& visitor,
              const TreeWalkRules& rules);

// The bytes of the files such a walk meets; an estimate for progress, never an error.
std::uint64_t MeasureTree(const std::filesystem::path& folder, bool leavePlayerOut);

} // namespace carvelle
