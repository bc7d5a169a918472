#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace carvelle {

// A device-independent bitmap as metafiles embed it (info header, colours, pixels), made into
// a BMP file; null when the header is not one or the pixels are short.
std::shared_ptr<const std::vector<std::uint8_t>> BmpFromDib(std::span<const std::uint8_t> info,
                                                            std::span<const std::uint8_t> bits);

// Where the pixels start in a packed bitmap (info header, colours, pixels); 0 when unknown.
std::size_t DibBitsOffset(std::span<const std::uint8_t> packed);

// Width and height of the bitmap; the height is negative for rows stored top-down.
struct DibSize {
    int Width = 0;
    int Height = 0;
};
DibSize DibSizeOf(std::span<const std::uint8_t> info);

} // namespace carvelle
