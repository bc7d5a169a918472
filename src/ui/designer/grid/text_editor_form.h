#pragma once

#include <QDialog>

#include <optional>
#include <string>

class QPlainTextEdit;

namespace carvelle::ui {

// A stored text (Windows-1252, every line ended by CR LF) as an editor shows it, and back.
QString ShownLines(const std::string& stored);
std::string StoredLines(const QString& shown);

// "Text Editor": a multi-line text with load, save and clear.
class TTextEditorForm final : public QDialog {
    Q_OBJECT
public:
    TTextEditorForm(QWidget* parent, const std::string& stored);

    QPlainTextEdit* Editor() const { return editor_; }
    // The text as stored when OK closed the editor after a change.
    std::optional<std::string> Result() const;

private:
    std::string original_;
    QPlainTextEdit* editor_;
};

} // namespace carvelle::ui
