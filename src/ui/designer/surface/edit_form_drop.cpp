// Object templates dragged from the template palette onto the page picture.
#include "designer/surface_edits.h"
#include "designer/template_library.h"
#include "edit_form.h"
#include "objects/kind_blocks.h"
#include "ui/designer/page_room.h"
#include "ui/designer/template_drag.h"
#include "ui/player/auto_run_form.h"

#include <QMimeData>

namespace carvelle::ui {

bool TEditForm::DropAt(const QMimeData& mime, QPoint at) {
    const std::optional<DraggedTemplate> dropped = DroppedTemplate(mime);
    if (!dropped || !CommitEdit()) {
        return false;
    }
    TAutoObject object;
    const std::vector<std::uint8_t> record(dropped->Record.begin(), dropped->Record.end());
    // The reader reports what is wrong with a damaged template; nothing is inserted.
    if (!ReadObjectTemplateBytes(record, object, dropped->File.toStdString())) {
        return false;
    }
    // A picture for the background adds no object.
    const auto* image = std::get_if<kinds::Image>(&object.Properties);
    const bool background = image && IsBackgroundGroup(dropped->Group.toStdString());
    if (!background && !RoomForObjects(canvas_.Page(), 1)) {
        return false;
    }
    FocusSurface();
    const QString kind = QString::fromLatin1(KindInfoOf(object.Kind()).Name);
    const QPoint place = Snapped(at - origin_);
    const PageSnapshot before = Snapshot();
    const TemplateDrop result =
        DropTemplate(canvas_.Page(), std::move(object), place.x(), place.y(), background);
    RebuildObjects();
    emit Edited(result == TemplateDrop::Background ? QStringLiteral("Drop Background")
                                                   : QStringLiteral("Drop ") + kind,
                before, -1);
    emit SelectionChanged();
    return true;
}

} // namespace carvelle::ui
