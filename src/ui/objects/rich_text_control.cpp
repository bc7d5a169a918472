#include "rich_text_control.h"

#include "documents/rtf_reader.h"
#include "documents/rtf_writer.h"
#include "ui/common/model_conversion.h"
#include "ui/common/rich_text_document.h"
#include "ui/common/text_file.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>

namespace carvelle::ui {

namespace {

bool IsMouseEvent(QEvent::Type type) {
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
           type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
}

} // namespace

RichTextControl::RichTextControl(const kinds::RichText& model, QWidget* parent)
    : QTextEdit(parent), plainText_(model.PlainText), alignment_(model.Alignment) {
    setReadOnly(true);
    setFocusPolicy(Qt::NoFocus);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setFont(ToQFont(model.Font));
    QPalette colours = palette();
    colours.setColor(QPalette::Text, ToQColor(model.Font.Color));
    colours.setColor(QPalette::Base, ToQColor(model.BackColor));
    setPalette(colours);
    setAutoFillBackground(true);
    setFrameShape(model.Border ? QFrame::StyledPanel : QFrame::NoFrame);
    document()->setDocumentMargin(document()->documentMargin() + std::max(0, model.BorderWidth));
    setLineWrapMode(model.WordWrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    setVerticalScrollBarPolicy(model.ScrollBar >= 2 ? Qt::ScrollBarAsNeeded
                                                    : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(model.ScrollBar == 1 || model.ScrollBar == 3
                                     ? Qt::ScrollBarAsNeeded
                                     : Qt::ScrollBarAlwaysOff);

    Show(model.Rtf, ToQString(model.Rtf));

    setCursor(Qt::ArrowCursor);
    viewport()->setCursor(Qt::ArrowCursor);
    viewport()->installEventFilter(this);
}

void RichTextControl::LoadFile(const QString& file) {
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
        setPlainText(plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                         .replace(QChar('\r'), QChar('\n')));
        QTextCursor all(document());
        all.select(QTextCursor::Document);
        QTextBlockFormat format;
        format.setAlignment(ToQtAlignment(alignment_));
        all.mergeBlockFormat(format);
    }
    moveCursor(QTextCursor::Start);
}

std::string RichTextControl::StoredText() const {
    if (plainText_) {
        return FromQString(toPlainText().replace(QChar('\n'), QStringLiteral("\r\n")));
    }
    return WriteRtf(RichDocumentOf(*document()));
}

bool RichTextControl::eventFilter(QObject* watched, QEvent* event) {
    // The viewport gets the mouse; the page watches the control itself, so it receives a copy
    // later from the event loop (the page may rebuild its controls on a click).
    if (watched == viewport() && IsMouseEvent(event->type())) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPointF local = viewport()->mapTo(this, mouse->position().toPoint());
        QCoreApplication::postEvent(this,
                                    new QMouseEvent(mouse->type(), local, mouse->scenePosition(),
                                                    mouse->globalPosition(), mouse->button(),
                                                    mouse->buttons(), mouse->modifiers()));
    }
    return QTextEdit::eventFilter(watched, event);
}

bool RichTextControl::event(QEvent* event) {
    if (IsMouseEvent(event->type())) {
        // Copies from the viewport (or a press on the frame): the page has seen them.
        event->accept();
        return true;
    }
    if (event->type() == QEvent::CursorChange) {
        viewport()->setCursor(cursor()); // the page's hand cursor shows over the text too
    }
    return QTextEdit::event(event);
}

} // namespace carvelle::ui
