#pragma once

#include <windows.h>

#include <filesystem>
#include <random>
#include <string>

namespace carvelle::testing {

// A private folder below the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        std::random_device random;
        do {
            root_ = std::filesystem::temp_directory_path() /
                    (L"carvelle-win32-" + std::to_wstring(random()));
        } while (!std::filesystem::create_directory(root_));
    }
    ~TempFolder() {
        std::error_code error;
        std::filesystem::remove_all(root_, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Root() const { return root_; }

private:
    std::filesystem::path root_;
};

// An environment variable as Windows itself reads it; empty when unset.
inline std::wstring EnvironmentValue(const wchar_t* name) {
    wchar_t buffer[32768] = {};
    const DWORD length = GetEnvironmentVariableW(name, buffer, 32768);
    return length > 0 && length < 32768 ? std::wstring(buffer, length) : std::wstring();
}

} // namespace carvelle::testing
