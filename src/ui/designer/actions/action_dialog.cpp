/*
 * Base for the modal action editors. The control factories parent each control to the dialog and
 * connect only user-edit signals to MarkChanged, so text or state set by code does not count as a
 * change. AddOkCancel routes OK to accept, which asks the subclass's Commit before closing.
 * ChangedAndAccepted therefore needs both a change and a successful OK. Refuse reports a rejected
 * value and puts the focus on the field concerned.
 */
#include "action_dialog.h"

#include "ui/common/message_seam.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>

namespace carvelle::ui {

std::vector<PageObjectRef> ObjectRefsOf(const std::vector<TAutoObject>& objects) {
    std::vector<PageObjectRef> refs;
    refs.reserve(objects.size());
    for (const TAutoObject& object : objects) {
        // Fields follow PageObjectRef's order: name, kind, group name.
        refs.push_back({object.Command.Name, object.Kind(), object.Command.GroupName});
    }
    return refs;
}

ActionDialog::ActionDialog(QWidget* parent, const QString& caption) : QDialog(parent) {
    setWindowTitle(caption);
    setAccessibleName(caption);
    setModal(true);
}

void ActionDialog::accept() {
    // When Commit refuses, accepted_ stays false and the dialog stays open, so a later Cancel
    // reports no change.
    if (!Commit()) {
        return;
    }
    accepted_ = true;
    QDialog::accept();
}

QLineEdit* ActionDialog::Line(const QString& name, const QString& text) {
    auto* edit = new QLineEdit(text, this);
    edit->setAccessibleName(name);
    edit->setCursorPosition(0); // long texts show their beginning
    // textEdited fires only for typing, never for setText, so filling the field from code does not
    // mark it.
    connect(edit, &QLineEdit::textEdited, this, [this] { MarkChanged(); });
    return edit;
}

QCheckBox* ActionDialog::Check(const QString& text, bool checked) {
    auto* box = new QCheckBox(text, this);
    box->setChecked(checked);
    box->setAccessibleName(text);
    // clicked, unlike toggled, is not emitted by setChecked.
    connect(box, &QCheckBox::clicked, this, [this] { MarkChanged(); });
    return box;
}

QComboBox* ActionDialog::Choice(const QString& name, const QStringList& items, bool editable) {
    auto* box = new QComboBox(this);
    box->setEditable(editable);
    box->addItems(items);
    box->setAccessibleName(name);
    // activated is emitted only for a user's choice, not for setCurrentIndex.
    connect(box, &QComboBox::activated, this, [this] { MarkChanged(); });
    if (editable) {
        // In an editable box, typing counts as a change as well as picking an item.
        connect(box->lineEdit(), &QLineEdit::textEdited, this, [this] { MarkChanged(); });
    }
    return box;
}

QPushButton* ActionDialog::Button(const QString& text, const QString& name) {
    auto* button = new QPushButton(text, this);
    // This keeps the button from becoming the dialog's default when it has the focus, so Enter
    // does not press it.
    button->setAutoDefault(false);
    button->setAccessibleName(name.isEmpty() ? text : name);
    return button;
}

void ActionDialog::AddOkCancel(QBoxLayout* layout) {
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    ok->setObjectName(QStringLiteral("OK"));
    ok->setAccessibleName(QStringLiteral("OK"));
    cancel->setObjectName(QStringLiteral("Cancel"));
    cancel->setAccessibleName(QStringLiteral("Cancel"));
    // accepted goes to the overridden accept, so Commit runs before the dialog closes.
    connect(buttons, &QDialogButtonBox::accepted, this, &ActionDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ActionDialog::reject);
    layout->addWidget(buttons);
}

void Refuse(const QString& text, QWidget* field) {
    MessageSeam::Show(
        {QStringLiteral("Information"), text, MessageIcon::Information, MessageButtons::Ok});
    // field may be null; then only the message is shown.
    if (field) {
        field->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace carvelle::ui
