#pragma once

#include "objects/items.h"
#include "ui/common/model_conversion.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QSize>
#include <QStyledItemDelegate>

#include <vector>

class QListView;
class QPainter;
class QWidget;

namespace carvelle::ui {

// How the rows of a list box or drop-down list are drawn.
struct ItemRowLook {
    QColor Fill;
    QColor Text;
    QFont Font;
    int ItemHeight = 19;
    int IconWidth = 16;
    int IconHeight = 16;
};

// Stored sizes bounded, so that a damaged record cannot ask for huge rows or a huge bitmap per
// item. A list box row is at most 255 pixels high, as the system's own lists allow; icons are
// at most 128 pixels a side.
int RowHeight(int stored);
int IconExtent(int stored);

// The look of a ListBox or DropDownList model, and its colours and font given to a widget.
template <typename Model> ItemRowLook RowLookOf(const Model& model);
void ApplyRowColours(QWidget& widget, const ItemRowLook& look);

// One row: the control colour, the icon stretched at (m, m) with m = (ItemHeight -
// IconHeight) / 2, and the caption at x = IconWidth + 2m + 1, centred on the row's middle and
// clipped to the row right of the icon.
void PaintItemRow(QPainter& painter, const QRect& row, const QImage& icon, const QString& caption,
                  const ItemRowLook& look);

// The item icons as drawn: decoded transparently.
std::vector<QImage> DecodeItemIcons(const std::vector<TListBoxItem>& items);

// Draws every row of a list box or drop-down list with PaintItemRow; the selected row gets a
// dotted frame, so the chosen item shows.
class ItemRowDelegate final : public QStyledItemDelegate {
public:
    ItemRowDelegate(const std::vector<QImage>& icons, ItemRowLook look, QObject* parent)
        : QStyledItemDelegate(parent), icons_(icons), look_(std::move(look)) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    const std::vector<QImage>& icons_;
    ItemRowLook look_;
};

// BuildListIcons: a bitmap of `size` in the control colour with the picture stretched over it,
// or a silver frame when there is none.
QImage ListItemIcon(const QImage& picture, QSize size, const QColor& fill);
// BuildTreeIcons: the same inset by one pixel on every side.
QImage TreeNodeIcon(const QImage& picture, QSize size, const QColor& fill);

// The list view styles other than the report: 0 large icons, 1 small icons in rows, 2 small
// icons in columns; icons arranged again when the view is resized.
void ApplyListViewStyle(QListView& view, std::uint8_t style);

template <typename Model> ItemRowLook RowLookOf(const Model& model) {
    ItemRowLook look;
    look.Fill = ToQColor(model.Color);
    look.Text = ToQColor(model.Font.Color);
    look.Font = ToQFont(model.Font);
    look.ItemHeight = RowHeight(model.ItemHeight);
    look.IconWidth = IconExtent(model.IconWidth);
    look.IconHeight = IconExtent(model.IconHeight);
    return look;
}

} // namespace carvelle::ui
