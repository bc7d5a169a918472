#pragma once

#include "project/open_project.h"

#include <QDialog>

#include <filesystem>

class QLabel;
class QProgressBar;

namespace carvelle::ui {

// "Initialize System": what the system-initialisation run is doing, with a bar for the tabs
// and groups and one for the templates in each.
class TInitIconsForm final : public QDialog {
    Q_OBJECT
public:
    explicit TInitIconsForm(QWidget* parent = nullptr);

    QLabel* Label1() const { return label1_; }
    QLabel* Label2() const { return label2_; }
    QProgressBar* ProgressBar1() const { return bar1_; }
    QProgressBar* ProgressBar2() const { return bar2_; }

    void Say(QLabel* label, const QString& text);

private:
    QLabel* label1_;
    QLabel* label2_;
    QProgressBar* bar1_;
    QProgressBar* bar2_;
};

// The run after installation ("-I"): builds the icon of every page and object template below
// program folder + "/Templates", replacing old icons, then copies `executable` as the player
// "autorun.exe" into the program folder, its "CDROM" folder and every "SampleCD0" ...
// "SampleCD12" there. Copy errors are passed over. Returns the number of icons built.
int RunSystemInitialisation(ProjectSession& session, const std::filesystem::path& programFolder,
                            const std::filesystem::path& executable, TInitIconsForm& form);

} // namespace carvelle::ui
