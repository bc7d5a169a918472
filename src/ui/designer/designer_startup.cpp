#include "designer_startup.h"

#include "designer/project_folders.h"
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
    const std::optional<std::filesystem::path> failed =
        PrepareProjectsFolder(programFolder, documents);
    if (failed) {
        MessageSeam::Show({QStringLiteral("Error"),
                           QStringLiteral("Create folder \"%1\" failed!")
                               .arg(QString::fromStdString(failed->string())),
                           MessageIcon::Error, MessageButtons::Ok});
    }
}

} // namespace

int RunDesigner(ProjectSession& session, const QStringList& arguments) {
    session.DesignerMode = true;
    // "-I" asks for the system-initialisation run, which prepares the object templates.
    if (arguments.size() > 1 && arguments.at(1) == QStringLiteral("-I")) {
        return 0;
    }
    SingleInstance instance(QStringLiteral("Carvelle Enterprise"));
    if (!instance.IsFirst()) {
        return 0; // the running designer came to the front
    }
    const std::string documents = SpecialFolderPath(special_folder::Personal);
    PrepareProjects(session.ProgramFolder, documents);
    session.ProjectFolder = InitialDesignerProjectFolder(session.ProgramFolder, documents);
    SetApplicationTitle(QStringLiteral("Carvelle Enterprise"));

    auto* splash = new TProSplashForm;
    splash->ShowFading();

    DesignerPlace place;
    place.ProgramFolder = session.ProgramFolder;
    place.RunningExecutable = QCoreApplication::applicationFilePath().toStdString();
    place.RuntimeFiles = PlayerRuntimeFiles(QCoreApplication::applicationDirPath().toStdString());
    int result = 0;
    {
        TMainForm mainForm(session, place);
        instance.RaiseOnRequest(&mainForm);
        mainForm.show();
        if (mainForm.StartUp(splash)) {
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
