/*
 * Shows a stored RichText as read-only formatted text. The constructor applies the model's font,
 * colours, border, wrapping and scroll bars. Show then reads the bytes as RTF, or else shows the
 * decoded text as plain paragraphs, and LoadFile sends a file's bytes down the same path.
 * StoredText turns the document back into CR LF plain text or RTF, depending on the model's
 * PlainText flag, and mouse input over the text is relayed to the page.
 */
#include "rich_text_control.h"

#include "documents/rtf_reader.h"
#include "documents/rtf_writer.h"
#include "ui/common/model_conversion.h"
#include "ui/common/rich_text_document.h"
#include "ui/common/text_file.h"
#include "viewport_mouse.h"

#include <QTextBlock>
#include <QTextCursor>

namespace carvelle::ui {

RichTextControl::RichTextControl(const kinds::RichText& model, QWidget* parent)
    : QTextEdit(parent), plainText_(model.PlainText), alignment_(model.Alignment) {
    setReadOnly(true);
    setFocusPolicy(Qt::ClickFocus); // no tab stop, but a click lets the keys select and copy
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setFont(ToQFont(model.Font));
    QPalette colours = palette();
    colours.setColor(QPalette::Text, ToQColor(model.Font.Color));
    colours.setColor(QPalette::Base, ToQColor(model.BackColor));
    setPalette(colours);
    setAutoFillBackground(true);
    setFrameShape(model.Border ? QFrame::StyledPanel : QFrame::NoFrame);
    // The border width widens the text margin; a negative width adds nothing.
    document()->setDocumentMargin(document()->documentMargin() + std::max(0, model.BorderWidth));
    setLineWrapMode(model.WordWrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    // ScrollBar 2 or 3 gives a vertical bar and 1 or 3 a horizontal one, so 3 gives both and 0
    // gives neither.
    setVerticalScrollBarPolicy(model.ScrollBar >= 2 ? Qt::ScrollBarAsNeeded
                                                    : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(model.ScrollBar == 1 || model.ScrollBar == 3
                                     ? Qt::ScrollBarAsNeeded
                                     : Qt::ScrollBarAlwaysOff);

    Show(model.Rtf, ToQString(model.Rtf));

    setCursor(Qt::ArrowCursor);
    viewport()->setCursor(Qt::ArrowCursor);
    RelayViewportMouse(*this);
}

void RichTextControl::LoadFile(const QString& file) {
    // A file that cannot be read leaves the shown text as it was.
    if (const std::optional<QByteArray> bytes = ReadFileBytes(file)) {
        Show(bytes->toStdString(), DecodeText(*bytes));
    }
}

void RichTextControl::Show(const std::string& bytes, QString plain) {
    RichDocument rich;
    richText_ = ReadRtf(bytes, rich);
    clear();
    if (richText_) {
        FillTextDocument(rich, *document());
    } else {
        // CR LF pairs and lone CRs both become line feeds first, so each stored line becomes one
        // paragraph.
        setPlainText(plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                         .replace(QChar('\r'), QChar('\n')));
        QTextCursor all(document());
        all.select(QTextCursor::Document);
        QTextBlockFormat format;
        format.setAlignment(ToQtAlignment(alignment_));
        all.mergeBlockFormat(format);
    }
    // Puts the caret at the start so that the top of the text shows.
    moveCursor(QTextCursor::Start);
}

std::string RichTextControl::StoredText() const {
    if (plainText_) {
        return FromQString(toPlainText().replace(QChar('\n'), QStringLiteral("\r\n")));
    }
    return WriteRtf(RichDocumentOf(*document()));
}

bool RichTextControl::event(QEvent* event) {
    if (EndRelayedMouse(event)) {
        return true;
    }
    if (event->type() == QEvent::CursorChange) {
        viewport()->setCursor(cursor()); // the page's hand cursor shows over the text too
    }
    return QTextEdit::event(event);
}

} // namespace carvelle::ui
