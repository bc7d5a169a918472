#pragma once

#include "common/values.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

#include <string>

namespace carvelle::ui {

// Stored texts are Windows-1252.
QString ToQString(const std::string& stored);
std::string FromQString(const QString& text);

// A stored colour: RGB, or a system colour resolved through the application's palette.
QColor ToQColor(Colour colour);

// A stored horizontal alignment: 0 left, 1 right, 2 centred.
Qt::Alignment ToQtAlignment(std::uint8_t alignment);

// A stored font: name, colour (not part of QFont), size in points and style bits.
QFont ToQFont(const Font& font);

// Qt's image format of a stored picture class; null for metafiles (our own reader) and none.
const char* QtFormat(GraphicClass graphicClass);

// Bytes decoded as an image of that Qt format only. Qt would otherwise load every image
// plugin to ask whether it reads them better, which slows a player's start.
QImage ReadImageAs(const QByteArray& bytes, const char* format);

// A stored picture decoded for drawing; null when empty or not decodable here.
QImage DecodePicture(const Picture& picture);

// A picture file decoded as DecodePicture would: metafiles (.emf, .wmf) drawn, icons (.ico) at
// their best entry, anything else by its content. Null when the file does not decode.
QImage DecodePictureFile(const QString& file);

// A relative project path resolved and made native: project folder + "\" + path.
QString ProjectFilePath(const std::string& projectFolder, const std::string& relative);

} // namespace carvelle::ui
