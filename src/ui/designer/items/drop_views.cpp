/*
 * Gives a tree and a list drag-and-drop that only reports moves. Prepare sets up internal-move
 * dragging with single selection. Each dropEvent settles the event and hands the drop point to
 * DropAt. DropAt names the dragged item and the one under the point through the Dropped callback.
 * The editor then rearranges its own data and refills the view.
 */
#include "drop_views.h"

#include <QDropEvent>

namespace carvelle::ui {

namespace {

template <typename View> void Prepare(View& view) {
    view.setDragEnabled(true);
    view.setAcceptDrops(true);
    view.setDropIndicatorShown(true);
    // Single selection keeps the dragged row the same as the current row, which DropAt relies on.
    view.setDragDropMode(QAbstractItemView::InternalMove);
    view.setSelectionMode(QAbstractItemView::SingleSelection);
}

// The drop is handled here: the view must not remove or insert rows itself.
void Settle(QDropEvent* event) {
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
}

} // namespace

DropTree::DropTree(QWidget* parent) : QTreeWidget(parent) {
    Prepare(*this);
    setHeaderHidden(true);
}

void DropTree::dropEvent(QDropEvent* event) {
    Settle(event);
    DropAt(event->position().toPoint());
}

// A drop on empty space (no item at the point), no current item or no Dropped callback does
// nothing.
void DropTree::DropAt(QPoint at) {
    QTreeWidgetItem* dragged = currentItem();
    QTreeWidgetItem* onto = itemAt(at);
    if (dragged && onto && Dropped) {
        Dropped(dragged, onto);
    }
}

DropList::DropList(QWidget* parent) : QListWidget(parent) {
    Prepare(*this);
}

void DropList::dropEvent(QDropEvent* event) {
    Settle(event);
    DropAt(event->position().toPoint());
}

void DropList::DropAt(QPoint at) {
    const int dragged = currentRow();
    QListWidgetItem* onto = itemAt(at);
    if (dragged >= 0 && onto && Dropped) {
        // The target item becomes its row index. Dropping a row onto itself passes two equal
        // indices.
        Dropped(dragged, row(onto));
    }
}

} // namespace carvelle::ui
