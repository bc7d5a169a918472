// Enhanced metafiles: a header record, then records of type and size up to the end record.
#include "common/single_byte_codepages.h"
#include "graphics/byte_view.h"
#include "graphics/device_bitmap.h"
#include "graphics/metafile_formats.h"

#include <cmath>
#include <map>
#include <variant>

namespace carvelle {

namespace {

// A handle with the top bit set names a stock object, whose index is in the remaining bits.
constexpr std::uint32_t kStockObject = 0x80000000;
// Caps how many created objects are kept, which bounds the map's size.
constexpr std::size_t kMaxObjects = 65536;
// 88 bytes reach past the millimetre size at offset 84, the last header field read below.
constexpr std::size_t kHeaderMinSize = 88;

// Record types as they appear in each record's first 32-bit field. Any type not handled in Play
// falls through to its default case.
enum Record : std::uint32_t {
    PolyBezier = 2,
    Polygon = 3,
    Polyline = 4,
    PolyBezierTo = 5,
    PolylineTo = 6,
    PolyPolyline = 7,
    PolyPolygon = 8,
    SetWindowExtEx = 9,
    SetWindowOrgEx = 10,
    SetViewportExtEx = 11,
    SetViewportOrgEx = 12,
    EndOfFile = 14,
    SetPixelV = 15,
    SetMapMode = 17,
    SetBkMode = 18,
    SetPolyFillMode = 19,
    SetTextAlign = 22,
    SetTextColor = 24,
    SetBkColor = 25,
    MoveToEx = 27,
    ExcludeClipRect = 29,
    IntersectClipRect = 30,
    ScaleViewportExtEx = 31,
    ScaleWindowExtEx = 32,
    SaveDc = 33,
    RestoreDc = 34,
    SetWorldTransform = 35,
    ModifyWorldTransform = 36,
    SelectObject = 37,
    CreatePen = 38,
    CreateBrushIndirect = 39,
    DeleteObject = 40,
    Ellipse = 42,
    Rectangle = 43,
    RoundRect = 44,
    Arc = 45,
    Chord = 46,
    Pie = 47,
    CreatePalette = 49,
    LineTo = 54,
    SetArcDirection = 57,
    BeginPath = 59,
    EndPath = 60,
    CloseFigure = 61,
    FillPath = 62,
    StrokeAndFillPath = 63,
    StrokePath = 64,
    SelectClipPath = 67,
    AbortPath = 68,
    ExtSelectClipRgn = 75,
    BitBlt = 76,
    StretchBlt = 77,
    SetDiBitsToDevice = 80,
    StretchDiBits = 81,
    ExtCreateFontIndirectW = 82,
    ExtTextOutA = 83,
    ExtTextOutW = 84,
    PolyBezier16 = 85,
    Polygon16 = 86,
    Polyline16 = 87,
    PolyBezierTo16 = 88,
    PolylineTo16 = 89,
    PolyPolyline16 = 90,
    PolyPolygon16 = 91,
    CreateMonoBrush = 93,
    CreateDibPatternBrushPt = 94,
    ExtCreatePen = 95,
    AlphaBlend = 114,
    TransparentBlt = 116,
};

using GdiObject = std::variant<std::monostate, MetaPen, MetaBrush, MetaFont>;

// Indices with no case here, such as 9 or 15, give an empty object, which Select ignores.
GdiObject StockObject(std::uint32_t index) {
    const auto solid = [](Colour colour) {
        MetaBrush brush;
        brush.Color = colour;
        return brush;
    };
    const auto pen = [](Colour colour, PenStyle style) {
        MetaPen result;
        result.Color = colour;
        result.Style = style;
        return result;
    };
    switch (index) {
    case 0:
    case 18: // the DC brush starts white
        return solid(Colours::White);
    case 1:
        return solid(RgbColour(192, 192, 192));
    case 2:
        return solid(RgbColour(128, 128, 128));
    case 3:
        return solid(RgbColour(64, 64, 64));
    case 4:
        return solid(Colours::Black);
    case 5: {
        MetaBrush none;
        none.Style = BrushStyle::Null;
        return none;
    }
    case 6:
        return pen(Colours::White, PenStyle::Solid);
    case 7:
    case 19:
        return pen(Colours::Black, PenStyle::Solid);
    case 8:
        return pen(Colours::Black, PenStyle::Null);
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 16:
    case 17: {
        MetaFont font;
        // Stock fonts differ from a default MetaFont only in their height of 16.
        font.Height = 16;
        return font;
    }
    default:
        return std::monostate{};
    }
}

// Turns records, one at a time, into GdiCanvas calls. Created pens, brushes and fonts are kept by
// handle between records. Records must be played in file order, because a select refers to an
// earlier create and path and DC state live in the canvas.
class EmfPlayer {
public:
    EmfPlayer(GdiCanvas& canvas) : canvas_(canvas) {}

    // The view covers only this record: type at 0, size at 4, parameters from 8. Reads past its
    // end give zero, so short records yield zero values rather than reading the next record.
    void Play(std::uint32_t type, const ByteView& r) {
        switch (type) {
        case PolyBezier:
        case Polygon:
        case Polyline:
        case PolyBezierTo:
        case PolylineTo:
            // The bounds at 8 to 23 are skipped; the point count is at 24 and the points start at
            // 28.
            Points(type, Read(r, 24, 28, false));
            break;
        case PolyBezier16:
        case Polygon16:
        case Polyline16:
        case PolyBezierTo16:
        case PolylineTo16:
            // Each 16-bit type is 83 above its 32-bit form; Polyline16 (87) becomes Polyline (4),
            // for example, so Points needs only the 32-bit cases.
            Points(type - (PolyBezier16 - PolyBezier), Read(r, 24, 28, true));
            break;
        case PolyPolyline:
        case PolyPolygon:
        case PolyPolyline16:
        case PolyPolygon16: {
            const bool small = type == PolyPolyline16 || type == PolyPolygon16;
            auto shapes = ReadPolyPoints(r, small);
            if (type == PolyPolygon || type == PolyPolygon16) {
                canvas_.Polygons(shapes);
            } else {
                canvas_.Polylines(shapes);
            }
            break;
        }
        case SetWindowExtEx:
            canvas_.SetWindowExt(Point(r, 8));
            break;
        case SetWindowOrgEx:
            canvas_.SetWindowOrg(Point(r, 8));
            break;
        case SetViewportExtEx:
            canvas_.SetViewportExt(Point(r, 8));
            break;
        case SetViewportOrgEx:
            canvas_.SetViewportOrg(Point(r, 8));
            break;
        case SetPixelV:
            // The colour is the low 24 bits of the field.
            canvas_.SetPixel(Point(r, 8), r.U32(16) & 0xFFFFFF);
            break;
        case SetMapMode:
            canvas_.SetMapMode(static_cast<int>(r.U32(8)));
            break;
        case SetBkMode:
            canvas_.SetBackgroundMode(static_cast<int>(r.U32(8)));
            break;
        case SetPolyFillMode:
            canvas_.SetPolyFillMode(static_cast<int>(r.U32(8)));
            break;
        case SetTextAlign:
            canvas_.SetTextAlign(static_cast<int>(r.U32(8)));
            break;
        case SetTextColor:
            canvas_.SetTextColour(r.U32(8) & 0xFFFFFF);
            break;
        case SetBkColor:
            canvas_.SetBackgroundColour(r.U32(8) & 0xFFFFFF);
            break;
        case MoveToEx:
            canvas_.MoveTo(Point(r, 8));
            break;
        case IntersectClipRect:
            canvas_.IntersectClip(Rect(r, 8));
            break;
        case ExcludeClipRect:
            canvas_.ExcludeClip(Rect(r, 8));
            break;
        case ScaleViewportExtEx:
        case ScaleWindowExtEx: {
            const double xNum = r.S32(8), xDenom = r.S32(12), yNum = r.S32(16), yDenom = r.S32(20);
            if (type == ScaleViewportExtEx) {
                canvas_.ScaleViewportExt(xNum, xDenom, yNum, yDenom);
            } else {
                canvas_.ScaleWindowExt(xNum, xDenom, yNum, yDenom);
            }
            break;
        }
        case SaveDc:
            canvas_.SaveDc();
            break;
        case RestoreDc:
            canvas_.RestoreDc(r.S32(8));
            break;
        case SetWorldTransform:
            canvas_.SetWorldTransform(XForm(r, 8));
            break;
        case ModifyWorldTransform:
            // The six-float transform is at 8 and the mode follows it at 32.
            canvas_.ModifyWorldTransform(XForm(r, 8), static_cast<int>(r.U32(32)));
            break;
        case SelectObject:
            Select(r.U32(8));
            break;
        case CreatePen:
            // The handle is at 8, the style at 12, the width at 16 and the colour at 24; the field
            // at 20 is not used.
            Create(r.U32(8), PenFromRecord(r.U32(12), r.S32(16), r.U32(24)));
            break;
        case ExtCreatePen:
            Create(r.U32(8), ExtendedPen(r));
            break;
        case CreateBrushIndirect:
            Create(r.U32(8), BrushFromRecord(r.U32(12), r.U32(16), r.U32(20)));
            break;
        case CreateMonoBrush:
        case CreateDibPatternBrushPt:
            Create(r.U32(8), PatternBrush(r));
            break;
        case CreatePalette:
            // Stored as an empty object so the handle exists; selecting it changes nothing.
            Create(r.U32(8), std::monostate{});
            break;
        case ExtCreateFontIndirectW:
            Create(r.U32(8), Font(r));
            break;
        case DeleteObject:
            // Deleting an unknown handle does nothing.
            objects_.erase(r.U32(8));
            break;
        case Ellipse:
            canvas_.Ellipse(Rect(r, 8));
            break;
        case Rectangle:
            canvas_.Rectangle(Rect(r, 8));
            break;
        case RoundRect:
            canvas_.RoundRect(Rect(r, 8), r.S32(24), r.S32(28));
            break;
        case Arc:
        case Chord:
        case Pie:
            // The bounding rectangle is followed by the start and end points at 24 and 32.
            canvas_.Arc(Rect(r, 8), Point(r, 24), Point(r, 32),
                        type == Arc     ? GdiCanvas::ArcKind::Open
                        : type == Chord ? GdiCanvas::ArcKind::Chord
                                        : GdiCanvas::ArcKind::Pie);
            break;
        case LineTo:
            canvas_.LineTo(Point(r, 8));
            break;
        case SetArcDirection:
            canvas_.SetArcDirection(static_cast<int>(r.U32(8)));
            break;
        case BeginPath:
            canvas_.BeginPath();
            break;
        case EndPath:
            canvas_.EndPath();
            break;
        case CloseFigure:
            canvas_.CloseFigure();
            break;
        case FillPath:
            canvas_.DrawPath(true, false);
            break;
        case StrokeAndFillPath:
            canvas_.DrawPath(true, true);
            break;
        case StrokePath:
            canvas_.DrawPath(false, true);
            break;
        case SelectClipPath:
            canvas_.SelectClipPath(static_cast<int>(r.U32(8)));
            break;
        case AbortPath:
            canvas_.AbortPath();
            break;
        case ExtSelectClipRgn:
            ClipRegion(r);
            break;
        case BitBlt:
        case StretchBlt:
        case AlphaBlend:
        case TransparentBlt:
            Blit(type, r);
            break;
        case SetDiBitsToDevice:
        case StretchDiBits:
            DeviceIndependentBits(type, r);
            break;
        case ExtTextOutA:
        case ExtTextOutW:
            TextOut(type == ExtTextOutW, r);
            break;
        default:
            break; // comments and records without a drawing here
        }
    }

private:
    static PointF Point(const ByteView& r, std::size_t at) {
        return {double(r.S32(at)), double(r.S32(at + 4))};
    }

    static RectF Rect(const ByteView& r, std::size_t at) {
        return {double(r.S32(at)), double(r.S32(at + 4)), double(r.S32(at + 8)),
                double(r.S32(at + 12))};
    }

    static Transform XForm(const ByteView& r, std::size_t at) {
        return {r.F32(at),      r.F32(at + 4),  r.F32(at + 8),
                r.F32(at + 12), r.F32(at + 16), r.F32(at + 20)};
    }

    static std::vector<PointF> ReadPoints(const ByteView& r, std::size_t at, std::size_t count,
                                          bool small) {
        const std::size_t size = small ? 4 : 8;
        std::vector<PointF> points;
        // Dividing instead of multiplying keeps count * size from overflowing, and min keeps the
        // subtraction from going below zero. A 36-byte record with points at 28 holds at most (36
        // - 28) / 8 = 1 wide point.
        if (count > (r.Size() - std::min(at, r.Size())) / size) {
            return points; // more points than the record holds
        }
        points.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t p = at + i * size;
            points.push_back(small ? PointF{double(r.S16(p)), double(r.S16(p + 2))}
                                   : PointF{double(r.S32(p)), double(r.S32(p + 4))});
        }
        return points;
    }

    static std::vector<PointF> Read(const ByteView& r, std::size_t countAt, std::size_t at,
                                    bool small) {
        return ReadPoints(r, at, r.U32(countAt), small);
    }

    static std::vector<std::vector<PointF>> ReadPolyPoints(const ByteView& r, bool small) {
        const std::size_t shapes = r.U32(24);
        const std::size_t total = r.U32(28);
        std::vector<std::vector<PointF>> result;
        // Limiting the shape count to the record size keeps 32 + shapes * 4 from overflowing; an
        // offset past the end then yields no points.
        if (shapes > r.Size() / 4) {
            return result;
        }
        const std::size_t pointsAt = 32 + shapes * 4;
        const std::vector<PointF> all = ReadPoints(r, pointsAt, total, small);
        // A shortfall in the total point count drops the whole record.
        if (all.size() != total) {
            return result;
        }
        std::size_t next = 0;
        for (std::size_t i = 0; i < shapes; ++i) {
            const std::size_t count = r.U32(32 + i * 4);
            // A shape claiming more points than remain drops every shape. Counts summing to less
            // than the total just leave the last points unused.
            if (count > all.size() - next) {
                return {};
            }
            result.emplace_back(all.begin() + static_cast<std::ptrdiff_t>(next),
                                all.begin() + static_cast<std::ptrdiff_t>(next + count));
            next += count;
        }
        return result;
    }

    void Points(std::uint32_t type, const std::vector<PointF>& points) {
        switch (type) {
        case PolyBezier:
            canvas_.PolyBezier(points);
            break;
        case Polygon:
            // A single polygon is passed as a list of one.
            canvas_.Polygons({points});
            break;
        case Polyline:
            canvas_.Polyline(points);
            break;
        case PolyBezierTo:
            canvas_.PolyBezierTo(points);
            break;
        default:
            canvas_.PolylineTo(points);
            break;
        }
    }

    void Create(std::uint32_t handle, GdiObject object) {
        // Handle 0 and handles in the stock range are never stored, so a created object cannot
        // shadow a stock one.
        if (handle == 0 || handle >= kStockObject) {
            return;
        }
        // At the cap an existing handle can still be replaced, but new handles are dropped without
        // notice.
        if (objects_.size() >= kMaxObjects && !objects_.count(handle)) {
            return;
        }
        objects_[handle] = std::move(object);
    }

    void Select(std::uint32_t handle) {
        // count is checked before operator[], so an unknown handle is not inserted; it gives an
        // empty object and the canvas keeps its current settings.
        const GdiObject object = handle & kStockObject    ? StockObject(handle & ~kStockObject)
                                 : objects_.count(handle) ? objects_[handle]
                                                          : GdiObject{};
        if (const auto* pen = std::get_if<MetaPen>(&object)) {
            canvas_.SetPen(*pen);
        } else if (const auto* brush = std::get_if<MetaBrush>(&object)) {
            canvas_.SetBrush(*brush);
        } else if (const auto* font = std::get_if<MetaFont>(&object)) {
            canvas_.SetFont(*font);
        }
    }

    static MetaPen ExtendedPen(const ByteView& r) {
        constexpr std::uint32_t kGeometric = 0x10000;
        constexpr std::uint32_t kNullBrush = 1;
        const std::uint32_t style = r.U32(28);
        // The style is at 28, and the width at 32 is used only for geometric pens (others get 0).
        // The brush style is at 36 and the colour at 40.
        MetaPen pen = PenFromRecord(style, (style & kGeometric) ? r.U32(32) : 0, r.U32(40));
        // A null brush style makes the pen null whatever its line style.
        if (r.U32(36) == kNullBrush) {
            pen.Style = PenStyle::Null;
        }
        return pen;
    }

    // A bitmap whose header and pixels the record locates by offset and size.
    static std::shared_ptr<const std::vector<std::uint8_t>> Bitmap(const ByteView& r,
                                                                   std::size_t fields) {
        // Info offset, info size, pixel offset and pixel size, in that order, with offsets counted
        // from the record's start.
        const std::size_t infoAt = r.U32(fields);
        const std::size_t infoSize = r.U32(fields + 4);
        const std::size_t bitsAt = r.U32(fields + 8);
        const std::size_t bitsSize = r.U32(fields + 12);
        // Both ranges must lie inside the record, and an empty header is refused.
        if (!r.Has(infoAt, infoSize) || !r.Has(bitsAt, bitsSize) || infoSize == 0) {
            return nullptr;
        }
        return BmpFromDib(r.Bytes(infoAt, infoSize), r.Bytes(bitsAt, bitsSize));
    }

    static MetaBrush PatternBrush(const ByteView& r) {
        MetaBrush brush;
        brush.Pattern = Bitmap(r, 16);
        // When the bitmap cannot be used, the brush falls back to solid mid grey.
        brush.Style = brush.Pattern ? BrushStyle::Pattern : BrushStyle::Solid;
        brush.Color = RgbColour(128, 128, 128);
        return brush;
    }

    static MetaFont Font(const ByteView& r) {
        MetaFont font;
        // The logical font starts at 12: height, escapement at 20, weight at 28, then the italic,
        // underline and strike-out bytes at 32 to 34. The face name at 40 is capped at 64 bytes,
        // and min keeps the length from going below zero on a short record.
        font.Height = r.S32(12);
        font.Escapement = r.S32(20);
        font.Weight = r.S32(28);
        font.Italic = r.U8(32) != 0;
        font.Underline = r.U8(33) != 0;
        font.StrikeOut = r.U8(34) != 0;
        font.Face = Utf16ToUtf8(
            r.Bytes(40, std::min<std::size_t>(64, r.Size() - std::min<std::size_t>(40, r.Size()))),
            true);
        return font;
    }

    // A region as rectangles in device units after a 32-byte header.
    void ClipRegion(const ByteView& r) {
        constexpr std::size_t kRegionAt = 16;
        constexpr std::size_t kRectanglesAt = kRegionAt + 32;
        // The region's byte size is at 8, the mode at 12 and the region at 16. Its 32-byte header
        // holds the rectangle count at offset 8, and each rectangle takes 16 bytes. The count is
        // capped by the size: 64 bytes of region allow at most 2 rectangles.
        const std::size_t dataSize = r.U32(8);
        const int mode = static_cast<int>(r.U32(12));
        std::vector<RectF> rectangles;
        if (dataSize >= 32 && r.Has(kRegionAt, dataSize)) {
            const std::size_t count =
                std::min<std::size_t>(r.U32(kRegionAt + 8), (dataSize - 32) / 16);
            for (std::size_t i = 0; i < count; ++i) {
                rectangles.push_back(Rect(r, kRectanglesAt + i * 16));
            }
        }
        // Called even with no rectangles, so the mode still reaches the canvas for an empty or
        // damaged region.
        canvas_.SelectClipRegion(rectangles, mode);
    }

    void Blit(std::uint32_t type, const ByteView& r) {
        // Right and bottom are the destination origin at 24 and 28 plus the extent at 32 and 36.
        const RectF destination{double(r.S32(24)), double(r.S32(28)), double(r.S32(24)) + r.S32(32),
                                double(r.S32(28)) + r.S32(36)};
        const std::uint32_t rasterOp = r.U32(40);
        // Offset 88 is the header size that Bitmap(r, 84) reads. Zero means the record has no
        // source bitmap, so it becomes a pattern fill with the raster op.
        if (r.U32(88) == 0) {
            canvas_.PatternFill(destination, rasterOp);
            return;
        }
        const bool stretched = type != BitBlt;
        // Stretched records carry their own source extent at 100 and 104; BitBlt copies at the
        // destination size.
        const double width = stretched ? r.S32(100) : r.S32(32);
        const double height = stretched ? r.S32(104) : r.S32(36);
        const RectF source{double(r.S32(44)), double(r.S32(48)), r.S32(44) + width,
                           r.S32(48) + height};
        constexpr std::uint32_t kSourceCopy = 0xCC0020;
        canvas_.Bitmap(destination, source, Bitmap(r, 84),
                       type == BitBlt || type == StretchBlt ? rasterOp : kSourceCopy);
    }

    void DeviceIndependentBits(std::uint32_t type, const ByteView& r) {
        // Header offset and size at 48 and 52, pixel offset and size at 56 and 60.
        auto bmp = Bitmap(r, 48);
        if (!bmp) {
            return;
        }
        const double xSrc = r.S32(32), ySrc = r.S32(36), cxSrc = r.S32(40), cySrc = r.S32(44);
        const bool stretched = type == StretchDiBits;
        const double cxDest = stretched ? r.S32(72) : cxSrc;
        const double cyDest = stretched ? r.S32(76) : cySrc;
        const double x = r.S32(24), y = r.S32(28);
        // Source rows count from the bottom of a bottom-up bitmap.
        const DibSize size = DibSizeOf(r.Bytes(r.U32(48), r.U32(52)));
        // A bitmap 100 rows high with ySrc 10 and cySrc 20 starts at top row 70. For a top-down
        // bitmap, ySrc already counts from the top.
        const double top = size.Height > 0 ? size.Height - ySrc - cySrc : ySrc;
        // SetDIBitsToDevice always draws as a source copy; StretchDIBits takes its raster op from
        // 68.
        canvas_.Bitmap({x, y, x + cxDest, y + cyDest}, {xSrc, top, xSrc + cxSrc, top + cySrc},
                       std::move(bmp), stretched ? r.U32(68) : 0xCC0020);
    }

    void TextOut(bool wide, const ByteView& r) {
        constexpr std::uint32_t kOpaque = 0x2;
        constexpr std::uint32_t kClipped = 0x4;
        constexpr std::uint32_t kPairs = 0x2000;
        const PointF origin = Point(r, 36);
        // The text block starts at 36: reference point, character count at 44, text offset at 48,
        // options at 52, rectangle at 56 and advance offset at 72.
        const std::size_t count = r.U32(44);
        const std::size_t textAt = r.U32(48);
        const std::uint32_t options = r.U32(52);
        const std::size_t dxAt = r.U32(72);
        const std::size_t unit = wide ? 2 : 1;
        // Checking the count against the record size first keeps count * unit from overflowing.
        if (count > r.Size() / unit || !r.Has(textAt, count * unit)) {
            return;
        }
        std::string text;
        if (wide) {
            text = Utf16ToUtf8(r.Bytes(textAt, count * 2), false);
        } else {
            for (const std::uint8_t byte : r.Bytes(textAt, count)) {
                // One-byte text is decoded as code page 1252.
                AppendUtf8(text, DecodeCodePageByte(1252, byte));
            }
        }
        std::vector<double> advances;
        // With the pairs option each entry holds an x and a y advance, 8 bytes in all; only the x
        // is kept.
        const std::size_t step = (options & kPairs) ? 8 : 4;
        // An offset of 0 means no advances. A bad advance array is dropped while the text is still
        // drawn.
        if (dxAt != 0 && count <= r.Size() / step && r.Has(dxAt, count * step)) {
            for (std::size_t i = 0; i < count; ++i) {
                advances.push_back(r.S32(dxAt + i * step));
            }
        }
        const RectF box = Rect(r, 56);
        canvas_.Text(origin, std::move(text), std::move(advances),
                     (options & kOpaque) ? std::optional<RectF>(box) : std::nullopt,
                     (options & kClipped) ? std::optional<RectF>(box) : std::nullopt);
    }

    GdiCanvas& canvas_;
    std::map<std::uint32_t, GdiObject> objects_;
};

} // namespace

bool ReadEnhancedMetafile(std::span<const std::uint8_t> bytes, MetafileDrawing& drawing) {
    const ByteView view(bytes);
    // Header layout: type at 0, size at 4, bounds at 8 to 23, frame at 24 to 39, signature at 40,
    // device size in pixels at 72 and 76, and size in millimetres at 80 and 84.
    const std::size_t headerSize = view.U32(4);
    // Both the fixed minimum and the declared header size must lie inside the data.
    if (!view.Has(0, kHeaderMinSize) || view.U32(0) != kEmfHeaderType ||
        view.U32(40) != kEmfSignature || headerSize < kHeaderMinSize || !view.Has(0, headerSize)) {
        return false;
    }
    const RectF bounds{double(view.S32(8)), double(view.S32(12)), double(view.S32(16)),
                       double(view.S32(20))};
    const RectF frame{double(view.S32(24)), double(view.S32(28)), double(view.S32(32)),
                      double(view.S32(36))};
    const double deviceWidth = view.S32(72), deviceHeight = view.S32(76);
    const double mmWidth = view.S32(80), mmHeight = view.S32(84);
    constexpr double kScreenPixelsPerMm = 96 / 25.4;
    // Pixels per millimetre come from the reference device, falling back to 96 per inch (about
    // 3.78 per mm) when either value is missing or not positive.
    const PointF pixelsPerMm{
        deviceWidth > 0 && mmWidth > 0 ? deviceWidth / mmWidth : kScreenPixelsPerMm,
        deviceHeight > 0 && mmHeight > 0 ? deviceHeight / mmHeight : kScreenPixelsPerMm};

    // The frame (0.01 mm) gives the picture's size at 96 per inch and its place in device units;
    // without a frame the bounds (device pixels) do.
    RectF deviceFrame;
    double width = 0, height = 0;
    if (frame.Right > frame.Left && frame.Bottom > frame.Top) {
        // The frame is in 0.01 mm, so a frame 2540 wide is 25.4 mm, which gives 96 pixels as the
        // picture width.
        deviceFrame = {frame.Left / 100 * pixelsPerMm.X, frame.Top / 100 * pixelsPerMm.Y,
                       frame.Right / 100 * pixelsPerMm.X, frame.Bottom / 100 * pixelsPerMm.Y};
        width = (frame.Right - frame.Left) / 100 * kScreenPixelsPerMm;
        height = (frame.Bottom - frame.Top) / 100 * kScreenPixelsPerMm;
    } else if (bounds.Right >= bounds.Left && bounds.Bottom >= bounds.Top) {
        // Bounds are inclusive, so bounds from 0 to 99 make a picture 100 wide.
        deviceFrame = {bounds.Left, bounds.Top, bounds.Right + 1, bounds.Bottom + 1};
        width = deviceFrame.Right - deviceFrame.Left;
        height = deviceFrame.Bottom - deviceFrame.Top;
    }
    // When neither the frame nor the bounds is usable, width and height stay 0 for FitPictureSize
    // to judge.
    if (!FitPictureSize(width, height, drawing)) {
        return false;
    }
    // The scale maps the device frame onto the drawing's size, and the offset moves the frame's
    // corner to the origin.
    const double sx = drawing.Width / (deviceFrame.Right - deviceFrame.Left);
    const double sy = drawing.Height / (deviceFrame.Bottom - deviceFrame.Top);
    GdiCanvas canvas(drawing, {sx, 0, 0, sy, -deviceFrame.Left * sx, -deviceFrame.Top * sy},
                     pixelsPerMm);
    EmfPlayer player(canvas);

    // Records up to the end record; the header's record count is not trusted.
    std::size_t at = headerSize;
    while (true) {
        if (!view.Has(at, 8)) {
            return false;
        }
        const std::uint32_t type = view.U32(at);
        const std::size_t size = view.U32(at + 4);
        // Sizes below 8 are refused, so each step moves forward by at least 8 bytes and the loop
        // ends.
        if (size < 8 || !view.Has(at, size)) {
            return false;
        }
        if (type == EndOfFile) {
            // Success only when the end record is reached; running out of data first is a failure.
            return true;
        }
        // The record gets its own view, so its reads stop at its declared size.
        player.Play(type, ByteView(view.Bytes(at, size)));
        // Playback stops as soon as the canvas reports it has gone out of bounds.
        if (!canvas.WithinBounds()) {
            return false;
        }
        at += size;
    }
}

} // namespace carvelle
