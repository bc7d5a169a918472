#pragma once

#include <QImage>

class QVideoFrame;

namespace carvelle::media {

// A decoded video frame as a picture to draw. Video is opaque: decoders that hand out an
// alpha channel they never filled (8-bit palette clips, whose palettes store 0 there) would
// otherwise show as black.
QImage OpaqueFrameImage(const QVideoFrame& frame);

} // namespace carvelle::media
