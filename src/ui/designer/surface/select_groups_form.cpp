/*
 * Builds a modal dialog listing group names as check boxes, with buttons to check or clear all,
 * and reports which names were checked once it closes. The constructor copies the names into
 * groups_ and adds one list row per name in the same order. Checked maps rows back to names by
 * index, so the rows must stay in that order and count. CheckEvery serves the two bulk buttons,
 * and OK and Cancel end the dialog through accept and reject.
 */
#include "select_groups_form.h"

#include "ui/common/model_conversion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace carvelle::ui {

namespace {

// The caption may carry an ampersand mnemonic, so the object and accessible name is passed
// separately to give the button a plain name to be found by.
QPushButton* NamedButton(const QString& caption, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAccessibleName(name);
    return button;
}

} // namespace

TSelectGroupsForm::TSelectGroupsForm(const QString& prompt, const std::vector<std::string>& groups,
                                     QWidget* parent)
    : QDialog(parent), groups_(groups) {
    setObjectName(QStringLiteral("SelectGroupsForm"));
    setWindowTitle(QStringLiteral("Select Groups"));
    setAccessibleName(windowTitle());
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(prompt, this);
    label->setObjectName(QStringLiteral("Prompt"));
    label->setAccessibleName(prompt);
    layout->addWidget(label);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("Groups"));
    list_->setAccessibleName(QStringLiteral("Groups"));
    // Row i stands for groups_[i]; Checked depends on this one-to-one order.
    for (const std::string& group : groups_) {
        auto* item = new QListWidgetItem(ToQString(group), list_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    layout->addWidget(list_, 1);
    auto* row = new QHBoxLayout;
    QPushButton* all = NamedButton(QStringLiteral("Check All"), QStringLiteral("Check All"), this);
    QPushButton* none =
        NamedButton(QStringLiteral("Uncheck All"), QStringLiteral("Uncheck All"), this);
    QPushButton* ok = NamedButton(QStringLiteral("&OK"), QStringLiteral("OK"), this);
    QPushButton* cancel = NamedButton(QStringLiteral("&Cancal"), QStringLiteral("Cancel"), this);
    // Pressing Enter anywhere in the dialog accepts it.
    ok->setDefault(true);
    connect(all, &QPushButton::clicked, this, [this] { CheckEvery(true); });
    connect(none, &QPushButton::clicked, this, [this] { CheckEvery(false); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    for (QPushButton* button : {all, none, ok, cancel}) {
        row->addWidget(button);
    }
    layout->addLayout(row);
}

void TSelectGroupsForm::CheckEvery(bool checked) {
    for (int i = 0; i < list_->count(); ++i) {
        list_->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
}

// Walks the rows by index and takes the name at the same index in groups_. The result is a sorted
// set, so two groups with the same name yield one entry. For example, with names {"b", "a", "b"}
// and rows 0 and 2 checked, the result is {"b"}.
std::set<std::string> TSelectGroupsForm::Checked() const {
    std::set<std::string> checked;
    for (int i = 0; i < list_->count(); ++i) {
        if (list_->item(i)->checkState() == Qt::Checked) {
            checked.insert(groups_[static_cast<std::size_t>(i)]);
        }
    }
    return checked;
}

} // namespace carvelle::ui
