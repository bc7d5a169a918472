/*
 * Checks and normalizes entries of the designer's action and installer dialogs without any window.
 * It covers the autorun refusal, turning chosen paths into project-relative ones, and the
 * installer entry's checks, messages and stored form. Name comparisons use ASCII upper case.
 */
#include "dialog_rules.h"

#include "common/ascii.h"

#include <algorithm>

namespace carvelle {

namespace {

std::string Backslashed(std::string text) {
    std::replace(text.begin(), text.end(), '/', '\\');
    return text;
}

// Empty text stays empty, so a blank field is never stored as a lone lead character.
std::string WithLeading(const std::string& text, char lead) {
    if (text.empty() || text.front() == lead) {
        return text;
    }
    return lead + text;
}

} // namespace

bool IsAutorunExe(const std::string& file) {
    const std::string name = UpperAscii(TrimBlanks(file));
    return name == "AUTORUN.EXE" || name == "\\AUTORUN.EXE";
}

std::string AutorunRefusal() {
    return "The file can not be \"autorun.exe\".";
}

std::string FolderOfFile(const std::string& file) {
    // A colon also counts as a separator, so "C:a.exe" gives "C:".
    const std::size_t slash = file.find_last_of("\\/:");
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

std::optional<std::string> ProjectRelativePath(const std::string& projectFolder,
                                               const std::string& chosen) {
    std::string folder = Backslashed(projectFolder);
    // Trailing backslashes are dropped, but one character is always kept, so "\" stays as it is.
    // For "C:\cd\" the folder becomes "C:\cd", and "c:/CD/x.exe" then gives "\x.exe".
    while (folder.size() > 1 && folder.back() == '\\') {
        folder.pop_back();
    }
    const std::string path = Backslashed(chosen);
    if (folder.empty() || path.size() < folder.size() ||
        UpperAscii(path.substr(0, folder.size())) != UpperAscii(folder)) {
        return std::nullopt;
    }
    std::string rest = path.substr(folder.size());
    if (rest.empty()) {
        return std::string("\\");
    }
    // "C:\cd" must not take "C:\cdrom\x" for its own.
    if (rest.front() != '\\') {
        return std::nullopt;
    }
    return rest;
}

std::string CopyMessageTypeText(int index) {
    // Any index but 0, negative ones included, gives "1".
    return index == 0 ? "0" : "1";
}

InstallerRefusal CheckInstaller(const std::string& executable, bool fileTypeEnabled,
                                const std::string& fileType) {
    const std::string trimmed = TrimBlanks(executable);
    // The autorun check comes before the empty check. A blank executable can only give
    // NoExecutable.
    if (IsAutorunExe(trimmed)) {
        return InstallerRefusal::Autorun;
    }
    if (trimmed.empty()) {
        return InstallerRefusal::NoExecutable;
    }
    // The extension is required only when the file type option is enabled.
    if (fileTypeEnabled && TrimBlanks(fileType).empty()) {
        return InstallerRefusal::NoFileType;
    }
    return InstallerRefusal::None;
}

std::string InstallerRefusalText(InstallerRefusal refusal, const std::string& executable) {
    switch (refusal) {
    case InstallerRefusal::Autorun:
        return "The installation executable file can not be the \"" + TrimBlanks(executable) + "\"";
    case InstallerRefusal::NoExecutable:
        return "Please input or select the installation executable file.";
    case InstallerRefusal::NoFileType:
        return "Please input or select the file extension for the file type.";
    case InstallerRefusal::None:
        break;
    }
    return {};
}

TInstallWare StoredInstaller(TInstallWare installer) {
    // For example, "docs\a.exe" becomes "\docs\a.exe" and a file type of "exe" becomes ".exe".
    // Empty fields stay empty.
    installer.Executable = WithLeading(TrimBlanks(installer.Executable), '\\');
    installer.StartFolder = WithLeading(TrimBlanks(installer.StartFolder), '\\');
    installer.FileType = WithLeading(TrimBlanks(installer.FileType), '.');
    installer.ReservedText.clear();
    installer.ReservedValue = 0;
    return installer;
}

} // namespace carvelle
