#pragma once

#include "graphics/metafile_drawing.h"

#include <cstdint>
#include <span>

namespace carvelle {

// Reads an enhanced metafile, or a Windows metafile with or without its placeable header, into
// drawing operations at the picture's size. Unknown records are skipped. False when the bytes
// are not a metafile, a record runs past the end, the end record is missing or the drawing
// exceeds the reader's bounds; the drawing is then empty.
bool ReadMetafile(std::span<const std::uint8_t> bytes, MetafileDrawing& drawing);

} // namespace carvelle
