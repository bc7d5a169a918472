/*
 * Two item controls built from a stored list model: a list widget and a combo box. Both draw their
 * rows through ItemRowDelegate from icons decoded once into icons_. A click, a click key or a user
 * choice calls ReportClick, and ClickedCommand then returns the command of the selected or current
 * item, or nothing when no valid row is chosen. The drop-down also paints its closed box itself as
 * a single row.
 */
#include "list_box_control.h"

#include "ui/common/model_conversion.h"
#include "viewport_mouse.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStylePainter>

namespace carvelle::ui {

namespace {

// A negative index fails before the cast, so -1 never turns into a huge unsigned value.
bool ValidRow(std::int32_t index, std::size_t count) {
    return index >= 0 && static_cast<std::size_t>(index) < count;
}

} // namespace

bool IsClickKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

ListBoxControl::ListBoxControl(const kinds::ListBox& model, QWidget* parent)
    : QListWidget(parent), items_(model.Items), icons_(DecodeItemIcons(model.Items)) {
    const ItemRowLook look = RowLookOf(model);
    // The delegate keeps a reference to icons_, which is filled once in the initialiser list and
    // not changed afterwards in this file.
    setItemDelegate(new ItemRowDelegate(icons_, look, this));
    // Every row has the same height, so the view can size all rows from one size hint.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(model.Border != 0 ? QFrame::StyledPanel : QFrame::NoFrame);
    setFocusPolicy(Qt::ClickFocus); // no tab stop
    ApplyRowColours(*this, look);
    RelayViewportMouse(*this); // the page plays the object's mouse sounds
    for (const TListBoxItem& item : items_) {
        addItem(ToQString(item.Caption));
    }
    // An out-of-range stored selection leaves no row selected, so a click runs nothing until the
    // user picks a row.
    if (ValidRow(model.SelectedIndex, items_.size())) {
        setCurrentRow(model.SelectedIndex);
    }
}

int ListBoxControl::SelectedIndex() const {
    // Only a selected row counts; a current row without a selection reads as -1.
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

// The control's own command is not used: with no valid selection the click runs nothing.
std::optional<TCommand> ListBoxControl::ClickedCommand(const TCommand&) {
    const int row = SelectedIndex();
    if (!ValidRow(row, items_.size())) {
        return std::nullopt;
    }
    return items_[static_cast<std::size_t>(row)].Command;
}

bool ListBoxControl::event(QEvent* event) {
    // When EndRelayedMouse returns true the event counts as handled and the list widget's own
    // handling is skipped.
    return EndRelayedMouse(event) || QListWidget::event(event);
}

void ListBoxControl::mouseReleaseEvent(QMouseEvent* event) {
    QListWidget::mouseReleaseEvent(event);
    // The base handler runs first so the selection already reflects this click; a release outside
    // the viewport, such as after dragging off the list, reports nothing.
    if (event->button() == Qt::LeftButton &&
        viewport()->rect().contains(event->position().toPoint())) {
        ReportClick();
    }
}

void ListBoxControl::keyPressEvent(QKeyEvent* event) {
    // Click keys stop here and never reach the list's own key handling.
    if (IsClickKey(event->key())) {
        ReportClick();
        return;
    }
    QListWidget::keyPressEvent(event);
}

DropDownListControl::DropDownListControl(const kinds::DropDownList& model, QWidget* parent)
    : QComboBox(parent), items_(model.Items), icons_(DecodeItemIcons(model.Items)),
      look_(RowLookOf(model)) {
    view()->setItemDelegate(new ItemRowDelegate(icons_, look_, this));
    // A stored count of zero or less still lets the drop-down show one row.
    setMaxVisibleItems(std::max(1, model.DropDownCount));
    setFocusPolicy(Qt::ClickFocus);
    ApplyRowColours(*this, look_);
    ApplyRowColours(*view(), look_);
    for (const TListBoxItem& item : items_) {
        addItem(ToQString(item.Caption));
    }
    // -1 leaves the box with no current item, so ClickedCommand returns nothing until one is
    // chosen.
    setCurrentIndex(ValidRow(model.SelectedIndex, items_.size()) ? model.SelectedIndex : -1);
    // activated fires for a user's choice, not for the setCurrentIndex call above, so building the
    // box runs no action.
    connect(this, &QComboBox::activated, this, [this] { ReportClick(); });
}

std::optional<TCommand> DropDownListControl::ClickedCommand(const TCommand&) {
    const int row = currentIndex();
    if (!ValidRow(row, items_.size())) {
        return std::nullopt;
    }
    return items_[static_cast<std::size_t>(row)].Command;
}

void DropDownListControl::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Text and icon are removed so the style draws only the frame and button; the row painted
    // below shows the item.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const int row = currentIndex();
    if (!ValidRow(row, items_.size())) {
        return;
    }
    // The box shows the chosen item as a row of the list, centred in its edit field.
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // Clipping keeps a row taller than the edit field from spilling over the frame.
    painter.setClipRect(field);
    // Example: a field whose middle is at y 12 with ItemHeight 19 gives a row from y 3, 19 pixels
    // high.
    const QRect rowRect(field.left(), field.center().y() - look_.ItemHeight / 2, field.width(),
                        look_.ItemHeight);
    PaintItemRow(painter, rowRect, icons_[static_cast<std::size_t>(row)], itemText(row), look_);
}

void DropDownListControl::keyPressEvent(QKeyEvent* event) {
    // Only Return and Enter count as a click here; Space goes on to the combo box's own handling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        ReportClick();
        return;
    }
    QComboBox::keyPressEvent(event);
}

} // namespace carvelle::ui
