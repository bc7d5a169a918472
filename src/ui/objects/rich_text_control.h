#pragma once

#include "object_operations.h"
#include "objects/kinds.h"

#include <QTextEdit>

#include <string>

namespace carvelle::ui {

// A read-only formatted text: the stored RTF shown with its fonts, colours and paragraphs.
// Bytes that are not RTF show as plain text, as a rich edit control loads them; so does a file
// loaded into it.
class RichTextControl final : public QTextEdit, public ObjectOperations {
    Q_OBJECT
public:
    RichTextControl(const kinds::RichText& model, QWidget* parent);

    // Whether the stored bytes were read as RTF.
    bool ShowsRichText() const { return richText_; }

    // The document to store after it was edited: plain text (CR LF lines) when the object
    // keeps plain text, RTF otherwise.
    std::string StoredText() const;

    void LoadFile(const QString& file) override;

protected:
    bool event(QEvent* event) override;

private:
    // RTF, or else the same bytes as the text `plain`.
    void Show(const std::string& bytes, QString plain);

    bool plainText_;
    std::uint8_t alignment_;
    bool richText_ = false;
};

} // namespace carvelle::ui
