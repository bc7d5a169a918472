#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace carvelle {

// The core's one place that opens files through the operating system. Opening never blocks
// (a pipe or device given as a project file would otherwise hang the program), and only
// regular files are accepted. Failures give a system error number or an own cause
// (error_report.h).

// CreateNew makes a file that does not exist yet and never opens through a symbolic link.
enum class NativeOpenMode { Read, Create, CreateNew, ReadWrite };

// Which file an open handle refers to, to tell whether two names are the same file.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// Opens a regular file (following symbolic links, as the user or project named it).
std::FILE* OpenRegularFile(const std::filesystem::path& path, NativeOpenMode mode, int& error);

std::optional<FileIdentity> IdentityOf(std::FILE* file);
bool SizeOf(std::FILE* file, std::uint64_t& size, int& error);

// A folder held open, so that names are created relative to it and never through a
// symbolic link that appears in the meantime.
class NativeFolder {
public:
    NativeFolder() = default;
    ~NativeFolder();
    NativeFolder(NativeFolder&& other) noexcept;
    NativeFolder& operator=(NativeFolder&& other) noexcept;
    NativeFolder(const NativeFolder&) = delete;
    NativeFolder& operator=(const NativeFolder&) = delete;

    // Opens a folder named by the user (a link to it is followed).
    bool Open(const std::filesystem::path& path, int& error);
    // Opens the subfolder `name`, creating it when missing. A symbolic link of that name is
    // refused.
    bool OpenSubfolder(const std::string& name, NativeFolder& sub, int& error) const;
    // Creates or empties the regular file `name` for writing. A symbolic link or a special
    // file of that name is refused, and so is the file `notOver` (the one being read).
    std::FILE* CreateFile(const std::string& name, const std::optional<FileIdentity>& notOver,
                          int& error) const;

private:
    int fd_ = -1;
};

} // namespace carvelle
