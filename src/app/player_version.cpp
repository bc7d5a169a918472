#include "executable/version_placeholder.h"

#include <array>
#include <cstdint>

namespace {

constexpr auto kBlock = carvelle::version_placeholder::Build(CARVELLE_VERSION);

constexpr std::array<std::uint8_t, kBlock.Size> Trimmed() {
    std::array<std::uint8_t, kBlock.Size> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = kBlock.Bytes[i];
    }
    return bytes;
}

} // namespace

// The version block the designer stamps in published copies of this executable: a section of
// its own, found by name and overwritten in place.
extern const std::array<std::uint8_t, kBlock.Size> carvelleVersionBlock;
__attribute__((section(".carvelle_version"), used, aligned(4)))
const std::array<std::uint8_t, kBlock.Size>
    carvelleVersionBlock = Trimmed();
