/*
 * Reads a file's bytes up to a cap, decodes them to text with "\n" line ends, and re-encodes that
 * text as CR LF lines; each step gives std::nullopt when its read fails.
 */
#include "text_file.h"

#include "common/stream.h"
#include "model_conversion.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>

namespace carvelle::ui {

std::optional<QByteArray> ReadFileBytes(const QString& file, qint64 maxBytes) {
    // Names starting with ':' are Qt resources, which only QFile opens, so they skip
    // ReadFileStart.
    if (file.startsWith(QChar(':'))) {
        QFile resource(file);
        if (!resource.open(QIODevice::ReadOnly)) {
            return std::nullopt;
        }
        return resource.read(maxBytes);
    }
    std::string bytes;
    int error = 0;
    if (!ReadFileStart(QFile::encodeName(file).toStdString(),
                       static_cast<std::uint64_t>(std::max<qint64>(maxBytes, 0)), bytes, error)) {
        return std::nullopt;
    }
    return QByteArray::fromStdString(bytes);
}

QString DecodeText(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        text = ToQString(bytes.toStdString());
    }
    // CR LF is replaced first so it becomes one "\n": "a\r\nb\rc" gives "a\nb\nc".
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
