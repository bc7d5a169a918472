/*
 * Converts text between UTF-8 and the system's UTF-16 with the Windows conversion functions; each
 * conversion measures the output first, then fills a buffer of exactly that size.
 */
#include "wide_text.h"

#include <windows.h>

namespace carvelle::win32 {

std::wstring Wide(const std::string& utf8) {
    // Returns at once, since a zero-length input makes the conversion call fail.
    if (utf8.empty()) {
        return {};
    }
    const int size = static_cast<int>(utf8.size());
    // A null buffer asks only for the needed count of UTF-16 units, which sizes the string the
    // second call fills.
    const int count = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(count), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), count);
    return wide;
}

std::string Utf8(const std::wstring& wide) {
    if (wide.empty()) {
        return {};
    }
    const int size = static_cast<int>(wide.size());
    const int count =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(count), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, text.data(), count, nullptr, nullptr);
    return text;
}

std::string Utf8(const wchar_t* wide) {
    // A null pointer gives an empty string.
    return wide ? Utf8(std::wstring(wide)) : std::string();
}

// Built from wide text so that names outside the local code page keep every character.
std::filesystem::path PathOf(const std::string& utf8) {
    return std::filesystem::path(Wide(utf8));
}

} // namespace carvelle::win32
