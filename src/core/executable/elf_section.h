#pragma once

#include "file_class.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace carvelle {

// The player built for Linux is an ELF file; it carries its version block in a section of
// its own so that the stamping finds and overwrites it in place, as in a Windows executable.
inline constexpr std::string_view kVersionSectionName = ".carvelle_version";

struct ElfSection {
    std::uint64_t Offset = 0;
    std::uint64_t Size = 0;
};

// True when the file starts with the ELF signature.
bool IsElfFile(TFile& file);

// The file range of the named section of a little-endian ELF file (32- or 64-bit); nullopt
// when there is none or the headers are damaged or point outside the file.
std::optional<ElfSection> FindElfSection(TFile& file, std::string_view name);

} // namespace carvelle
