/*
 * Builds a complete version resource block at compile time into a fixed 2048-byte array. Begin
 * writes a node header with a zero length and returns its start; End later patches in the length
 * of everything written since. Begin and End calls must therefore nest like brackets, children
 * inside parents. Build lays out the root with its fixed 52-byte value, a StringFileInfo holding
 * the single 040904E4 table, and a VarFileInfo whose Translation names the same language and code
 * page.
 */
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace carvelle {

// The version block an executable of this system carries: the three texts the stamping
// overwrites are exactly 100 characters (blank-padded), in the string table 040904E4.
inline constexpr std::size_t kStampedTextLength = 100;

namespace version_placeholder {

struct Blob {
    // Size is both the block's length so far and the next write position.
    std::array<std::uint8_t, 2048> Bytes{};
    std::size_t Size = 0;

    constexpr void Put16(std::uint32_t value) {
        Bytes[Size++] = static_cast<std::uint8_t>(value & 0xFF);
        Bytes[Size++] = static_cast<std::uint8_t>(value >> 8 & 0xFF);
    }
    constexpr void Put32(std::uint32_t value) {
        Put16(value & 0xFFFF);
        Put16(value >> 16);
    }
    constexpr void Align() {
        while (Size % 4 != 0) {
            Bytes[Size++] = 0;
        }
    }
    // UTF-16 text with its terminator; the texts here are ASCII.
    constexpr void Text(std::string_view text, std::size_t padTo = 0) {
        for (const char c : text) {
            Put16(static_cast<std::uint8_t>(c));
        }
        // Padding keeps the text's storage at the fixed length: "Carvelle" (8 characters) padded
        // to 100 gets 92 spaces and then a terminator, 202 bytes in all.
        for (std::size_t i = text.size(); i < padTo; ++i) {
            Put16(' ');
        }
        Put16(0);
    }
    // A node's header and key; returns where it starts, for End().
    constexpr std::size_t Begin(std::string_view key, std::uint32_t valueLength,
                                std::uint32_t type) {
        Align();
        const std::size_t start = Size;
        // A placeholder length, replaced by End once the node's contents are known.
        Put16(0);
        Put16(valueLength);
        Put16(type);
        Text(key);
        Align();
        return start;
    }
    constexpr void End(std::size_t start) {
        // The length covers the header, key, value and children, but not the padding that the next
        // Begin adds before the following node.
        const std::size_t length = Size - start;
        Bytes[start] = static_cast<std::uint8_t>(length & 0xFF);
        Bytes[start + 1] = static_cast<std::uint8_t>(length >> 8 & 0xFF);
    }
    constexpr void String(std::string_view key, std::string_view value, std::size_t padTo) {
        // The value length counts characters including the terminator: 101 for a padded text, or 4
        // for a FileVersion of "1.0".
        const std::size_t length = padTo > value.size() ? padTo : value.size();
        const std::size_t node = Begin(key, static_cast<std::uint32_t>(length + 1), 1);
        Text(value, padTo);
        End(node);
    }
};

constexpr Blob Build(std::string_view fileVersion) {
    Blob blob;
    // A value length of 52 bytes holds the thirteen 32-bit words written next; type 0 marks the
    // value as binary.
    const std::size_t root = blob.Begin("VS_VERSION_INFO", 52, 0);
    const std::uint32_t fixed[13] = {0xFEEF04BD, 0x00010000, 0x00010000, 0, 0x00010000, 0, 0x3F,
                                     0,          0x00040004, 1,          0, 0,          0};
    for (const std::uint32_t value : fixed) {
        blob.Put32(value);
    }
    // Container nodes carry no value of their own, only children.
    const std::size_t strings = blob.Begin("StringFileInfo", 0, 1);
    const std::size_t table = blob.Begin("040904E4", 0, 1);
    blob.String("CompanyName", "Carvelle", kStampedTextLength);
    blob.String("FileDescription", "Carvelle menu player", kStampedTextLength);
    blob.String("FileVersion", fileVersion, 0);
    blob.String("LegalCopyright", "", kStampedTextLength);
    blob.String("ProductName", "Carvelle", 0);
    blob.End(table);
    blob.End(strings);
    const std::size_t variables = blob.Begin("VarFileInfo", 0, 1);
    // A 4-byte binary value: language 0x0409 and code page 0x04E4, which together spell the table
    // key "040904E4".
    const std::size_t translation = blob.Begin("Translation", 4, 0);
    blob.Put16(0x0409);
    blob.Put16(0x04E4);
    blob.End(translation);
    blob.End(variables);
    blob.End(root);
    return blob;
}

} // namespace version_placeholder

} // namespace carvelle
