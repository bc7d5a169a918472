#include "platform/folder_identity.h"

#include <windows.h>

namespace carvelle {

// Windows has no kernel folders in the file system; the device namespaces ("\\.\") are never
// reached through a medium's paths.
bool IsSystemFolder(const std::filesystem::path& folder) {
    const std::wstring& text = folder.native();
    return text.rfind(L"\\\\.\\", 0) == 0 || text.rfind(L"//./", 0) == 0;
}

std::optional<launcher::FolderIdentity> IdentifyFolder(const std::filesystem::path& folder) {
    if (IsSystemFolder(folder)) {
        return std::nullopt;
    }
    // A folder opens only with backup semantics; reading its attributes needs no access right.
    HANDLE handle = CreateFileW(folder.c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = GetFileInformationByHandle(handle, &info) &&
                       (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    CloseHandle(handle);
    if (!known) {
        return std::nullopt;
    }
    const std::uint64_t index =
        (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    return launcher::FolderIdentity{info.dwVolumeSerialNumber, index};
}

} // namespace carvelle
