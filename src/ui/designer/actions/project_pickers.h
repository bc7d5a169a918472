#pragma once

#include <QString>

#include <functional>
#include <string>

class QWidget;

namespace carvelle::ui {

// The designer's file and folder choosers: they give a path relative to the project folder
// with a leading backslash, or an empty string when nothing was chosen.
class ProjectPickers {
public:
    // The absolute path a person chose in a dialog titled `title`, or empty for Cancel.
    using Answer = std::function<QString(const QString& title)>;

    // The dialogs start at `current` (a project-relative path) when it names something that
    // exists, else in the project folder.
    static QString PickFile(QWidget* parent, const std::string& projectFolder,
                            const QString& filter, const std::string& current = {});
    static QString PickFolder(QWidget* parent, const std::string& projectFolder,
                              const QString& title = QStringLiteral("Select Folder"),
                              const std::string& current = {});

    // Test side: nullptr restores the dialogs.
    static void AnswerFiles(Answer answer);
    static void AnswerFolders(Answer answer);
};

namespace picker_filter {
inline const QString AnyFile = QStringLiteral("All (*.*)");
inline const QString Picture =
    QStringLiteral("Pictures (*.bmp *.jpg *.jpeg *.gif *.png *.ico *.emf *.wmf);;All (*.*)");
inline const QString Sound = QStringLiteral("Sound (*.wav *.mid *.midi *.mp3 *.wma);;All (*.*)");
inline const QString Program =
    QStringLiteral("Executable Files (*.exe);;Windows Installer Package (*.msi);;All Files (*.*)");
} // namespace picker_filter

} // namespace carvelle::ui
