#pragma once

// The two metafile formats behind ReadMetafile; shared helpers of their readers.
#include "graphics/gdi_canvas.h"
#include "graphics/metafile_drawing.h"

#include <cstdint>
#include <span>
#include <string>

namespace carvelle {

bool ReadEnhancedMetafile(std::span<const std::uint8_t> bytes, MetafileDrawing& drawing);
bool ReadWindowsMetafile(std::span<const std::uint8_t> bytes, MetafileDrawing& drawing);

inline constexpr std::uint32_t kEmfHeaderType = 1;
inline constexpr std::uint32_t kEmfSignature = 0x464D4520; // " EMF"
inline constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;

// A picture larger than this on a side is drawn smaller, keeping its shape.
inline constexpr double kMaxPictureSide = 4096;

// Scales a picture size in pixels into bounds; false when it is empty.
bool FitPictureSize(double width, double height, MetafileDrawing& drawing);

// Pen and brush as the creating records describe them.
MetaPen PenFromRecord(std::uint32_t style, double width, std::uint32_t colour);
MetaBrush BrushFromRecord(std::uint32_t style, std::uint32_t colour, std::uint32_t hatch);

// Little-endian UTF-16 text as UTF-8, up to a NUL when `stopAtNul`.
std::string Utf16ToUtf8(std::span<const std::uint8_t> bytes, bool stopAtNul);

} // namespace carvelle
