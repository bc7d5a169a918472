#include "text_file.h"

#include "model_conversion.h"

#include <QFile>
#include <QStringDecoder>

namespace carvelle::ui {

namespace {
constexpr qint64 kMaxTextBytes = 16 * 1024 * 1024;
}

std::optional<QByteArray> ReadFileBytes(const QString& file) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return in.read(kMaxTextBytes);
}

QString DecodeText(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        text = ToQString(bytes.toStdString());
    }
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QChar('\r'), QChar('\n'));
}

std::optional<QString> ReadTextFile(const QString& file) {
    const std::optional<QByteArray> bytes = ReadFileBytes(file);
    if (!bytes) {
        return std::nullopt;
    }
    return DecodeText(*bytes);
}

std::optional<std::string> ReadStoredLines(const QString& file) {
    const std::optional<QString> text = ReadTextFile(file);
    if (!text) {
        return std::nullopt;
    }
    return FromQString(QString(*text).replace(QChar('\n'), QStringLiteral("\r\n")));
}

} // namespace carvelle::ui
