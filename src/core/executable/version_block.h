#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace carvelle {

// A text value of a version resource: where its characters start in the resource data and
// how many come before the terminator.
struct VersionText {
    std::size_t Offset = 0;
    std::size_t Characters = 0;
};

// Follows a key path from the root node (keys compared ignoring the case of a-z). Offsets and
// 4-byte alignment count from the start of the data. Damaged nodes are never followed.
std::optional<VersionText> FindVersionNode(std::span<const std::uint8_t> data,
                                           std::span<const std::string_view> path);

// The value as Windows-1252 text ('?' for characters it cannot hold).
std::string VersionTextValue(std::span<const std::uint8_t> data, const VersionText& text);

// Writes a Windows-1252 text over the value, character for character: a longer text is cut to
// the value's length and a shorter one is followed by spaces, so the old text never shows
// through. The terminator is not touched.
void OverwriteVersionText(std::span<std::uint8_t> data, const VersionText& text,
                          const std::string& value);

} // namespace carvelle
