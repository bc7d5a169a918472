#pragma once

#include "common/progress.h"
#include "publish/publish_result.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QButtonGroup;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace carvelle::ui {

class BackgroundPublish;

// What the publish window works on. `SaveAndBuildTarget` saves the project and writes its
// target file, reporting what fails.
struct PublishContext {
    std::string ProjectFolder; // native
    std::string ProgramFolder; // native
    std::string RunningExecutable;
    std::string Title; // the project's title, Windows-1252
    std::function<bool()> SaveAndBuildTarget;
};

// "Save and Publish Project": hands the project to the external burner (or, without one,
// writes an ISO image or burns a disc through xorriso), copies it to a folder, or packs it
// into one executable. The long work runs in the background with a progress bar and Cancel.
class TPublishForm final : public QDialog {
    Q_OBJECT
public:
    enum Target { Burn = 0, Folder = 1, Executable = 2 };

    explicit TPublishForm(PublishContext context, QWidget* parent = nullptr);
    ~TPublishForm() override;

    Target SelectedTarget() const;
    QRadioButton* Option(Target target) const;
    QComboBox* BurnTarget() const { return burnTarget_; }
    QProgressBar* ProgressBar() const { return progressBar_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }
    QLabel* InformationLabel(int index) const { return info_[index]; }
    bool Busy() const;

public slots:
    void reject() override;

private:
    void FillInformation();
    void EditFileInformation();
    void RunTarget();
    void RunBurner();
    void RunInBackground(const std::function<PublishResult(Progress&)>& job,
                         std::function<void()> onDone);
    void SetBusy(bool busy);
    void Finished(PublishResult result);

    PublishContext context_;
    std::string burner_; // "Tolvane.exe" when it is there
    std::vector<std::string> drives_;
    QButtonGroup* options_ = nullptr;
    QComboBox* burnTarget_ = nullptr;
    QLabel* info_[3] = {};
    QPushButton* editInfo_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    BackgroundPublish* background_ = nullptr;
    std::function<void()> onDone_;
};

} // namespace carvelle::ui
