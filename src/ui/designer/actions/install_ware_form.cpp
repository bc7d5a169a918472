/*
 * Edits a single start-up installer entry. The constructor copies the given entry, or
 * DefaultInstaller when there is none, into original_ and edited_, then fills the widgets.
 * EnableFields greys out fields that the When choice and the prompt box make irrelevant, and it
 * runs on their changes and once at start. Commit validates the executable and file type through
 * CheckInstaller, then builds edited_ from original_ plus the widgets. Installer() returns edited_
 * only after a changed and accepted dialog.
 */
#include "install_ware_form.h"

#include "actions/dialog_rules.h"
#include "project_pickers.h"
#include "ui/common/model_conversion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace carvelle::ui {

TInstallWare DefaultInstaller() {
    TInstallWare installer;
    // The defaults are: wait for completion, always run, prompt first, and allow skipping.
    installer.Wait = true;
    installer.When = InstallWhen::Always;
    installer.Prompt = true;
    installer.PromptCaption = "Install Software";
    installer.PromptMessage =
        "In order to use this product some additional software must be installed. If this "
        "software is not present your product will not function properly, continue?";
    installer.AllowSkip = true;
    return installer;
}

InstallWareForm::InstallWareForm(QWidget* parent, std::string projectFolder,
                                 std::optional<TInstallWare> installer)
    : ActionDialog(parent, QStringLiteral("Install Software")),
      projectFolder_(std::move(projectFolder)), original_(installer.value_or(DefaultInstaller())),
      edited_(original_) {
    executable_ = Line(QStringLiteral("Installation Executable"), ToQString(original_.Executable));
    parameters_ = Line(QStringLiteral("Parameters"), ToQString(original_.Parameters));
    folder_ = Line(QStringLiteral("Start Directory"), ToQString(original_.StartFolder));
    wait_ =
        Check(QStringLiteral("Wait for installation to complete before continue"), original_.Wait);
    when_ = Choice(QStringLiteral("When"),
                   {QStringLiteral("If no viewer for file type"), QStringLiteral("Always")});
    // Index 0 is NoViewer and index 1 is Always; Commit maps them back the same way.
    when_->setCurrentIndex(original_.When == InstallWhen::NoViewer ? 0 : 1);
    fileType_ = Choice(
        QStringLiteral("File Type"),
        {QStringLiteral(".avi (Video Clip)"), QStringLiteral(".doc (Microsoft Word Document)"),
         QStringLiteral(".mov (QuickTime Movie)"), QStringLiteral(".mp3 (MP3 Audio File)"),
         QStringLiteral(".mpg (MPEG Video)"), QStringLiteral(".pdf (Adobe Acrobat Document)"),
         QStringLiteral(".pps (Microsoft PowerPoint Slide Show)"),
         QStringLiteral(".ppt (Microsoft PowerPoint Presentation)"),
         QStringLiteral(".swf (Shockware Flash)"),
         QStringLiteral(".xls (Microsoft Excel Worksheet)")},
        true);
    // The stored file type is set as edit text, so a type missing from the list is still shown.
    fileType_->setEditText(ToQString(original_.FileType));
    prompt_ = Check(QStringLiteral("Prompt before running install"), original_.Prompt);
    caption_ = Line(QStringLiteral("Message Caption"), ToQString(original_.PromptCaption));
    message_ = Line(QStringLiteral("Message Text"), ToQString(original_.PromptMessage));
    skip_ = Check(QStringLiteral("Allow user to skip the installation"), original_.AllowSkip);
    connect(when_, &QComboBox::activated, this, &InstallWareForm::EnableFields);
    connect(prompt_, &QCheckBox::toggled, this, &InstallWareForm::EnableFields);

    QPushButton* select = Button(QStringLiteral("Select..."), QStringLiteral("Select Executable"));
    connect(select, &QPushButton::clicked, this, [this] {
        // An empty result means nothing was picked, and the fields are left alone.
        const QString file = ProjectPickers::PickFile(this, projectFolder_, picker_filter::Program);
        if (file.isEmpty()) {
            return;
        }
        executable_->setText(file);
        // A new executable clears old parameters and sets the start directory to the folder of the
        // chosen file.
        parameters_->clear();
        folder_->setText(ToQString(FolderOfFile(FromQString(file))));
        MarkChanged();
    });
    auto* executableRow = new QHBoxLayout;
    executableRow->addWidget(executable_, 1);
    executableRow->addWidget(select);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Installation Executable:"), executableRow);
    form->addRow(QStringLiteral("Parameters:"), parameters_);
    form->addRow(QStringLiteral("Start Directory:"), folder_);
    form->addRow(wait_);
    form->addRow(QStringLiteral("When:"), when_);
    form->addRow(QStringLiteral("File Type:"), fileType_);
    form->addRow(prompt_);
    form->addRow(QStringLiteral("Message Caption:"), caption_);
    form->addRow(QStringLiteral("Message Text:"), message_);
    form->addRow(skip_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    AddOkCancel(layout);
    EnableFields();
}

void InstallWareForm::EnableFields() {
    // A file type only matters for "If no viewer for file type".
    fileType_->setEnabled(when_->currentIndex() == 0);
    for (QWidget* field : {static_cast<QWidget*>(caption_), static_cast<QWidget*>(message_),
                           static_cast<QWidget*>(skip_)}) {
        // The caption, message and skip option only matter when the prompt is on.
        field->setEnabled(prompt_->isChecked());
    }
}

bool InstallWareForm::Commit() {
    const std::string executable = FromQString(executable_->text());
    const std::string fileType = FromQString(fileType_->currentText());
    // Whether a file type is required follows the enabled state of its box, so it is checked only
    // under NoViewer.
    const InstallerRefusal refusal = CheckInstaller(executable, fileType_->isEnabled(), fileType);
    if (refusal != InstallerRefusal::None) {
        // A missing file type points the refusal at the type box; every other refusal points at
        // the executable field.
        QWidget* field = refusal == InstallerRefusal::NoFileType ? static_cast<QWidget*>(fileType_)
                                                                 : executable_;
        Refuse(ToQString(InstallerRefusalText(refusal, executable)), field);
        // Returns early, so edited_ keeps its previous value when input is refused.
        return false;
    }
    // Starts from original_, so any entry fields the form does not show are carried over
    // unchanged.
    TInstallWare installer = original_;
    installer.Executable = executable;
    installer.Parameters = FromQString(parameters_->text());
    installer.StartFolder = FromQString(folder_->text());
    installer.Wait = wait_->isChecked();
    installer.When = when_->currentIndex() == 0 ? InstallWhen::NoViewer : InstallWhen::Always;
    installer.FileType = fileType;
    installer.Prompt = prompt_->isChecked();
    installer.PromptCaption = FromQString(caption_->text());
    installer.PromptMessage = FromQString(message_->text());
    installer.AllowSkip = skip_->isChecked();
    // Commit does not test Changed(); edited_ is rebuilt on every accepted commit, and Installer()
    // decides which entry to return.
    edited_ = StoredInstaller(installer);
    return true;
}

} // namespace carvelle::ui
