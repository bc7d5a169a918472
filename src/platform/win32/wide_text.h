#pragma once

#include <filesystem>
#include <string>

namespace carvelle::win32 {

// The system's UTF-16 and the UTF-8 the rest of the program speaks. Invalid sequences become
// U+FFFD, so a damaged name is shown rather than dropped.
std::wstring Wide(const std::string& utf8);
std::string Utf8(const std::wstring& wide);
std::string Utf8(const wchar_t* wide);
// A path from UTF-8 text.
std::filesystem::path PathOf(const std::string& utf8);

} // namespace carvelle::win32
