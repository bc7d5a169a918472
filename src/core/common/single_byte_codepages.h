#pragma once

#include <cstdint>
#include <string>

namespace carvelle {

// Decoding of the single-byte Windows code pages that rich text and metafiles name. The
// Symbol font's private layout is code page 42, as Windows numbers it.
inline constexpr int kSymbolCodePage = 42;

bool IsSupportedCodePage(int codePage);

// The character of one byte; unsupported code pages read as Windows-1252.
char32_t DecodeCodePageByte(int codePage, std::uint8_t byte);

// The code page of a font character set (the value fonts and RTF font tables store); 0 when
// the set names no single-byte page here.
int CodePageOfCharset(int charset);

// Appends one character as UTF-8.
void AppendUtf8(std::string& out, char32_t c);

} // namespace carvelle
