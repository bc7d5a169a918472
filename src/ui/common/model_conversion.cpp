#include "model_conversion.h"

#include <QFile>

#include "common/codepage.h"
#include "common/native_path.h"
#include "project/project_paths.h"

#include <QApplication>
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

Font ToFont(const QFont& font, Colour colour) {
    Font result;
    result.Name = FromQString(font.family());
    result.Color = colour;
    result.Size = font.pointSize() > 0 ? font.pointSize() : -font.pixelSize();
    result.Style = static_cast<std::uint8_t>((font.bold() ? FontStyle::Bold : 0) |
                                             (font.italic() ? FontStyle::Italic : 0) |
                                             (font.underline() ? FontStyle::Underline : 0) |
                                             (font.strikeOut() ? FontStyle::StrikeOut : 0));
    return result;
}

Colour ToColour(const QColor& colour) {
    return static_cast<Colour>(colour.red()) | static_cast<Colour>(colour.green()) << 8 |
           static_cast<Colour>(colour.blue()) << 16;
}

QString ProjectFilePath(const std::string& projectFolder, const std::string& relative) {
    return QString::fromStdString(
        FindNativePath(ResolveProjectPath(projectFolder, relative)).string());
}

// The standard library's paths are UTF-8 text on Windows; Qt's 8-bit file names there are
// the ANSI code page, which cannot hold every name.
QString FromFileName(const std::string& name) {
#ifdef _WIN32
    return QString::fromStdString(name);
#else
    return QFile::decodeName(QByteArray::fromStdString(name));
#endif
}

std::string ToFileName(const QString& name) {
#ifdef _WIN32
    return name.toStdString();
#else
    return QFile::encodeName(name).toStdString();
#endif
}

} // namespace carvelle::ui
