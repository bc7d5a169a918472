#pragma once

#include <QStyledItemDelegate>

#include <cstdint>

class QAbstractItemView;

namespace carvelle::ui {

// How the items of a list or shell view show: hot tracking with its stored styles (hand
// pointer, underline when cold, underline when hot), grid lines, whole-row selection and a
// selection hidden while the view has no focus.
struct ViewLook {
    bool HotTrack = false;
    std::uint8_t HotTrackStyles = 0;
    bool GridLines = false;
    bool RowSelect = true;
    bool HideSelection = false;
};

class ViewLookDelegate final : public QStyledItemDelegate {
public:
    ViewLookDelegate(const ViewLook& look, QAbstractItemView& view);
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    QAbstractItemView& view_;
    ViewLook look_;
};

// Gives the view its look: the delegate, hover tracking and, with the hand-point style, the
// hand pointer over items.
void ApplyViewLook(QAbstractItemView& view, const ViewLook& look);

} // namespace carvelle::ui
