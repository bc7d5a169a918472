// The Windows twin of native_file.cpp: the same guarantees through CreateFileW, with UTF-16
// names and long paths.
#include "native_file.h"

#include "error_report.h"

#include <windows.h>
// NativeFolder has a member of that name; the calls below name CreateFileW itself.
#undef CreateFile

#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <map>
#include <mutex>

namespace carvelle {

namespace {

namespace fs = std::filesystem;

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// CreateDirectoryW stops at 248 characters, the file calls at 260; past that the name needs
// the "\\?\" form, which takes only absolute, normalised paths with backslashes.
constexpr std::size_t kShortPathLimit = 248;

// The long form of an absolute path, whatever its length.
std::wstring LongName(const fs::path& path) {
    const std::wstring& native = path.native();
    if (native.rfind(L"\\\\?\\", 0) == 0) {
        return native;
    }
    std::error_code error;
    const std::wstring text =
        fs::absolute(path, error).lexically_normal().make_preferred().native();
    if (text.rfind(L"\\\\", 0) == 0) {
        return L"\\\\?\\UNC\\" + text.substr(2);
    }
    return L"\\\\?\\" + text;
}

std::wstring SystemName(const fs::path& path) {
    return path.native().size() < kShortPathLimit ? path.native() : LongName(path);
}

// The error numbers the rest of the core reports, for the system's.
int ErrorNumber(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_DIRECTORY:
        return EINVAL;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    case ERROR_TOO_MANY_OPEN_FILES:
        return EMFILE;
    default:
        return EIO;
    }
}

int LastErrorNumber() {
    return ErrorNumber(GetLastError());
}

// A name made of one component: separators, drive colons and stream suffixes would reach
// outside the folder.
bool IsPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("\\/:") == std::string::npos;
}

std::optional<BY_HANDLE_FILE_INFORMATION> Information(HANDLE handle) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(handle, &info)) {
        return std::nullopt;
    }
    return info;
}

FileIdentity IdentityFrom(const BY_HANDLE_FILE_INFORMATION& info) {
    return FileIdentity{info.dwVolumeSerialNumber,
                        (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) |
                            info.nFileIndexLow};
}

// 0 for a regular file on a disk, else why it is refused.
int RegularFileCheck(HANDLE handle, BY_HANDLE_FILE_INFORMATION& info) {
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        return cause::NotRegularFile; // a console, pipe or device
    }
    const auto known = Information(handle);
    if (!known) {
        return LastErrorNumber();
    }
    info = *known;
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        return EISDIR;
    }
    return 0;
}

// A folder named where a file is wanted is reported as one, not as a refused access.
int OpenFailure(const std::wstring& name) {
    const DWORD error = GetLastError();
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (error == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return EISDIR;
    }
    return ErrorNumber(error);
}

// Turns a checked handle into a buffered file; closes it on failure.
std::FILE* Buffered(HANDLE handle, bool truncate, bool readOnly, int& error) {
    if (truncate && !SetEndOfFile(handle)) {
        error = LastErrorNumber();
        CloseHandle(handle);
        return nullptr;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle),
                                   _O_BINARY | (readOnly ? _O_RDONLY : _O_RDWR));
    if (fd < 0) {
        error = EMFILE;
        CloseHandle(handle);
        return nullptr;
    }
    std::FILE* file = _fdopen(fd, readOnly ? "rb" : "r+b");
    if (!file) {
        error = errno;
        _close(fd); // closes the handle too
    }
    return file;
}

HANDLE HandleOf(std::FILE* file) {
    return file ? reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file))) : INVALID_HANDLE_VALUE;
}

} // namespace

std::FILE* OpenRegularFile(const fs::path& path, NativeOpenMode mode, int& error) {
    error = 0;
    DWORD access = GENERIC_READ | GENERIC_WRITE;
    DWORD disposition = OPEN_EXISTING;
    DWORD flags = FILE_ATTRIBUTE_NORMAL;
    switch (mode) {
    case NativeOpenMode::Read:
        access = GENERIC_READ;
        break;
    case NativeOpenMode::Create:
        disposition = OPEN_ALWAYS;
        break;
    case NativeOpenMode::CreateNew:
        disposition = CREATE_NEW; // fails on any existing name, a link included
        flags |= FILE_FLAG_OPEN_REPARSE_POINT;
        break;
    case NativeOpenMode::ReadWrite:
        break;
    }
    const std::wstring name = SystemName(path);
    HANDLE handle =
        CreateFileW(name.c_str(), access, kShareAll, nullptr, disposition, flags, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = OpenFailure(name);
        return nullptr;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    error = RegularFileCheck(handle, info);
    if (error != 0) {
        CloseHandle(handle);
        return nullptr;
    }
    // Emptied only now, so that a refused name is left as it was.
    return Buffered(handle, mode == NativeOpenMode::Create, mode == NativeOpenMode::Read, error);
}

std::optional<FileIdentity> IdentityOf(std::FILE* file) {
    const HANDLE handle = HandleOf(file);
    if (handle == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    const auto info = Information(handle);
    if (!info) {
        return std::nullopt;
    }
    return IdentityFrom(*info);
}

bool SizeOf(std::FILE* file, std::uint64_t& size, int& error) {
    LARGE_INTEGER length{};
    if (!GetFileSizeEx(HandleOf(file), &length)) {
        error = LastErrorNumber();
        return false;
    }
    size = static_cast<std::uint64_t>(length.QuadPart);
    return true;
}

namespace {

// The full names of the held folders, by descriptor. A held folder cannot be moved or deleted,
// and neither can the folders above it while it is open, so its name stays right.
std::mutex folderNamesLock;
std::map<int, std::wstring> folderNames;

void CloseFolder(int fd) {
    if (fd < 0) {
        return;
    }
    {
        const std::lock_guard<std::mutex> hold(folderNamesLock);
        folderNames.erase(fd);
    }
    _close(fd);
}

} // namespace

NativeFolder::~NativeFolder() {
    CloseFolder(fd_);
}

NativeFolder::NativeFolder(NativeFolder&& other) noexcept : fd_(other.fd_) {
    other.fd_ = -1;
}

NativeFolder& NativeFolder::operator=(NativeFolder&& other) noexcept {
    if (this != &other) {
        CloseFolder(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

namespace {

// Opens a folder for as long as it is held: others may read and write in it, but not move or
// delete it. `followLink` false refuses a link or junction of that name.
HANDLE OpenFolderHandle(const fs::path& path, bool followLink, int& error) {
    const std::wstring name = SystemName(path);
    const DWORD flags =
        FILE_FLAG_BACKUP_SEMANTICS | (followLink ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
    HANDLE handle =
        CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, flags, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = ErrorNumber(GetLastError());
        return nullptr;
    }
    const auto info = Information(handle);
    if (!info || !(info->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
        (!followLink && (info->dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))) {
        error = !info ? LastErrorNumber()
                : (info->dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
                    ? cause::SymbolicLinkOnTheWay
                    : ENOTDIR;
        CloseHandle(handle);
        return nullptr;
    }
    return handle;
}

// A CRT descriptor that owns the folder's handle, as the class keeps it, with the folder's
// full name in the long form.
int Descriptor(HANDLE handle, const std::wstring& name, int& error) {
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY);
    if (fd < 0) {
        error = EMFILE;
        CloseHandle(handle);
        return fd;
    }
    const std::lock_guard<std::mutex> hold(folderNamesLock);
    folderNames[fd] = name;
    return fd;
}

// The full name of `name` inside the held folder, in the long form; empty, with the error,
// when the name is not one plain component.
std::wstring ChildName(int folder, const std::string& name, int& error) {
    if (folder < 0 || !IsPlainName(name)) {
        error = EINVAL;
        return {};
    }
    std::wstring path;
    {
        const std::lock_guard<std::mutex> hold(folderNamesLock);
        const auto found = folderNames.find(folder);
        if (found == folderNames.end()) {
            error = EBADF;
            return {};
        }
        path = found->second;
    }
    if (path.back() != L'\\') {
        path += L'\\';
    }
    return path + fs::path(std::u8string(name.begin(), name.end())).native();
}

} // namespace

bool NativeFolder::Open(const fs::path& path, int& error) {
    HANDLE handle = OpenFolderHandle(path, true, error);
    if (!handle) {
        return false;
    }
    const int fd = Descriptor(handle, LongName(path), error);
    if (fd < 0) {
        return false;
    }
    *this = NativeFolder();
    fd_ = fd;
    return true;
}

bool NativeFolder::OpenSubfolder(const std::string& name, NativeFolder& sub, int& error) const {
    const std::wstring path = ChildName(fd_, name, error);
    if (path.empty()) {
        return false;
    }
    if (!CreateDirectoryW(path.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
        error = LastErrorNumber();
        return false;
    }
    HANDLE handle = OpenFolderHandle(path, false, error);
    if (!handle) {
        return false;
    }
    const int fd = Descriptor(handle, path, error);
    if (fd < 0) {
        return false;
    }
    sub = NativeFolder();
    sub.fd_ = fd;
    return true;
}

std::FILE* NativeFolder::CreateFile(const std::string& name,
                                    const std::optional<FileIdentity>& notOver, int& error) const {
    error = 0;
    const std::wstring systemName = ChildName(fd_, name, error);
    if (systemName.empty()) {
        return nullptr;
    }
    HANDLE handle =
        CreateFileW(systemName.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr,
                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = OpenFailure(systemName);
        return nullptr;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    error = RegularFileCheck(handle, info);
    if (error == 0 && (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        error = cause::SymbolicLinkOnTheWay;
    }
    if (error == 0 && notOver && *notOver == IdentityFrom(info)) {
        error = cause::OverwritesItsSource;
    }
    if (error != 0) {
        CloseHandle(handle);
        return nullptr;
    }
    return Buffered(handle, true, false, error);
}

} // namespace carvelle
