#pragma once

#include "action_dialog.h"
#include "project/project_model.h"

#include <optional>

namespace carvelle::ui {

// "Install Software": one start-up installer; a new one when opened on nothing.
class InstallWareForm : public ActionDialog {
public:
    InstallWareForm(QWidget* parent, std::string projectFolder,
                    std::optional<TInstallWare> installer);
    // The entry as stored; the one it was opened on unless OK was pressed after a change.
    const TInstallWare& Installer() const { return ChangedAndAccepted() ? edited_ : original_; }

    QLineEdit* ExecutableEdit() const { return executable_; }
    QLineEdit* ParametersEdit() const { return parameters_; }
    QLineEdit* FolderEdit() const { return folder_; }
    QCheckBox* WaitCheck() const { return wait_; }
    QComboBox* WhenBox() const { return when_; }
    QComboBox* FileTypeBox() const { return fileType_; }
    QCheckBox* PromptCheck() const { return prompt_; }
    QLineEdit* CaptionEdit() const { return caption_; }
    QLineEdit* MessageEdit() const { return message_; }
    QCheckBox* SkipCheck() const { return skip_; }

protected:
    bool Commit() override;

private:
    void EnableFields();

    std::string projectFolder_;
    TInstallWare original_;
    TInstallWare edited_;
    QLineEdit* executable_;
    QLineEdit* parameters_;
    QLineEdit* folder_;
    QCheckBox* wait_;
    QComboBox* when_;
    QComboBox* fileType_;
    QCheckBox* prompt_;
    QLineEdit* caption_;
    QLineEdit* message_;
    QCheckBox* skip_;
};

// A new installer as the dialog starts it.
TInstallWare DefaultInstaller();

} // namespace carvelle::ui
