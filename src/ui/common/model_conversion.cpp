#include "model_conversion.h"

#include "common/codepage.h"
#include "common/native_path.h"
#include "graphics/icon_directory.h"
#include "project/project_paths.h"
#include "ui/common/metafile_painter.h"
#include "ui/common/text_file.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPalette>

namespace carvelle::ui {

QString ToQString(const std::string& stored) {
    return QString::fromStdString(Windows1252ToUtf8(stored));
}

std::string FromQString(const QString& text) {
    return Utf8ToWindows1252(text.toStdString());
}

namespace {

// System colour numbers and the palette entries that stand for them on this desktop.
QColor SystemColour(std::uint32_t number) {
    const QPalette palette = QApplication::palette();
    switch (number) {
    case 5: // window
        return palette.color(QPalette::Base);
    case 8:  // window text
    case 18: // button text
        return palette.color(QPalette::Text);
    case 4:  // menu
    case 15: // button face
        return palette.color(QPalette::Button);
    case 13: // highlight
        return palette.color(QPalette::Highlight);
    case 14: // highlighted text
        return palette.color(QPalette::HighlightedText);
    case 16: // button shadow
        return palette.color(QPalette::Mid);
    case 17: // grey text
        return palette.color(QPalette::PlaceholderText);
    case 20: // button highlight
        return palette.color(QPalette::Light);
    case 21: // dark shadow
        return palette.color(QPalette::Shadow);
    case 24: // info background
        return palette.color(QPalette::ToolTipBase);
    case 23: // info text
        return palette.color(QPalette::ToolTipText);
    default:
        return palette.color(QPalette::Window);
    }
}

} // namespace

QColor ToQColor(Colour colour) {
    if ((colour & 0xFF000000u) == 0xFF000000u) {
        return SystemColour(colour & 0xFFu);
    }
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

Qt::Alignment ToQtAlignment(std::uint8_t alignment) {
    return alignment == 1 ? Qt::AlignRight : alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
}

QFont ToQFont(const Font& font) {
    QFont result(ToQString(font.Name));
    if (font.Size > 0) {
        result.setPointSize(font.Size);
    } else if (font.Size < 0) {
        result.setPixelSize(-font.Size);
    }
    result.setBold(font.Style & FontStyle::Bold);
    result.setItalic(font.Style & FontStyle::Italic);
    result.setUnderline(font.Style & FontStyle::Underline);
    result.setStrikeOut(font.Style & FontStyle::StrikeOut);
    return result;
}

namespace {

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
    if (picture.IsEmpty() || picture.Data.empty()) {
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

QImage DecodePictureFile(const QString& file) {
    constexpr qint64 kMaxPictureBytes = qint64{1} << 30;
    const std::optional<QByteArray> read = ReadFileBytes(file, kMaxPictureBytes);
    if (!read) {
        return {};
    }
    const QByteArray& bytes = *read;
    const QString suffix = QFileInfo(file).suffix().toLower();
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    const std::span<const std::uint8_t> span(data, static_cast<std::size_t>(bytes.size()));
    if (suffix == QLatin1String("emf") || suffix == QLatin1String("wmf")) {
        return DecodeMetafile(span);
    }
    if (suffix == QLatin1String("ico")) {
        return IconImage(data, static_cast<int>(bytes.size()));
    }
    return QImage::fromData(bytes); // the content tells the format
}

QString ProjectFilePath(const std::string& projectFolder, const std::string& relative) {
    return QString::fromStdString(
        FindNativePath(ResolveProjectPath(projectFolder, relative)).string());
}

} // namespace carvelle::ui
