/*
 * Converts between the stored text, whose lines all end in CR LF including the last, and the shown
 * text, which uses plain newlines with no trailing one. It wraps this in a modal editor with load,
 * save and clear buttons. The form keeps the stored original so that Result can tell a real edit
 * from a text that was only shown and accepted.
 */
#include "text_editor_form.h"

#include "ui/common/model_conversion.h"
#include "ui/common/picker_seam.h"
#include "ui/common/text_file.h"

#include <QFile>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace carvelle::ui {

namespace {

const QString kTextFilter = QStringLiteral("Text file (*.txt)");

} // namespace

// Only one trailing newline is removed. For example, "a\r\nb\r\n" shows as "a\nb", and "a\r\n\r\n"
// shows as "a\n".
QString ShownLines(const std::string& stored) {
    QString text = ToQString(stored);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text.endsWith(QLatin1Char('\n'))) {
        text.chop(1);
    }
    return text;
}

// An empty text stays empty rather than becoming a lone CR LF. Otherwise CR LF is first folded to
// LF so it is not doubled, each LF is widened, and one CR LF is appended: "a\nb" is stored as
// "a\r\nb\r\n".
std::string StoredLines(const QString& shown) {
    if (shown.isEmpty()) {
        return {};
    }
    QString text = shown;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return FromQString(text + QStringLiteral("\r\n"));
}

TTextEditorForm::TTextEditorForm(QWidget* parent, const std::string& stored)
    : QDialog(parent), original_(stored), editor_(new QPlainTextEdit(this)) {
    setWindowTitle(QStringLiteral("Text Editor"));
    setObjectName(QStringLiteral("TextEditorForm"));
    editor_->setAccessibleName(QStringLiteral("Text"));
    editor_->setPlainText(ShownLines(stored));
    editor_->setLineWrapMode(QPlainTextEdit::NoWrap);
    resize(480, 360);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(editor_, 1);
    auto* row = new QHBoxLayout;
    const auto add = [&](const QString& text, const QString& name, auto slot) {
        auto* button = new QPushButton(text, this);
        button->setAccessibleName(name);
        // No button becomes the dialog's default just by taking focus.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, slot);
        row->addWidget(button);
        return button;
    };
    add(QStringLiteral("&Load..."), QStringLiteral("Load"), [this] {
        const QString file = PickerSeam::OpenFile(this, QStringLiteral("Load"), kTextFilter);
        if (file.isEmpty()) {
            return;
        }
        if (const std::optional<QString> text = ReadTextFile(file)) {
            editor_->setPlainText(*text);
        }
    });
    add(QStringLiteral("&Save As..."), QStringLiteral("Save As"), [this] {
        const QString file = PickerSeam::SaveFile(this, QStringLiteral("Save As"), kTextFilter);
        QFile out(file);
        // The file is written in the stored form, with CR LF line ends. A cancelled pick or a
        // failed open writes nothing.
        if (!file.isEmpty() && out.open(QIODevice::WriteOnly)) {
            const std::string bytes = StoredLines(editor_->toPlainText());
            out.write(bytes.data(), static_cast<qint64>(bytes.size()));
        }
    });
    add(QStringLiteral("Clear"), QStringLiteral("Clear"), [this] { editor_->clear(); });
    row->addStretch(1);
    add(QStringLiteral("&OK"), QStringLiteral("OK"), [this] { accept(); });
    add(QStringLiteral("&Cancel"), QStringLiteral("Cancel"), [this] { reject(); });
    layout->addLayout(row);
}

std::optional<std::string> TTextEditorForm::Result() const {
    if (result() != QDialog::Accepted) {
        return std::nullopt;
    }
    // For example, a stored "a" shows as "a". Accepting it unchanged gives "a\r\n", which differs
    // from the original, but the second check still sees that the shown text matches.
    const std::string edited = StoredLines(editor_->toPlainText());
    // A text shown and closed unchanged keeps its own line ends.
    if (edited == original_ || editor_->toPlainText() == ShownLines(original_)) {
        return std::nullopt;
    }
    return edited;
}

} // namespace carvelle::ui
