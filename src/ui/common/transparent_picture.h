#pragma once

#include "common/values.h"

#include <QImage>

namespace carvelle::ui {

// A stored picture decoded to be drawn transparently. A bitmap leaves out the colour of its
// bottom-left pixel, as bitmaps are drawn transparently; the other classes carry their own
// transparency (or none, as JPEG) and are decoded as they are.
QImage DecodeTransparentPicture(const Picture& picture);

} // namespace carvelle::ui
