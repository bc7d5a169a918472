/*
 * Builds the target-folder field: an editable combo that lists the special-folder tokens available
 * on this system, and a sunken label that shows what the current text expands to. Display updates
 * follow every text change. Edited is emitted only for user actions, activating an entry or
 * typing, so a SetText call from code refreshes the label without signalling an edit.
 */
#include "folder_token_box.h"

#include "platform/special_folders.h"
#include "project/folder_tokens.h"
#include "ui/common/model_conversion.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace carvelle::ui {

QStringList ExistingFolderTokens() {
    QStringList tokens;
    for (const TSpecialFolderInfo& info : SpecialFolderTable()) {
        // Skips folders with no place on this system, so the list offers only tokens that can
        // expand.
        if (!SpecialFolderPlace(info.Id).empty()) {
            tokens << QStringLiteral("[%1]").arg(QString::fromLatin1(info.Name));
        }
    }
    return tokens;
}

FolderTokenBox::FolderTokenBox(QWidget* parent)
    : QWidget(parent), combo_(new QComboBox(this)), expansion_(new QLabel(this)) {
    combo_->setEditable(true);
    combo_->addItems(ExistingFolderTokens());
    combo_->setAccessibleName(QStringLiteral("Target Folder"));
    expansion_->setAccessibleName(QStringLiteral("Target Folder Path"));
    expansion_->setFrameShape(QFrame::Panel);
    expansion_->setFrameShadow(QFrame::Sunken);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(combo_, 1);
    layout->addWidget(expansion_, 1);
    connect(combo_, &QComboBox::currentTextChanged, this, [this] { ShowExpansion(); });
    connect(combo_, &QComboBox::activated, this, [this] { emit Edited(); });
    connect(combo_->lineEdit(), &QLineEdit::textEdited, this, [this] { emit Edited(); });
    // Starts with no entry chosen, so no token is preselected before SetText supplies the stored
    // text.
    combo_->setCurrentIndex(-1);
    ShowExpansion();
}

QString FolderTokenBox::Text() const {
    return combo_->currentText();
}

void FolderTokenBox::SetText(const QString& text) {
    // ShowExpansion is called directly here rather than relying on the combo's signal to refresh
    // the label.
    combo_->setEditText(text);
    ShowExpansion();
}

void FolderTokenBox::ShowExpansion() {
    const std::string text = FromQString(Text());
    // Text that holds a known token is shown expanded; anything else, such as a typed path or an
    // empty text, is shown as it is.
    const QString shown = FindFolderToken(text) >= 0 ? ToQString(ExpandFolderToken(text)) : Text();
    expansion_->setText(shown);
    expansion_->setToolTip(shown);
}

} // namespace carvelle::ui
