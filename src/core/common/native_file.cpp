/*
 * Opens files and folders through POSIX descriptors and checks that a descriptor is a regular file
 * before handing out a FILE*. OpenRegularFile and NativeFolder::CreateFile open with O_NONBLOCK,
 * run RegularFileCheck on the open descriptor, then Buffered clears O_NONBLOCK, truncates when
 * asked and wraps the descriptor with fdopen. NativeFolder owns one directory descriptor, closes
 * it on destruction and passes it on by move; files and subfolders are then made relative to it
 * with the *at calls. Errors come back through the int& parameter as errno values or cause codes.
 */
#include "native_file.h"

#include "error_report.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace carvelle {

namespace {

// O_NONBLOCK lets open return at once on a FIFO, O_NOCTTY keeps a terminal from becoming the
// controlling one, and O_CLOEXEC keeps the descriptor out of child processes.
constexpr int kCommonFlags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

// No mode has O_TRUNC: Create is emptied in Buffered only after the file passes the check.
int Flags(NativeOpenMode mode) {
    switch (mode) {
    case NativeOpenMode::Read:
        return O_RDONLY;
    case NativeOpenMode::Create:
        return O_RDWR | O_CREAT;
    case NativeOpenMode::CreateNew:
        return O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW;
    case NativeOpenMode::ReadWrite:
        return O_RDWR;
    }
    return O_RDONLY;
}

// Checks what an opened descriptor is. 0 for a regular file, else why it is refused.
int RegularFileCheck(int fd, struct stat& info) {
    if (::fstat(fd, &info) != 0) {
        return errno;
    }
    // Directories get the system's EISDIR; FIFOs, devices and sockets get NotRegularFile.
    if (S_ISDIR(info.st_mode)) {
        return EISDIR;
    }
    return S_ISREG(info.st_mode) ? 0 : cause::NotRegularFile;
}

// Turns a checked descriptor into a buffered file; closes it on failure.
std::FILE* Buffered(int fd, bool truncate, const char* fopenMode, int& error) {
    // O_NONBLOCK is cleared before buffering so later reads and writes wait as usual.
    const int flags = ::fcntl(fd, F_GETFL);
    if ((truncate && ::ftruncate(fd, 0) != 0) || flags < 0 ||
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        error = errno;
        ::close(fd);
        return nullptr;
    }
    // On success the FILE owns the descriptor and fclose closes it.
    std::FILE* file = ::fdopen(fd, fopenMode);
    if (!file) {
        error = errno;
        ::close(fd);
    }
    return file;
}

} // namespace

std::FILE* OpenRegularFile(const std::filesystem::path& path, NativeOpenMode mode, int& error) {
    error = 0;
    const int fd = ::open(path.c_str(), Flags(mode) | kCommonFlags, 0666);
    if (fd < 0) {
        error = errno;
        return nullptr;
    }
    struct stat info {};
    // The check runs on the descriptor, not the name, so the file checked is the file used.
    error = RegularFileCheck(fd, info);
    if (error != 0) {
        ::close(fd);
        return nullptr;
    }
    // Emptied only now, so that a refused name is left as it was.
    return Buffered(fd, mode == NativeOpenMode::Create, mode == NativeOpenMode::Read ? "rb" : "r+b",
                    error);
}

std::optional<FileIdentity> IdentityOf(std::FILE* file) {
    struct stat info {};
    // A null file or failed fstat gives no identity.
    if (!file || ::fstat(::fileno(file), &info) != 0) {
        return std::nullopt;
    }
    return FileIdentity{static_cast<std::uint64_t>(info.st_dev),
                        static_cast<std::uint64_t>(info.st_ino)};
}

bool SizeOf(std::FILE* file, std::uint64_t& size, int& error) {
    struct stat info {};
    if (::fstat(::fileno(file), &info) != 0) {
        error = errno;
        return false;
    }
    size = static_cast<std::uint64_t>(info.st_size);
    return true;
}

NativeFolder::~NativeFolder() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

NativeFolder::NativeFolder(NativeFolder&& other) noexcept : fd_(other.fd_) {
    // The source is left at -1 so that only one object closes the descriptor.
    other.fd_ = -1;
}

NativeFolder& NativeFolder::operator=(NativeFolder&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

bool NativeFolder::Open(const std::filesystem::path& path, int& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // On failure the folder held before stays held; it is closed only once the new one is open.
    if (fd < 0) {
        error = errno;
        return false;
    }
    *this = NativeFolder();
    fd_ = fd;
    return true;
}

bool NativeFolder::OpenSubfolder(const std::string& name, NativeFolder& sub, int& error) const {
    // An existing name is accepted here; if it is a link or a file, openat below refuses it.
    if (::mkdirat(fd_, name.c_str(), 0777) != 0 && errno != EEXIST) {
        error = errno;
        return false;
    }
    const int fd = ::openat(fd_, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        struct stat info {};
        // The name is examined without following it, so a link there is reported as
        // SymbolicLinkOnTheWay rather than a bare errno.
        if (::fstatat(fd_, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISLNK(info.st_mode)) {
            error = cause::SymbolicLinkOnTheWay;
        }
        return false;
    }
    sub = NativeFolder();
    sub.fd_ = fd;
    return true;
}

std::FILE* NativeFolder::CreateFile(const std::string& name,
                                    const std::optional<FileIdentity>& notOver, int& error) const {
    error = 0;
    // O_NOFOLLOW makes a symbolic link at the name fail with ELOOP, reported as
    // SymbolicLinkOnTheWay.
    const int fd = ::openat(fd_, name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | kCommonFlags, 0666);
    if (fd < 0) {
        error = errno == ELOOP ? cause::SymbolicLinkOnTheWay : errno;
        return nullptr;
    }
    struct stat info {};
    error = RegularFileCheck(fd, info);
    // A name that leads to the file being read, even through a hard link, has the same device and
    // inode and is refused before anything is truncated.
    if (error == 0 && notOver &&
        *notOver == FileIdentity{static_cast<std::uint64_t>(info.st_dev),
                                 static_cast<std::uint64_t>(info.st_ino)}) {
        error = cause::OverwritesItsSource;
    }
    if (error != 0) {
        ::close(fd);
        return nullptr;
    }
    // A file made just now is empty already.
    return Buffered(fd, info.st_size != 0, "r+b", error);
}

} // namespace carvelle
