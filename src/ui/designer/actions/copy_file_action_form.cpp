/*
 * Edits the "copy file or folder" action: a source, a target folder, an overwrite flag, an
 * optional message, and a file to open afterwards inside the target folder. The constructor parses
 * value_ into a CopySet, falling back to defaults when parsing fails, and seeds one widget per
 * field. Encode reads the widgets back into a CopySet and builds the text from it.
 * ParameterSetForm::Commit calls Encode only after MarkChanged has been triggered, so every widget
 * needs a route to MarkChanged.
 */
#include "actions/dialog_rules.h"
#include "common/ascii.h"
#include "folder_token_box.h"
#include "parameter_set_forms.h"
#include "ui/common/model_conversion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace carvelle::ui {

namespace {

// Used only when value_ does not parse: the message is on, with YES/NO type "1", and the start
// directory is "\\", which is the target folder itself.
CopySet DefaultCopySet() {
    CopySet set;
    set.ShowMessage = true;
    set.MessageCaption = "Copy File";
    set.MessageText = "Copy file/folder to your hard disk then open file, continue?";
    set.MessageType = "1";
    set.OpenFolder = "\\";
    return set;
}

// "[Target Folder] \" in front of a field that lies inside the target folder.
QWidget* InTargetFolder(QWidget* parent, QLineEdit* edit) {
    // The label is display only; the edit holds just the part after "[Target Folder] \\", and that
    // is what gets stored.
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("[Target Folder] \\"), row));
    layout->addWidget(edit, 1);
    return row;
}

} // namespace

CopyFileActionForm::CopyFileActionForm(QWidget* parent, const ActionDialogContext& context,
                                       std::string value)
    : ParameterSetForm(parent, QStringLiteral("Copy file or files in a folder"), context,
                       std::move(value)) {
    const CopySet set = ParseCopySet(value_).value_or(DefaultCopySet());
    source_ = Line(QStringLiteral("File or Folder to copy"), ToQString(set.Source));
    target_ = new FolderTokenBox(this);
    target_->SetText(ToQString(set.TargetFolder));
    // The folder box is wired to MarkChanged here, because without it a change made only to the
    // target folder would leave Changed() false and Commit would keep the old value.
    connect(target_, &FolderTokenBox::Edited, this, [this] { MarkChanged(); });
    overwrite_ = Check(QStringLiteral("Overwrite if exists"), set.Overwrite);
    showMessage_ = Check(QStringLiteral("Show message"), set.ShowMessage);
    caption_ = Line(QStringLiteral("Caption"), ToQString(set.MessageCaption));
    message_ = Line(QStringLiteral("Message"), ToQString(set.MessageText));
    messageType_ =
        Choice(QStringLiteral("Message Type"), {QStringLiteral("OK"), QStringLiteral("YES/NO")});
    // Only "0" selects OK; any other stored type, including an empty one, shows YES/NO.
    messageType_->setCurrentIndex(set.MessageType == "0" ? 0 : 1);
    openFile_ = Line(QStringLiteral("File Name"), ToQString(set.OpenFile));
    openParameters_ = Line(QStringLiteral("Parameters"), ToQString(set.OpenParameters));
    openFolder_ = Line(QStringLiteral("Start Directory"), ToQString(set.OpenFolder));

    auto* sourceRow = new QHBoxLayout;
    sourceRow->addWidget(source_, 1);
    sourceRow->addWidget(FilePickButton(QStringLiteral("Select File..."),
                                        QStringLiteral("Select File"), source_,
                                        QStringLiteral("All (*.*)")));
    sourceRow->addWidget(FolderPickButton(QStringLiteral("Select Folder..."),
                                          QStringLiteral("Select Folder"), source_));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("File/Folder:"), sourceRow);
    form->addRow(QStringLiteral("Target Folder:"), target_);
    form->addRow(overwrite_);
    form->addRow(showMessage_);
    form->addRow(QStringLiteral("Caption:"), caption_);
    form->addRow(QStringLiteral("Message:"), message_);
    form->addRow(QStringLiteral("Message Type:"), messageType_);
    auto* open =
        new QGroupBox(QStringLiteral("Open/Run file in the target folder after copying"), this);
    auto* openForm = new QFormLayout(open);
    openForm->addRow(QStringLiteral("File Name:"), InTargetFolder(open, openFile_));
    openForm->addRow(QStringLiteral("Parameters:"), InTargetFolder(open, openParameters_));
    openForm->addRow(QStringLiteral("Start Directory:"), InTargetFolder(open, openFolder_));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(open);
    AddOkCancel(layout);
}

std::string CopyFileActionForm::Encode() const {
    CopySet set;
    // Paths are trimmed of blanks, but the caption and message are stored exactly as typed.
    set.Source = Trimmed(source_);
    set.TargetFolder = TrimBlanks(FromQString(target_->Text()));
    set.Overwrite = overwrite_->isChecked();
    set.ShowMessage = showMessage_->isChecked();
    set.MessageCaption = FromQString(caption_->text());
    set.MessageText = FromQString(message_->text());
    // Turns the combo index back into the stored type text, the reverse of the choice made in the
    // constructor.
    set.MessageType = CopyMessageTypeText(messageType_->currentIndex());
    set.OpenFile = Trimmed(openFile_);
    set.OpenParameters = Trimmed(openParameters_);
    set.OpenFolder = Trimmed(openFolder_);
    return BuildCopySet(set);
}

} // namespace carvelle::ui
