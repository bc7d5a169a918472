#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QMimeData;

namespace carvelle::ui {

// What an item dragged from the template palette carries, for the design surface to insert:
// the template file's bytes, which are one object record (read them with
// ReadObjectTemplateBytes), and the name of the group it came from, which decides whether an
// Image becomes the page's background (IsBackgroundGroup).
inline constexpr const char* kObjectTemplateMime = "application/x-carvelle-object-template";
inline constexpr const char* kTemplateGroupMime = "application/x-carvelle-template-group";
// The template's file name, for the reader's error box.
inline constexpr const char* kTemplateFileMime = "application/x-carvelle-template-file";

struct DraggedTemplate {
    QByteArray Record;
    QString Group;
    QString File;
};

QMimeData* ObjectTemplateMimeData(const DraggedTemplate& dragged);
// The template a drop carries, or nothing when the drop comes from somewhere else.
std::optional<DraggedTemplate> DroppedTemplate(const QMimeData& data);

} // namespace carvelle::ui
