/*
 * Turns a ViewLook into behaviour on an item view. ApplyViewLook gives the view a ViewLookDelegate
 * holding its own copy of the look, and turns on mouse tracking and hover only when hot tracking
 * is set, since the delegate needs hover states to find the hot item. With the hand-point style it
 * also adds a filter that switches the cursor. The delegate adjusts each item's style option
 * before the base class paints it, then draws grid lines over the result.
 */
#include "view_look.h"

#include "objects/kinds.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QPainter>

namespace carvelle::ui {

namespace {

const QColor kGridColour(0xC0, 0xC0, 0xC0);

// The hand pointer over items, the normal one elsewhere.
class HandOverItems final : public QObject {
public:
    explicit HandOverItems(QAbstractItemView& view) : QObject(&view), view_(view) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseMove) {
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            if (view_.indexAt(at).isValid()) {
                view_.viewport()->setCursor(Qt::PointingHandCursor);
            } else {
                view_.viewport()->unsetCursor();
            }
        }
        // Returning false leaves every event, mouse moves included, to the viewport as usual.
        return false;
    }

private:
    QAbstractItemView& view_;
};

} // namespace

ViewLookDelegate::ViewLookDelegate(const ViewLook& look, QAbstractItemView& view)
    : QStyledItemDelegate(&view), view_(view), look_(look) {}

void ViewLookDelegate::initStyleOption(QStyleOptionViewItem* option,
                                       const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // An item is hot only while it is under the mouse. Without hot tracking, the hover state is
    // removed so the style draws no hover highlight.
    const bool hot = look_.HotTrack && (option->state & QStyle::State_MouseOver);
    if (!look_.HotTrack) {
        option->state &= ~QStyle::State_MouseOver;
    } else if ((hot && (look_.HotTrackStyles & kinds::HotTrackStyle::UnderlineHot)) ||
               (!hot && (look_.HotTrackStyles & kinds::HotTrackStyle::UnderlineCold))) {
        option->font.setUnderline(true);
    }
    if (hot) {
        option->palette.setColor(QPalette::Text, option->palette.color(QPalette::Link));
    }
    // Unless RowSelect is set, only column 0 keeps the selected look. With HideSelection, an
    // unfocused view shows no selection in any column.
    if ((index.column() > 0 && !look_.RowSelect) || (look_.HideSelection && !view_.hasFocus())) {
        option->state &= ~QStyle::State_Selected;
    }
}

void ViewLookDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, option, index);
    if (look_.GridLines) {
        painter->save();
        painter->setPen(kGridColour);
        const QRect cell = option.rect;
        // Each cell draws only its bottom and right edges, so two neighbouring cells share one
        // line instead of drawing two.
        painter->drawLine(cell.bottomLeft(), cell.bottomRight());
        painter->drawLine(cell.topRight(), cell.bottomRight());
        painter->restore();
    }
}

void ApplyViewLook(QAbstractItemView& view, const ViewLook& look) {
    // The delegate and the cursor filter are both parented to the view, so they are destroyed with
    // it.
    view.setItemDelegate(new ViewLookDelegate(look, view));
    view.setMouseTracking(look.HotTrack);
    view.viewport()->setAttribute(Qt::WA_Hover, look.HotTrack);
    if (look.HotTrack && (look.HotTrackStyles & kinds::HotTrackStyle::HandPoint)) {
        view.viewport()->installEventFilter(new HandOverItems(view));
    }
}

} // namespace carvelle::ui
