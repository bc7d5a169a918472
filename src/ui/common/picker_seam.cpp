/*
 * Routes each picker call to an answering function when a test has installed one, and to the Qt
 * dialog otherwise. The answers live in function-local statics shared by every caller in the
 * process, so one installed answer serves all windows until it is replaced or cleared with
 * nullptr. The open and save file dialogs share one answer.
 */
#include "picker_seam.h"

#include <QColorDialog>
#include <QFileDialog>

namespace carvelle::ui {

namespace {

// Function-local, so the empty answer exists on first use whatever order statics are initialised
// in.
PickerSeam::FolderAnswer& FolderAnswerer() {
    static PickerSeam::FolderAnswer answer;
    return answer;
}

PickerSeam::ColourAnswer& ColourAnswerer() {
    static PickerSeam::ColourAnswer answer;
    return answer;
}

PickerSeam::FileAnswer& FileAnswerer() {
    static PickerSeam::FileAnswer answer;
    return answer;
}

} // namespace

QString PickerSeam::PickFolder(QWidget* parent, const QString& title, const QString& start) {
    if (FolderAnswerer()) {
        return FolderAnswerer()(title, start);
    }
    return QFileDialog::getExistingDirectory(parent, title, start, QFileDialog::ShowDirsOnly);
}

std::optional<QColor> PickerSeam::PickColour(QWidget* parent, const QColor& initial) {
    if (ColourAnswerer()) {
        return ColourAnswerer()(initial);
    }
    const QColor chosen = QColorDialog::getColor(initial, parent);
    // Qt returns an invalid colour when the dialog is cancelled; that becomes nothing.
    if (!chosen.isValid()) {
        return std::nullopt;
    }
    return chosen;
}

QString PickerSeam::OpenFile(QWidget* parent, const QString& title, const QString& filter) {
    if (FileAnswerer()) {
        return FileAnswerer()(title, filter);
    }
    return QFileDialog::getOpenFileName(parent, title, QString(), filter);
}

QString PickerSeam::SaveFile(QWidget* parent, const QString& title, const QString& filter) {
    if (FileAnswerer()) {
        return FileAnswerer()(title, filter);
    }
    return QFileDialog::getSaveFileName(parent, title, QString(), filter);
}

void PickerSeam::AnswerFolders(FolderAnswer answer) {
    FolderAnswerer() = std::move(answer);
}

void PickerSeam::AnswerColours(ColourAnswer answer) {
    ColourAnswerer() = std::move(answer);
}

void PickerSeam::AnswerFiles(FileAnswer answer) {
    FileAnswerer() = std::move(answer);
}

} // namespace carvelle::ui
