#pragma once

#include "designer/property_rows.h"

#include <QAbstractTableModel>

#include <vector>

namespace carvelle::ui {

// The grid's two columns over the target's rows: the row names, and the values as the rows
// read them now.
class GridModel final : public QAbstractTableModel {
public:
    // Roles the delegate reads besides the display text.
    enum Role {
        RowRole = Qt::UserRole + 1, // the row's index
    };

    explicit GridModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    void Reset(const props::RowTarget& target, std::vector<props::PropertyRow> rows);
    // The values may all have changed; open editors keep what the author typed.
    void Refresh();

    const props::RowTarget& Target() const { return target_; }
    const std::vector<props::PropertyRow>& Rows() const { return rows_; }
    const props::PropertyRow* RowAt(int row) const;
    QString Value(int row) const;

    // Called with the text an editor hands over when its cell is left.
    std::function<void(int row, const QString& text)> OnCommit;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    props::RowTarget target_;
    std::vector<props::PropertyRow> rows_;
};

} // namespace carvelle::ui
