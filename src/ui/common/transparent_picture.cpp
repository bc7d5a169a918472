/*
 * Decodes a stored picture. For a bitmap without alpha, every pixel whose colour matches the
 * bottom-left pixel becomes fully transparent; any other picture is returned as decoded.
 */
#include "transparent_picture.h"

#include "ui/common/picture_decoder.h"

namespace carvelle::ui {

QImage DecodeTransparentPicture(const Picture& stored) {
    QImage picture = DecodePicture(stored);
    if (stored.Class != GraphicClass::Bitmap || picture.isNull() || picture.hasAlphaChannel()) {
        return picture;
    }
    // The key is read before conversion. RGB_MASK drops alpha, so pixels are compared on colour
    // only.
    const QRgb key = picture.pixel(0, picture.height() - 1) & RGB_MASK;
    picture = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if ((row[x] & RGB_MASK) == key) {
                // Zero is a fully transparent pixel in Format_ARGB32.
                row[x] = 0;
            }
        }
    }
    return picture;
}

} // namespace carvelle::ui
