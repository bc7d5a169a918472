#pragma once

#include "project/project_model.h"
#include "ui/designer/actions/action_dialog.h"

#include <string>
#include <vector>

class QGroupBox;
class QLabel;
class QListWidget;
class QSpinBox;
class QTabWidget;
class QTreeWidget;

namespace carvelle::ui {

// A push button showing a colour swatch; a click opens the colour picker.
class ColourButton;

// "Project Options": the project-wide settings the player reads at start-up, on three pages.
// Edits a working copy; while open, the customized hint it describes is shown by the designer
// itself (on "Test Hint Here"), and the platform's hint returns when it closes.
class TSettingsForm final : public ActionDialog {
public:
    TSettingsForm(QWidget* parent, const TSettings& settings,
                  const std::vector<TAutoFormInfo>& pages, std::string projectFolder);
    ~TSettingsForm() override;

    // The settings as edited; take them only when ChangedAndAccepted().
    const TSettings& Settings() const { return working_; }

    QTabWidget* Pages() const { return pages_; }
    // "Application"
    QLineEdit* TitleEdit() const { return title_; }
    QComboBox* StyleBox() const { return style_; }
    QGroupBox* NotebookGroup() const { return notebook_; }
    QLabel* TabFontSample() const { return tabFontSample_; }
    QCheckBox* SheetIconsCheck() const { return sheetIcons_; }
    QSpinBox* IconSizeBox() const { return iconSize_; }
    QListWidget* TabList() const { return tabs_; }
    QListWidget* AvailableList() const { return available_; }
    // "AutoRun Startup"
    QCheckBox* AdministratorCheck() const { return administrator_; }
    QLineEdit* AdministratorMessageEdit() const { return administratorMessage_; }
    QTreeWidget* InstallerList() const { return installers_; }
    // "Customized Hint"
    QCheckBox* CustomHintCheck() const { return customHint_; }
    QComboBox* DirectionBox() const { return direction_; }
    QComboBox* BackStyleBox() const { return backStyle_; }
    QSpinBox* ShadowOffsetBox() const { return shadowOffset_; }
    QSpinBox* ShowPauseBox() const { return showPause_; }
    QSpinBox* HidePauseBox() const { return hidePause_; }
    QLabel* HintFontSample() const { return hintFontSample_; }
    QLabel* BackImagePreview() const { return backImage_; }
    QWidget* TestArea() const { return testArea_; }
    // Every hint control but the check box.
    const std::vector<QWidget*>& HintControls() const { return hintControls_; }

    void EditInstaller(int row);

protected:
    bool Commit() override;

private:
    QWidget* BuildApplicationPage();
    QWidget* BuildStartupPage();
    QWidget* BuildHintPage();
    QSpinBox* Spin(const QString& name, int low, int high, int value);
    ColourButton* ColourChoice(const QString& name, Colour* field, bool preview);
    void ApplyStyle();
    void MoveTab(bool toTabs);
    void ExchangeTab(bool up);
    void FillInstallers();
    void ShowInstaller(int row);
    void ApplyHintCheck();
    void RefreshPreview();
    void ShowFontSample(QLabel* sample, const Font& font);

    std::string projectFolder_;
    TSettings working_;
    QTabWidget* pages_;
    QLineEdit* title_ = nullptr;
    QComboBox* style_ = nullptr;
    QGroupBox* notebook_ = nullptr;
    QLabel* tabFontSample_ = nullptr;
    QCheckBox* sheetIcons_ = nullptr;
    QSpinBox* iconSize_ = nullptr;
    QListWidget* tabs_ = nullptr;
    QListWidget* available_ = nullptr;
    QCheckBox* administrator_ = nullptr;
    QLineEdit* administratorMessage_ = nullptr;
    QTreeWidget* installers_ = nullptr;
    QCheckBox* customHint_ = nullptr;
    QComboBox* direction_ = nullptr;
    QComboBox* backStyle_ = nullptr;
    QSpinBox* shadowOffset_ = nullptr;
    QSpinBox* showPause_ = nullptr;
    QSpinBox* hidePause_ = nullptr;
    QLabel* hintFontSample_ = nullptr;
    QLabel* backImage_ = nullptr;
    QWidget* testArea_ = nullptr;
    std::vector<QWidget*> hintControls_;
};

// Runs the dialog on the project's settings; true when OK was pressed after a change and
// `settings` was replaced by the edited copy.
bool EditProjectOptions(QWidget* parent, TSettings& settings,
                        const std::vector<TAutoFormInfo>& pages, const std::string& projectFolder);

} // namespace carvelle::ui
