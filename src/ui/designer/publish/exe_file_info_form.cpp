#include "exe_file_info_form.h"

#include "common/codepage.h"
#include "common/error_report.h"
#include "common/safe_file.h"
#include "executable/stamp.h"
#include "executable/version_placeholder.h"
#include "executable/version_strings.h"
#include "ui/common/message_seam.h"
#include "ui/common/picker_seam.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <filesystem>
#include <optional>

namespace carvelle::ui {

namespace fs = std::filesystem;

namespace {

// Converts the text to Windows-1252 and pads it with spaces up to kStampedTextLength; longer text
// is left as it is. For example, "Acme" becomes the four bytes of "Acme" followed by
// kStampedTextLength minus 4 spaces.
std::string Padded(const QString& text) {
    std::string bytes = Utf8ToWindows1252(text.toStdString());
    bytes.resize(std::max(bytes.size(), kStampedTextLength), ' ');
    return bytes;
}

} // namespace

TExeFileInfoForm::TExeFileInfoForm(std::string projectFolder, std::string runningExecutable,
                                   QWidget* parent)
    : QDialog(parent), projectFolder_(std::move(projectFolder)),
      runningExecutable_(std::move(runningExecutable)) {
    setObjectName(QStringLiteral("ExeFileInfoForm"));
    setWindowTitle(QStringLiteral("Executable File Information"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);

    auto* fileBox = new QGroupBox(QStringLiteral("File Information"), this);
    fileBox->setObjectName(QStringLiteral("GroupBox1"));
    auto* grid = new QGridLayout(fileBox);
    // Pairs each caption with the member that receives its edit, so one loop builds all three
    // rows; the row index gives the object names Label1 to Label3 and Edit1 to Edit3.
    const std::pair<const char*, QLineEdit**> rows[] = {
        {"File Description:", &edit1_}, {"Company Name:", &edit2_}, {"Legal Copyright:", &edit3_}};
    int row = 0;
    for (const auto& [caption, edit] : rows) {
        auto* label = new QLabel(QString::fromLatin1(caption), fileBox);
        label->setObjectName(QStringLiteral("Label%1").arg(row + 1));
        *edit = new QLineEdit(fileBox);
        (*edit)->setObjectName(QStringLiteral("Edit%1").arg(row + 1));
        (*edit)->setAccessibleName(QString::fromLatin1(caption).chopped(1));
        (*edit)->setMaxLength(static_cast<int>(kStampedTextLength));
        label->setBuddy(*edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(*edit, row, 1);
        ++row;
    }

    auto* iconBox = new QGroupBox(QStringLiteral("File Icon"), this);
    iconBox->setObjectName(QStringLiteral("GroupBox3"));
    auto* iconRow = new QHBoxLayout(iconBox);
    auto* iconLabel = new QLabel(QStringLiteral("Icon:"), iconBox);
    iconLabel->setObjectName(QStringLiteral("Label4"));
    image1_ = new QLabel(iconBox);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setAccessibleName(QStringLiteral("Icon"));
    image1_->setFixedSize(32, 32);
    image1_->setPixmap(QApplication::windowIcon().pixmap(32, 32));
    // Mouse releases on the icon are caught in eventFilter, so clicking the picture opens the same
    // picker as the button.
    image1_->installEventFilter(this);
    auto* button3 = new QPushButton(QStringLiteral("Select Your Own Icon File..."), iconBox);
    button3->setObjectName(QStringLiteral("Button3"));
    connect(button3, &QPushButton::clicked, this, &TExeFileInfoForm::PickIcon);
    iconRow->addWidget(iconLabel);
    iconRow->addWidget(image1_);
    iconRow->addWidget(button3);
    iconRow->addStretch();

    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("Button1"));
    ok->setDefault(true);
    auto* cancel = buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("Button2"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fileBox);
    layout->addWidget(iconBox);
    layout->addWidget(buttons);

    VersionStrings texts;
    std::error_code ec;
    const fs::path player = fs::path(projectFolder_) / "autorun.exe";
    // When there is no player yet, or the existence check itself fails (the error goes into ec and
    // is not reported), the edits start from a default-constructed VersionStrings.
    if (fs::exists(player, ec)) {
        ReadVersionStrings(player, texts);
    }
    edit1_->setText(QString::fromStdString(Windows1252ToUtf8(texts.FileDescription)));
    edit2_->setText(QString::fromStdString(Windows1252ToUtf8(texts.CompanyName)));
    edit3_->setText(QString::fromStdString(Windows1252ToUtf8(texts.LegalCopyright)));
}

bool TExeFileInfoForm::eventFilter(QObject* watched, QEvent* event) {
    // The release is consumed after opening the picker, so the label never receives it.
    if (watched == image1_ && event->type() == QEvent::MouseButtonRelease) {
        PickIcon();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TExeFileInfoForm::PickIcon() {
    const QString file =
        PickerSeam::OpenFile(this, QStringLiteral("Open"), QStringLiteral("Icons (*.ico)"));
    // A cancelled picker returns an empty name, which keeps both the earlier choice and its
    // preview.
    if (file.isEmpty()) {
        return;
    }
    chosenIconFile_ = file;
    image1_->setPixmap(QIcon(file).pixmap(32, 32));
}

bool TExeFileInfoForm::Run() {
    // Cancel or closing the window writes nothing to disk.
    if (exec() != QDialog::Accepted) {
        return false;
    }
    return WritePlayer();
}

bool TExeFileInfoForm::WritePlayer() {
    const fs::path player = fs::path(projectFolder_) / "autorun.exe";
    // A new file renamed into place: a link named "autorun.exe" is replaced, never written
    // through.
    if (int error = 0; !CopyFileReplacing(runningExecutable_, player, error)) {
        // CauseText turns the copy's error code into words, and the message adds that a running
        // autorun.exe can block the replace.
        MessageSeam::Show(
            {QStringLiteral("Update Failed"),
             QString::fromStdString(CauseText(0, error)) +
                 QStringLiteral(" If the \"autorun.exe\" is running, please terminate it and try "
                                "again."),
             MessageIcon::Error, MessageButtons::Ok});
        return false;
    }
    try {
        std::optional<fs::path> icon;
        // The icon is stamped only if the chosen file still exists when OK is pressed; otherwise
        // icon stays empty and the copy keeps the running executable's icon.
        if (!chosenIconFile_.isEmpty() && QFileInfo::exists(chosenIconFile_)) {
            icon = chosenIconFile_.toStdString();
        }
        VersionStrings texts;
        texts.CompanyName = Padded(edit2_->text());
        texts.FileDescription = Padded(edit1_->text());
        texts.LegalCopyright = Padded(edit3_->text());
        // Checked whole first, then written once: a refusal leaves no half-stamped player.
        StampExecutable(player, icon, texts);
    } catch (const std::exception& e) {
        // Any exception from stamping is shown as an error box and makes Run return false; the
        // plain copy made above stays in place.
        ShowErrorBox(e.what());
        return false;
    }
    return true;
}

} // namespace carvelle::ui
