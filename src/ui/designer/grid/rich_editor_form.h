#pragma once

#include <QDialog>

#include <optional>
#include <string>

class QComboBox;
class QFontComboBox;
class QTextCharFormat;
class QTextDocument;
class QTextEdit;
class QToolBar;

namespace carvelle::ui {

// The rich text as the document shows it: RTF through our own reader, anything else as plain
// text.
void LoadRichText(const std::string& stored, QTextDocument& document);
// The document as the RichText object stores it.
std::string SavedRichText(const QTextDocument& document);

// "Rich Editor": a small word processor returning formatted text.
class TRichEditorForm final : public QDialog {
    Q_OBJECT
public:
    TRichEditorForm(QWidget* parent, const std::string& stored);

    QTextEdit* Editor() const { return editor_; }
    QToolBar* Tools() const { return tools_; }
    // The RTF when OK closed the editor after a change.
    std::optional<std::string> Result() const;

private:
    void BuildTools();
    void ShowFormat();
    void Merge(const QTextCharFormat& format);

    std::string original_;
    QTextEdit* editor_;
    QToolBar* tools_;
    QFontComboBox* fontName_ = nullptr;
    QComboBox* fontSize_ = nullptr;
};

} // namespace carvelle::ui
