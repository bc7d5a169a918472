/*
 * Builds the publish dialog and runs the chosen way of publishing. The constructor checks once for
 * the external burner beside the running program. When it is absent and a disc writer is present,
 * the constructor lists the drives for the combo box. OK leads to RunTarget, which saves and
 * builds the project through the context callback. It then either launches the burner and waits
 * for it, or hands a job to BackgroundPublish through RunInBackground. BackgroundPublish's
 * Advanced signal moves the progress bar, and Finished re-enables the controls, runs the stored
 * completion callback and closes the dialog on success.
 */
#include "publish_form.h"

#include "background_publish.h"
#include "common/codepage.h"
#include "exe_file_info_form.h"
#include "executable/version_strings.h"
#include "platform/disc_image.h"
#include "platform/shell.h"
#include "publish/executable_publish.h"
#include "publish/folder_publish.h"
#include "ui/common/message_seam.h"
#include "ui/common/picker_seam.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <filesystem>

namespace carvelle::ui {

namespace fs = std::filesystem;

namespace {

// When this file exists in the program folder, Burn hands the project folder to it instead of
// writing an image or a disc from this dialog.
constexpr const char* kBurnerName = "Tolvane.exe";

// Strips trailing slashes and backslashes but keeps at least one character, so "C:/out//" becomes
// "C:/out" and "/" stays "/" instead of becoming empty.
QString WithoutTrailingSeparator(QString folder) {
    while (folder.size() > 1 &&
           (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))) {
        folder.chop(1);
    }
    return folder;
}

// The word when a medium is done: where it is, and Yes opens that folder through the shell.
void OfferFolder(const QString& done, const fs::path& folder) {
    // Any answer other than Yes returns without touching the shell.
    const QString text = done + QStringLiteral("\n\nOpen the folder?");
    if (MessageSeam::Show({QStringLiteral("Publish"), text, MessageIcon::Information,
                           MessageButtons::YesNo}) != MessageAnswer::Yes) {
        return;
    }
    // The folder is sent to the shell with the explore verb; when ShellSucceeded rejects the
    // result, an error box names the folder instead of failing silently.
    ShellRequest request;
    request.Verb = "explore";
    request.File = folder.string();
    if (!ShellSucceeded(CurrentShell().Execute(request))) {
        MessageSeam::Show({QStringLiteral("Publish"),
                           QStringLiteral("The folder \"%1\" cannot be opened.")
                               .arg(QString::fromStdString(folder.string())),
                           MessageIcon::Error, MessageButtons::Ok});
    }
}

// Wraps a path in double quotes for messages, so D:\out\a.iso is shown as "D:\out\a.iso".
QString Quoted(const fs::path& path) {
    return QStringLiteral("\"%1\"").arg(QString::fromStdString(path.string()));
}

} // namespace

TPublishForm::TPublishForm(PublishContext context, QWidget* parent)
    : QDialog(parent), context_(std::move(context)) {
    setObjectName(QStringLiteral("PublishForm"));
    setWindowTitle(QStringLiteral("Save and Publish Project"));
    setAccessibleName(windowTitle());
    // The error_code overload keeps a missing or unreadable program folder from throwing; any
    // error simply counts as no burner.
    std::error_code ec;
    const fs::path burner = fs::path(context_.ProgramFolder) / kBurnerName;
    if (fs::is_regular_file(burner, ec)) {
        burner_ = burner.string();
    } else if (DiscWriterPresent()) {
        drives_ = DiscDrives();
    }

    auto* targetBox = new QGroupBox(QStringLiteral("Publish Target"), this);
    targetBox->setObjectName(QStringLiteral("PublishTarget"));
    targetBox->setAccessibleName(targetBox->title());
    auto* targetLayout = new QVBoxLayout(targetBox);
    options_ = new QButtonGroup(this);
    const char* captions[] = {"Burn CD/DVD Directly or Create ISO Image",
                              "Folder on Your Hard Drive", "Create a Single Executable File"};
    const char* names[] = {"BurnOption", "FolderOption", "ExecutableOption"};
    // Button ids 0, 1 and 2 equal Burn, Folder and Executable, which SelectedTarget and Option
    // rely on when they cast ids to and from Target.
    for (int i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(QString::fromLatin1(captions[i]), targetBox);
        option->setObjectName(QString::fromLatin1(names[i]));
        option->setAccessibleName(option->text());
        options_->addButton(option, i);
        targetLayout->addWidget(option);
        if (i == Burn) {
            // Without the external burner, xorriso writes an image or a disc.
            burnTarget_ = new QComboBox(targetBox);
            burnTarget_->setObjectName(QStringLiteral("BurnTarget"));
            burnTarget_->setAccessibleName(QStringLiteral("Write to"));
            // The image entry is always index 0, so RunTarget subtracts one to reach drives_; for
            // example, combo index 2 selects drives_[1].
            burnTarget_->addItem(QStringLiteral("ISO Image File..."));
            for (const std::string& drive : drives_) {
                burnTarget_->addItem(QStringLiteral("Disc in ") + QString::fromStdString(drive));
            }
            burnTarget_->setVisible(burner_.empty());
            targetLayout->addWidget(burnTarget_);
        }
    }
    // Burn is checked first; if there is neither a burner nor a disc writer, Burn and its combo
    // box are disabled and Executable is checked, so the dialog never opens on an unusable choice.
    Option(Burn)->setChecked(true);
    if (burner_.empty() && !DiscWriterPresent()) {
        Option(Burn)->setEnabled(false);
        burnTarget_->setEnabled(false);
        Option(Executable)->setChecked(true);
    }
    // Any toggle re-evaluates the selection, so the combo box is enabled only while Burn is the
    // checked option.
    connect(options_, &QButtonGroup::idToggled, this,
            [this](int, bool) { burnTarget_->setEnabled(SelectedTarget() == Burn); });

    auto* infoBox = new QGroupBox(QStringLiteral("Executable File Information"), this);
    infoBox->setObjectName(QStringLiteral("ExecutableFileInformation"));
    infoBox->setAccessibleName(infoBox->title());
    auto* infoLayout = new QFormLayout(infoBox);
    const char* labels[] = {"File Description:", "Company Name:", "Legal Copyrigh:"};
    const char* infoNames[] = {"DescriptionLabel", "CompanyLabel", "CopyrightLabel"};
    const char* spokenNames[] = {"File Description", "Company Name", "Legal Copyright"};
    for (int i = 0; i < 3; ++i) {
        info_[i] = new QLabel(infoBox);
        info_[i]->setObjectName(QString::fromLatin1(infoNames[i]));
        info_[i]->setAccessibleName(QString::fromLatin1(spokenNames[i]));
        infoLayout->addRow(QString::fromLatin1(labels[i]), info_[i]);
    }
    editInfo_ = new QPushButton(QStringLiteral("Edit File Information..."), infoBox);
    editInfo_->setObjectName(QStringLiteral("EditInfoButton"));
    editInfo_->setAccessibleName(QStringLiteral("Edit File Information"));
    connect(editInfo_, &QPushButton::clicked, this, &TPublishForm::EditFileInformation);
    infoLayout->addRow(editInfo_);

    progressBar_ = new QProgressBar(this);
    progressBar_->setObjectName(QStringLiteral("ProgressBar1"));
    progressBar_->setAccessibleName(QStringLiteral("Progress"));
    // Advanced values go straight to setValue, so jobs report on this 0 to 1000 scale; Finished
    // sets the maximum on success and 0 otherwise.
    progressBar_->setRange(0, 1000);
    progressBar_->setValue(0);
    progressBar_->setTextVisible(false);

    auto* buttons = new QDialogButtonBox(this);
    // ActionRole instead of AcceptRole keeps the button box from accepting the dialog by itself;
    // only Finished or RunBurner call accept.
    ok_ = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::ActionRole);
    ok_->setObjectName(QStringLiteral("OkButton"));
    ok_->setAccessibleName(QStringLiteral("OK"));
    ok_->setDefault(true);
    cancel_ = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel_->setObjectName(QStringLiteral("CancelButton"));
    cancel_->setAccessibleName(QStringLiteral("Cancel"));
    connect(ok_, &QPushButton::clicked, this, &TPublishForm::RunTarget);
    connect(cancel_, &QPushButton::clicked, this, &TPublishForm::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(targetBox);
    layout->addWidget(infoBox);
    layout->addWidget(progressBar_);
    layout->addWidget(buttons);

    // FillInformation runs last because it writes into the info_ labels created above.
    background_ = new BackgroundPublish(this);
    connect(background_, &BackgroundPublish::Advanced, progressBar_, &QProgressBar::setValue);
    connect(background_, &BackgroundPublish::Finished, this, &TPublishForm::Finished);
    FillInformation();
}

TPublishForm::~TPublishForm() = default;

TPublishForm::Target TPublishForm::SelectedTarget() const {
    // checkedId is -1 when nothing is checked; the constructor always checks one option, so a
    // valid Target is returned.
    return static_cast<Target>(options_->checkedId());
}

QRadioButton* TPublishForm::Option(Target target) const {
    return static_cast<QRadioButton*>(options_->button(target));
}

bool TPublishForm::Busy() const {
    return background_->Running();
}

void TPublishForm::FillInformation() {
    VersionStrings texts;
    // The texts come from the project's autorun.exe and are converted by Windows1252ToUtf8 before
    // display.
    ReadVersionStrings(fs::path(context_.ProjectFolder) / "autorun.exe", texts);
    const std::string* values[] = {&texts.FileDescription, &texts.CompanyName,
                                   &texts.LegalCopyright};
    for (int i = 0; i < 3; ++i) {
        info_[i]->setText(QString::fromStdString(Windows1252ToUtf8(*values[i])));
    }
}

void TPublishForm::EditFileInformation() {
    // The editor may restamp autorun.exe, so the labels are refilled afterwards whatever Run
    // returned.
    TExeFileInfoForm form(context_.ProjectFolder, context_.RunningExecutable, this);
    form.Run();
    FillInformation();
}

void TPublishForm::reject() {
    // While the work runs, Cancel stops it; the window stays until it has stopped.
    if (Busy()) {
        background_->Cancel();
        // Disabling Cancel stops repeated cancel requests; SetBusy(false) in Finished enables it
        // again.
        cancel_->setEnabled(false);
        return;
    }
    QDialog::reject();
}

void TPublishForm::SetBusy(bool busy) {
    for (QAbstractButton* option : options_->buttons()) {
        // Burn stays disabled after work under the same condition as in the constructor: no burner
        // and no disc writer.
        option->setEnabled(!busy &&
                           (option != Option(Burn) || !burner_.empty() || DiscWriterPresent()));
    }
    burnTarget_->setEnabled(!busy && SelectedTarget() == Burn);
    editInfo_->setEnabled(!busy);
    ok_->setEnabled(!busy);
    // Cancel stays enabled while busy so reject can stop the job; RunBurner disables it right
    // after, because the external program cannot be stopped from here.
    cancel_->setEnabled(true);
    if (busy) {
        // Qt stacks override cursors, so every SetBusy(true) needs a matching SetBusy(false) or
        // the busy cursor stays.
        QApplication::setOverrideCursor(Qt::BusyCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

void TPublishForm::RunInBackground(const std::function<PublishResult(Progress&)>& job,
                                   std::function<void()> onDone) {
    // The callback is stored before the job starts so Finished finds it; each call replaces the
    // previous one.
    onDone_ = std::move(onDone);
    progressBar_->setValue(0);
    SetBusy(true);
    background_->Start(job);
}

void TPublishForm::Finished(PublishResult result) {
    SetBusy(false);
    // On any result other than Done, the bar is reset and the dialog stays open with its controls
    // enabled again.
    if (result != PublishResult::Done) {
        progressBar_->setValue(0);
        return; // the window stays for another try
    }
    progressBar_->setValue(progressBar_->maximum());
    // onDone_ runs before accept, so its message box appears while the dialog is still shown.
    if (onDone_) {
        onDone_();
    }
    accept();
}

// Blocks in RunAndWait until the burner ends; the project folder is quoted so a path with spaces
// stays one argument, and the dialog is accepted whatever the burner did.
void TPublishForm::RunBurner() {
    SetBusy(true);
    cancel_->setEnabled(false);
    ShellRequest request;
    request.File = burner_;
    request.Parameters = "\"" + context_.ProjectFolder + "\"";
    request.Folder = context_.ProgramFolder;
    RunAndWait(request);
    SetBusy(false);
    accept();
}

void TPublishForm::RunTarget() {
    // The path and the other inputs are captured by value in the lambdas, because the job runs
    // after RunTarget has returned.
    const fs::path project = context_.ProjectFolder;
    switch (SelectedTarget()) {
    case Burn: {
        if (!burner_.empty()) {
            if (context_.SaveAndBuildTarget()) {
                RunBurner();
            }
            return;
        }
        const std::string volume = DiscVolumeName(context_.Title);
        // -1 means the image entry; 0 or more indexes drives_, which filled the entries after it.
        const int drive = burnTarget_->currentIndex() - 1;
        if (drive >= 0) {
            // For a disc, the project is saved and built before burning; if that fails, nothing
            // starts.
            if (!context_.SaveAndBuildTarget()) {
                return;
            }
            const std::string device = drives_.at(static_cast<std::size_t>(drive));
            RunInBackground(
                [project, device, volume](Progress& progress) {
                    return BurnDisc(project, device, volume, &progress);
                },
                [device] {
                    MessageSeam::Show({QStringLiteral("Publish"),
                                       QStringLiteral("The disc in %1 is written.")
                                           .arg(QString::fromStdString(device)),
                                       MessageIcon::Information, MessageButtons::Ok});
                });
            return;
        }
        // For an image, the file is picked first, so cancelling the picker leaves the project
        // unsaved and unbuilt.
        const QString image = PickerSeam::SaveFile(this, QStringLiteral("Save ISO Image"),
                                                   QStringLiteral("ISO Images (*.iso)"));
        if (image.isEmpty() || !context_.SaveAndBuildTarget()) {
            return;
        }
        const fs::path output = image.toStdString();
        RunInBackground(
            [project, output, volume](Progress& progress) {
                return WriteDiscImage(project, output, volume, &progress);
            },
            [output] {
                // Offers to open the folder that contains the image, not the image itself.
                OfferFolder(QStringLiteral("The ISO image %1 is written.").arg(Quoted(output)),
                            output.parent_path());
            });
        return;
    }
    case Folder: {
        const QString picked =
            PickerSeam::PickFolder(this, QStringLiteral("Select Target Folder"), QString());
        if (picked.isEmpty()) {
            return;
        }
        // The folder is picked and trimmed before saving; an empty pick returns without saving the
        // project.
        const fs::path destination = WithoutTrailingSeparator(picked).toStdString();
        if (!context_.SaveAndBuildTarget()) {
            return;
        }
        RunInBackground(
            [project, destination](Progress& progress) {
                return PublishFolder(project, destination, &progress);
            },
            [destination] {
                OfferFolder(QStringLiteral("The medium is ready in the folder %1.")
                                .arg(Quoted(destination)),
                            destination);
            });
        return;
    }
    case Executable: {
        const QString picked = PickerSeam::SaveFile(this, QStringLiteral("Save As"),
                                                    QStringLiteral("EXE Files (*.exe)"));
        if (picked.isEmpty() || !context_.SaveAndBuildTarget()) {
            return;
        }
        const fs::path output = picked.toStdString();
        // The loader path is resolved on this thread from the program folder and captured for the
        // job.
        const fs::path loader = SingleExecutableLoader(context_.ProgramFolder);
        RunInBackground(
            [project, output, loader](Progress& progress) {
                return PublishExecutable(project / "autorun.exe", project, output, &progress,
                                         nullptr, loader);
            },
            [output] {
                if (MessageSeam::Show({QStringLiteral("Executable File"),
                                       QStringLiteral("Executable file created, launch it?"),
                                       MessageIcon::Information, MessageButtons::YesNo}) ==
                    MessageAnswer::Yes) {
                    // The launch result is not checked, unlike OfferFolder, so a failed launch
                    // shows no message.
                    ShellRequest request;
                    request.File = output.string();
                    CurrentShell().Execute(request);
                }
            });
        return;
    }
    }
}

} // namespace carvelle::ui
