#include "load_file_into.h"

#include "object_controls.h"
#include "object_operations.h"
#include "ui/common/model_conversion.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QStringDecoder>

namespace carvelle::ui {

namespace {

// Far more than any text a page shows; a larger file is cut, not read whole.
constexpr qint64 kMaxTextBytes = 16 * 1024 * 1024;

// UTF-8 when the bytes are, else the Windows code page media were written in. Line ends
// become "\n".
QString ReadText(const QString& file) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray bytes = in.read(kMaxTextBytes);
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        text = ToQString(bytes.toStdString());
    }
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

ObjectOperations* ObjectOperations::Of(QWidget* control) {
    return dynamic_cast<ObjectOperations*>(control);
}

void LoadFileInto(QWidget* control, const QString& file) {
    if (ObjectOperations* operations = ObjectOperations::Of(control)) {
        operations->LoadFile(file);
    } else if (auto* image = qobject_cast<ImageControl*>(control)) {
        image->LoadPictureFile(file);
    } else if (auto* caption = qobject_cast<SimpleTextControl*>(control)) {
        QString text = ReadText(file);
        if (text.endsWith(QLatin1Char('\n'))) {
            text.chop(1);
        }
        caption->setText(text);
    } else if (auto* box = qobject_cast<QPlainTextEdit*>(control)) {
        box->setPlainText(ReadText(file));
    }
}

} // namespace carvelle::ui
