/*
 * Holds a non-owning span, so the bytes must outlive the view. Every read goes through Has and
 * returns zero outside the block.
 */
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>

namespace carvelle {

// Little-endian fields of a byte block; reads past the end give zero, so callers check the
// block's size once and then read freely.
class ByteView {
public:
    explicit ByteView(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t Size() const { return bytes_.size(); }
    // Comparing count with size - at, after checking at <= size, avoids the overflow that at +
    // count could cause. With size 10 and at 8, a count of 2 fits and a count of 3 does not.
    bool Has(std::size_t at, std::size_t count) const {
        return at <= bytes_.size() && count <= bytes_.size() - at;
    }
    std::span<const std::uint8_t> Bytes(std::size_t at, std::size_t count) const {
        return Has(at, count) ? bytes_.subspan(at, count) : std::span<const std::uint8_t>();
    }
    std::uint8_t U8(std::size_t at) const { return Has(at, 1) ? bytes_[at] : 0; }
    std::uint16_t U16(std::size_t at) const {
        // Bytes 0x34 0x12 read as 0x1234.
        return Has(at, 2) ? static_cast<std::uint16_t>(bytes_[at] | bytes_[at + 1] << 8) : 0;
    }
    // Reinterprets the unsigned value, so 0xFFFF reads as -1.
    std::int16_t S16(std::size_t at) const { return static_cast<std::int16_t>(U16(at)); }
    std::uint32_t U32(std::size_t at) const {
        return Has(at, 4) ? static_cast<std::uint32_t>(bytes_[at]) |
                                static_cast<std::uint32_t>(bytes_[at + 1]) << 8 |
                                static_cast<std::uint32_t>(bytes_[at + 2]) << 16 |
                                static_cast<std::uint32_t>(bytes_[at + 3]) << 24
                          : 0;
    }
    std::int32_t S32(std::size_t at) const { return static_cast<std::int32_t>(U32(at)); }
    // The four bytes are taken as an IEEE single-precision bit pattern.
    float F32(std::size_t at) const { return std::bit_cast<float>(U32(at)); }

private:
    std::span<const std::uint8_t> bytes_;
};

} // namespace carvelle
