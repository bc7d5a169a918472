/*
 * Holds the helpers both metafile readers share and ReadMetafile, which sends the bytes to the
 * enhanced reader when the first 32-bit value is the enhanced header type and to the Windows
 * reader otherwise. The helpers turn record fields into pens, brushes, UTF-8 text and a bounded
 * picture size.
 */
#include "metafile_reader.h"

#include "common/single_byte_codepages.h"
#include "graphics/byte_view.h"
#include "graphics/metafile_formats.h"

#include <cmath>

namespace carvelle {

bool FitPictureSize(double width, double height, MetafileDrawing& drawing) {
    width = std::abs(width);
    height = std::abs(height);
    // Signs are dropped first so flipped extents still count; a side under half a pixel would
    // round to nothing, so the picture is refused.
    if (!std::isfinite(width) || !std::isfinite(height) || width < 0.5 || height < 0.5) {
        return false;
    }
    // Only large pictures shrink: 8192×2048 gets scale 0.5 and becomes 4096×1024, while 800×600
    // keeps scale 1.
    const double scale = std::min(1.0, kMaxPictureSide / std::max(width, height));
    // Scaling can round a thin side to zero, as 10000×1 scaled by 0.4096 gives a height of 0.41,
    // so each side is at least 1.
    drawing.Width = std::max(1, static_cast<int>(std::lround(width * scale)));
    drawing.Height = std::max(1, static_cast<int>(std::lround(height * scale)));
    return true;
}

MetaPen PenFromRecord(std::uint32_t style, double width, std::uint32_t colour) {
    MetaPen pen;
    // The low four bits choose the dash style; 0 and any value not listed draw solid.
    switch (style & 0xF) {
    case 1:
        pen.Style = PenStyle::Dash;
        break;
    case 2:
    case 8: // alternate pixels
        pen.Style = PenStyle::Dot;
        break;
    case 3:
        pen.Style = PenStyle::DashDot;
        break;
    case 4:
        pen.Style = PenStyle::DashDotDot;
        break;
    case 5:
        pen.Style = PenStyle::Null;
        break;
    default:
        pen.Style = PenStyle::Solid;
        break;
    }
    // Bits 8 to 11 choose the cap and bits 12 to 15 the join; unlisted values fall back to round.
    switch (style & 0xF00) {
    case 0x100:
        pen.Cap = LineCap::Square;
        break;
    case 0x200:
        pen.Cap = LineCap::Flat;
        break;
    default:
        pen.Cap = LineCap::Round;
        break;
    }
    switch (style & 0xF000) {
    case 0x1000:
        pen.Join = LineJoin::Bevel;
        break;
    case 0x2000:
        pen.Join = LineJoin::Miter;
        break;
    default:
        pen.Join = LineJoin::Round;
        break;
    }
    // A non-finite width becomes 0, which draws one pixel wide.
    pen.Width = std::isfinite(width) ? std::abs(width) : 0;
    // Only the low 24 bits are kept as the colour.
    pen.Color = colour & 0xFFFFFF;
    return pen;
}

MetaBrush BrushFromRecord(std::uint32_t style, std::uint32_t colour, std::uint32_t hatch) {
    MetaBrush brush;
    brush.Color = colour & 0xFFFFFF;
    switch (style) {
    case 1:
        brush.Style = BrushStyle::Null;
        break;
    case 2:
        brush.Style = BrushStyle::Hatched;
        // Hatch values above 5 are clamped to 5, the last hatch MetaBrush knows.
        brush.Hatch = static_cast<int>(std::min<std::uint32_t>(hatch, 5));
        break;
    // Every style other than 1 and 2 is drawn as a solid brush.
    default:
        brush.Style = BrushStyle::Solid;
        break;
    }
    return brush;
}

std::string Utf16ToUtf8(std::span<const std::uint8_t> bytes, bool stopAtNul) {
    std::string out;
    const ByteView view(bytes);
    // Whole 16-bit units only; a trailing odd byte is ignored.
    for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
        char32_t c = view.U16(at);
        if (c == 0 && stopAtNul) {
            break;
        }
        // A high surrogate followed by a low one is joined into one code point: 0xD83D then 0xDE00
        // give 0x10000 + 0xF400 + 0x200 = 0x1F600, and both units are consumed.
        if (c >= 0xD800 && c <= 0xDBFF && at + 3 < bytes.size()) {
            const char32_t low = view.U16(at + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                at += 2;
            }
        }
        AppendUtf8(out, c);
    }
    return out;
}

bool ReadMetafile(std::span<const std::uint8_t> bytes, MetafileDrawing& drawing) {
    // The drawing is cleared before reading and again on failure, so a refused file leaves it
    // empty.
    drawing = {};
    const ByteView view(bytes);
    const bool ok = view.U32(0) == kEmfHeaderType ? ReadEnhancedMetafile(bytes, drawing)
                                                  : ReadWindowsMetafile(bytes, drawing);
    if (!ok) {
        drawing = {};
    }
    return ok;
}

} // namespace carvelle
