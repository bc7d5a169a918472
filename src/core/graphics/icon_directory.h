#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace carvelle {

// The entry of an icon file that looks best when scaled: the largest, then the one with the
// most colours. None when the bytes do not start with an icon directory.
std::optional<std::size_t> BestIconEntry(std::span<const std::uint8_t> bytes);

} // namespace carvelle
