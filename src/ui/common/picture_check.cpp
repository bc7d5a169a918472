#include "picture_check.h"

#include "common/primitives.h"
#include "graphics/metafile_reader.h"
#include "picture_decoder.h"

#include <QByteArray>

namespace carvelle::ui {

bool PictureDecodes(GraphicClass graphicClass, std::span<const std::uint8_t> bytes) {
    if (graphicClass == GraphicClass::Metafile) {
        MetafileDrawing drawing; // our own reader: the whole record structure must hold
        return ReadMetafile(bytes, drawing);
    }
    const char* format = QtFormat(graphicClass);
    if (!format || bytes.empty()) {
        return false;
    }
    // Reading the whole first frame catches truncated pixel data, not only a bad header.
    return !ReadImageAs(QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<qsizetype>(bytes.size())),
                        format)
                .isNull();
}

void InstallPictureDecoderCheck() {
    SetPictureDecoderCheck(PictureDecodes);
}

} // namespace carvelle::ui
