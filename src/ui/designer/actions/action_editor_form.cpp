/*
 * EditActionSettings sends each kind whose target is one encoded settings string to that kind's
 * own dialog. ActionEditorForm keeps an untouched original_ and a working record_. Choosing a kind
 * clears the target fields. ShowTarget rebuilds the target row as a line edit, a list or a "..."
 * button, following TargetEditingOf. More opens either the settings dialog or a file or folder
 * picker. Commit decides the change flag by comparing record_ with original_, so an edit that was
 * undone does not count.
 */
#include "action_editor_form.h"

#include "action_file_forms.h"
#include "actions/action_codes.h"
#include "actions/action_names.h"
#include "parameter_set_forms.h"
#include "project/project_model.h"
#include "project_pickers.h"
#include "show_hide_form.h"
#include "ui/common/model_conversion.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace carvelle::ui {

namespace {

// exec returns Accepted only after the form's Commit succeeded; the value is returned only when a
// change was also made.
template <typename Form> std::optional<std::string> Run(Form& form) {
    if (form.exec() == QDialog::Accepted && form.ChangedAndAccepted()) {
        return form.Value();
    }
    return std::nullopt;
}

bool SameWithoutCase(const std::string& a, const std::string& b) {
    // Page names are compared without regard to case.
    return QString::compare(ToQString(a), ToQString(b), Qt::CaseInsensitive) == 0;
}

} // namespace

std::optional<std::string> EditActionSettings(QWidget* parent, const ActionDialogContext& context,
                                              std::uint8_t kind, const std::string& target) {
    switch (static_cast<ActionCode>(kind)) {
    case ActionCode::OpenRunFile: {
        ActionFileForm form(parent, context.ProjectFolder, target);
        return Run(form);
    }
    case ActionCode::LaunchSlideShow: {
        LaunchSlideShowActionForm form(parent, context, target);
        return Run(form);
    }
    case ActionCode::CopyFilesThenOpen: {
        CopyFileActionForm form(parent, context, target);
        return Run(form);
    }
    case ActionCode::LoadFileWithObject: {
        ObjectLoadFileActionForm form(parent, context, target);
        return Run(form);
    }
    case ActionCode::ShowHideObjects: {
        ShowHideForm form(parent, context, target);
        return Run(form);
    }
    default:
        // Other kinds return nothing, so the caller keeps its target as it was.
        return std::nullopt;
    }
}

// original_ is declared before record_, so it copies `record` before record_ moves from it.
// Swapping the two declarations would copy a moved-from record.
ActionEditorForm::ActionEditorForm(QWidget* parent, const ActionDialogContext& context,
                                   ActionRecord record)
    : ActionDialog(parent, QStringLiteral("Action Editor")), context_(context), original_(record),
      record_(std::move(record)), kind_(Choice(QStringLiteral("Action"), {})),
      targetLabel_(new QLabel(this)), targetEdit_(new QLineEdit(this)),
      targetList_(Choice(QStringLiteral("Target"), {})),
      more_(Button(QStringLiteral("..."), QStringLiteral("Edit Target"))) {
    for (const std::uint8_t code : DesignerActionOrder()) {
        // Group actions are not offered as a kind.
        if (code != ActionKindOf(ActionCode::ActionGroup)) {
            kind_->addItem(ToQString(ActionName(code)), code);
        }
    }
    // The code is stored as decimal text. Text that does not parse, or a code not in the list,
    // gives index -1: no selection, and Kind() returns 0.
    kind_->setCurrentIndex(kind_->findData(ParseDecimal(record_.Code).value_or(-1)));
    targetEdit_->setAccessibleName(QStringLiteral("Target"));
    connect(kind_, &QComboBox::activated, this, &ActionEditorForm::KindChosen);
    // Each keystroke goes straight into record_, so the record is already up to date when OK is
    // pressed.
    connect(targetEdit_, &QLineEdit::textEdited, this, [this](const QString& text) {
        record_.Target = FromQString(text);
        MarkChanged();
    });
    connect(targetList_, &QComboBox::activated, this,
            [this] { record_.Target = FromQString(targetList_->currentText()); });
    connect(more_, &QPushButton::clicked, this, &ActionEditorForm::More);

    auto* targetRow = new QHBoxLayout;
    targetRow->addWidget(targetEdit_, 1);
    targetRow->addWidget(targetList_, 1);
    targetRow->addWidget(more_);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Action:"), kind_);
    form->addRow(targetLabel_, targetRow);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    AddOkCancel(layout);
    ShowTarget();
}

std::uint8_t ActionEditorForm::Kind() const {
    // With no selection the kind is 0.
    return kind_->currentIndex() < 0 ? 0 : static_cast<std::uint8_t>(kind_->currentData().toInt());
}

void ActionEditorForm::KindChosen() {
    const std::string code = std::to_string(Kind());
    // Choosing the kind already in use keeps its target and parameters.
    if (code == record_.Code) {
        return;
    }
    // The old target means nothing to the new kind.
    record_.Code = code;
    record_.Target.clear();
    record_.Parameters.clear();
    record_.Folder.clear();
    ShowTarget();
}

QStringList ActionEditorForm::TargetChoices() const {
    QStringList names;
    const std::uint8_t kind = Kind();
    if (TargetEditingOf(kind) == TargetEditing::PageList) {
        // Only GotoPage also offers main pages. The page being edited is always left out.
        const bool withMain = kind == ActionKindOf(ActionCode::GotoPage);
        for (const TAutoFormInfo& page : context_.Pages) {
            const auto pageKind = static_cast<PageKind>(page.Kind);
            if ((pageKind == PageKind::SubPage || (withMain && pageKind == PageKind::MainPage)) &&
                !SameWithoutCase(page.Name, context_.EditedPage)) {
                names << ToQString(page.Name);
            }
        }
    } else {
        for (const PageObjectRef& object : context_.Objects) {
            if (object.Kind == 12 || object.Kind == 13) { // MediaPlayer, SlideShow
                names << ToQString(object.Name);
            }
        }
    }
    return names;
}

void ActionEditorForm::ShowTarget() {
    const std::uint8_t kind = Kind();
    const TargetEditing editing = TargetEditingOf(kind);
    // Kinds whose target is a page or a player choose it from the list instead of typing it.
    const bool listed = editing == TargetEditing::PageList || editing == TargetEditing::PlayerList;
    targetLabel_->setText(ToQString(ActionTargetLabel(kind)));
    targetEdit_->setVisible(!listed);
    targetList_->setVisible(listed);
    more_->setVisible(editing == TargetEditing::Settings || editing == TargetEditing::TextOrPicked);
    targetEdit_->setEnabled(editing != TargetEditing::Disabled);
    targetEdit_->setReadOnly(editing == TargetEditing::Settings);
    // A settings target is shown as its summary and read-only, because the stored text is an
    // encoded whole that only its dialog edits.
    targetEdit_->setText(ToQString(
        editing == TargetEditing::Settings ? TargetSummary(kind, record_.Target) : record_.Target));
    if (listed) {
        targetList_->clear();
        targetList_->addItems(TargetChoices());
        // A target not in the list gives index -1, so the list shows no current item.
        targetList_->setCurrentIndex(targetList_->findText(ToQString(record_.Target)));
    }
}

void ActionEditorForm::More() {
    const std::uint8_t kind = Kind();
    if (TargetEditingOf(kind) == TargetEditing::Settings) {
        // A cancelled dialog, or one closed without a change, leaves the target alone.
        if (auto target = EditActionSettings(this, context_, kind, record_.Target)) {
            record_.Target = *target;
            MarkChanged();
            ShowTarget();
        }
        return;
    }
    QString picked;
    switch (static_cast<ActionCode>(kind)) {
    case ActionCode::PlaySound:
        picked = ProjectPickers::PickFile(this, context_.ProjectFolder, picker_filter::Sound);
        break;
    case ActionCode::ShowPicture:
        picked = ProjectPickers::PickFile(this, context_.ProjectFolder, picker_filter::Picture);
        break;
    case ActionCode::BrowseFolder:
        picked = ProjectPickers::PickFolder(this, context_.ProjectFolder);
        break;
    default:
        picked = ProjectPickers::PickFile(this, context_.ProjectFolder, picker_filter::AnyFile);
        break;
    }
    // An empty result means the picker was cancelled, and nothing changes.
    if (!picked.isEmpty()) {
        record_.Target = FromQString(picked);
        MarkChanged();
        ShowTarget();
    }
}

bool ActionEditorForm::Commit() {
    // This replaces the flag set by edits with a comparison of fields. For example, typing a
    // character and deleting it leaves every field equal, so OK reports no change.
    SetChanged(record_.Code != original_.Code || record_.ShowCommand != original_.ShowCommand ||
               record_.Target != original_.Target || record_.Parameters != original_.Parameters ||
               record_.Folder != original_.Folder);
    return true;
}

} // namespace carvelle::ui
