/*
 * Edits text stored as an RTF or plain string, in a dialog with a QTextEdit and a formatting
 * toolbar. LoadRichText turns the stored string into the document, and SavedRichText turns the
 * document back into RTF. Result compares that RTF with the string the dialog opened with. Toolbar
 * actions apply character formats through Merge. ShowFormat keeps the font boxes and checkable
 * actions in step with the format at the cursor, finding each action by its object name, which act
 * sets to the action's text.
 */
#include "rich_editor_form.h"

#include "documents/rtf_reader.h"
#include "documents/rtf_writer.h"
#include "ui/common/model_conversion.h"
#include "ui/common/picker_seam.h"
#include "ui/common/rich_text_document.h"
#include "ui/common/text_file.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFontComboBox>
#include <QPushButton>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>
#include <QVBoxLayout>

namespace carvelle::ui {

namespace {

const QString kRichFilter = QStringLiteral("Rich Text (*.rtf);;Text (*.txt)");

} // namespace

void LoadRichText(const std::string& stored, QTextDocument& document) {
    RichDocument model;
    // Text that does not look like RTF, or that fails to read as RTF, is loaded as plain text
    // instead.
    if (LooksLikeRtf(stored) && ReadRtf(stored, model)) {
        // Cleared first, so the filled model replaces what the document held rather than adding to
        // it.
        document.clear();
        FillTextDocument(model, document);
        return;
    }
    // CRLF line ends become single newlines; the plain text otherwise loads as it is.
    document.setPlainText(ToQString(stored).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

std::string SavedRichText(const QTextDocument& document) {
    // Always writes RTF, so plain text stored before comes back as RTF after an edit.
    return WriteRtf(RichDocumentOf(document));
}

TRichEditorForm::TRichEditorForm(QWidget* parent, const std::string& stored)
    : QDialog(parent), original_(stored), editor_(new QTextEdit(this)), tools_(new QToolBar(this)) {
    setWindowTitle(QStringLiteral("Rich Editor"));
    setObjectName(QStringLiteral("RichEditorForm"));
    editor_->setAccessibleName(QStringLiteral("Rich Text"));
    editor_->setAcceptRichText(true);
    LoadRichText(stored, *editor_->document());
    // Loading is not an edit: Result gives nothing unless the user changes the text afterwards.
    editor_->document()->setModified(false);
    resize(640, 440);
    auto* layout = new QVBoxLayout(this);
    // BuildTools must run before ShowFormat, which reads the font boxes and actions it makes.
    BuildTools();
    layout->addWidget(tools_);
    layout->addWidget(editor_, 1);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    ok->setAccessibleName(QStringLiteral("OK"));
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    cancel->setAccessibleName(QStringLiteral("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    connect(editor_, &QTextEdit::currentCharFormatChanged, this, [this] { ShowFormat(); });
    ShowFormat();
}

void TRichEditorForm::BuildTools() {
    tools_->setAccessibleName(QStringLiteral("Format"));
    const auto act = [this](const QString& text, auto slot, bool checkable = false) {
        QAction* action = tools_->addAction(text);
        action->setCheckable(checkable);
        // The object name is the text, which is the key ShowFormat passes to findChild.
        action->setObjectName(text);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    act(QStringLiteral("Load"), [this] {
        const QString file = PickerSeam::OpenFile(this, QStringLiteral("Load"), kRichFilter);
        // If no file is chosen, or the file does not read, nothing changes.
        if (const auto bytes = file.isEmpty() ? std::nullopt : ReadFileBytes(file)) {
            LoadRichText(bytes->toStdString(), *editor_->document());
            // Marked modified so that Result compares it even if nothing is typed afterwards.
            editor_->document()->setModified(true);
        }
    });
    act(QStringLiteral("Save"), [this] {
        const QString file = PickerSeam::SaveFile(this, QStringLiteral("Save As"), kRichFilter);
        QFile out(file);
        if (!file.isEmpty() && out.open(QIODevice::WriteOnly)) {
            const std::string bytes = SavedRichText(*editor_->document());
            out.write(bytes.data(), static_cast<qint64>(bytes.size()));
        }
    });
    tools_->addSeparator();
    act(QStringLiteral("Cut"), [this] { editor_->cut(); });
    act(QStringLiteral("Copy"), [this] { editor_->copy(); });
    act(QStringLiteral("Paste"), [this] { editor_->paste(); });
    act(QStringLiteral("Undo"), [this] { editor_->undo(); });
    tools_->addSeparator();
    fontName_ = new QFontComboBox(tools_);
    fontName_->setAccessibleName(QStringLiteral("Font Name"));
    tools_->addWidget(fontName_);
    connect(fontName_, &QFontComboBox::textActivated, this, [this](const QString& family) {
        QTextCharFormat format;
        format.setFontFamilies({family});
        Merge(format);
    });
    fontSize_ = new QComboBox(tools_);
    fontSize_->setAccessibleName(QStringLiteral("Font Size"));
    fontSize_->setEditable(true);
    for (const int size : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72}) {
        fontSize_->addItem(QString::number(size));
    }
    tools_->addWidget(fontSize_);
    connect(fontSize_, &QComboBox::textActivated, this, [this](const QString& text) {
        const double size = text.toDouble();
        // Text that is not a number converts to 0 and is ignored, as are sizes over 1638.
        if (size > 0 && size <= 1638) {
            QTextCharFormat format;
            format.setFontPointSize(size);
            Merge(format);
        }
    });
    act(
        QStringLiteral("Bold"),
        [this](bool on) {
            QTextCharFormat format;
            // Checkable actions pass their new checked state as on.
            format.setFontWeight(on ? QFont::Bold : QFont::Normal);
            Merge(format);
        },
        true);
    act(
        QStringLiteral("Italic"),
        [this](bool on) {
            QTextCharFormat format;
            format.setFontItalic(on);
            Merge(format);
        },
        true);
    act(
        QStringLiteral("Underline"),
        [this](bool on) {
            QTextCharFormat format;
            format.setFontUnderline(on);
            Merge(format);
        },
        true);
    act(QStringLiteral("Color"), [this] {
        if (const auto colour = PickerSeam::PickColour(this, editor_->textColor())) {
            QTextCharFormat format;
            format.setForeground(*colour);
            Merge(format);
        }
    });
    tools_->addSeparator();
    act(QStringLiteral("Left"), [this] { editor_->setAlignment(Qt::AlignLeft); });
    act(QStringLiteral("Center"), [this] { editor_->setAlignment(Qt::AlignHCenter); });
    act(QStringLiteral("Right"), [this] { editor_->setAlignment(Qt::AlignRight); });
    act(
        QStringLiteral("Bullets"),
        [this](bool on) {
            QTextCursor cursor = editor_->textCursor();
            if (on) {
                // Turning bullets on makes a disc list of the block at the cursor or the selected
                // blocks.
                cursor.createList(QTextListFormat::ListDisc);
            } else if (QTextList* list = cursor.currentList()) {
                // Turning bullets off takes the block out of the list and clears the indent the
                // list gave it.
                list->remove(cursor.block());
                QTextBlockFormat plain = cursor.blockFormat();
                plain.setIndent(0);
                cursor.setBlockFormat(plain);
            }
        },
        true);
}

void TRichEditorForm::Merge(const QTextCharFormat& format) {
    QTextCursor cursor = editor_->textCursor();
    if (!cursor.hasSelection()) {
        // With nothing selected, the format goes to the word at the cursor.
        cursor.select(QTextCursor::WordUnderCursor);
    }
    cursor.mergeCharFormat(format);
    // Also set as the current format, so text typed next continues in it.
    editor_->mergeCurrentCharFormat(format);
}

void TRichEditorForm::ShowFormat() {
    const QTextCharFormat format = editor_->currentCharFormat();
    // Signals are blocked, so matching the boxes to the cursor emits none of their signals.
    const QSignalBlocker quietName(fontName_);
    const QSignalBlocker quietSize(fontSize_);
    // An empty family list or a size of 0 leaves the box as it was.
    if (!format.fontFamilies().toStringList().isEmpty()) {
        fontName_->setCurrentFont(QFont(format.fontFamilies().toStringList().first()));
    }
    if (format.fontPointSize() > 0) {
        fontSize_->setEditText(QString::number(format.fontPointSize()));
    }
    const auto check = [this](const QString& name, bool on) {
        if (auto* action = tools_->findChild<QAction*>(name)) {
            action->setChecked(on);
        }
    };
    // Any weight at or above bold counts as bold.
    check(QStringLiteral("Bold"), format.fontWeight() >= QFont::Bold);
    check(QStringLiteral("Italic"), format.fontItalic());
    check(QStringLiteral("Underline"), format.fontUnderline());
    check(QStringLiteral("Bullets"), editor_->textCursor().currentList() != nullptr);
}

std::optional<std::string> TRichEditorForm::Result() const {
    // An unmodified document gives no result, without being serialized.
    if (result() != QDialog::Accepted || !editor_->document()->isModified()) {
        return std::nullopt;
    }
    std::string saved = SavedRichText(*editor_->document());
    // A modified document that saves to the very string it opened with also gives no result.
    if (saved == original_) {
        return std::nullopt;
    }
    return saved;
}

} // namespace carvelle::ui
