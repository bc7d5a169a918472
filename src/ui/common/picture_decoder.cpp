#include "picture_decoder.h"

#include "text_file.h"

#include "graphics/icon_directory.h"
#include "graphics/picture_class.h"
#include "ui/common/metafile_painter.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageReader>

#include <filesystem>
#include <limits>
#include <system_error>

namespace carvelle::ui {

namespace {

// Far beyond any picture a menu shows; a larger file is refused rather than read into memory.
constexpr qint64 kLargestPictureFile = qint64(256) << 20;

// The icon file's best entry (largest, then most colours) looks best when scaled down; an
// entry Qt cannot read gives way to the first one it can.
QImage IconImage(const uchar* data, int size) {
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), size);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    reader.setAutoDetectImageFormat(false);
    const auto best = BestIconEntry(std::span(data, static_cast<std::size_t>(size)));
    if (best && *best > 0 && reader.jumpToImage(static_cast<int>(*best))) {
        if (QImage image = reader.read(); !image.isNull()) {
            return image;
        }
        reader.jumpToImage(0);
    }
    return reader.read();
}

} // namespace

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

QImage ReadImageAs(const QByteArray& bytes, const char* format) {
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QImage DecodePicture(const Picture& picture) {
    if (picture.IsEmpty() || picture.Data.empty() ||
        picture.Data.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return {};
    }
    const auto* data = reinterpret_cast<const uchar*>(picture.Data.data());
    const auto size = static_cast<int>(picture.Data.size());
    switch (picture.Class) {
    case GraphicClass::Icon:
        return IconImage(data, size);
    case GraphicClass::Metafile:
        return DecodeMetafile(picture.Data);
    default:
        return ReadImageAs(QByteArray::fromRawData(reinterpret_cast<const char*>(data), size),
                           QtFormat(picture.Class));
    }
}

std::optional<Picture> ReadPictureFile(const QString& file) {
    // Read without blocking and only from a regular file: a device or a pipe could be endless or
    // never answer. One byte past the limit tells a file that is too large.
    const std::optional<QByteArray> read = ReadFileBytes(file, kLargestPictureFile + 1);
    if (!read || read->size() > kLargestPictureFile) {
        return std::nullopt;
    }
    const QByteArray& bytes = *read;
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    Picture picture;
    picture.Data.assign(data, data + bytes.size());
    picture.Class = PictureClassOf(file.toStdString(), picture.Data);
    if (picture.IsEmpty()) {
        return std::nullopt;
    }
    return picture;
}

QImage DecodePictureFile(const QString& file) {
    const std::optional<Picture> picture = ReadPictureFile(file);
    return picture ? DecodePicture(*picture) : QImage();
}

} // namespace carvelle::ui
