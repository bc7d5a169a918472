/*
 * Turns a decoded video frame into an opaque picture. For the four 32-bit layouts that carry an
 * alpha byte, it copies only the colour bytes into an RGB32 image and leaves the alpha byte out.
 * Any other layout, or a frame that cannot be mapped for reading, falls back to the frame's own
 * conversion.
 */
#include "video_frame_image.h"

#include <QVideoFrame>
#include <QVideoFrameFormat>

#include <array>
#include <optional>

namespace carvelle::media {

namespace {

// Where red, green and blue lie in the four bytes of a pixel of the 32-bit layouts that carry
// an alpha byte.
std::optional<std::array<int, 3>> ColourBytes(QVideoFrameFormat::PixelFormat format) {
    // Each entry is a byte offset within one 4-byte pixel; the offset missing from each triple is
    // the alpha byte, which is never read.
    switch (format) {
    case QVideoFrameFormat::Format_ARGB8888:
        return std::array{1, 2, 3};
    case QVideoFrameFormat::Format_ABGR8888:
        return std::array{3, 2, 1};
    case QVideoFrameFormat::Format_BGRA8888:
        return std::array{2, 1, 0};
    case QVideoFrameFormat::Format_RGBA8888:
        return std::array{0, 1, 2};
    default:
        return std::nullopt;
    }
}

} // namespace

QImage OpaqueFrameImage(const QVideoFrame& frame) {
    const auto colour = ColourBytes(frame.pixelFormat());
    if (!colour) {
        return frame.toImage();
    }
    // map() is not const, so a copy of the frame handle is mapped instead of the caller's frame.
    QVideoFrame mapped(frame);
    if (!mapped.map(QVideoFrame::ReadOnly)) {
        return frame.toImage();
    }
    QImage image(mapped.width(), mapped.height(), QImage::Format_RGB32);
    const auto [red, green, blue] = *colour;
    for (int y = 0; y < image.height(); ++y) {
        // Rows are stepped by the plane's bytes per line, which can be more than width × 4 when
        // rows are padded.
        const uchar* in = mapped.bits(0) + static_cast<qsizetype>(y) * mapped.bytesPerLine(0);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x, in += 4) {
            // qRgb always sets alpha to 255, so a pixel stored with alpha 0 still shows its
            // colour.
            out[x] = qRgb(in[red], in[green], in[blue]);
        }
    }
    mapped.unmap();
    return image;
}

} // namespace carvelle::media
