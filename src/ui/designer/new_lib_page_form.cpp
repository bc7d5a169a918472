/*
 * Asks for the name of a new object template group and closes with acceptance only for a usable
 * name. The name must not be empty after trimming, must pass IsSafeTemplateName, and must not
 * already exist in the objects folder given to the constructor. The caller runs the dialog and
 * reads GroupName once it is accepted.
 */
#include "new_lib_page_form.h"

#include "designer/template_library.h"
#include "ui/common/message_seam.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace carvelle::ui {

TNewLibPageForm::TNewLibPageForm(std::filesystem::path objectsFolder, QWidget* parent)
    : QDialog(parent), objects_(std::move(objectsFolder)) {
    setObjectName(QStringLiteral("NewLibPageForm"));
    setWindowTitle(QStringLiteral("New Object Template Group"));
    setAccessibleName(windowTitle());
    auto* label = new QLabel(QStringLiteral("New Template Group Name"), this);
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("New Template Group Name"));
    name_->setAccessibleName(name_->objectName());
    // The length limit is enforced while typing, so a name can never exceed kMaxGroupNameLength.
    name_->setMaxLength(static_cast<int>(kMaxGroupNameLength));
    label->setBuddy(name_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&OK"));
    buttons->button(QDialogButtonBox::Ok)->setAccessibleName(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Cancel"));
    buttons->button(QDialogButtonBox::Cancel)->setAccessibleName(QStringLiteral("Cancel"));
    // OK goes through Confirm rather than accept, so a rejected name keeps the dialog open.
    connect(buttons, &QDialogButtonBox::accepted, this, &TNewLibPageForm::Confirm);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(name_);
    layout->addWidget(buttons);
}

QString TNewLibPageForm::GroupName() const {
    return name_->text().trimmed();
}

void TNewLibPageForm::Confirm() {
    const QString name = GroupName();
    // An empty or whitespace-only name makes OK do nothing, with no message.
    if (name.isEmpty()) {
        return;
    }
    // encodeName gives the filesystem's local encoding, so the checks use the same bytes a folder
    // would get.
    const std::string native = QFile::encodeName(name).toStdString();
    QString problem;
    std::error_code ec;
    if (!IsSafeTemplateName(native)) {
        // A name that would make a folder elsewhere, or none at all.
        problem = QStringLiteral("\"%1\" is not a valid group name.").arg(name);
    } else if (std::filesystem::exists(objects_ / native, ec)) {
        problem = QStringLiteral("\"%1\" already exists.").arg(name);
    }
    if (!problem.isEmpty()) {
        MessageSeam::Show(
            {QStringLiteral("Information"), problem, MessageIcon::Information, MessageButtons::Ok});
        return;
    }
    accept();
}

} // namespace carvelle::ui
