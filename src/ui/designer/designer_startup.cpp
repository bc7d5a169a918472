/*
 * Runs the designer application in one of two ways: the system-initialisation run asked for by
 * "-I", or a normal editing session. The normal path keeps to one running designer and makes the
 * projects folder under the user's documents. It then picks the starting project folder, shows a
 * fading splash, installs the picture and font editors, gathers the player's files and versions
 * into a DesignerPlace, and runs the main window's event loop. Both ways remove the session's
 * cleanup entries before returning.
 */
#include "designer_startup.h"

#include "designer/project_folders.h"
#include "grid/font_form.h"
#include "grid/image_editor_form.h"
#include "init_icons_form.h"
#include "items/editor_seams.h"
#include "main_form.h"
#include "platform/special_folders.h"
#include "pro_splash_form.h"
#include "project/designer_start.h"
#include "project/folder_tokens.h"
#include "single_instance.h"
#include "ui/common/application_title.h"
#include "ui/common/message_seam.h"

#include <QApplication>

namespace carvelle::ui {

namespace {

// The projects folder of the first run; a folder that cannot be made is said once.
void PrepareProjects(const std::string& programFolder, const std::string& documents) {
    // Holds the folder that could not be made, and is empty when preparation succeeded.
    const std::optional<std::filesystem::path> failed =
        PrepareProjectsFolder(programFolder, documents);
    if (failed) {
        MessageSeam::Show({QStringLiteral("Error"),
                           QStringLiteral("Create folder \"%1\" failed!")
                               .arg(QString::fromStdString(failed->string())),
                           MessageIcon::Error, MessageButtons::Ok});
    }
}

// The item editors and the project options choose pictures and fonts in the designer's own
// editors.
void UseDesignerEditors() {
    // Installed before the main form is built, so every picture or font editor opened from the
    // designer is one of these.
    EditorSeams::UsePictureEditor(
        [](QWidget* parent, const Picture& current, bool iconMode) -> std::optional<Picture> {
            TImageEditorForm editor(parent, current, iconMode);
            editor.exec();
            return editor.Result();
        });
    EditorSeams::UseFontEditor([](QWidget* parent, const Font& current) -> std::optional<Font> {
        TFontForm editor(parent, current);
        editor.exec();
        return editor.Result();
    });
}

} // namespace

int RunDesigner(ProjectSession& session, const QStringList& arguments) {
    session.DesignerMode = true;
    // "-I" asks for the system-initialisation run after installation: template icons and
    // the sample CDs' players; the main window is never shown.
    if (arguments.size() > 1 && arguments.at(1) == QStringLiteral("-I")) {
        SetApplicationTitle(QStringLiteral("Carvelle Enterprise"));
        TInitIconsForm form;
        form.show();
        RunSystemInitialisation(session, session.ProgramFolder,
                                QCoreApplication::applicationFilePath().toStdString(), form);
        form.close();
        session.Cleanup.RemoveAll();
        return 0;
    }
    SingleInstance instance(QStringLiteral("Carvelle Enterprise"));
    // A second instance exits with 0 at once and never touches the projects folder.
    if (!instance.IsFirst()) {
        return 0; // the running designer came to the front
    }
    const std::string documents = SpecialFolderPath(special_folder::Personal);
    PrepareProjects(session.ProgramFolder, documents);
    session.ProjectFolder = InitialDesignerProjectFolder(session.ProgramFolder, documents);
    SetApplicationTitle(QStringLiteral("Carvelle Enterprise"));

    auto* splash = new TProSplashForm;
    // The splash is on the heap: StartUp receives it, and when StartUp fails it is closed and
    // deleted here.
    splash->ShowFading();

    UseDesignerEditors();
    DesignerPlace place;
    place.ProgramFolder = session.ProgramFolder;
    place.RunningExecutable =
        PublishedPlayer(QCoreApplication::applicationDirPath().toStdString(),
                        QCoreApplication::applicationFilePath().toStdString());
    ReadPlayerVersions(place);
    place.RuntimeFiles = PlayerRuntimeFiles(QCoreApplication::applicationDirPath().toStdString());
    int result = 0;
    {
        // The inner scope destroys the main form before the cleanup entries are removed.
        TMainForm mainForm(session, place);
        instance.RaiseOnRequest(&mainForm);
        mainForm.show();
        if (mainForm.StartUp(splash)) {
            // The event loop's result becomes the designer's exit code; it stays 0 when StartUp
            // fails.
            result = QApplication::exec();
        } else if (splash) {
            splash->close();
            delete splash;
        }
    }
    session.Cleanup.RemoveAll();
    return result;
}

} // namespace carvelle::ui
