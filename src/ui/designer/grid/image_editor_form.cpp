/*
 * Edits one picture in a dialog. It holds the picture, redraws a fixed 256 by 192 preview and an
 * info line after each change, and offers load, save, clear, OK and cancel buttons. Load and
 * ClearPicture set touched_, and Result needs it set along with an accepted dialog. accept checks
 * the picture before closing: it must decode, and in icon mode it must be an icon. Otherwise a
 * message is shown and the dialog stays open.
 */
#include "image_editor_form.h"

#include "designer/property_row_kit.h"
#include "ui/common/message_seam.h"
#include "ui/common/picker_seam.h"
#include "ui/common/picture_check.h"
#include "ui/common/picture_decoder.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace carvelle::ui {

namespace {

constexpr QSize kPreviewSize(256, 192);

QString ClassWord(const Picture& picture) {
    QString word = QString::fromStdString(props::PictureDisplay(picture));
    // Drops the first and last character, so a five-character "[abc]" gives "abc".
    return word.mid(1, word.size() - 2); // without its brackets
}

void Tell(const QString& text) {
    MessageSeam::Show(
        {QStringLiteral("Information"), text, MessageIcon::Information, MessageButtons::Ok});
}

} // namespace

QRect FittedInto(QSize picture, QSize box) {
    // An empty picture size gives an empty rect.
    if (picture.isEmpty()) {
        return {};
    }
    QSize shown = picture;
    // Only a picture that is too large is scaled: 512 by 256 into 256 by 192 becomes 256 by 128 at
    // (0, 32), while 100 by 50 keeps its size at (78, 71).
    if (shown.width() > box.width() || shown.height() > box.height()) {
        shown = picture.scaled(box, Qt::KeepAspectRatio);
    }
    return QRect(QPoint((box.width() - shown.width()) / 2, (box.height() - shown.height()) / 2),
                 shown);
}

TImageEditorForm::TImageEditorForm(QWidget* parent, Picture picture, bool iconMode)
    : QDialog(parent), picture_(std::move(picture)), iconMode_(iconMode),
      preview_(new QLabel(this)), info_(new QLabel(this)) {
    setWindowTitle(QStringLiteral("Image Editor"));
    setObjectName(QStringLiteral("ImageEditorForm"));
    preview_->setFixedSize(kPreviewSize);
    preview_->setFrameShape(QFrame::Box);
    preview_->setAccessibleName(QStringLiteral("Preview"));
    info_->setAccessibleName(QStringLiteral("Picture Info"));
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    left->addWidget(preview_);
    left->addWidget(info_);
    layout->addLayout(left, 1);
    auto* buttons = new QVBoxLayout;
    const auto add = [&](const QString& text, const QString& name, auto slot) {
        auto* button = new QPushButton(text, this);
        button->setAccessibleName(name);
        // With no auto-default, Enter presses OK, which is set as default below, rather than
        // whichever button has focus.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, slot);
        buttons->addWidget(button);
        return button;
    };
    add(QStringLiteral("&Load..."), QStringLiteral("Load"), [this] {
        // In icon mode the picker offers .ico files only; accept still checks the class.
        const QString filter = iconMode_ ? QStringLiteral("Icons (*.ico)")
                                         : QStringLiteral("Pictures (*.bmp *.jpg *.jpeg *.gif "
                                                          "*.png *.ico *.emf *.wmf);;All (*.*)");
        const QString file = PickerSeam::OpenFile(this, QStringLiteral("Load"), filter);
        // A cancelled picker gives an empty name and nothing happens; a file that does not read
        // leaves the current picture in place.
        if (!file.isEmpty() && !Load(file)) {
            Tell(QStringLiteral("The image data is invalid."));
        }
    });
    add(QStringLiteral("&Save As..."), QStringLiteral("Save As"), [this] {
        if (picture_.IsEmpty()) {
            return;
        }
        const QString file =
            PickerSeam::SaveFile(this, QStringLiteral("Save As"), QStringLiteral("All (*.*)"));
        QFile out(file);
        if (!file.isEmpty() && out.open(QIODevice::WriteOnly)) {
            // Writes the picture's stored bytes as they are, whatever the chosen file's extension.
            out.write(reinterpret_cast<const char*>(picture_.Data.data()),
                      static_cast<qint64>(picture_.Data.size()));
        }
    });
    add(QStringLiteral("&Clear"), QStringLiteral("Clear"), [this] { ClearPicture(); });
    buttons->addStretch(1);
    add(QStringLiteral("&OK"), QStringLiteral("OK"), [this] { accept(); })->setDefault(true);
    add(QStringLiteral("Cancel"), QStringLiteral("Cancel"), [this] { reject(); });
    layout->addLayout(buttons);
    ShowPicture();
}

bool TImageEditorForm::Load(const QString& file) {
    std::optional<Picture> read = ReadPictureFile(file);
    if (!read) {
        return false;
    }
    picture_ = std::move(*read);
    // A load counts as a change even when the file holds the same picture.
    touched_ = true;
    ShowPicture();
    return true;
}

void TImageEditorForm::ClearPicture() {
    picture_.Clear();
    touched_ = true;
    ShowPicture();
}

void TImageEditorForm::ShowPicture() {
    const QImage image = DecodePicture(picture_);
    QPixmap shown(kPreviewSize);
    // Filled with the window colour, so the part not covered by the fitted picture matches the
    // dialog.
    shown.fill(palette().color(QPalette::Window));
    if (!image.isNull()) {
        QPainter painter(&shown);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(FittedInto(image.size(), kPreviewSize), image);
    }
    preview_->setPixmap(shown);
    if (picture_.IsEmpty()) {
        info_->setText(QStringLiteral("[None]"));
    } else {
        info_->setText(ClassWord(picture_) +
                       QStringLiteral("  [%1 X %2]").arg(image.width()).arg(image.height()));
    }
}

void TImageEditorForm::accept() {
    // An empty picture, as after Clear, is always accepted.
    if (!picture_.IsEmpty()) {
        if (!PictureDecodes(picture_.Class, picture_.Data)) {
            Tell(QStringLiteral("The image data is invalid."));
            return;
        }
        if (iconMode_ && picture_.Class != GraphicClass::Icon) {
            Tell(QStringLiteral("The image is not an icon."));
            return;
        }
    }
    QDialog::accept();
}

std::optional<Picture> TImageEditorForm::Result() const {
    if (result() != QDialog::Accepted || !touched_) {
        return std::nullopt;
    }
    return picture_;
}

} // namespace carvelle::ui
