#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>

namespace carvelle::ui {

// Reading a file into an object's text. A file larger than any page shows is cut, not read
// whole. Each gives nothing when the file cannot be read, so the object keeps what it shows.

// The file's bytes, at most the cap. Only regular files (and Qt resources) are read: a pipe or
// device named by a project gives nothing instead of blocking the player.
std::optional<QByteArray> ReadFileBytes(const QString& file, qint64 maxBytes = 16 * 1024 * 1024);

// Bytes as text: UTF-8 when they are, else the Windows code page media were written in. Line
// ends become "\n".
QString DecodeText(const QByteArray& bytes);

// The file as text: UTF-8 when the bytes are, else the Windows code page media were written
// in. Line ends become "\n".
std::optional<QString> ReadTextFile(const QString& file);

// The same text as the model keeps lines: Windows-1252 with CR LF line ends.
std::optional<std::string> ReadStoredLines(const QString& file);

} // namespace carvelle::ui
