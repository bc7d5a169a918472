#pragma once

#include "graphics/metafile_drawing.h"

#include <QImage>

#include <cstdint>
#include <span>

namespace carvelle::ui {

// Plays a metafile's drawing operations onto a transparent image of the picture's size, or of
// `size` when one is given (drawn there, not scaled afterwards).
QImage PaintMetafile(const MetafileDrawing& drawing, QSize size = {});

// Reads and draws metafile bytes; null when they are not a readable metafile.
QImage DecodeMetafile(std::span<const std::uint8_t> bytes, QSize size = {});

} // namespace carvelle::ui
