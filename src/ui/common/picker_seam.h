#pragma once

#include <QColor>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace carvelle::ui {

// The system's folder browser and colour picker, which tests replace by an answering function.
class PickerSeam {
public:
    using FolderAnswer = std::function<QString(const QString& title, const QString& start)>;
    using ColourAnswer = std::function<std::optional<QColor>(const QColor& initial)>;
    // For the file pickers: `save` tells the save dialog from the open one.
    using FileAnswer =
        std::function<QString(const QString& title, const QString& filter, bool save)>;

    // The chosen folder, or an empty string when the user cancelled.
    static QString PickFolder(QWidget* parent, const QString& title, const QString& start);
    // The chosen colour, or nothing when the user cancelled.
    static std::optional<QColor> PickColour(QWidget* parent, const QColor& initial);

    // The file to open or to write (a Qt filter such as "EXE Files (*.exe)"), or an empty
    // string when the user cancelled.
    static QString PickOpenFile(QWidget* parent, const QString& title, const QString& start,
                                const QString& filter);
    static QString PickSaveFile(QWidget* parent, const QString& title, const QString& start,
                                const QString& filter);

    // Test side: nullptr restores the system's pickers.
    static void AnswerFolders(FolderAnswer answer);
    static void AnswerColours(ColourAnswer answer);
    static void AnswerFiles(FileAnswer answer);
};

} // namespace carvelle::ui
