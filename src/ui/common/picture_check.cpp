#include "picture_check.h"

#include "common/primitives.h"
#include "graphics/metafile_reader.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

namespace carvelle::ui {

namespace {

const char* QtFormat(GraphicClass graphicClass) {
    switch (graphicClass) {
    case GraphicClass::GIFImage:
        return "gif";
    case GraphicClass::PNGObject:
        return "png";
    case GraphicClass::JPEGImage:
        return "jpeg";
    case GraphicClass::Bitmap:
        return "bmp";
    case GraphicClass::Icon:
        return "ico";
    case GraphicClass::Metafile:
    case GraphicClass::None:
        break;
    }
    return nullptr;
}

} // namespace

bool PictureDecodes(GraphicClass graphicClass, std::span<const std::uint8_t> bytes) {
    if (graphicClass == GraphicClass::Metafile) {
        MetafileDrawing drawing; // our own reader: the whole record structure must hold
        return ReadMetafile(bytes, drawing);
    }
    const char* format = QtFormat(graphicClass);
    if (!format || bytes.empty()) {
        return false;
    }
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    // Reading the whole first frame catches truncated pixel data, not only a bad header.
    return !reader.read().isNull();
}

void InstallPictureDecoderCheck() {
    SetPictureDecoderCheck(PictureDecodes);
}

} // namespace carvelle::ui
