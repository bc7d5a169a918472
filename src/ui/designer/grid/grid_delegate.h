#pragma once

#include "designer/property_rows.h"

#include <QStyledItemDelegate>

#include <functional>

namespace carvelle::ui {

class CellEditor;
class GridModel;

// Draws the grid's cells as the rows say (block icons, "Disabled", colour swatches, fonts in
// themselves) and makes the editor of a value cell.
class GridDelegate final : public QStyledItemDelegate {
public:
    GridDelegate(const GridModel& model, QObject* parent);

    // Called for every editor made, so the grid can wire it.
    std::function<void(CellEditor*, int row)> OnEditor;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

private:
    void PaintValue(QPainter& painter, const QStyleOptionViewItem& option,
                    const props::PropertyRow& row, const QString& text) const;

    const GridModel& model_;
};

// The small picture before the first row of each block.
QIcon BlockIcon(props::Block block);

// The grey of rows that do not apply.
inline constexpr int kDisabledGrey = 230;
inline constexpr int kSwatchSize = 14;

} // namespace carvelle::ui
