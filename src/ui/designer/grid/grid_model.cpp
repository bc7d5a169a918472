/*
 * Presents a list of property rows as a two-column table model. Column 0 holds the names; column 1
 * holds the values, read fresh through each row's getter against the current target. Reset swaps
 * both target and rows under a model reset, and Refresh asks views to repaint every value. Edits
 * come back through setData, which hands the text to OnCommit instead of storing it.
 */
#include "grid_model.h"

#include "ui/common/model_conversion.h"

namespace carvelle::ui {

void GridModel::Reset(const props::RowTarget& target, std::vector<props::PropertyRow> rows) {
    // Bracketed by begin and end, so views drop their indexes and editors into the old rows.
    beginResetModel();
    target_ = target;
    rows_ = std::move(rows);
    endResetModel();
}

void GridModel::Refresh() {
    // An empty model has no valid last index to signal.
    if (rows_.empty()) {
        return;
    }
    // A range, not one cell: a single-cell change would rewrite the open editor.
    emit dataChanged(index(0, 0), index(static_cast<int>(rows_.size()) - 1, 1));
}

const props::PropertyRow* GridModel::RowAt(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) {
        return nullptr;
    }
    return &rows_[static_cast<std::size_t>(row)];
}

QString GridModel::Value(int row) const {
    const props::PropertyRow* found = RowAt(row);
    // With no getter or no page to read from, the value is empty.
    if (!found || !found->Get || !target_.Page) {
        return {};
    }
    return ToQString(found->Get(target_));
}

int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    const props::PropertyRow* row = RowAt(index.row());
    if (!row) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::AccessibleTextRole:
        if (index.column() == 0) {
            return ToQString(row->Name);
        }
        // Screen readers hear "Disabled", as the delegate paints it; the display text stays the
        // value.
        if (row->Disabled && role == Qt::AccessibleTextRole) {
            return QStringLiteral("Disabled");
        }
        return Value(index.row());
    case RowRole:
        return index.row();
    default:
        return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        return section == 0 ? QStringLiteral("Name") : QStringLiteral("Value");
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    const props::PropertyRow* row = RowAt(index.row());
    if (!row) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == 1 && !row->Disabled) {
        flags |= Qt::ItemIsEditable;
    }
    return flags;
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Only column 1 edits are taken. The row's value changes only through OnCommit, and the next
    // read goes through Get again.
    if (role != Qt::EditRole || index.column() != 1 || !RowAt(index.row()) || !OnCommit) {
        return false;
    }
    OnCommit(index.row(), value.toString());
    return true;
}

} // namespace carvelle::ui
