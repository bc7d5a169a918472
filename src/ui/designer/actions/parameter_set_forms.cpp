/*
 * Holds the shared base for action forms that store one encoded parameter text. value_ starts as
 * the given text and is replaced by the subclass's Encode only on a commit after a change. The
 * pick-button helpers fill a line edit from the project pickers and mark the form changed. Trimmed
 * strips blanks from a line edit's text.
 */
#include "parameter_set_forms.h"

#include "common/ascii.h"
#include "folder_token_box.h"
#include "project_pickers.h"
#include "ui/common/model_conversion.h"

#include <QLineEdit>
#include <QPushButton>

namespace carvelle::ui {

ParameterSetForm::ParameterSetForm(QWidget* parent, const QString& caption,
                                   const ActionDialogContext& context, std::string value)
    : ActionDialog(parent, caption), context_(context), value_(std::move(value)) {}

bool ParameterSetForm::Commit() {
    // An unchanged form keeps the text it was opened with, even where Encode would have normalised
    // it differently.
    if (Changed()) {
        value_ = Encode();
    }
    return true;
}

QPushButton* ParameterSetForm::FilePickButton(const QString& text, const QString& name,
                                              QLineEdit* edit, const QString& filter) {
    QPushButton* button = Button(text, name);
    connect(button, &QPushButton::clicked, this, [this, edit, filter] {
        const QString file = ProjectPickers::PickFile(this, context_.ProjectFolder, filter);
        // A cancelled pick returns an empty string, which leaves both the field and the changed
        // flag untouched.
        if (!file.isEmpty()) {
            edit->setText(file);
            MarkChanged();
        }
    });
    return button;
}

QPushButton* ParameterSetForm::FolderPickButton(const QString& text, const QString& name,
                                                QLineEdit* edit) {
    QPushButton* button = Button(text, name);
    connect(button, &QPushButton::clicked, this, [this, edit] {
        const QString folder = ProjectPickers::PickFolder(this, context_.ProjectFolder);
        // The same rule applies here: only a folder that was actually picked replaces the text and
        // marks a change.
        if (!folder.isEmpty()) {
            edit->setText(folder);
            MarkChanged();
        }
    });
    return button;
}

std::string Trimmed(const QLineEdit* edit) {
    return TrimBlanks(FromQString(edit->text()));
}

} // namespace carvelle::ui
