/*
 * Routes numbered error messages to a replaceable reporter and builds their text. A file-level
 * pointer holds the installed reporter. While it is null, CurrentErrorReporter falls back to a
 * function-local standard-error reporter built on first use. The Compose functions join a cause
 * text with the code pair, and ReportError and ReportFileError hand the result to whichever
 * reporter is current.
 */
#include "error_report.h"

#include "error_codes.h"

#include <iostream>
#include <system_error>

namespace carvelle {

namespace {

StderrErrorReporter& DefaultReporter() {
    static StderrErrorReporter reporter;
    return reporter;
}

// Not owned; the object it points to must outlive its installation.
ErrorReporter* g_reporter = nullptr;

} // namespace

void StderrErrorReporter::ShowErrorBox(const std::string& text) {
    std::cerr << text << '\n';
}

ErrorReporter& CurrentErrorReporter() {
    return g_reporter ? *g_reporter : DefaultReporter();
}

void SetErrorReporter(ErrorReporter* reporter) {
    g_reporter = reporter;
}

// The saved pointer may be null, which restores the default on destruction. Scopes must end in
// reverse order of creation, or an older reporter is put back over a newer one.
ScopedErrorReporter::ScopedErrorReporter(ErrorReporter& reporter) : previous_(g_reporter) {
    g_reporter = &reporter;
}

ScopedErrorReporter::~ScopedErrorReporter() {
    g_reporter = previous_;
}

std::string SystemErrorText(int systemError) {
    constexpr std::size_t kLongest = 1024;
    // The text is cut to 1024 characters first. Trailing blanks, control characters and full stops
    // are then dropped, so "text.\n" comes back as "text".
    std::string text = std::system_category().message(systemError).substr(0, kLongest);
    while (!text.empty() &&
           (static_cast<unsigned char>(text.back()) <= ' ' || text.back() == '.')) {
        text.pop_back();
    }
    return text;
}

std::string CauseText(int code, int cause) {
    switch (cause) {
    case 0:
        return ErrorCode::IsWriteCode(code) ? "The data cannot be stored in this format."
                                            : "The file is damaged or is not in the expected "
                                              "format.";
    case cause::NotRegularFile:
        return "This is a pipe, socket or device, not a regular file.";
    case cause::SymbolicLinkOnTheWay:
        return "A symbolic link is in the way; nothing is written through it.";
    case cause::NestedTooDeep:
        return "The folders are nested more than 128 deep.";
    case cause::OverwritesItsSource:
        return "This would overwrite the file being read.";
    case cause::EndOfFile:
        return "Reached the end of the file.";
    case cause::NameInTheWay:
        return "Something of another kind has this name (a folder where a file goes, or a file "
               "or link where a folder goes); it is never replaced.";
    case cause::NameNotCarried:
        return "The name is not a plain file name a package can carry (it holds \\, / or :).";
    case cause::PageNameNotPlain:
        return "A page name is not a plain file name (it holds \\, / or another character a "
               "file name cannot have).";
    case cause::TooManyObjects:
        return "There are more objects than a page can hold.";
    // Negative numbers that are not own causes reach here and get the generic text.
    default:
        return cause > 0 ? SystemErrorText(cause) : "The operation failed.";
    }
}

std::string ComposeErrorText(int code, int cause) {
    // Negative causes print as 0: code 1042 with cause EndOfFile gives "Reached the end of the
    // file. (Error Code: 0/1042)."
    return CauseText(code, cause) + " (Error Code: " + std::to_string(cause > 0 ? cause : 0) + "/" +
           std::to_string(code) + ").";
}

std::string ComposeFileErrorText(int code, const std::string& fileName, int cause) {
    return "\"" + fileName + "\", " + ComposeErrorText(code, cause);
}

void ShowErrorBox(const std::string& text) {
    CurrentErrorReporter().ShowErrorBox(text);
}

void ReportError(int code, int cause) {
    ShowErrorBox(ComposeErrorText(code, cause));
}

void ReportFileError(int code, const std::string& fileName, int cause) {
    ShowErrorBox(ComposeFileErrorText(code, fileName, cause));
}

} // namespace carvelle
