/*
 * Decides the graphic class of a picture file: ClassByContent tests the leading bytes against a
 * fixed sequence of signatures, and PictureClassOf falls back to ClassByExtension only when none
 * of them matches.
 */
#include "picture_class.h"

#include "common/ascii.h"
#include "graphics/byte_view.h"
#include "graphics/metafile_formats.h"

#include <algorithm>
#include <array>
#include <string>

namespace carvelle {

namespace {

// Each byte is compared as an unsigned value, so signature characters above 0x7F, such as 0x89 or
// 0xFF, match even where char is signed.
bool StartsWith(std::span<const std::uint8_t> bytes, std::string_view magic) {
    return bytes.size() >= magic.size() &&
           std::equal(magic.begin(), magic.end(), bytes.begin(),
                      [](char m, std::uint8_t b) { return static_cast<std::uint8_t>(m) == b; });
}

GraphicClass ClassByContent(std::span<const std::uint8_t> bytes) {
    const ByteView view(bytes);
    if (StartsWith(bytes, "\x89PNG\r\n\x1a\n")) {
        return GraphicClass::PNGObject;
    }
    if (StartsWith(bytes, "GIF87a") || StartsWith(bytes, "GIF89a")) {
        return GraphicClass::GIFImage;
    }
    if (StartsWith(bytes, "\xFF\xD8\xFF")) {
        return GraphicClass::JPEGImage;
    }
    // "BM" alone is a weak sign, so the 14-byte file header must also be present.
    if (StartsWith(bytes, "BM") && view.Has(0, 14)) {
        return GraphicClass::Bitmap;
    }
    // An icon directory: reserved 0, type 1, at least one entry.
    if (view.Has(0, 6) && view.U16(0) == 0 && view.U16(2) == 1 && view.U16(4) != 0) {
        return GraphicClass::Icon;
    }
    // An enhanced metafile needs both its header type at offset 0 and its signature at offset 40.
    if (view.U32(0) == kEmfHeaderType && view.U32(40) == kEmfSignature) {
        return GraphicClass::Metafile;
    }
    if (view.U32(0) == kPlaceableKey) {
        return GraphicClass::Metafile;
    }
    // A Windows metafile without placeable header: memory or disk type, nine-word header,
    // version 1 or 3.
    const std::uint16_t version = view.U16(4);
    // Both values are required together, for example type 1, header size 9, version 0x0300.
    if ((view.U16(0) == 1 || view.U16(0) == 2) && view.U16(2) == 9 &&
        (version == 0x0100 || version == 0x0300)) {
        return GraphicClass::Metafile;
    }
    return GraphicClass::None;
}

GraphicClass ClassByExtension(std::string_view fileName) {
    const std::size_t dot = fileName.rfind('.');
    const std::size_t slash = fileName.find_last_of("/\\");
    // A dot before the last slash or backslash belongs to a folder name, as in "pics.old/photo",
    // so such a name has no extension.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
        return GraphicClass::None;
    }
    // Upper-casing makes "photo.Jpg" match "JPG"; extensions are compared whole, so "JPE" does not
    // match "JPEG".
    const std::string extension = UpperAscii(std::string(fileName.substr(dot + 1)));
    struct Entry {
        std::string_view Extension;
        GraphicClass Class;
    };
    static constexpr std::array<Entry, 10> kExtensions{{
        {"BMP", GraphicClass::Bitmap},
        {"DIB", GraphicClass::Bitmap},
        {"ICO", GraphicClass::Icon},
        {"EMF", GraphicClass::Metafile},
        {"WMF", GraphicClass::Metafile},
        {"JPG", GraphicClass::JPEGImage},
        {"JPEG", GraphicClass::JPEGImage},
        {"JPE", GraphicClass::JPEGImage},
        {"GIF", GraphicClass::GIFImage},
        {"PNG", GraphicClass::PNGObject},
    }};
    for (const Entry& entry : kExtensions) {
        if (entry.Extension == extension) {
            return entry.Class;
        }
    }
    return GraphicClass::None;
}

} // namespace

GraphicClass PictureClassOf(std::string_view fileName, std::span<const std::uint8_t> bytes) {
    const GraphicClass byContent = ClassByContent(bytes);
    // Content wins over the name: a PNG file named "image.bmp" is kept as PNGObject.
    return byContent != GraphicClass::None ? byContent : ClassByExtension(fileName);
}

} // namespace carvelle
