/*
 * Reports the temporary folder and the running executable's path as UTF-8, using the wide Windows
 * calls.
 */
#include "platform/system_paths.h"

#include "wide_text.h"

#include <windows.h>

#include <vector>

namespace carvelle {

std::string TemporaryFolder() {
    wchar_t buffer[MAX_PATH + 2] = {};
    // The call returns the length without the terminator when it fits and the needed size
    // otherwise, so zero or anything above MAX_PATH + 1 takes the fallback.
    const DWORD length = GetTempPathW(MAX_PATH + 2, buffer);
    if (length == 0 || length > MAX_PATH + 1) {
        return "C:\\Windows\\Temp";
    }
    std::string folder = win32::Utf8(std::wstring(buffer, length));
    // "C:\" keeps its separator; any other folder loses it.
    while (folder.size() > 3 && (folder.back() == '\\' || folder.back() == '/')) {
        folder.pop_back();
    }
    return folder;
}

std::string ExecutablePath() {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) {
            return {};
        }
        // A length equal to the buffer size means the name was cut, so the buffer doubles: 260,
        // 520, and so on up to 33280, after which an empty string is returned.
        if (length < buffer.size()) {
            return win32::Utf8(std::wstring(buffer.data(), length));
        }
        if (buffer.size() >= 32768) {
            return {};
        }
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace carvelle
