#pragma once

#include <QDialog>

#include <string>

class QLabel;
class QLineEdit;

namespace carvelle::ui {

// "Executable File Information": the three version texts and the icon of the project's
// player. On OK the running program is copied over the project's "autorun.exe" and the copy
// is stamped.
class TExeFileInfoForm final : public QDialog {
    Q_OBJECT
public:
    TExeFileInfoForm(std::string projectFolder, std::string runningExecutable,
                     QWidget* parent = nullptr);

    // Shows the dialog and, when accepted, writes the player; true when it was written.
    bool Run();

    QLineEdit* Edit1() const { return edit1_; }
    QLineEdit* Edit2() const { return edit2_; }
    QLineEdit* Edit3() const { return edit3_; }
    const QString& ChosenIconFile() const { return chosenIconFile_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PickIcon();
    bool WritePlayer();

    std::string projectFolder_;
    std::string runningExecutable_;
    QString chosenIconFile_;
    QLineEdit* edit1_ = nullptr;
    QLineEdit* edit2_ = nullptr;
    QLineEdit* edit3_ = nullptr;
    QLabel* image1_ = nullptr;
};

} // namespace carvelle::ui
