#pragma once

#include "item_actions.h"
#include "item_rows.h"
#include "objects/kinds.h"

#include <QComboBox>
#include <QListWidget>

namespace carvelle::ui {

// ListBox: owner-drawn rows of icon and caption; a click or Enter on a row runs the selected
// item's action, and nothing runs while no item is selected.
class ListBoxControl final : public QListWidget, public ItemActions {
    Q_OBJECT
public:
    ListBoxControl(const kinds::ListBox& model, QWidget* parent);
    std::optional<TCommand> ClickedCommand(const TCommand& own) override;
    // The selected row, or -1.
    int SelectedIndex() const;

protected:
    bool event(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::vector<TListBoxItem> items_;
    std::vector<QImage> icons_;
};

// DropDownList: the same rows in the drop-down and in the box itself; choosing an item runs
// its action.
class DropDownListControl final : public QComboBox, public ItemActions {
    Q_OBJECT
public:
    DropDownListControl(const kinds::DropDownList& model, QWidget* parent);
    std::optional<TCommand> ClickedCommand(const TCommand& own) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::vector<TListBoxItem> items_;
    std::vector<QImage> icons_;
    ItemRowLook look_;
};

// Enter and Space act as a click on the item controls.
bool IsClickKey(int key);

} // namespace carvelle::ui
