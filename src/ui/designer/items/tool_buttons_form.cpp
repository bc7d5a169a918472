/*
 * Runs the tool-bar button editor over a working copy, buttons_. Every button click, drop or
 * append first changes that vector and then calls Fill, which rebuilds the list from it and
 * reselects a row. Fill blocks the list's signals while rebuilding and then calls ShowSelected
 * once. ShowSelected enables the row buttons and hands the shared properties panel pointers into
 * the selected element. Because each change to the vector's size or order is followed by Fill, the
 * panel is re-given fresh pointers after the vector can have moved.
 */
#include "tool_buttons_form.h"

#include "designer/item_lists.h"
#include "drop_views.h"
#include "ui/common/model_conversion.h"
#include "ui/common/transparent_picture.h"
#include "ui/objects/item_rows.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace carvelle::ui {

namespace {

// The row's picture stretched over the list's background.
QIcon RowIcon(const Picture& picture, QSize size, const QColor& background) {
    // The background is filled first so that transparent areas of the picture show the list's base
    // colour; when the picture decodes to a null image the icon is just that colour.
    QPixmap pixmap(size);
    pixmap.fill(background);
    const QImage image = DecodeTransparentPicture(picture);
    if (!image.isNull()) {
        QPainter painter(&pixmap);
        // The target is the whole icon rectangle, so the picture is stretched regardless of aspect
        // ratio: a 32x16 picture in a 16x16 icon is squeezed to half its width.
        painter.drawImage(QRect(QPoint(0, 0), size), image);
    }
    return QIcon(pixmap);
}

} // namespace

TAuToolButton NewToolButton(bool separator) {
    TAuToolButton button;
    // A separator's caption is "-", which is also the text its list row shows.
    button.Caption = separator ? "-" : "New Button";
    button.Separator = separator;
    return button;
}

TToolButtonsForm::TToolButtonsForm(QWidget* parent, const ActionDialogContext& context,
                                   std::vector<TAuToolButton> buttons, QSize imageSize)
    : ActionDialog(parent, QStringLiteral("Tool Bar Buttons Editor")), buttons_(std::move(buttons)),
      imageSize_(IconExtent(imageSize.width()), IconExtent(imageSize.height())),
      list_(new DropList(this)),
      panel_(new ItemPropertiesPanel(this, QStringLiteral("Item Properties"),
                                     QStringLiteral("Image:"), context)),
      hint_(Line(QStringLiteral("Hint"))), addSeparator_(Button(QStringLiteral("Add Separator"))) {
    list_->setAccessibleName(QStringLiteral("Buttons"));
    list_->setIconSize(imageSize_);
    rowButtons_.Add = Button(QStringLiteral("&Add Button"), QStringLiteral("Add Button"));
    rowButtons_.Delete = Button(QStringLiteral("&Delete Button"), QStringLiteral("Delete Button"));
    rowButtons_.Clear = Button(QStringLiteral("C&lear"), QStringLiteral("Clear"));
    rowButtons_.MoveUp = Button(QStringLiteral("Move Up"));
    rowButtons_.MoveDown = Button(QStringLiteral("Move Down"));
    hint_->setParent(panel_);
    // Row 1 puts the hint directly after the panel's first form row rather than at the end.
    panel_->Form()->insertRow(1, QStringLiteral("Hint:"), hint_);
    panel_->Form()->addRow(new QLabel(
        QStringLiteral("Please do not select too large image for the button icon"), panel_));

    auto* layout = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(list_, 1);
    auto* row = new QHBoxLayout;
    for (QPushButton* button : {rowButtons_.Add, addSeparator_, rowButtons_.Delete,
                                rowButtons_.Clear, rowButtons_.MoveUp, rowButtons_.MoveDown}) {
        row->addWidget(button);
    }
    left->addLayout(row);
    body->addLayout(left, 1);
    body->addWidget(panel_, 1);
    layout->addLayout(body);
    AddOkCancel(layout);

    connect(rowButtons_.Add, &QPushButton::clicked, this, [this] { Append(NewToolButton(false)); });
    connect(addSeparator_, &QPushButton::clicked, this, [this] { Append(NewToolButton(true)); });
    connect(rowButtons_.Delete, &QPushButton::clicked, this, [this] {
        // With no current row the click does nothing; after erasing, Fill leaves no row selected.
        if (const std::optional<std::size_t> selected = Selected()) {
            buttons_.erase(buttons_.begin() + static_cast<std::ptrdiff_t>(*selected));
            MarkChanged();
            Fill(std::nullopt);
        }
    });
    connect(rowButtons_.Clear, &QPushButton::clicked, this, [this] {
        buttons_.clear();
        MarkChanged();
        Fill(std::nullopt);
    });
    // One loop wires both move buttons; they differ only in the direction flag captured for
    // ExchangeWithNeighbour.
    for (const bool up : {true, false}) {
        connect(up ? rowButtons_.MoveUp : rowButtons_.MoveDown, &QPushButton::clicked, this,
                [this, up] {
                    const std::optional<std::size_t> selected = Selected();
                    if (!selected) {
                        return;
                    }
                    // Only when the exchange yields a value is the form marked changed, and that
                    // value becomes the row selected after the rebuild.
                    if (const auto moved = props::ExchangeWithNeighbour(buttons_, *selected, up)) {
                        MarkChanged();
                        Fill(moved);
                    }
                });
    }
    // The list reports a drag as a pair of row indices; after a successful move the row dropped
    // onto is selected.
    list_->Dropped = [this](int dragged, int onto) {
        if (props::MoveDraggedItem(buttons_, static_cast<std::size_t>(dragged),
                                   static_cast<std::size_t>(onto))) {
            MarkChanged();
            Fill(static_cast<std::size_t>(onto));
        }
    };
    connect(list_, &QListWidget::currentRowChanged, this, &TToolButtonsForm::ShowSelected);
    // textEdited is emitted only for user typing, not for the setText in ShowSelected, so loading
    // a button into the line does not write its hint back.
    connect(hint_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (const std::optional<std::size_t> selected = Selected()) {
            buttons_[*selected].Hint = FromQString(text);
        }
    });
    panel_->Edited = [this] { MarkChanged(); };
    panel_->CaptionEdited = [this] {
        // Only the current row's text is updated, so typing a caption does not rebuild the whole
        // list on every keystroke.
        if (QListWidgetItem* item = list_->currentItem()) {
            item->setText(panel_->CaptionEdit()->text());
        }
    };
    // A new picture changes the row's icon, so the list is rebuilt while keeping the same row
    // selected.
    panel_->PictureChosen = [this] { Fill(Selected()); };
    Fill(std::nullopt);
}

void TToolButtonsForm::Append(TAuToolButton button) {
    buttons_.push_back(std::move(button));
    MarkChanged();
    // The appended button is the last element, so it becomes the selected row.
    Fill(buttons_.size() - 1);
}

void TToolButtonsForm::Fill(std::optional<std::size_t> selected) {
    // Without the blocker, clear and setCurrentRow would emit currentRowChanged and run
    // ShowSelected part-way through the rebuild; it runs once at the end instead.
    const QSignalBlocker blocker(list_);
    list_->clear();
    const QColor background = list_->palette().color(QPalette::Base);
    for (const TAuToolButton& button : buttons_) {
        list_->addItem(new QListWidgetItem(RowIcon(button.Image, imageSize_, background),
                                           ToQString(button.Caption)));
    }
    // Row -1 leaves the list with no current row.
    list_->setCurrentRow(selected ? static_cast<int>(*selected) : -1);
    ShowSelected();
}

std::optional<std::size_t> TToolButtonsForm::Selected() const {
    const int row = list_->currentRow();
    // A current row that is negative or beyond the vector counts as no selection, so callers can
    // index buttons_ with the result.
    if (row < 0 || static_cast<std::size_t>(row) >= buttons_.size()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(row);
}

void TToolButtonsForm::ShowSelected() {
    const std::optional<std::size_t> selected = Selected();
    rowButtons_.Enable(buttons_.size(), selected);
    TAuToolButton* button = selected ? &buttons_[*selected] : nullptr;
    // Separators have nothing to edit, so for them the panel and the hint are emptied just as when
    // nothing is selected.
    if (button && !button->Separator) {
        panel_->Show(PanelItem{&button->Caption, &button->Image, &button->Command});
        hint_->setText(ToQString(button->Hint));
    } else {
        panel_->Show(std::nullopt);
        hint_->clear();
    }
}

} // namespace carvelle::ui
