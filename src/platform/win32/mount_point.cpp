#include "platform/mount_point.h"

#include "wide_text.h"

#include <windows.h>

#include <vector>

namespace carvelle {

// The root of the volume that holds the path ("E:\", or the folder a volume is mounted on),
// so a medium's root is found wherever the drive letter is.
std::string MountPointOf(const std::string& path) {
    const std::wstring wide = win32::Wide(path);
    std::vector<wchar_t> root(wide.size() + MAX_PATH + 1);
    if (wide.empty() ||
        !GetVolumePathNameW(wide.c_str(), root.data(), static_cast<DWORD>(root.size()))) {
        return {};
    }
    return win32::Utf8(root.data());
}

} // namespace carvelle
