#pragma once

#include "common/values.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace carvelle {

// The graphic class a picture file is kept as: by its first bytes when they name a format,
// otherwise by its extension (letter case ignored); None when neither tells. A metafile
// keeps its own bytes, so a Windows metafile stays one (with its placeable header).
GraphicClass PictureClassOf(std::string_view fileName, std::span<const std::uint8_t> bytes);

} // namespace carvelle
