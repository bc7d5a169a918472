/*
 * Builds the New Project dialog: a folder row with a browse button, then one row per default page
 * choice with an include box, a blank-page box, a template button and a read-only template name.
 * The checkboxes and template picks write straight into choices_, and rows_ holds each row's
 * widgets at the same index, so the two vectors stay in step. OK runs CheckNewProject over the
 * folder text and choices_. The dialog accepts only when no problem is found, or when the user
 * confirms going ahead with an existing project. The accessors by page kind look the kind up in
 * choices_ and return that row's widget.
 */
#include "new_project_form.h"

#include "ui/common/message_seam.h"
#include "ui/common/model_conversion.h"
#include "ui/common/picker_seam.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace carvelle::ui {

namespace fs = std::filesystem;

// choices_ is filled from DefaultNewPageChoices in the initialiser list because the row-building
// loop below reads it.
TNewProjectForm::TNewProjectForm(const QString& folder, TemplateChooser chooseTemplate,
                                 QWidget* parent)
    : QDialog(parent), chooseTemplate_(std::move(chooseTemplate)),
      choices_(DefaultNewPageChoices()) {
    setObjectName(QStringLiteral("NewProjectForm"));
    setWindowTitle(QStringLiteral("New Project"));
    setAccessibleName(windowTitle());

    auto* folderLabel = new QLabel(
        QStringLiteral("Project folder (CD-ROM Base folder, all the files and sub folders in it "
                       "will be burned to CD)"),
        this);
    folderLabel->setWordWrap(true);
    folder_ = new QLineEdit(folder, this);
    folder_->setObjectName(QStringLiteral("Project folder"));
    folder_->setAccessibleName(folder_->objectName());
    folderLabel->setBuddy(folder_);
    auto* browse = new QPushButton(QStringLiteral("Select Folder..."), this);
    browse->setObjectName(QStringLiteral("Select Folder..."));
    browse->setAccessibleName(browse->objectName());
    connect(browse, &QPushButton::clicked, this, &TNewProjectForm::SelectFolder);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(folder_, 1);
    folderRow->addWidget(browse);

    auto* pages = new QGroupBox(QStringLiteral("Include Pages"), this);
    pages->setAccessibleName(pages->title());
    auto* grid = new QGridLayout(pages);
    // The index i is the grid row and the index into both choices_ and rows_. The lambdas capture
    // it by value, so rows_ must get exactly one Row per choice, in the same order; the push_back
    // at the end of each pass does this.
    for (std::size_t i = 0; i < choices_.size(); ++i) {
        const NewPageChoice& choice = choices_[i];
        const QString kind = QString::fromLatin1(PageKindName(static_cast<int>(choice.Kind)));
        Row row{new QCheckBox(kind, pages), new QCheckBox(QStringLiteral("Blank Page"), pages),
                new QPushButton(QStringLiteral("Select Template..."), pages), new QLineEdit(pages)};
        row.include->setObjectName(kind);
        row.include->setChecked(choice.Included);
        // The main page row's include box is disabled, so its Included value stays what
        // DefaultNewPageChoices gave it.
        row.include->setEnabled(choice.Kind != PageKind::MainPage);
        row.blank->setObjectName(kind + QStringLiteral(" Blank Page"));
        row.blank->setChecked(choice.Blank);
        row.choose->setObjectName(kind + QStringLiteral(" Select Template..."));
        row.name->setObjectName(kind + QStringLiteral(" Template"));
        row.name->setReadOnly(true);
        for (QWidget* widget :
             {static_cast<QWidget*>(row.include), static_cast<QWidget*>(row.blank),
              static_cast<QWidget*>(row.choose), static_cast<QWidget*>(row.name)}) {
            widget->setAccessibleName(widget->objectName());
        }
        const int r = static_cast<int>(i);
        grid->addWidget(row.include, r, 0);
        grid->addWidget(row.blank, r, 1);
        grid->addWidget(row.choose, r, 2);
        grid->addWidget(row.name, r, 3);
        // Unticking a page only disables its blank box and template button. Their values stay in
        // choices_ and reach CheckNewProject unchanged.
        connect(row.include, &QCheckBox::toggled, this, [this, i](bool on) {
            choices_[i].Included = on;
            // The toggled handlers are connected after the setChecked calls above, so they never
            // run before this row's push_back; rows_[i] exists whenever they do run.
            rows_[i].blank->setEnabled(on);
            rows_[i].choose->setEnabled(on);
        });
        connect(row.blank, &QCheckBox::toggled, this,
                [this, i](bool on) { choices_[i].Blank = on; });
        connect(row.choose, &QPushButton::clicked, this, [this, i] { ChooseTemplate(i); });
        // The starting enabled state is set by hand because the setChecked on the include box ran
        // before its toggled handler was connected.
        row.blank->setEnabled(choice.Included);
        row.choose->setEnabled(choice.Included);
        rows_.push_back(row);
    }
    auto* note =
        new QLabel(QStringLiteral("Note: You can press Add Page BUTTON to create sub pages "
                                  "(and other pages) after the project created."),
                   this);
    note->setObjectName(QStringLiteral("Note"));
    note->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&OK"));
    buttons->button(QDialogButtonBox::Ok)->setAccessibleName(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Cancel"));
    buttons->button(QDialogButtonBox::Cancel)->setAccessibleName(QStringLiteral("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TNewProjectForm::Confirm);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(folderLabel);
    layout->addLayout(folderRow);
    layout->addWidget(pages);
    layout->addWidget(note);
    layout->addWidget(buttons);
}

// The trimmed text is returned here, while Confirm passes the untrimmed text to CheckNewProject.
std::string TNewProjectForm::Folder() const {
    return TrimmedFolderText(folder_->text().toStdString());
}

// This is a linear search over choices_. A kind that isn't found falls back to index 0, so the
// accessors below return the first row's widgets.
std::size_t TNewProjectForm::IndexOf(PageKind kind) const {
    for (std::size_t i = 0; i < choices_.size(); ++i) {
        if (choices_[i].Kind == kind) {
            return i;
        }
    }
    return 0;
}

QCheckBox* TNewProjectForm::IncludeBox(PageKind kind) const {
    return rows_[IndexOf(kind)].include;
}

QCheckBox* TNewProjectForm::BlankBox(PageKind kind) const {
    return rows_[IndexOf(kind)].blank;
}

QPushButton* TNewProjectForm::TemplateButton(PageKind kind) const {
    return rows_[IndexOf(kind)].choose;
}

QLineEdit* TNewProjectForm::TemplateName(PageKind kind) const {
    return rows_[IndexOf(kind)].name;
}

// An empty result from the picker means nothing was picked, and the current folder text is kept.
void TNewProjectForm::SelectFolder() {
    const QString picked =
        PickerSeam::PickFolder(this, QStringLiteral("Select Project Folder"), folder_->text());
    if (!picked.isEmpty()) {
        folder_->setText(picked);
    }
}

// The row's template stays unchanged when there is no chooser or when the chooser returns nothing.
// choices_ keeps the full chosen path, but the name box shows only its file name, passed through
// FromFileName. Unticking the blank box fires its toggled handler, so choices_[row].Blank also
// becomes false.
void TNewProjectForm::ChooseTemplate(std::size_t row) {
    if (!chooseTemplate_) {
        return;
    }
    const std::optional<std::string> chosen = chooseTemplate_(choices_[row].Kind);
    if (!chosen) {
        return;
    }
    choices_[row].Template = *chosen;
    rows_[row].name->setText(FromFileName(fs::path(*chosen).filename().string()));
    rows_[row].blank->setChecked(false);
}

// Each problem from CheckNewProject is mapped to an outcome. None accepts. ProjectExists accepts
// only if the user confirms. NoFolder, FolderMissing and TemplateNotChosen show the message and
// keep the dialog open; for TemplateNotChosen, problem.Choice indexes rows_ to move focus to that
// row's template button.
void TNewProjectForm::Confirm() {
    using What = NewProjectProblem::What;
    const NewProjectProblem problem = CheckNewProject(folder_->text().toStdString(), choices_);
    const QString text = QString::fromLatin1(NewProjectMessage(problem.Problem));
    switch (problem.Problem) {
    case What::None:
        break;
    case What::ProjectExists:
        if (!ui::Confirm(text)) {
            return;
        }
        break;
    case What::NoFolder:
    case What::FolderMissing:
    case What::TemplateNotChosen:
        MessageSeam::Show(
            {QStringLiteral("Information"), text, MessageIcon::Information, MessageButtons::Ok});
        if (problem.Problem == What::TemplateNotChosen) {
            rows_[problem.Choice].choose->setFocus();
        }
        return;
    }
    accept();
}

} // namespace carvelle::ui
