/*
 * Builds the "New Page" dialog from two groups of radio buttons: the kind of page, and how to
 * create it. Each group is exclusive because its buttons share one group box as parent. The
 * constructor disables the kinds that canAdd refuses and the creation ways the flags rule out.
 * After the dialog runs, Kind and How read back whichever buttons are checked.
 */
#include "new_page_form.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace carvelle::ui {

namespace {

// One offered page kind and its button caption, in the order the table lists them.
struct KindChoice {
    PageKind kind;
    const char* caption;
};

// In the order offered; the background page is named for what it does on screen.
constexpr KindChoice kKindChoices[] = {
    {PageKind::SubPage, "Sub Page"},
    {PageKind::SplashScreen, "Splash Screen"},
    {PageKind::ScreenBackground, "Full Screen Background"},
    {PageKind::AgreementForm, "Agreement Form"},
    {PageKind::SecurityForm, "Security Form"},
    {PageKind::ExitForm, "Exit Form"},
};

} // namespace

TNewPageForm::TNewPageForm(const std::function<bool(PageKind)>& canAdd, bool templates,
                           bool duplicate, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("NewPageForm"));
    setWindowTitle(QStringLiteral("New Page"));
    setAccessibleName(windowTitle());

    auto* typeBox = new QGroupBox(QStringLiteral("Page Type"), this);
    typeBox->setAccessibleName(typeBox->title());
    auto* typeLayout = new QVBoxLayout(typeBox);
    for (const KindChoice& choice : kKindChoices) {
        // canAdd is asked once per kind while the dialog is built, so later changes in the project
        // are not reflected. A refused kind is shown disabled, with " [Already Exists]" added to
        // its caption.
        const bool allowed = canAdd(choice.kind);
        QString caption = QString::fromLatin1(choice.caption);
        if (!allowed) {
            caption += QStringLiteral(" [Already Exists]");
        }
        auto* button = new QRadioButton(caption, typeBox);
        button->setAccessibleName(caption);
        button->setEnabled(allowed);
        typeLayout->addWidget(button);
        // kinds_ keeps the table's order, so its front entry is SubPage.
        kinds_.emplace_back(choice.kind, button);
    }
    kinds_.front().second->setChecked(true); // sub pages can always be added

    auto* createBox = new QGroupBox(QStringLiteral("Create Page"), this);
    createBox->setAccessibleName(createBox->title());
    auto* createLayout = new QVBoxLayout(createBox);
    const std::pair<Creation, const char*> creations[] = {
        {Creation::Blank, "Blank Page"},
        {Creation::FromTemplate, "Select From Templates"},
        {Creation::Duplicate, "Duplicate Current Page"},
    };
    for (const auto& [creation, caption] : creations) {
        auto* button = new QRadioButton(QString::fromLatin1(caption), createBox);
        button->setAccessibleName(button->text());
        createLayout->addWidget(button);
        creations_.emplace_back(creation, button);
    }
    // Blank is checked whatever the flags say. The lookups cannot return null here because all
    // three creation ways were just added.
    CreationButton(Creation::Blank)->setChecked(true);
    CreationButton(Creation::FromTemplate)->setEnabled(templates);
    CreationButton(Creation::Duplicate)->setEnabled(duplicate);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setAccessibleName(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setAccessibleName(QStringLiteral("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* groups = new QHBoxLayout;
    groups->addWidget(typeBox);
    groups->addWidget(createBox);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addWidget(buttons);
}

// Returns the kind of the first checked button, or SubPage if none is checked.
PageKind TNewPageForm::Kind() const {
    for (const auto& [kind, button] : kinds_) {
        if (button->isChecked()) {
            return kind;
        }
    }
    return PageKind::SubPage;
}

// Returns the creation way of the first checked button, or Blank if none is checked.
TNewPageForm::Creation TNewPageForm::How() const {
    for (const auto& [creation, button] : creations_) {
        if (button->isChecked()) {
            return creation;
        }
    }
    return Creation::Blank;
}

// Returns null for a kind that is not in the table.
QRadioButton* TNewPageForm::KindButton(PageKind kind) const {
    for (const auto& [k, button] : kinds_) {
        if (k == kind) {
            return button;
        }
    }
    return nullptr;
}

QRadioButton* TNewPageForm::CreationButton(Creation creation) const {
    for (const auto& [c, button] : creations_) {
        if (c == creation) {
            return button;
        }
    }
    return nullptr;
}

} // namespace carvelle::ui
