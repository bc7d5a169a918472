/*
 * Turns a desktop-entry Exec command into a program path and an argument list for opening one
 * document. ParseOpenCommand splits the line with SplitCommand, resolves the first word with
 * FindProgram, and passes each remaining word through ExpandFieldCodes. It appends the
 * kDocumentArgument placeholder when no field code placed it. FindAssociatedProgram feeds it the
 * command found for a document's extension, and IsRunnableProgram decides whether a file can start
 * by itself.
 */
#include "platform/program_lookup.h"

#include "platform/file_associations.h"

#include <QStandardPaths>
#include <QString>

#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

#include <unistd.h>

namespace carvelle {

namespace {

namespace fs = std::filesystem;

// Splits an Exec value into arguments: blanks separate, double quotes group, and inside quotes
// a backslash escapes the next character. Nullopt when a quote is left open.
std::optional<std::vector<std::string>> SplitCommand(const std::string& line) {
    std::vector<std::string> arguments;
    std::string current;
    bool inArgument = false;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // A backslash that is the last character of the line has nothing to escape, so it is
            // kept as a plain character.
            if (c == '\\' && i + 1 < line.size()) {
                current += line[++i];
            } else if (c == '"') {
                quoted = false;
            } else {
                current += c;
            }
        } else if (c == ' ' || c == '\t') {
            if (inArgument) {
                arguments.push_back(current);
                current.clear();
                inArgument = false;
            }
        } else if (c == '"') {
            // inArgument is set on the opening quote, so an empty pair "" still yields one empty
            // argument.
            quoted = true;
            inArgument = true;
        } else {
            current += c;
            inArgument = true;
        }
    }
    // An unclosed quote, as in `prog "a b`, rejects the whole line, and ParseOpenCommand then
    // answers an empty OpenProgram.
    if (quoted) {
        return std::nullopt;
    }
    if (inArgument) {
        arguments.push_back(current);
    }
    return arguments;
}

// One argument with its field codes expanded: the document codes become the placeholder (and
// `usedDocument` is set); the codes for icons, names, locations and the deprecated ones go.
std::optional<std::string> ExpandFieldCodes(const std::string& argument, bool& usedDocument) {
    // A word that is only a document code becomes just the placeholder; for example, `%U` becomes
    // kDocumentArgument.
    if (argument == "%f" || argument == "%F" || argument == "%u" || argument == "%U") {
        usedDocument = true;
        return std::string(kDocumentArgument);
    }
    // A word that is only %i, %c or %k is dropped, because the caller skips a nullopt.
    if (argument == "%i" || argument == "%c" || argument == "%k") {
        return std::nullopt;
    }
    std::string text;
    for (std::size_t i = 0; i < argument.size(); ++i) {
        // A lone % at the end of the word is copied as it is.
        if (argument[i] != '%' || i + 1 >= argument.size()) {
            text += argument[i];
            continue;
        }
        // Codes other than %% and the document codes are removed silently. For example,
        // `--file=%f` becomes `--file=` followed by the placeholder, and `50%%` becomes `50%`.
        const char code = argument[++i];
        if (code == '%') {
            text += '%';
        } else if (code == 'f' || code == 'F' || code == 'u' || code == 'U') {
            usedDocument = true;
            text += kDocumentArgument;
        }
    }
    // A word made only of removed codes, such as `%d%n`, would leave an empty string, so it is
    // dropped instead of passed as an empty argument.
    if (text.empty() && !argument.empty()) {
        return std::nullopt; // only removed codes
    }
    return text;
}

std::string FindProgram(const std::string& name) {
    // A name with a slash is a path, used only when this process may execute it. A bare name is
    // looked up in PATH through Qt, which gives empty when nothing is found.
    if (name.find('/') != std::string::npos) {
        return ::access(name.c_str(), X_OK) == 0 ? name : std::string();
    }
    return QStandardPaths::findExecutable(QString::fromStdString(name)).toStdString();
}

} // namespace

OpenProgram ParseOpenCommand(const std::string& commandLine) {
    const std::optional<std::vector<std::string>> split = SplitCommand(commandLine);
    // An empty line, a line of blanks, or an unclosed quote gives an empty OpenProgram.
    if (!split || split->empty()) {
        return {};
    }
    OpenProgram open;
    open.Program = FindProgram(split->front());
    if (open.Program.empty()) {
        return {};
    }
    bool usedDocument = false;
    for (std::size_t i = 1; i < split->size(); ++i) {
        if (const auto argument = ExpandFieldCodes((*split)[i], usedDocument)) {
            open.Arguments.push_back(*argument);
        }
    }
    // When no field code placed the document, it goes last. For example, `gedit` becomes gedit
    // followed by the placeholder.
    if (!usedDocument) {
        open.Arguments.emplace_back(kDocumentArgument);
    }
    return open;
}

OpenProgram FindAssociatedProgram(const std::string& document) {
    const fs::path path(document);
    const std::string extension = path.extension().string();
    // extension() includes the dot, so a size under 2 means there is no extension or only a
    // trailing dot, as in "notes.". These files get no program.
    if (extension.size() < 2) {
        return {};
    }
    return ParseOpenCommand(FindOpenCommand(extension));
}

bool IsRunnableProgram(const std::string& file) {
    std::error_code error;
    // The file must be a regular file that this process may execute before its content is looked
    // at.
    if (!fs::is_regular_file(file, error) || ::access(file.c_str(), X_OK) != 0) {
        return false;
    }
    // Media often mark every file executable; only a binary or a script runs by itself.
    std::ifstream in(file, std::ios::binary);
    // Only the first four bytes are read. A script needs just the two bytes "#!", while a binary
    // needs all four bytes of the ELF magic.
    char head[4] = {};
    in.read(head, sizeof head);
    const std::streamsize got = in.gcount();
    return (got >= 2 && head[0] == '#' && head[1] == '!') ||
           (got == 4 && head[0] == '\x7F' && head[1] == 'E' && head[2] == 'L' && head[3] == 'F');
}

} // namespace carvelle
