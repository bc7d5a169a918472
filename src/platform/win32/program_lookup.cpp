#include "platform/program_lookup.h"

#include "common/command_line.h"
#include "platform/file_associations.h"
#include "wide_text.h"

#include <windows.h>

#include <cwctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

namespace carvelle {

namespace {

namespace fs = std::filesystem;

std::wstring LowerExtension(const fs::path& path) {
    std::wstring extension = path.extension().native();
    for (wchar_t& c : extension) {
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    }
    return extension;
}

bool IsFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// A program named by the registry: a path as it is, a bare name through the system's search
// (the program's folder, the system folders, PATH), ".exe" added when it has no extension.
std::string FindProgram(const std::string& name) {
    const std::wstring wide = win32::Wide(name);
    if (wide.find_first_of(L"\\/:") != std::wstring::npos) {
        return IsFile(wide) ? name : std::string();
    }
    wchar_t found[MAX_PATH] = {};
    const DWORD length = SearchPathW(nullptr, wide.c_str(), L".exe", MAX_PATH, found, nullptr);
    return length > 0 && length < MAX_PATH ? win32::Utf8(found) : std::string();
}

// A registry argument with its placeholders: %1, %L and %l are the document, %* and the other
// numbered ones (further files, which a single document never has) go.
std::optional<std::string> ExpandPlaceholders(const std::string& argument, bool& usedDocument) {
    std::string text;
    bool removedOnly = !argument.empty();
    for (std::size_t i = 0; i < argument.size(); ++i) {
        if (argument[i] != '%' || i + 1 >= argument.size()) {
            text += argument[i];
            removedOnly = false;
            continue;
        }
        const char code = argument[++i];
        if (code == '1' || code == 'L' || code == 'l') {
            usedDocument = true;
            text += kDocumentArgument;
            removedOnly = false;
        } else if (code == '%') {
            text += '%';
            removedOnly = false;
        } else if (!(code == '*' || (code >= '2' && code <= '9'))) {
            text += '%';
            text += code;
            removedOnly = false;
        }
    }
    if (removedOnly) {
        return std::nullopt;
    }
    return text;
}

} // namespace

OpenProgram ParseOpenCommand(const std::string& commandLine) {
    std::vector<std::string> split = SplitCommandLine(commandLine);
    if (split.empty()) {
        return {};
    }
    OpenProgram open;
    // Registry commands often leave a program path with blanks unquoted: the longest run of
    // leading words that names a file is the program.
    std::size_t programWords = 1;
    open.Program = FindProgram(split.front());
    std::string joined = split.front();
    for (std::size_t words = 2; open.Program.empty() && words <= split.size(); ++words) {
        joined += ' ' + split[words - 1];
        if (IsFile(win32::PathOf(joined))) {
            open.Program = joined;
            programWords = words;
        }
    }
    if (open.Program.empty()) {
        return {};
    }
    bool usedDocument = false;
    for (std::size_t i = programWords; i < split.size(); ++i) {
        if (const auto argument = ExpandPlaceholders(split[i], usedDocument)) {
            open.Arguments.push_back(*argument);
        }
    }
    if (!usedDocument) {
        open.Arguments.emplace_back(kDocumentArgument);
    }
    return open;
}

OpenProgram FindAssociatedProgram(const std::string& document) {
    const std::wstring extension = win32::PathOf(document).extension().native();
    if (extension.size() < 2) {
        return {};
    }
    return ParseOpenCommand(FindOpenCommand(win32::Utf8(extension)));
}

bool IsRunnableProgram(const std::string& file) {
    const fs::path path = win32::PathOf(file);
    if (!IsFile(path)) {
        return false;
    }
    const std::wstring extension = LowerExtension(path);
    if (extension == L".bat" || extension == L".cmd") {
        return true;
    }
    if (extension != L".exe" && extension != L".com") {
        return false;
    }
    // Only an image the loader takes: a renamed document is opened, not started.
    std::ifstream in(path, std::ios::binary);
    char head[2] = {};
    in.read(head, sizeof head);
    return in.gcount() == 2 && head[0] == 'M' && head[1] == 'Z';
}

} // namespace carvelle
