#pragma once

#include "common/values.h"

#include <QImage>
#include <QString>

#include <optional>

class QByteArray;

namespace carvelle::ui {

// One decoder for every picture: those stored in pages and objects, and picture files that
// actions show or load, which are first read into a stored picture of the class their bytes
// (or, failing that, their extension) name.

// Qt's image format of a stored picture class; null for metafiles (our own reader) and none.
const char* QtFormat(GraphicClass graphicClass);

// Bytes decoded as an image of that Qt format only. Qt would otherwise load every image
// plugin to ask whether it reads them better, which slows a player's start.
QImage ReadImageAs(const QByteArray& bytes, const char* format);

// A stored picture decoded for drawing: icons at their best entry, metafiles drawn at their
// own size on a transparent image. Null when empty or not decodable here.
QImage DecodePicture(const Picture& picture);

// A picture file (native path) as a stored picture. None when it is not a readable regular
// file, is larger than any picture a page could hold, or is of no picture class.
std::optional<Picture> ReadPictureFile(const QString& file);

// A picture file decoded as the same picture stored in a page would be; null when it does not.
QImage DecodePictureFile(const QString& file);

} // namespace carvelle::ui
