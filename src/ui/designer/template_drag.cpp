/*
 * Packs a dragged object template into drag-and-drop data and reads it back on drop. Three custom
 * formats carry the record bytes, the group name as UTF-8 and the file name as UTF-8.
 */
#include "template_drag.h"

#include <QMimeData>

namespace carvelle::ui {

// The caller takes ownership of the returned object, which a Qt drag normally adopts.
QMimeData* ObjectTemplateMimeData(const DraggedTemplate& dragged) {
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kObjectTemplateMime), dragged.Record);
    data->setData(QString::fromLatin1(kTemplateGroupMime), dragged.Group.toUtf8());
    data->setData(QString::fromLatin1(kTemplateFileMime), dragged.File.toUtf8());
    return data;
}

std::optional<DraggedTemplate> DroppedTemplate(const QMimeData& data) {
    const QString record = QString::fromLatin1(kObjectTemplateMime);
    // Only the record format decides whether the drop is a template. A missing group or file
    // format reads as an empty string.
    if (!data.hasFormat(record)) {
        return std::nullopt;
    }
    return DraggedTemplate{data.data(record),
                           QString::fromUtf8(data.data(QString::fromLatin1(kTemplateGroupMime))),
                           QString::fromUtf8(data.data(QString::fromLatin1(kTemplateFileMime)))};
}

} // namespace carvelle::ui
