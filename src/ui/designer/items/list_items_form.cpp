/*
 * Edits a copy of a ListBox or DropDownList item list in a dialog. A fixed-size QListWidget
 * previews the items with the object's row look, a row of buttons changes the list, and an
 * ItemPropertiesPanel is bound to the selected item. Add, delete, clear and move each change
 * items_, call MarkChanged and then Fill. Fill rebuilds the preview rows from items_ and sets the
 * current row; ShowSelected then hands the panel pointers into the selected vector element.
 * Because every change that can reallocate or shift items_ ends in Fill, the panel is re-pointed
 * after each such change.
 */
#include "list_items_form.h"

#include "designer/item_lists.h"
#include "designer/item_trees.h"
#include "ui/common/model_conversion.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace carvelle::ui {

namespace {

// Size given to the preview with setFixedSize, so the list does not grow with the dialog.
constexpr QSize kPreviewSize(265, 321);

} // namespace

// A ListBox or DropDownList goes to its own RowLookOf overload; any other kind gets a
// default-constructed look.
ItemRowLook RowLookOf(const KindProperties& properties) {
    if (const auto* list = std::get_if<kinds::ListBox>(&properties)) {
        return RowLookOf(*list);
    }
    if (const auto* box = std::get_if<kinds::DropDownList>(&properties)) {
        return RowLookOf(*box);
    }
    return {};
}

TListItemsForm::TListItemsForm(QWidget* parent, const ActionDialogContext& context,
                               std::vector<TListBoxItem> items, const ItemRowLook& look)
    : ActionDialog(parent, QStringLiteral("List Item Editor")), items_(std::move(items)),
      icons_(DecodeItemIcons(items_)), preview_(new QListWidget(this)),
      panel_(new ItemPropertiesPanel(this, QStringLiteral("Item Properties"),
                                     QStringLiteral("Icon:"), context)) {
    preview_->setAccessibleName(QStringLiteral("Items"));
    preview_->setFixedSize(kPreviewSize);
    preview_->setItemDelegate(new ItemRowDelegate(icons_, look, preview_));
    preview_->setUniformItemSizes(true);
    ApplyRowColours(*preview_, look);
    buttons_.Add = Button(QStringLiteral("&Add Item"), QStringLiteral("Add Item"));
    buttons_.Delete = Button(QStringLiteral("&Delete Item"), QStringLiteral("Delete Item"));
    buttons_.Clear = Button(QStringLiteral("C&lear"), QStringLiteral("Clear"));
    buttons_.MoveUp = Button(QStringLiteral("Move Up"));
    buttons_.MoveDown = Button(QStringLiteral("Move Down"));

    auto* layout = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    body->addWidget(preview_);
    auto* right = new QVBoxLayout;
    auto* row = new QHBoxLayout;
    for (QPushButton* button :
         {buttons_.Add, buttons_.Delete, buttons_.Clear, buttons_.MoveUp, buttons_.MoveDown}) {
        row->addWidget(button);
    }
    right->addLayout(row);
    right->addWidget(panel_);
    right->addStretch();
    body->addLayout(right);
    layout->addLayout(body);
    AddOkCancel(layout);

    // The new item goes at the end and becomes current: with 3 items, the new one is index 3.
    connect(buttons_.Add, &QPushButton::clicked, this, [this] {
        items_.push_back(props::NewListItem());
        MarkChanged();
        Fill(items_.size() - 1);
    });
    // The selection is cleared rather than moved to a neighbour, and Fill(nullopt) drops the
    // panel's pointer into the erased element.
    connect(buttons_.Delete, &QPushButton::clicked, this, [this] {
        if (const std::optional<std::size_t> selected = Selected()) {
            items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(*selected));
            MarkChanged();
            Fill(std::nullopt);
        }
    });
    connect(buttons_.Clear, &QPushButton::clicked, this, [this] {
        items_.clear();
        MarkChanged();
        Fill(std::nullopt);
    });
    connect(buttons_.MoveUp, &QPushButton::clicked, this, [this] { Move(true); });
    connect(buttons_.MoveDown, &QPushButton::clicked, this, [this] { Move(false); });
    connect(preview_, &QListWidget::currentRowChanged, this, &TListItemsForm::ShowSelected);
    // The panel changes the item through the pointers ShowSelected gave it, so the only step left
    // here is marking the dialog changed.
    panel_->Edited = [this] { MarkChanged(); };
    // Only the current row's text is updated, instead of calling Fill, which would rebuild the
    // whole list and reset the selection on each keystroke.
    panel_->CaptionEdited = [this] {
        if (QListWidgetItem* item = preview_->currentItem()) {
            item->setText(panel_->CaptionEdit()->text());
        }
    };
    // A new picture changes the decoded icons, so they are decoded again from items_ and the
    // viewport repainted; row text and selection stay as they are.
    panel_->PictureChosen = [this] {
        icons_ = DecodeItemIcons(items_);
        preview_->viewport()->update();
    };
    // No row is current at first, so the panel starts disabled.
    Fill(std::nullopt);
}

void TListItemsForm::Fill(std::optional<std::size_t> selected) {
    // Blocking stops clear() and setCurrentRow from emitting currentRowChanged into ShowSelected
    // halfway through; ShowSelected runs once at the end instead.
    const QSignalBlocker blocker(preview_);
    icons_ = DecodeItemIcons(items_);
    preview_->clear();
    for (const TListBoxItem& item : items_) {
        preview_->addItem(ToQString(item.Caption));
    }
    // Row -1 means no current row.
    preview_->setCurrentRow(selected ? static_cast<int>(*selected) : -1);
    ShowSelected();
}

// Row -1, or any row at or past the end of items_, counts as no selection.
std::optional<std::size_t> TListItemsForm::Selected() const {
    const int row = preview_->currentRow();
    if (row < 0 || static_cast<std::size_t>(row) >= items_.size()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(row);
}

void TListItemsForm::ShowSelected() {
    const std::optional<std::size_t> selected = Selected();
    buttons_.Enable(items_.size(), selected);
    if (selected) {
        TListBoxItem& item = items_[*selected];
        // These pointers stay valid until items_ next changes, and each such change ends in Fill,
        // which comes back here. FixedCaptionAndAction is left false for list items.
        panel_->Show(PanelItem{&item.Caption, &item.Icon, &item.Command});
    } else {
        panel_->Show(std::nullopt);
    }
}

// ExchangeWithNeighbour gives the item's new index. When it gives none, nothing is marked changed
// or refilled.
void TListItemsForm::Move(bool up) {
    if (const std::optional<std::size_t> selected = Selected()) {
        if (const std::optional<std::size_t> moved =
                props::ExchangeWithNeighbour(items_, *selected, up)) {
            MarkChanged();
            Fill(moved);
        }
    }
}

} // namespace carvelle::ui
