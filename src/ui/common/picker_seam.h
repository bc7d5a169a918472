#pragma once

#include <QColor>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace carvelle::ui {

// The system's folder browser, file dialogs and colour picker, which tests replace by an
// answering function.
class PickerSeam {
public:
    using FolderAnswer = std::function<QString(const QString& title, const QString& start)>;
    using ColourAnswer = std::function<std::optional<QColor>(const QColor& initial)>;
    using FileAnswer = std::function<QString(const QString& title, const QString& filter)>;

    // The chosen folder, or an empty string when the user cancelled.
    static QString PickFolder(QWidget* parent, const QString& title, const QString& start);
    // The chosen colour, or nothing when the user cancelled.
    static std::optional<QColor> PickColour(QWidget* parent, const QColor& initial);
    // A file to read or to write (native path, Qt filter), or an empty string for Cancel.
    static QString OpenFile(QWidget* parent, const QString& title, const QString& filter);
    static QString SaveFile(QWidget* parent, const QString& title, const QString& filter);

    // Test side: nullptr restores the system's pickers.
    static void AnswerFolders(FolderAnswer answer);
    static void AnswerColours(ColourAnswer answer);
    // Both file dialogs; the title tells them apart.
    static void AnswerFiles(FileAnswer answer);
};

} // namespace carvelle::ui
