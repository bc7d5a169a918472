/*
 * Chooses files and folders for the designer and returns them as paths relative to the project
 * folder, with an empty string for Cancel or refusal. When no answer function is installed, each
 * call shows a non-native Qt dialog that starts where StartOf says. An answer installed through
 * AnswerFiles or AnswerFolders replaces the dialog for all later calls until it is replaced. A
 * file chosen outside the project is offered for copying: the author confirms, picks a destination
 * with PickFolder, and confirms any overwrite. Only a successful copy yields a path.
 */
#include "project_pickers.h"

#include "actions/dialog_rules.h"
#include "ui/common/message_seam.h"
#include "ui/common/model_conversion.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

namespace carvelle::ui {

namespace {

// A function-local static keeps the installed answer between calls and is made on first use.
ProjectPickers::Answer& FileAnswer() {
    static ProjectPickers::Answer answer;
    return answer;
}

ProjectPickers::Answer& FolderAnswer() {
    static ProjectPickers::Answer answer;
    return answer;
}

// Where a dialog opens: at the current value when it exists, else in the project folder.
QString StartOf(const std::string& projectFolder, const std::string& current) {
    if (!current.empty()) {
        // `current` is project-relative, so it is resolved against the project folder before the
        // existence check.
        const QString path = ProjectFilePath(projectFolder, current);
        if (QFileInfo::exists(path)) {
            return path;
        }
    }
    return ToQString(projectFolder);
}

QString ChooseFolder(QWidget* parent, const std::string& projectFolder, const QString& title,
                     const std::string& current) {
    // An installed answer replaces the dialog entirely; the start folder is not worked out in that
    // case.
    if (FolderAnswer()) {
        return FolderAnswer()(title);
    }
    return QFileDialog::getExistingDirectory(parent, title, StartOf(projectFolder, current),
                                             QFileDialog::DontUseNativeDialog);
}

// True only for Yes; closing the box or any other answer counts as no.
bool Ask(const QString& caption, const QString& text) {
    return MessageSeam::Show({caption, text, MessageIcon::Question, MessageButtons::YesNo}) ==
           MessageAnswer::Yes;
}

// A file from outside the project, copied in where the author says.
QString CopyIntoProject(QWidget* parent, const std::string& projectFolder, const QString& file) {
    if (!Ask(QStringLiteral("Copy file"),
             QStringLiteral("The file you selected is not in project folder (CD-ROM base folder), "
                            "copy it to project folder?"))) {
        return {};
    }
    const QString folder = ProjectPickers::PickFolder(
        parent, projectFolder,
        QStringLiteral("Copy selected file to project folder (CD-ROM base folder)"));
    if (folder.isEmpty()) {
        return {};
    }
    const QString name = QFileInfo(file).fileName();
    // A folder of "\" is the project root and adds nothing, so "\" and "a.jpg" give "\a.jpg",
    // while "\media" and "a.jpg" give "\media\a.jpg".
    const QString relative = (folder == QStringLiteral("\\") ? QString() : folder) + '\\' + name;
    const QString destination = ProjectFilePath(projectFolder, FromQString(relative));
    if (QFileInfo::exists(destination)) {
        if (!Ask(QStringLiteral("File Exists"),
                 '"' + name + QStringLiteral("\" already exists, overwrite?"))) {
            return {};
        }
        // The owner gets write permission so that a read-only file can be removed; QFile::copy
        // does not overwrite an existing file, so the old one must go first.
        QFile::setPermissions(destination, QFile::permissions(destination) | QFile::WriteOwner);
        QFile::remove(destination);
    }
    // A failed copy returns empty, as a cancel would.
    return QFile::copy(file, destination) ? relative : QString();
}

} // namespace

QString ProjectPickers::PickFile(QWidget* parent, const std::string& projectFolder,
                                 const QString& filter, const std::string& current) {
    const QString chosen =
        FileAnswer() ? FileAnswer()(QStringLiteral("Open"))
                     : QFileDialog::getOpenFileName(parent, QStringLiteral("Open"),
                                                    StartOf(projectFolder, current), filter,
                                                    nullptr, QFileDialog::DontUseNativeDialog);
    if (chosen.isEmpty()) {
        return {};
    }
    // A path the project-relative conversion cannot express is treated as lying outside the
    // project.
    const auto relative = ProjectRelativePath(projectFolder, FromQString(chosen));
    return relative ? ToQString(*relative) : CopyIntoProject(parent, projectFolder, chosen);
}

QString ProjectPickers::PickFolder(QWidget* parent, const std::string& projectFolder,
                                   const QString& title, const std::string& current) {
    const QString chosen = ChooseFolder(parent, projectFolder, title, current);
    if (chosen.isEmpty()) {
        return {};
    }
    const auto relative = ProjectRelativePath(projectFolder, FromQString(chosen));
    // A folder outside the project is refused outright; unlike a file, it is never offered for
    // copying.
    if (!relative) {
        return {};
    }
    // Only a top-level AutoRunSource is refused, compared case-insensitively. "\AutoRunSource" has
    // no backslash after index 0 and is refused, while "\Media\AutoRunSource" is allowed. The size
    // test keeps the root "\" out.
    if (relative->size() > 1 &&
        QString::compare(QFileInfo(ToQString(*relative).replace('\\', '/')).fileName(),
                         QStringLiteral("AutoRunSource"), Qt::CaseInsensitive) == 0 &&
        relative->find('\\', 1) == std::string::npos) {
        MessageSeam::Show({QStringLiteral("Information"),
                           QStringLiteral("You can not select the \"AutoRunSource\" folder, it "
                                          "includes auto run source files."),
                           MessageIcon::Information, MessageButtons::Ok});
        return {};
    }
    return ToQString(*relative);
}

void ProjectPickers::AnswerFiles(Answer answer) {
    // An empty function restores the real dialog, because the pickers test the answer for
    // emptiness before each use.
    FileAnswer() = std::move(answer);
}
void ProjectPickers::AnswerFolders(Answer answer) {
    FolderAnswer() = std::move(answer);
}

} // namespace carvelle::ui
