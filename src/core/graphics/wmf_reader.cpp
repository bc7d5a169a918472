// Windows metafiles: an optional placeable header, the standard header, then records of a size
// in 16-bit words and a function number, up to the end record.
#include "common/single_byte_codepages.h"
#include "graphics/byte_view.h"
#include "graphics/device_bitmap.h"
#include "graphics/metafile_formats.h"

#include <variant>

namespace carvelle {

namespace {

// The placeable header sits before the standard header, so records start at byte 40 (22 + 18) in a
// placeable file and at byte 18 otherwise.
constexpr std::size_t kPlaceableSize = 22;
// The header check reads two words from it: the type at offset 0, which must be 1 or 2, and the
// header size in words at offset 2, which must be 9 (9 words = 18 bytes).
constexpr std::size_t kHeaderSize = 18;
// This is the most slots the object table may hold. Create stores nothing once the table is this
// long with no free slot.
constexpr std::size_t kMaxObjects = 65535;
// Converts the placeable header's logical units into pixels: width = units * 96 / unitsPerInch.
constexpr double kScreenPixelsPerInch = 96;

// These are compared with the 16-bit word that follows each record's 32-bit size. A number not
// listed here, or listed but not handled in Play's switch, makes Play do nothing.
enum Function : std::uint16_t {
    EndOfFile = 0x0000,
    SetBkColor = 0x0201,
    SetBkMode = 0x0102,
    SetPolyFillMode = 0x0106,
    SetTextColor = 0x0209,
    SetWindowOrg = 0x020B,
    SetWindowExt = 0x020C,
    OffsetWindowOrg = 0x020F,
    ScaleWindowExt = 0x0410,
    LineTo = 0x0213,
    MoveTo = 0x0214,
    ExcludeClipRect = 0x0415,
    IntersectClipRect = 0x0416,
    Arc = 0x0817,
    Ellipse = 0x0418,
    Pie = 0x081A,
    Rectangle = 0x041B,
    RoundRect = 0x061C,
    PatBlt = 0x061D,
    SaveDc = 0x001E,
    SetPixel = 0x041F,
    TextOut = 0x0521,
    Polygon = 0x0324,
    Polyline = 0x0325,
    RestoreDc = 0x0127,
    SelectObject = 0x012D,
    SetTextAlign = 0x012E,
    Chord = 0x0830,
    ExtTextOut = 0x0A32,
    SetDibToDev = 0x0D33,
    PolyPolygon = 0x0538,
    DibBitBlt = 0x0940,
    DibStretchBlt = 0x0B41,
    DibCreatePatternBrush = 0x0142,
    StretchDib = 0x0F43,
    DeleteObject = 0x01F0,
    CreatePalette = 0x00F7,
    CreatePatternBrush = 0x01F9,
    CreatePenIndirect = 0x02FA,
    CreateFontIndirect = 0x02FB,
    CreateBrushIndirect = 0x02FC,
    CreateRegion = 0x06FF,
};

// The code page comes from the font record's charset. When SelectObject selects this font, the
// player copies the code page into codePage_, so every later text record is decoded with it.
struct WmfFont {
    MetaFont Font;
    int CodePage = 1252;
};

using GdiObject = std::variant<std::monostate, MetaPen, MetaBrush, WmfFont>;

// Replays one record at a time onto a GdiCanvas. Records that create objects fill slots in
// objects_, and SelectObject and DeleteObject refer to those slots by number. An object must
// therefore be created before a record can select it, and a font must be selected before the text
// records that should be decoded in its code page.
class WmfPlayer {
public:
    // Only a reference is kept, so the canvas must outlive the player.
    explicit WmfPlayer(GdiCanvas& canvas) : canvas_(canvas) {}

    // `r` holds the parameters: the record without its size and function.
    void Play(std::uint16_t function, const ByteView& r) {
        switch (function) {
        case SetBkColor:
            // The mask keeps the low 24 bits of the stored 32-bit colour and drops its top byte.
            canvas_.SetBackgroundColour(r.U32(0) & 0xFFFFFF);
            break;
        case SetTextColor:
            canvas_.SetTextColour(r.U32(0) & 0xFFFFFF);
            break;
        case SetBkMode:
            canvas_.SetBackgroundMode(r.U16(0));
            break;
        case SetPolyFillMode:
            canvas_.SetPolyFillMode(r.U16(0));
            break;
        case SetTextAlign:
            canvas_.SetTextAlign(r.U16(0));
            break;
        case SetWindowOrg:
            // The window origin, window extent and offset records each store y first, then x, so
            // they are read through YX.
            canvas_.SetWindowOrg(YX(r, 0));
            break;
        case SetWindowExt:
            canvas_.SetWindowExt(YX(r, 0));
            break;
        case OffsetWindowOrg:
            canvas_.OffsetWindowOrg(YX(r, 0));
            break;
        case ScaleWindowExt:
            // The four parameters are stored in reverse order, so the words at 6, 4, 2 and 0 are
            // passed in that order, last stored first.
            canvas_.ScaleWindowExt(r.S16(6), r.S16(4), r.S16(2), r.S16(0));
            break;
        case MoveTo:
            canvas_.MoveTo(YX(r, 0));
            break;
        case LineTo:
            canvas_.LineTo(YX(r, 0));
            break;
        case IntersectClipRect:
            canvas_.IntersectClip(Box(r, 0));
            break;
        case ExcludeClipRect:
            canvas_.ExcludeClip(Box(r, 0));
            break;
        case Rectangle:
            canvas_.Rectangle(Box(r, 0));
            break;
        case Ellipse:
            canvas_.Ellipse(Box(r, 0));
            break;
        case RoundRect:
            // The corner size comes before the box: its two words are at 0 and 2, and the box
            // starts at 4.
            canvas_.RoundRect(Box(r, 4), r.S16(2), r.S16(0));
            break;
        case Arc:
        case Pie:
        case Chord:
            // All three records share one layout: the bounding box at 8, then the two points at 4
            // and 0. The function number chooses only the kind of figure drawn.
            canvas_.Arc(Box(r, 8), YX(r, 4), YX(r, 0),
                        function == Arc   ? GdiCanvas::ArcKind::Open
                        : function == Pie ? GdiCanvas::ArcKind::Pie
                                          : GdiCanvas::ArcKind::Chord);
            break;
        case SetPixel:
            canvas_.SetPixel(YX(r, 4), r.U32(0) & 0xFFFFFF);
            break;
        case Polygon:
        case Polyline: {
            // The point count is at 0, and a negative count becomes 0. The points follow at 2,
            // four bytes each. For example, a count of 3 needs 12 bytes from offset 2; a shorter
            // record makes Points return an empty list, which is still drawn.
            const auto points = Points(r, 2, static_cast<std::size_t>(std::max<int>(r.S16(0), 0)));
            if (function == Polygon) {
                // Polygons takes a list of polygons, so a single polygon is passed as a
                // one-element list.
                canvas_.Polygons({points});
            } else {
                canvas_.Polyline(points);
            }
            break;
        }
        case PolyPolygon:
            PolyPolygons(r);
            break;
        case SaveDc:
            canvas_.SaveDc();
            break;
        case RestoreDc:
            canvas_.RestoreDc(r.S16(0));
            break;
        case SelectObject:
            Select(r.U16(0));
            break;
        case DeleteObject:
            // An index past the end of the table is ignored. Resetting the slot frees it, so the
            // next created object can take it.
            if (r.U16(0) < objects_.size()) {
                objects_[r.U16(0)].reset();
            }
            break;
        case CreatePenIndirect:
            // Pen fields: style at 0, width at 2 and colour at 6. The word at 4 is not read.
            Create(PenFromRecord(r.U16(0), r.S16(2), r.U32(6)));
            break;
        case CreateBrushIndirect:
            // Brush fields: style at 0, colour at 2 and hatch at 6.
            Create(BrushFromRecord(r.U16(0), r.U32(2), r.U16(6)));
            break;
        case CreateFontIndirect:
            Create(Font(r));
            break;
        case DibCreatePatternBrush:
            Create(PatternBrush(r));
            break;
        case CreatePalette:
        case CreatePatternBrush:
        case CreateRegion:
            Create(std::monostate{}); // takes a slot in the table
            break;
        case TextOut: {
            // The byte count is at 0 and the string at 2, padded to an even length, followed by y
            // and x. For example, length 5 gives padded 6, the position is read at 8, and Has asks
            // for 10 bytes from 2.
            const std::size_t length = static_cast<std::size_t>(std::max<int>(r.S16(0), 0));
            // Rounds up to the next even number: (5 + 1) & ~1 = 6 and (4 + 1) & ~1 = 4.
            const std::size_t padded = (length + 1) & ~std::size_t{1};
            if (r.Has(2, padded + 4)) {
                canvas_.Text(YX(r, 2 + padded), Decode(r.Bytes(2, length)), {}, std::nullopt,
                             std::nullopt);
            }
            break;
        }
        case ExtTextOut:
            ExtendedText(r);
            break;
        case PatBlt:
            // The 32-bit raster operation is at 0, then height, width, y and x from 4.
            canvas_.PatternFill(SizedBox(r, 4), r.U32(0));
            break;
        case DibBitBlt:
        case DibStretchBlt:
        case StretchDib:
        case SetDibToDev:
            Bitmap(function, r);
            break;
        default:
            break; // escapes, palettes and records without a drawing here
        }
    }

private:
    // Most records store y before x.
    static PointF YX(const ByteView& r, std::size_t at) {
        // Returns {x, y} from a pair whose first word is y and whose second is x.
        return {double(r.S16(at + 2)), double(r.S16(at))};
    }

    // Bottom, right, top, left.
    static RectF Box(const ByteView& r, std::size_t at) {
        // The four words run bottom, right, top, left, and are read backwards into left, top,
        // right, bottom. For example, words 100, 200, 10, 20 give left 20, top 10, right 200,
        // bottom 100.
        return {double(r.S16(at + 6)), double(r.S16(at + 4)), double(r.S16(at + 2)),
                double(r.S16(at))};
    }

    // Height, width, y, x.
    static RectF SizedBox(const ByteView& r, std::size_t at) {
        // Turns a size into far edges. For example, height 50, width 80, y 10, x 20 give {20, 10,
        // 100, 60}.
        const double x = r.S16(at + 6), y = r.S16(at + 4);
        return {x, y, x + r.S16(at + 2), y + r.S16(at)};
    }

    // Each point is x then y, four bytes per point. If the record is too short for all of them,
    // the result is empty rather than partial, which lets callers compare the result's size with
    // the count.
    static std::vector<PointF> Points(const ByteView& r, std::size_t at, std::size_t count) {
        std::vector<PointF> points;
        if (!r.Has(at, count * 4)) {
            return points;
        }
        points.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            points.push_back({double(r.S16(at + i * 4)), double(r.S16(at + i * 4 + 2))});
        }
        return points;
    }

    // Layout: the polygon count at 0, one point count per polygon, then all points back to back.
    // For example, 2 polygons with 3 and 4 points keep their counts at 2 and 4; the points start
    // at 6, and the second polygon at 18. A truncated polygon means nothing from the record is
    // drawn.
    void PolyPolygons(const ByteView& r) {
        const std::size_t shapes = r.U16(0);
        if (!r.Has(2, shapes * 2)) {
            return;
        }
        std::vector<std::vector<PointF>> polygons;
        std::size_t at = 2 + shapes * 2;
        for (std::size_t i = 0; i < shapes; ++i) {
            const std::size_t count = r.U16(2 + i * 2);
            auto points = Points(r, at, count);
            // A zero count matches the empty result and keeps an empty polygon, so only a record
            // too short for its points stops here.
            if (points.size() != count) {
                return;
            }
            polygons.push_back(std::move(points));
            at += count * 4;
        }
        canvas_.Polygons(polygons);
    }

    // New objects take the lowest free slot.
    void Create(GdiObject object) {
        for (auto& slot : objects_) {
            if (!slot) {
                slot = std::move(object);
                return;
            }
        }
        if (objects_.size() < kMaxObjects) {
            objects_.emplace_back(std::move(object));
        }
    }

    // An empty slot, an out-of-range index and a placeholder slot holding std::monostate all
    // change nothing. Selecting a font also switches the code page used by Decode.
    void Select(std::size_t index) {
        if (index >= objects_.size() || !objects_[index]) {
            return;
        }
        const GdiObject& object = *objects_[index];
        if (const auto* pen = std::get_if<MetaPen>(&object)) {
            canvas_.SetPen(*pen);
        } else if (const auto* brush = std::get_if<MetaBrush>(&object)) {
            canvas_.SetBrush(*brush);
        } else if (const auto* font = std::get_if<WmfFont>(&object)) {
            canvas_.SetFont(font->Font);
            codePage_ = font->CodePage;
        }
    }

    // Each byte is mapped through the current code page to one character and appended as UTF-8, so
    // every byte yields exactly one character.
    std::string Decode(std::span<const std::uint8_t> bytes) const {
        std::string text;
        for (const std::uint8_t byte : bytes) {
            AppendUtf8(text, DecodeCodePageByte(codePage_, byte));
        }
        return text;
    }

    // Font record layout: height at 0, escapement at 4, weight at 8, italic, underline and
    // strike-out flags at 10-12, and the charset at 13. The face name starts at 18. The words at 2
    // and 6 and the bytes at 14-17 are not read.
    static WmfFont Font(const ByteView& r) {
        WmfFont result;
        MetaFont& font = result.Font;
        font.Height = r.S16(0);
        font.Escapement = r.S16(4);
        font.Weight = r.S16(8);
        font.Italic = r.U8(10) != 0;
        font.Underline = r.U8(11) != 0;
        font.StrikeOut = r.U8(12) != 0;
        const int codePage = CodePageOfCharset(r.U8(13));
        // A charset for which CodePageOfCharset gives 0 falls back to 1252.
        result.CodePage = codePage != 0 ? codePage : 1252;
        std::string face;
        // The face name ends at the first zero byte, at 32 bytes, or at the end of the record,
        // whichever comes first. A font whose code page is the symbol page has its face name
        // decoded with 1252 instead.
        for (std::size_t at = 18; at < std::min<std::size_t>(r.Size(), 18 + 32) && r.U8(at); ++at) {
            AppendUtf8(face,
                       DecodeCodePageByte(
                           result.CodePage == kSymbolCodePage ? 1252 : result.CodePage, r.U8(at)));
        }
        // An empty name leaves font.Face at its default.
        if (!face.empty()) {
            font.Face = face;
        }
        return result;
    }

    // The first four bytes are skipped and the rest is read as a packed DIB. The brush stays solid
    // grey when no bit offset is found or the bitmap cannot be built.
    static MetaBrush PatternBrush(const ByteView& r) {
        MetaBrush brush;
        brush.Color = RgbColour(128, 128, 128);
        // The min() keeps the length from underflowing when the record has fewer than 4 bytes;
        // such a record gives an empty span.
        const auto packed = r.Bytes(4, r.Size() - std::min<std::size_t>(4, r.Size()));
        if (const std::size_t bits = DibBitsOffset(packed); bits != 0) {
            brush.Pattern = BmpFromDib(packed.first(bits), packed.subspan(bits));
            brush.Style = brush.Pattern ? BrushStyle::Pattern : BrushStyle::Solid;
        }
        return brush;
    }

    // Layout: y and x at 0, the length at 4, options at 6, and a rectangle at 8 only when the
    // opaque or clipped flag is set. The string follows, padded to an even length, then optional
    // advances. For example, length 3 with a rectangle puts the string at 16 and needs 6 bytes of
    // advances at 20.
    void ExtendedText(const ByteView& r) {
        constexpr std::uint16_t kOpaque = 0x2;
        constexpr std::uint16_t kClipped = 0x4;
        const PointF origin = YX(r, 0);
        const std::size_t length = static_cast<std::size_t>(std::max<int>(r.S16(4), 0));
        const std::uint16_t options = r.U16(6);
        std::size_t at = 8;
        std::optional<RectF> box;
        if (options & (kOpaque | kClipped)) {
            // Unlike Box, the rectangle's words are passed in stored order.
            box = RectF{double(r.S16(8)), double(r.S16(10)), double(r.S16(12)), double(r.S16(14))};
            at += 8;
        }
        if (!r.Has(at, length)) {
            return;
        }
        const std::string text = Decode(r.Bytes(at, length));
        at += (length + 1) & ~std::size_t{1};
        std::vector<double> advances;
        // Advances are taken only when every one is present; otherwise the list stays empty.
        if (r.Has(at, length * 2)) {
            for (std::size_t i = 0; i < length; ++i) {
                advances.push_back(r.S16(at + i * 2));
            }
        }
        // The same rectangle fills the background when opaque, clips the text when clipped, or
        // does both.
        canvas_.Text(origin, text, std::move(advances), (options & kOpaque) ? box : std::nullopt,
                     (options & kClipped) ? box : std::nullopt);
    }

    // Each of the four record kinds reads its destination and source boxes at its own offsets.
    // `fields` is the byte offset at which the packed DIB starts, and the DIB is passed to the
    // canvas with the chosen raster operation.
    void Bitmap(std::uint16_t function, const ByteView& r) {
        // Fields before the packed bitmap, in words: raster operation first (two words).
        std::size_t fields = 0;
        RectF destination;
        RectF source;
        std::uint32_t rasterOp = r.U32(0);
        switch (function) {
        case DibBitBlt:
            // A 14-byte record carries no bitmap, and its destination box is read at 6.
            if (r.Size() == 14) { // no bitmap: a pattern fill
                canvas_.PatternFill(SizedBox(r, 6), rasterOp);
                return;
            }
            destination = SizedBox(r, 8);
            // Only the source's top-left corner is stored (y at 4, x at 6), so the source gets the
            // destination's size and nothing is stretched. For example, an 80x50 destination with
            // the source at x 5, y 7 gives the source {5, 7, 85, 57}.
            source = {double(r.S16(6)), double(r.S16(4)), 0, 0};
            source.Right = source.Left + (destination.Right - destination.Left);
            source.Bottom = source.Top + (destination.Bottom - destination.Top);
            fields = 16;
            break;
        case DibStretchBlt:
            // A 22-byte record carries no bitmap, and its destination box is read at 14.
            if (r.Size() == 22) {
                canvas_.PatternFill(SizedBox(r, 14), rasterOp);
                return;
            }
            destination = SizedBox(r, 12);
            source = SizedBox(r, 4);
            fields = 20;
            break;
        case StretchDib:
            destination = SizedBox(r, 14);
            source = SizedBox(r, 6);
            fields = 22;
            break;
        default: // set bits to device: colour use, scan count, start scan, then source and size
            // The destination's x is at 16 and y at 14, the source's x is at 8 and y at 6, and
            // both share the width at 12 and height at 10. The raster operation is fixed to the
            // plain source copy.
            destination = {double(r.S16(16)), double(r.S16(14)), double(r.S16(16)) + r.S16(12),
                           double(r.S16(14)) + r.S16(10)};
            source = {double(r.S16(8)), double(r.S16(6)), double(r.S16(8)) + r.S16(12),
                      double(r.S16(6)) + r.S16(10)};
            rasterOp = 0xCC0020;
            fields = 18;
            break;
        }
        // The min() gives an empty span instead of underflowing when the record is shorter than
        // its fixed fields.
        const auto packed = r.Bytes(fields, r.Size() - std::min(fields, r.Size()));
        const std::size_t bits = DibBitsOffset(packed);
        // A zero offset means no usable bitmap header was found, so the record draws nothing.
        if (bits == 0) {
            return;
        }
        const DibSize size = DibSizeOf(packed);
        // For these two records, a positive bitmap height moves the source's top down from the
        // bitmap's top. For example, bitmap height 100, source top 10 and source height 20 give a
        // new top of 70 and a bottom of 90. The two other bitmap records keep their source as
        // read.
        if (function == StretchDib || function == SetDibToDev) {
            // Source rows count from the bottom of a bottom-up bitmap.
            if (size.Height > 0) {
                const double height = source.Bottom - source.Top;
                source.Top = size.Height - source.Top - height;
                source.Bottom = source.Top + height;
            }
        }
        canvas_.Bitmap(destination, source, BmpFromDib(packed.first(bits), packed.subspan(bits)),
                       rasterOp);
    }

    GdiCanvas& canvas_;
    // An empty optional is a free slot. A slot holding std::monostate is taken but selects
    // nothing.
    std::vector<std::optional<GdiObject>> objects_;
    // This holds 1252 until a font is selected, and afterwards the code page of the last selected
    // font.
    int codePage_ = 1252;
};

// The window extent the records set, for a metafile without a placeable header.
PointF FirstWindowExtent(const ByteView& view, std::size_t at) {
    // Walks the records with the same framing as the main loop: a 32-bit size in words at `at`,
    // the function at at + 4, parameters from at + 6. It stops at the end record or at a size
    // below 3 words or past the data. The first SetWindowExt gives x from at + 8 and y from at +
    // 6; with none found, the extent is zero.
    while (view.Has(at, 6)) {
        const std::size_t words = view.U32(at);
        const std::uint16_t function = view.U16(at + 4);
        if (function == EndOfFile || words < 3 || !view.Has(at, words * 2)) {
            break;
        }
        if (function == SetWindowExt) {
            return {double(view.S16(at + 8)), double(view.S16(at + 6))};
        }
        at += words * 2;
    }
    return {};
}

} // namespace

// Returns true only on reaching the end record. A bad header, a size FitPictureSize rejects, a
// record too short or too long, data ending before the end record, or a canvas out of bounds after
// any record gives false.
bool ReadWindowsMetafile(std::span<const std::uint8_t> bytes, MetafileDrawing& drawing) {
    const ByteView view(bytes);
    // A placeable file is recognised by the key in its first four bytes.
    const bool placeable = view.U32(0) == kPlaceableKey;
    const std::size_t header = placeable ? kPlaceableSize : 0;
    if (!view.Has(header, kHeaderSize) || (view.U16(header) != 1 && view.U16(header) != 2) ||
        view.U16(header + 2) != 9) {
        return false;
    }
    // A placeable header gives the picture's box and units per inch; otherwise the window
    // extent stands for pixels.
    RectF window;
    double width = 0, height = 0;
    if (placeable) {
        // The placeable box is left, top, right, bottom at 6-12, and the units per inch are at 14,
        // with 0 read as 1440. For example, a box 0, 0, 2880, 1440 at 1440 units per inch gives
        // 192x96 pixels.
        window = {double(view.S16(6)), double(view.S16(8)), double(view.S16(10)),
                  double(view.S16(12))};
        const double unitsPerInch = view.U16(14) != 0 ? view.U16(14) : 1440;
        width = (window.Right - window.Left) * kScreenPixelsPerInch / unitsPerInch;
        height = (window.Bottom - window.Top) * kScreenPixelsPerInch / unitsPerInch;
    } else {
        // Without a placeable header, the origin is 0, 0 and one window unit is one pixel.
        const PointF extent = FirstWindowExtent(view, header + kHeaderSize);
        window = {0, 0, extent.X, extent.Y};
        width = extent.X;
        height = extent.Y;
    }
    if (!FitPictureSize(width, height, drawing)) {
        return false;
    }
    // The records' window maps onto the whole picture.
    GdiCanvas canvas(drawing, {}, {1, 1});
    // Map mode 8 is the anisotropic GDI mode, which scales x and y separately so the window fills
    // the whole viewport.
    canvas.SetMapMode(8);
    canvas.SetViewportExt({double(drawing.Width), double(drawing.Height)});
    // These values only set the starting mapping; later window records in the file change it.
    canvas.SetWindowOrg({window.Left, window.Top});
    canvas.SetWindowExt({window.Right - window.Left, window.Bottom - window.Top});
    WmfPlayer player(canvas);

    // Every record needs at least its 6 bytes of size and function, so data that ends before the
    // end record fails.
    std::size_t at = header + kHeaderSize;
    while (true) {
        if (!view.Has(at, 6)) {
            return false;
        }
        const std::size_t words = view.U32(at);
        const std::uint16_t function = view.U16(at + 4);
        if (function == EndOfFile) {
            return true;
        }
        // The size is bounded by the data length before it is doubled, so words * 2 cannot
        // overflow in the Has check.
        if (words < 3 || words > view.Size() / 2 || !view.Has(at, words * 2)) {
            return false;
        }
        // The player is given only the parameters, which are the record minus its first 6 bytes.
        player.Play(function, ByteView(view.Bytes(at + 6, words * 2 - 6)));
        // Checked after every record, so drawing stops at the first record that takes the canvas
        // out of bounds.
        if (!canvas.WithinBounds()) {
            return false;
        }
        at += words * 2;
    }
}

} // namespace carvelle
