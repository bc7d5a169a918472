/*
 * Shared painting and setup for controls built from items. It has clamps for stored row heights
 * and icon sizes, a row painter that puts an icon and a caption in a fixed-height row, a delegate
 * that uses that painter in views, and builders for list and tree icons drawn on a solid fill,
 * with a silver frame when there is no picture.
 */
#include "item_rows.h"

#include "item_actions.h"
#include "ui/common/model_conversion.h"
#include "ui/common/transparent_picture.h"

#include <QListView>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWidget>

#include <algorithm>

namespace carvelle::ui {

namespace {

const QColor kSilver(0xC0, 0xC0, 0xC0);

} // namespace

ItemActions* ItemActions::Of(QWidget* control) {
    // dynamic_cast gives null for a widget that does not implement ItemActions, so callers must
    // test the result.
    return dynamic_cast<ItemActions*>(control);
}

int RowHeight(int stored) {
    // For example, 0 becomes 1 and 300 becomes 255.
    return std::clamp(stored, 1, 255);
}

int IconExtent(int stored) {
    // A negative size becomes 0, and anything above 128 becomes 128.
    return std::clamp(stored, 0, 128);
}

void PaintItemRow(QPainter& painter, const QRect& row, const QImage& icon, const QString& caption,
                  const ItemRowLook& look) {
    painter.save();
    painter.fillRect(row, look.Fill);
    // m centres the icon vertically and also serves as its left margin. For example, ItemHeight 20
    // and IconHeight 16 give m = 2, so the icon sits at (left+2, top+2) and the caption starts at
    // left + 16 + 4 + 1 = left+21.
    const int m = (look.ItemHeight - look.IconHeight) / 2;
    if (!icon.isNull()) {
        painter.drawImage(QRect(row.left() + m, row.top() + m, look.IconWidth, look.IconHeight),
                          icon);
    }
    const QFontMetrics metrics(look.Font);
    const int h = metrics.height();
    const int x = row.left() + look.IconWidth + 2 * m + 1;
    // Centres the text line with integer halves: ItemHeight 20 and a text height of 13 give y =
    // top + 10 - 6 = top+4.
    const int y = row.top() + look.ItemHeight / 2 - h / 2;
    const int clipLeft = row.left() + m + look.IconWidth + 1;
    // The clip starts one pixel right of the icon and runs to the row's right edge. It is
    // intersected with the painter's current clip, and restore() removes it afterwards.
    painter.setClipRect(QRect(clipLeft, y, row.right() + 1 - clipLeft, h), Qt::IntersectClip);
    painter.setFont(look.Font);
    painter.setPen(look.Text);
    painter.drawText(x, y + metrics.ascent(), caption);
    painter.restore();
}

std::vector<QImage> DecodeItemIcons(const std::vector<TListBoxItem>& items) {
    std::vector<QImage> icons;
    icons.reserve(items.size());
    for (const TListBoxItem& item : items) {
        icons.push_back(DecodeTransparentPicture(item.Icon));
    }
    return icons;
}

void ItemRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    const auto row = static_cast<std::size_t>(index.row());
    // A negative row also fails the second test after the cast. Rows beyond the icon list draw
    // nothing, so icons_ must be built from the same items as the model, as DecodeItemIcons does.
    if (index.row() < 0 || row >= icons_.size()) {
        return; // a row is drawn only for a valid item
    }
    PaintItemRow(*painter, option.rect, icons_[row], index.data(Qt::DisplayRole).toString(), look_);
    // Every row uses the same fill, so a selected row is marked only by a dotted rectangle in the
    // text colour.
    if (option.state & QStyle::State_Selected) {
        painter->save();
        QPen pen(look_.Text, 1, Qt::DotLine);
        painter->setPen(pen);
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }
}

QSize ItemRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    // Every row has the same height whatever its content; only the width follows the option.
    return {option.rect.width(), look_.ItemHeight};
}

QImage ListItemIcon(const QImage& picture, QSize size, const QColor& fill) {
    QImage bitmap(size, QImage::Format_ARGB32_Premultiplied);
    // An empty size gives a null image, which is returned without any painting.
    if (bitmap.isNull()) {
        return bitmap;
    }
    bitmap.fill(fill);
    QPainter painter(&bitmap);
    if (!picture.isNull()) {
        painter.drawImage(QRect(QPoint(0, 0), size), picture);
    } else {
        painter.setPen(kSilver);
        painter.setBrush(fill);
        // The frame is drawn inside the bitmap, which is why one pixel is taken off the width and
        // the height.
        painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
    }
    return bitmap;
}

QImage TreeNodeIcon(const QImage& picture, QSize size, const QColor& fill) {
    QImage bitmap(size, QImage::Format_ARGB32_Premultiplied);
    if (bitmap.isNull()) {
        return bitmap;
    }
    bitmap.fill(fill);
    QPainter painter(&bitmap);
    // Tree icons keep a one-pixel border of fill around the picture; a 16×16 size gives a 14×14
    // inset. The frame needs a non-empty inset, so it appears only when both sides are at least 3.
    const QRect inset(1, 1, size.width() - 2, size.height() - 2);
    if (!picture.isNull()) {
        painter.drawImage(inset, picture);
    } else if (inset.width() > 0 && inset.height() > 0) {
        painter.setPen(kSilver);
        painter.setBrush(fill);
        painter.drawRect(inset.adjusted(0, 0, -1, -1));
    }
    return bitmap;
}

void ApplyListViewStyle(QListView& view, std::uint8_t style) {
    view.setMovement(QListView::Static);
    view.setResizeMode(QListView::Adjust);
    view.setWrapping(true);
    // Style 0 uses icon mode with word wrap, style 2 a list that flows top to bottom, and any
    // other value a list that flows left to right. Static movement stops items from being dragged,
    // and Adjust lays the items out again when the view is resized.
    if (style == 0) {
        view.setViewMode(QListView::IconMode);
        view.setWordWrap(true);
    } else {
        view.setViewMode(QListView::ListMode);
        view.setFlow(style == 2 ? QListView::TopToBottom : QListView::LeftToRight);
    }
}

void ApplyRowColours(QWidget& widget, const ItemRowLook& look) {
    widget.setFont(look.Font);
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Base, look.Fill);
    palette.setColor(QPalette::Text, look.Text);
    // ButtonText is set as well, so parts drawn in that role use the row's text colour.
    palette.setColor(QPalette::ButtonText, look.Text);
    widget.setPalette(palette);
}

} // namespace carvelle::ui
