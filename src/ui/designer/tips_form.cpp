/*
 * Builds the "What's New?" dialog and decides when to show it. ShowWhatsNew compares the version
 * stored in the designer settings with the running version. It skips the dialog at start-up when
 * they match and records the running version only when the user unticks "Show this on startup" and
 * accepts with OK. TTipsForm fills a read-only editor from the RTF file, and it tracks whether the
 * user clicked the check box so that StopShowing answers only for a deliberate change.
 */
#include "tips_form.h"

#include "common/native_path.h"
#include "designer/designer_settings.h"
#include "documents/rtf_reader.h"
#include "ui/common/rich_text_document.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace carvelle::ui {

namespace {

// A tips file over this size is not read, and the dialog opens with empty text.
constexpr qint64 kLargestTips = 4 * 1024 * 1024; // a page of news, not a book

std::filesystem::path SettingsFile(const std::string& programFolder) {
    // The path is joined with a backslash and passed through ToNativePath.
    return ToNativePath(programFolder + "\\" + kDesignerSettingsName);
}

std::filesystem::path TipsFile(const std::string& programFolder) {
    return ToNativePath(programFolder + "\\Tips.rtf");
}

} // namespace

TTipsForm::TTipsForm(const QString& tipsFile, bool offerCheckBox, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("TipsForm"));
    setWindowTitle(QStringLiteral("What's New?"));
    setAccessibleName(windowTitle());
    resize(520, 420);
    text_ = new QTextEdit(this);
    text_->setObjectName(QStringLiteral("RichEdit1"));
    text_->setAccessibleName(QStringLiteral("RichEdit1"));
    text_->setReadOnly(true);
    QFile file(tipsFile);
    // A file that cannot be opened, or that is too large, leaves the editor empty rather than
    // failing.
    if (file.open(QIODevice::ReadOnly) && file.size() <= kLargestTips) {
        const QByteArray bytes = file.readAll();
        RichDocument document;
        if (ReadRtf(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                    document)) {
            FillTextDocument(document, *text_->document());
        } else {
            // When the RTF cannot be parsed, the raw bytes are shown as Latin-1 plain text.
            text_->setPlainText(QString::fromLatin1(bytes));
        }
    }
    check_ = new QCheckBox(QStringLiteral("Show this on startup"), this);
    check_->setAccessibleName(check_->text());
    // The box starts ticked. When it is hidden it cannot be clicked, so clicked_ stays false and
    // StopShowing stays false.
    check_->setChecked(true);
    check_->setVisible(offerCheckBox);
    // clicked fires only on user interaction, not on setChecked. This lets StopShowing tell a real
    // change from the initial state.
    connect(check_, &QCheckBox::clicked, this, [this] { clicked_ = true; });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setAccessibleName(QStringLiteral("OK"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    auto* row = new QHBoxLayout;
    row->addWidget(check_);
    row->addStretch();
    row->addWidget(buttons);
    layout->addLayout(row);
}

bool TTipsForm::Shows() const {
    return check_->isChecked();
}

void ShowWhatsNew(const std::string& programFolder, const std::string& runningVersion,
                  bool atStartup, QWidget* parent) {
    const std::filesystem::path settings = SettingsFile(programFolder);
    // For example, if the stored version is "2.1" and "2.2" is running, newVersion is true, so the
    // dialog shows at start-up with the check box.
    const bool newVersion = ReadSeenVersion(settings) != runningVersion;
    if (atStartup && !newVersion) {
        return;
    }
    std::error_code ec;
    const std::filesystem::path tips = TipsFile(programFolder);
    if (!std::filesystem::is_regular_file(tips, ec)) {
        return;
    }
    // From the menu, when the version has already been seen, the check box is hidden and nothing
    // is written.
    TTipsForm form(QString::fromStdString(tips.string()), atStartup || newVersion, parent);
    // Closing with Escape rejects the dialog and records nothing, so the dialog returns at the
    // next start-up. Unticking and pressing OK writes the running version, and later start-ups
    // then skip the dialog.
    if (form.exec() == QDialog::Accepted && form.StopShowing()) {
        WriteSeenVersion(settings, runningVersion);
    }
}

} // namespace carvelle::ui
