#pragma once

#include <cstdint>
#include <string>

namespace carvelle {

// Stored texts are Windows-1252 bytes; these convert at the edges (ui, JSON output).
std::string Windows1252ToUtf8(const std::string& text);
// Characters without a Windows-1252 form become '?'.
std::string Utf8ToWindows1252(const std::string& text);

// One Windows-1252 byte as a character, and back ('?' for characters it cannot hold).
char32_t Windows1252Character(std::uint8_t byte);
char Windows1252Byte(char32_t c);

} // namespace carvelle
