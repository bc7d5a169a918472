/*
 * Drives one run of the player from start to exit code. Run sets a first title, then calls Open,
 * ApplyTitleAndIcon and RunPages in that order, and calls CleanUp on every path that follows Open.
 * RunPages calls the optional stages in a fixed order: hint, splash pages, installers, background
 * pages and the main window, then the event loop. A stage left empty is skipped, and a failing
 * stage ends the run with exit code 1.
 */
#include "player_startup.h"

#include "common/codepage.h"
#include "common/native_path.h"
#include "project/program_mode.h"
#include "ui/common/application_title.h"
#include "ui/common/module_loader.h"

#include <QApplication>
#include <QIcon>

#include <filesystem>

namespace carvelle::ui {

PlayerStartup::PlayerStartup(ProjectSession& session, std::string executablePath,
                             std::string temporaryFolder, PlayerStages stages)
    : session_(session), executablePath_(std::move(executablePath)),
      temporaryFolder_(std::move(temporaryFolder)), stages_(std::move(stages)) {}

bool PlayerStartup::Open() {
    session_.DesignerMode = false;
    // The project folder starts as the program's own folder; OpenProject may change it when it
    // unpacks the project.
    session_.ProgramFolder = ProgramFolderOf(executablePath_);
    session_.ProjectFolder = session_.ProgramFolder;
    session_.Source = ChooseProjectSource(session_.ProjectFolder);
    if (!OpenProject(session_, executablePath_, temporaryFolder_)) {
        return false;
    }
    if (session_.ProjectFolder != session_.ProgramFolder) {
        // Unpacked from the executable: the modules came in the package.
        AddModuleFolder(QString::fromStdString(ToNativePath(session_.ProjectFolder).string()));
    }
    return true;
}

void PlayerStartup::ApplyTitleAndIcon() {
    const std::string& title = session_.Project.Settings.Title;
    if (!title.empty()) {
        // The stored title is Windows-1252 and is converted to UTF-8 before it reaches QString.
        SetApplicationTitle(QString::fromStdString(Windows1252ToUtf8(title)));
    }
    const auto icon = FindNativePath(session_.ProjectFolder + "\\autorun.ico");
    std::error_code ec;
    // The error_code overload keeps a failed check from throwing; it simply leaves the default
    // icon.
    if (std::filesystem::is_regular_file(icon, ec)) {
        QApplication::setWindowIcon(QIcon(QString::fromStdString(icon.string())));
    }
}

void PlayerStartup::CleanUp() {
    session_.Cleanup.RemoveAll();
}

bool PlayerStartup::RunPages() {
    if (stages_.installCustomHint && session_.Project.Settings.Hint.UseCustomizedHint) {
        stages_.installCustomHint(session_);
    }
    // A missing stage counts as success; a stage returning false ends the pages as not completed.
    if (stages_.showSplashPages && !stages_.showSplashPages(session_)) {
        return false;
    }
    if (stages_.runInstallers && !session_.Project.Settings.Installers.empty()) {
        // An invisible window that the installers' boxes and processes belong to.
        QWidget blank(nullptr, Qt::FramelessWindowHint | Qt::Tool);
        blank.setObjectName(QStringLiteral("StartupBlankWindow"));
        // Zero size and opacity keep the window invisible while it is shown and can own dialogs.
        blank.resize(0, 0);
        blank.setWindowOpacity(0.0);
        blank.show();
        stages_.runInstallers(session_, blank);
        blank.close();
    }
    if (stages_.showBackgroundPages && !stages_.showBackgroundPages(session_)) {
        return false;
    }
    // Without a main-window stage, the run counts as completed here.
    if (!stages_.createMainWindow) {
        return true;
    }
    std::unique_ptr<QWidget> mainWindow = stages_.createMainWindow(session_);
    if (!mainWindow) {
        return false;
    }
    // mainWindow lives in this scope until the event loop returns.
    QApplication::exec();
    return true;
}

int PlayerStartup::Run() {
    SetApplicationTitle(QStringLiteral("AutoRun"));
    if (!Open()) {
        // The reader has shown its message. What was unpacked before the failure still goes.
        CleanUp();
        return 1;
    }
    ApplyTitleAndIcon();
    const bool completed = RunPages();
    CleanUp();
    // Exit code 0 only when every page stage completed.
    return completed ? 0 : 1;
}

} // namespace carvelle::ui
