/*
 * Edits either listview columns or status bar panels, as chosen by Edits, as a flat list of
 * ReportRow values with caption, alignment and width. A QTreeWidget shows one top-level row per
 * element of rows_. The three fields beside it write into the selected element and refresh only
 * its row through ShowRow. origins_ runs alongside rows_ and holds each row's index in the rows
 * passed in, or kNewRow for a row added here. Add, delete and clear change both vectors at the
 * same position, so they keep equal length. These changes call MarkChanged and then Fill, which
 * rebuilds every row and sets the selection.
 */
#include "report_rows_form.h"

#include "ui/common/model_conversion.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <limits>

namespace carvelle::ui {

namespace {

// Origin of a row added in this dialog; no incoming index can reach the largest size_t.
constexpr std::size_t kNewRow = std::numeric_limits<std::size_t>::max();

QStringList AlignmentChoices() {
    QStringList words;
    for (const std::string& word : props::AlignmentWords()) {
        words << ToQString(word);
    }
    return words;
}

} // namespace

TReportRowsForm::TReportRowsForm(QWidget* parent, Edits edits, std::vector<props::ReportRow> rows)
    : ActionDialog(parent, edits == Edits::Columns ? QStringLiteral("ListView Column Editor")
                                                   : QStringLiteral("Status Bar Panels Editor")),
      edits_(edits), rows_(std::move(rows)), list_(new QTreeWidget(this)),
      caption_(Line(QStringLiteral("Caption"))),
      alignment_(Choice(QStringLiteral("Alignment"), AlignmentChoices())),
      width_(Line(QStringLiteral("Width"))) {
    // Each incoming row's origin is its own index: three rows give {0, 1, 2}, and deleting row 1
    // then leaves {0, 2}.
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        origins_.push_back(i);
    }
    list_->setAccessibleName(edits == Edits::Columns ? QStringLiteral("Columns")
                                                     : QStringLiteral("Panels"));
    list_->setHeaderLabels(
        {QStringLiteral("Caption"), QStringLiteral("Alignment"), QStringLiteral("Width")});
    list_->setRootIsDecorated(false);
    // Width takes at most four digits, from 0 to 9999. The empty text also passes the validator,
    // and ReportWidthOfText decides what it means.
    width_->setMaxLength(4);
    width_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), width_));
    buttons_.Add = Button(QStringLiteral("&Add"), QStringLiteral("Add"));
    buttons_.Delete = Button(QStringLiteral("&Delete"), QStringLiteral("Delete"));
    buttons_.Clear = Button(QStringLiteral("C&lear"), QStringLiteral("Clear"));

    auto* layout = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    body->addWidget(list_, 1);
    auto* right = new QVBoxLayout;
    for (QPushButton* button : {buttons_.Add, buttons_.Delete, buttons_.Clear}) {
        right->addWidget(button);
    }
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Caption:"), caption_);
    form->addRow(QStringLiteral("Alignment:"), alignment_);
    form->addRow(QStringLiteral("Width:"), width_);
    right->addLayout(form);
    right->addStretch();
    body->addLayout(right);
    layout->addLayout(body);
    AddOkCancel(layout);

    // The new row's defaults depend on which editor this is; its origin is kNewRow and it becomes
    // the selected row.
    connect(buttons_.Add, &QPushButton::clicked, this, [this] {
        rows_.push_back(edits_ == Edits::Columns ? props::NewColumnRow() : props::NewPanelRow());
        origins_.push_back(kNewRow);
        MarkChanged();
        Fill(rows_.size() - 1);
    });
    connect(buttons_.Delete, &QPushButton::clicked, this, [this] {
        if (const std::optional<std::size_t> selected = Selected()) {
            const auto at = static_cast<std::ptrdiff_t>(*selected);
            rows_.erase(rows_.begin() + at);
            origins_.erase(origins_.begin() + at);
            MarkChanged();
            Fill(std::nullopt);
        }
    });
    connect(buttons_.Clear, &QPushButton::clicked, this, [this] {
        rows_.clear();
        origins_.clear();
        MarkChanged();
        Fill(std::nullopt);
    });
    connect(list_, &QTreeWidget::currentItemChanged, this, &TReportRowsForm::ShowSelected);
    // Caption and alignment edits go straight into the selected row, and only that row is redrawn.
    connect(caption_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (const std::optional<std::size_t> selected = Selected()) {
            rows_[*selected].Caption = FromQString(text);
            ShowRow(*selected);
        }
    });
    connect(alignment_, &QComboBox::activated, this, [this](int index) {
        if (const std::optional<std::size_t> selected = Selected()) {
            rows_[*selected].Alignment = FromQString(alignment_->itemText(index));
            ShowRow(*selected);
        }
    });
    // When ReportWidthOfText gives no value for the text, the stored width and the shown row stay
    // as they were.
    connect(width_, &QLineEdit::textEdited, this, [this](const QString& text) {
        const std::optional<std::size_t> selected = Selected();
        const std::optional<std::int32_t> width = props::ReportWidthOfText(FromQString(text));
        if (selected && width) {
            rows_[*selected].Width = *width;
            ShowRow(*selected);
        }
    });
    Fill(std::nullopt);
}

// Copies rows_[index] into the three columns; the row at index must already exist in list_.
void TReportRowsForm::ShowRow(std::size_t index) {
    QTreeWidgetItem* item = list_->topLevelItem(static_cast<int>(index));
    const props::ReportRow& row = rows_[index];
    item->setText(0, ToQString(row.Caption));
    item->setText(1, ToQString(row.Alignment));
    item->setText(2, QString::number(row.Width));
}

void TReportRowsForm::Fill(std::optional<std::size_t> selected) {
    // Blocking keeps clear() and setCurrentItem from calling ShowSelected mid-build; ShowSelected
    // is called once at the end.
    const QSignalBlocker blocker(list_);
    list_->clear();
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        // Giving list_ as the parent appends the item as top-level row i, which ShowRow then
        // fills.
        new QTreeWidgetItem(list_);
        ShowRow(i);
    }
    list_->setCurrentItem(selected ? list_->topLevelItem(static_cast<int>(*selected)) : nullptr);
    ShowSelected();
}

// Rows are never nested, so the current item's top-level index is its index in rows_.
std::optional<std::size_t> TReportRowsForm::Selected() const {
    QTreeWidgetItem* item = list_->currentItem();
    if (!item) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(list_->indexOfTopLevelItem(item));
}

void TReportRowsForm::ShowSelected() {
    const std::optional<std::size_t> selected = Selected();
    buttons_.Enable(rows_.size(), selected);
    // The three fields are usable only while a row is selected.
    for (QWidget* field : {static_cast<QWidget*>(caption_), static_cast<QWidget*>(alignment_),
                           static_cast<QWidget*>(width_)}) {
        field->setEnabled(selected.has_value());
    }
    if (selected) {
        const props::ReportRow& row = rows_[*selected];
        caption_->setText(ToQString(row.Caption));
        // findText gives -1 for an alignment not among the choices, and the combo then shows no
        // current entry.
        alignment_->setCurrentIndex(alignment_->findText(ToQString(row.Alignment)));
        width_->setText(QString::number(row.Width));
    } else {
        caption_->clear();
        alignment_->setCurrentIndex(-1);
        width_->clear();
    }
}

} // namespace carvelle::ui
