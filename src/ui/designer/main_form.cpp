/*
 * Builds the designer's main window and runs its first start-up. The constructor loads the surface
 * settings, makes the page canvas and the template icon painter, builds the regions and arms a
 * single-shot timer for the what's-new notes. StartUp must follow construction. It opens the
 * session's default project folder or asks for one, then fills the template palette, closes the
 * splash and starts that timer. The grid and work-area commands change the shared SurfaceSettings,
 * write them to the program folder's settings file and redraw the page. closeEvent lets the window
 * close only when CanClose agrees.
 */
#include "main_form.h"

#include "common/native_path.h"
#include "grid/select_color_form.h"
#include "grid_size_form.h"
#include "pro_splash_form.h"
#include "template_icons.h"
#include "template_palette.h"
#include "tips_form.h"
#include "ui/common/message_seam.h"
#include "ui/player/auto_run_form.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

namespace carvelle::ui {

// project_ is built from place_ after place_ has been moved in, which is correct only because
// place_ is declared before project_ in the class.
TMainForm::TMainForm(ProjectSession& session, DesignerPlace place, QWidget* parent)
    : QMainWindow(parent), session_(session), place_(std::move(place)), project_(place_) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Carvelle Enterprise"));
    setAccessibleName(windowTitle());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        setGeometry(screen->availableGeometry());
    }
    // Read before ApplyWorkAreaColour below, which paints the work area in the stored colour.
    surface_ = ReadSurfaceSettings(SettingsFile());
    session_.DesignerMode = true;
    canvas_ = std::make_unique<TAutoRunForm>(session_);
    canvas_->setObjectName(QStringLiteral("AutoRunForm"));
    iconPainter_ = std::make_unique<TemplateIconPainter>(session_);
    BuildRegions();
    ApplyWorkAreaColour();
    UpdateCommands();
    ShowStatus();
    // The timer starts only at the end of a successful StartUp, so the notes come 100 ms after the
    // project is open and the splash is closing.
    whatsNewTimer_.setSingleShot(true);
    whatsNewTimer_.setInterval(100);
    connect(&whatsNewTimer_, &QTimer::timeout, this, [this] { WhatsNew(true); });
}

// Without these resets, members are destroyed in reverse declaration order, which would destroy
// iconPainter_ before canvas_.
TMainForm::~TMainForm() {
    // The page canvas goes first: its controls hold nothing of ours.
    canvas_.reset();
    iconPainter_.reset();
}

// The result is the program folder joined with a backslash to kDesignerSettingsName, then turned
// into a native path.
std::filesystem::path TMainForm::SettingsFile() const {
    return ToNativePath(place_.ProgramFolder + "\\" + kDesignerSettingsName);
}

bool TMainForm::StartUp(TProSplashForm* splash) {
    splash_ = splash;
    if (!session_.ProjectFolder.empty()) {
        // This is a copy, so the message still names the folder that was tried after the session's
        // value is cleared below.
        const std::string folder = session_.ProjectFolder;
        if (!OpenFolder(folder)) {
            MessageSeam::Show({QStringLiteral("Invalid project folder"),
                               QStringLiteral("The default project folder '%1' is not available!")
                                   .arg(QString::fromStdString(folder)),
                               MessageIcon::Information, MessageButtons::Ok});
            session_.ProjectFolder.clear();
            ChooseProjectAtStart();
        }
    } else {
        MessageSeam::Show({QStringLiteral("Project Folder"),
                           QStringLiteral("There is no default project folder, please select a "
                                          "project folder as CD-ROM base."),
                           MessageIcon::Information, MessageButtons::Ok});
        ChooseProjectAtStart();
    }
    // Still no project after the start-up choice means the folder picker was cancelled, and the
    // caller ends the designer.
    if (!project_.IsOpen()) {
        return false;
    }
    // The template palette is filled only once a project is open.
    templates_->Fill();
    if (splash_) {
        splash_->CloseFading();
    }
    whatsNewTimer_.start();
    return true;
}

void TMainForm::closeEvent(QCloseEvent* event) {
    if (!CanClose()) {
        event->ignore();
        return;
    }
    project_.Close(); // removes the working copies of unsaved pages
    // No page counts as shown once the project is closed.
    loaded_.reset();
    event->accept();
}

// The grid is part of the page picture, so a toggle redraws it as well as saving the setting.
void TMainForm::ToggleDisplayGrid() {
    surface_.DisplayGrid = !surface_.DisplayGrid;
    Action(QStringLiteral("Display Grid"))->setChecked(surface_.DisplayGrid);
    WriteSurfaceSettings();
    RenderPicture();
}

// Snapping changes no picture, so unlike ToggleDisplayGrid this makes no RenderPicture call.
void TMainForm::ToggleSnapToGrid() {
    surface_.SnapToGrid = !surface_.SnapToGrid;
    Action(QStringLiteral("Snap To Grid"))->setChecked(surface_.SnapToGrid);
    WriteSurfaceSettings();
}

void TMainForm::EditGridSize() {
    TGridSizeForm form(surface_.GridSizeX, surface_.GridSizeY, this);
    if (form.exec() != QDialog::Accepted) {
        return;
    }
    // Accepting the dialog with the same sizes skips both the write and the redraw.
    if (form.GridX() == surface_.GridSizeX && form.GridY() == surface_.GridSizeY) {
        return;
    }
    surface_.GridSizeX = form.GridX();
    surface_.GridSizeY = form.GridY();
    WriteSurfaceSettings();
    RenderPicture();
}

void TMainForm::EditBackColor() {
    TSelectColorForm editor(this, surface_.WorkAreaColour);
    editor.exec();
    const std::optional<Colour> chosen = editor.Result();
    // An empty Result leaves the colour, the settings file and the picture as they were.
    if (!chosen) {
        return;
    }
    surface_.WorkAreaColour = *chosen;
    ApplyWorkAreaColour();
    WriteSurfaceSettings();
    RenderPicture();
}

void TMainForm::WriteSurfaceSettings() {
    // A settings file that cannot be written keeps the values for this run only.
    carvelle::WriteSurfaceSettings(SettingsFile(), surface_);
}

void TMainForm::WhatsNew(bool atStartup) {
    ShowWhatsNew(place_.ProgramFolder, place_.RunningVersion, atStartup, this);
}

} // namespace carvelle::ui
