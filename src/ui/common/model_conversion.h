#pragma once

#include "common/values.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <string>

namespace carvelle::ui {

// Stored texts are Windows-1252.
QString ToQString(const std::string& stored);
std::string FromQString(const QString& text);

// A stored colour: RGB, or a system colour resolved through the application's palette.
QColor ToQColor(Colour colour);

// A colour as stored: plain RGB.
Colour ToColour(const QColor& colour);

// A stored horizontal alignment: 0 left, 1 right, 2 centred.
Qt::Alignment ToQtAlignment(std::uint8_t alignment);

// A stored font: name, colour (not part of QFont), size in points and style bits.
QFont ToQFont(const Font& font);
// A font as stored, keeping `colour` (which QFont does not carry).
Font ToFont(const QFont& font, Colour colour);

// A relative project path resolved and made native: project folder + "\" + path.
QString ProjectFilePath(const std::string& projectFolder, const std::string& relative);

} // namespace carvelle::ui
