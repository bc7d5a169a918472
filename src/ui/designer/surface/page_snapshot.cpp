/*
 * Takes a page for undo as its serialized bytes plus each object's selection flag, kept apart from
 * the bytes. RestoreSnapshot reads the bytes into a fresh page and replaces the target only when
 * the read succeeds.
 */
#include "page_snapshot.h"

#include "common/stream.h"

namespace carvelle::ui {

PageSnapshot TakeSnapshot(const TPage& page) {
    PageSnapshot snapshot;
    MemoryStream stream;
    WritePage(stream, page);
    snapshot.Bytes = stream.Bytes();
    snapshot.Selected.reserve(page.Objects.size());
    for (const TAutoObject& object : page.Objects) {
        snapshot.Selected.push_back(object.Selected);
    }
    return snapshot;
}

bool RestoreSnapshot(const PageSnapshot& snapshot, TPage& page, bool keepPlace) {
    MemoryStream stream(snapshot.Bytes);
    TPage restored;
    if (!ReadPage(stream, restored)) {
        return false;
    }
    // With keepPlace, the window keeps its current position and does not return to the saved one.
    if (keepPlace) {
        restored.Left = page.Left;
        restored.Top = page.Top;
    }
    // Runs up to the shorter of the two counts, so extra objects or extra flags are left as they
    // are.
    for (std::size_t i = 0; i < restored.Objects.size() && i < snapshot.Selected.size(); ++i) {
        restored.Objects[i].Selected = snapshot.Selected[i];
    }
    page = std::move(restored);
    return true;
}

} // namespace carvelle::ui
