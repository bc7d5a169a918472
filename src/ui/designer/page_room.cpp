/*
 * Checks whether a page can take `adding` more objects. When it cannot, an information box gives
 * the limit, the current count and the number asked for, and false is returned with the page left
 * untouched.
 */
#include "page_room.h"

#include "objects/page_limits.h"
#include "ui/common/message_seam.h"

namespace carvelle::ui {

bool RoomForObjects(const TPage& page, std::size_t adding) {
    if (ObjectsFit(page.Objects.size(), adding)) {
        return true;
    }
    MessageSeam::Show({QStringLiteral("Information"),
                       QStringLiteral("A page holds at most %1 objects; this one holds %2, so %3 "
                                      "more cannot be added.")
                           .arg(kMaxPageObjects)
                           .arg(page.Objects.size())
                           .arg(adding),
                       MessageIcon::Information, MessageButtons::Ok});
    return false;
}

} // namespace carvelle::ui
