#pragma once

#include <string>
#include <vector>

namespace carvelle {

// Where numbered error messages go. The ui shows them in a modal "Error" box; tests record
// them; the command-line tools print them.
class ErrorReporter {
public:
    virtual ~ErrorReporter() = default;
    virtual void ShowErrorBox(const std::string& text) = 0;
};

// Writes each message as one line to standard error. Used until something else is installed.
class StderrErrorReporter final : public ErrorReporter {
public:
    void ShowErrorBox(const std::string& text) override;
};

class RecordingErrorReporter final : public ErrorReporter {
public:
    void ShowErrorBox(const std::string& text) override { reports.push_back(text); }
    std::vector<std::string> reports;
};

// The process-wide reporter; never null.
ErrorReporter& CurrentErrorReporter();
// Installs a reporter (not owned); nullptr restores the standard-error one.
void SetErrorReporter(ErrorReporter* reporter);

// Installs a reporter for the lifetime of this object, then restores the previous one.
class ScopedErrorReporter {
public:
    explicit ScopedErrorReporter(ErrorReporter& reporter);
    ~ScopedErrorReporter();
    ScopedErrorReporter(const ScopedErrorReporter&) = delete;
    ScopedErrorReporter& operator=(const ScopedErrorReporter&) = delete;

private:
    ErrorReporter* previous_;
};

// Causes of our own for failures that no system error stands behind. They travel wherever a
// system error number does (StreamError, FileStream::OpenError) and show 0 in the code pair.
namespace cause {
inline constexpr int NotRegularFile = -1;
inline constexpr int SymbolicLinkOnTheWay = -2;
inline constexpr int NestedTooDeep = -3;
inline constexpr int OverwritesItsSource = -4;
inline constexpr int EndOfFile = -5;
inline constexpr int NameInTheWay = -11;
inline constexpr int NameNotCarried = -12;
inline constexpr int PageNameNotPlain = -13;
inline constexpr int TooManyObjects = -6;
} // namespace cause

// The operating system's description of an error number, without trailing blanks, control
// characters or full stops, so that callers can go on with their own punctuation.
std::string SystemErrorText(int systemError);

// What went wrong, in words: the system's text for a system error, our own text for an own
// cause, and for 0 a text that fits the routine (a damaged file for readers).
std::string CauseText(int code, int cause);

// "<cause text> (Error Code: <system error or 0>/<code>)."
std::string ComposeErrorText(int code, int cause);
// "\"<file>\", " followed by ComposeErrorText.
std::string ComposeFileErrorText(int code, const std::string& fileName, int cause);

void ShowErrorBox(const std::string& text);
// `cause` is a system error number, an own cause, or 0 for a damaged file.
void ReportError(int code, int cause = 0);
void ReportFileError(int code, const std::string& fileName, int cause = 0);

} // namespace carvelle
