/*
 * Walks a version resource as a tree of nodes. Each node has a 16-bit length, value length and
 * type, then a zero-terminated UTF-16 key, then a 4-byte-aligned value, then 4-byte-aligned
 * children. FindNode matches one path element per level and, at the last one, returns where that
 * node's text starts and how many characters it has before its terminator. VersionTextValue and
 * OverwriteVersionText then read or write exactly those characters, relying on FindVersionNode
 * having kept them inside the data.
 */
#include "version_block.h"

#include "common/codepage.h"
#include "graphics/byte_view.h"

namespace carvelle {

namespace {

constexpr std::size_t kNodeHeaderSize = 6;
constexpr std::uint16_t kTextType = 1;

// Rounds up to a multiple of 4: 13 gives 16, and 16 stays 16.
std::size_t Align4(std::size_t offset) {
    return (offset + 3) & ~std::size_t{3};
}

char16_t UpperAscii(char16_t c) {
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

// The node at `offset`, which must end by `end`, searched for `path`.
std::optional<VersionText> FindNode(const ByteView& view, std::size_t offset, std::size_t end,
                                    std::span<const std::string_view> path) {
    const std::size_t length = view.U16(offset);
    // Testing offset > end first keeps end - offset from wrapping around. A node shorter than its
    // own header is treated as damaged.
    if (path.empty() || length < kNodeHeaderSize || offset > end || length > end - offset) {
        return std::nullopt;
    }
    const std::size_t nodeEnd = offset + length;
    const std::size_t valueLength = view.U16(offset + 2);
    const std::size_t type = view.U16(offset + 4);
    // The key must end inside the node and equal the path's first element.
    std::size_t at = offset + kNodeHeaderSize;
    for (const char c : path.front()) {
        if (at + 2 > nodeEnd || UpperAscii(static_cast<char16_t>(view.U16(at))) !=
                                    UpperAscii(static_cast<char16_t>(c))) {
            return std::nullopt;
        }
        at += 2;
    }
    if (at + 2 > nodeEnd || view.U16(at) != 0) {
        return std::nullopt;
    }
    const std::size_t value = Align4(at + 2);
    // For text nodes (type 1) the value length counts UTF-16 characters, so 101 characters means
    // 202 bytes. For other nodes it counts bytes.
    const std::size_t valueBytes = type == kTextType ? valueLength * 2 : valueLength;
    if (path.size() == 1) {
        VersionText text{value, 0};
        // The text ends at its terminator, at the declared value end, or at the node end,
        // whichever comes first. A character is counted only if two bytes remain after it for a
        // terminator.
        const std::size_t valueEnd = std::min(nodeEnd, value + valueBytes);
        while (value + text.Characters * 2 + 2 <= valueEnd &&
               view.U16(value + text.Characters * 2) != 0) {
            ++text.Characters;
        }
        return text;
    }
    // Children follow on 4-byte boundaries; each is at least a header long, so this ends.
    for (std::size_t child = Align4(value + valueBytes); child + kNodeHeaderSize <= nodeEnd;) {
        // The rest of the path is tried on each child. A child whose key does not match returns
        // nothing, and the loop steps past it by its length.
        if (auto found = FindNode(view, child, nodeEnd, path.subspan(1))) {
            return found;
        }
        const std::size_t childLength = view.U16(child);
        // A child length below the header size would stop the loop from advancing, so the search
        // ends there instead.
        if (childLength < kNodeHeaderSize) {
            break;
        }
        child = Align4(child + childLength);
    }
    return std::nullopt;
}

} // namespace

std::optional<VersionText> FindVersionNode(std::span<const std::uint8_t> data,
                                           std::span<const std::string_view> path) {
    return FindNode(ByteView(data), 0, data.size(), path);
}

std::string VersionTextValue(std::span<const std::uint8_t> data, const VersionText& text) {
    const ByteView view(data);
    std::string out;
    for (std::size_t i = 0; i < text.Characters; ++i) {
        // Each UTF-16 unit is converted on its own, so surrogate pairs are not combined.
        out += Windows1252Byte(view.U16(text.Offset + i * 2));
    }
    return out;
}

void OverwriteVersionText(std::span<std::uint8_t> data, const VersionText& text,
                          const std::string& value) {
    for (std::size_t i = 0; i < text.Characters; ++i) {
        const char32_t c =
            i < value.size() ? Windows1252Character(static_cast<std::uint8_t>(value[i])) : U' ';
        // Written low byte first, matching the little-endian units that FindNode reads.
        data[text.Offset + i * 2] = static_cast<std::uint8_t>(c);
        data[text.Offset + i * 2 + 1] = static_cast<std::uint8_t>(c >> 8);
    }
}

} // namespace carvelle
