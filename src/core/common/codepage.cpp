/*
 * Converts between Windows-1252 bytes and UTF-8 through one table for bytes 0x80 to 0x9F; every
 * other byte stands for the code point of the same value. Reading goes byte by byte into
 * AppendUtf8. Writing decodes each UTF-8 sequence and maps the code point back with
 * Windows1252Byte. It emits '?' for anything it cannot decode or hold.
 */
#include "codepage.h"

#include <array>
#include <cstdint>

namespace carvelle {

namespace {

// Code points of bytes 0x80-0x9F; the five bytes Windows leaves undefined map to themselves.
constexpr std::array<char32_t, 32> kHighControls{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Writes one, two or three bytes by the size of the code point; no four-byte form is produced.
// Example: 0xE9 gives 0xC3 0xA9.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

char Windows1252Byte(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return static_cast<char>(c);
    }
    // A linear search; the position in the table is the byte's offset from 0x80.
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == c) {
            return static_cast<char>(0x80 + i);
        }
    }
    return '?';
}

char32_t Windows1252Character(std::uint8_t byte) {
    return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : byte;
}

std::string Windows1252ToUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto byte = static_cast<std::uint8_t>(ch);
        if (byte < 0x80) {
            out += ch;
        } else if (byte < 0xA0) {
            AppendUtf8(out, kHighControls[byte - 0x80]);
        } else {
            AppendUtf8(out, byte);
        }
    }
    return out;
}

std::string Utf8ToWindows1252(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        // A continuation byte (0x80 to 0xBF) in lead position gets length 0.
        std::size_t length = lead < 0x80    ? 1
                             : lead >= 0xF0 ? 4
                             : lead >= 0xE0 ? 3
                             : lead >= 0xC0 ? 2
                                            : 0;
        // Only one byte is skipped on a bad or cut-off sequence, so the bytes after it are judged
        // afresh, each stray continuation byte becoming its own '?'.
        if (length == 0 || i + length > text.size()) {
            out += '?';
            ++i;
            continue;
        }
        // The mask keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
        // four. Example: C3 A9 gives 0x03, then (0x03 << 6) | 0x29 = 0xE9.
        char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
        bool valid = true;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<std::uint8_t>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            c = (c << 6) | (next & 0x3F);
        }
        if (!valid) {
            out += '?';
            ++i;
            continue;
        }
        out += Windows1252Byte(c);
        i += length;
    }
    return out;
}

} // namespace carvelle
