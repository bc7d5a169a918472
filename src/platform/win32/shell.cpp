/*
 * Chooses the shell that requests go to and carries requests out on Windows. CurrentShell prefers
 * one installed through SetShell, then a DryRunShell when CARVELLE_DRY_RUN names a file, and
 * otherwise the system shell; both fallback shells are function statics that live to the end of
 * the program. Win32Shell::Execute resolves the file against the request's folder, picks a working
 * folder, passes the request to ShellExecuteExW and, if asked, waits for the started process while
 * Qt events keep flowing. DryRunShell::Execute appends one line per request to the named file
 * instead. Both turn Windows error codes into ShellResult values through ResultForError.
 */
#include "platform/shell.h"

#include "platform/dry_run_line.h"
#include "wide_text.h"
#include "win32_shell.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <windows.h>

#include <shellapi.h>

#include <filesystem>
#include <system_error>

namespace carvelle {

namespace {

// Set by SetShell and not owned here; while non-null it wins over the environment variable on
// every CurrentShell call.
Shell* installedShell = nullptr;

} // namespace

Shell& CurrentShell() {
    if (installedShell) {
        return *installedShell;
    }
    // Read per call, so a test or a script may switch it on and off; read wide, so the
    // record may lie in a folder of any name.
    wchar_t dryRun[32768] = {};
    // A length of 0 (unset or empty) or one at least the buffer size (the value did not fit) falls
    // through to the system shell.
    const DWORD length = GetEnvironmentVariableW(L"CARVELLE_DRY_RUN", dryRun, 32768);
    if (length > 0 && length < 32768) {
        // One instance whose path is reset on each call, so a reference handed out earlier also
        // writes to the newest path.
        static win32::DryRunShell dryRunShell;
        dryRunShell.SetPath(win32::Utf8(std::wstring(dryRun, length)));
        return dryRunShell;
    }
    static win32::Win32Shell systemShell;
    return systemShell;
}

void SetShell(Shell* shell) {
    installedShell = shell;
}

namespace win32 {

namespace {

namespace fs = std::filesystem;

// Several codes fold into one result, e.g. ERROR_SHARING_VIOLATION gives AccessDenied; any code
// not listed gives OperationFailed.
int ResultForError(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
        return ShellResult::FileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_NAME:
    case ERROR_DIRECTORY:
        return ShellResult::PathNotFound;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_WRITE_PROTECT:
        return ShellResult::AccessDenied;
    case ERROR_NO_ASSOCIATION:
        return ShellResult::NoAssociation;
    case ERROR_BAD_EXE_FORMAT:
    case ERROR_EXE_MACHINE_TYPE_MISMATCH:
        return ShellResult::InvalidProgram;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ShellResult::OutOfResources;
    default:
        return ShellResult::OperationFailed;
    }
}

// The error_code overload makes an unreadable path count as not a folder instead of throwing.
bool IsFolder(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error);
}

// Waits for the process to end, keeping windows painted and timers running.
void WaitForEnd(HANDLE process) {
    for (;;) {
        // With an application object it polls every 20 ms and handles events between polls;
        // without one it blocks until the end. Any result but a timeout, a failed wait included,
        // ends the loop.
        if (WaitForSingleObject(process, QCoreApplication::instance() ? 20 : INFINITE) !=
            WAIT_TIMEOUT) {
            return;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

} // namespace

int Win32Shell::Execute(const ShellRequest& request) {
    if (request.File.empty()) {
        return ShellResult::FileNotFound;
    }
    fs::path file = PathOf(request.File);
    const fs::path folder = PathOf(request.Folder);
    // The joined path is used only when it exists; otherwise the relative name stays for the shell
    // to look up, e.g. "notepad.exe" with folder "C:\Work" stays as given unless
    // "C:\Work\notepad.exe" exists.
    if (file.is_relative() && !request.Folder.empty() && Exists(folder / file)) {
        file = folder / file;
    }
    // Without a folder a file works in its own, as it does when opened from Explorer.
    fs::path workingFolder = folder;
    // E.g. "C:\Docs\a.txt" with no folder runs in "C:\Docs"; a relative file with no folder gets
    // no working folder at all.
    if (request.Folder.empty() && file.is_absolute()) {
        workingFolder = file.parent_path();
    }
    const std::wstring verb = Wide(request.Verb);
    const std::wstring parameters = Wide(request.Parameters);
    const std::wstring fileText = file.native();
    const std::wstring folderText = workingFolder.native();

    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    // No error dialogs, the launch completes before the call returns, and a process handle comes
    // back so it can be waited on.
    info.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC | SEE_MASK_NOCLOSEPROCESS;
    info.lpVerb = verb.empty() ? nullptr : verb.c_str();
    info.lpFile = fileText.c_str();
    info.lpParameters = parameters.empty() ? nullptr : parameters.c_str();
    info.lpDirectory = folderText.empty() ? nullptr : folderText.c_str();
    info.nShow = request.ShowCommand;
    // A working folder that is not an existing directory fails before anything is started.
    if (!folderText.empty() && !IsFolder(workingFolder)) {
        return ShellResult::PathNotFound;
    }
    if (!ShellExecuteExW(&info)) {
        // On failure hInstApp may hold one of the shell's old codes (1 to 32), which is returned
        // as it is; otherwise the last error is mapped.
        const auto legacy = static_cast<int>(reinterpret_cast<INT_PTR>(info.hInstApp));
        return legacy > 0 && legacy <= 32 ? legacy : ResultForError(GetLastError());
    }
    // The handle is null when no process was started; when present it is closed whether or not it
    // was waited on.
    if (info.hProcess) {
        if (request.Wait) {
            WaitForEnd(info.hProcess);
        }
        CloseHandle(info.hProcess);
    }
    return ShellResult::Success;
}

int DryRunShell::Execute(const ShellRequest& request) {
    const std::string line = DryRunLine(request);
    // Appending access alone makes each write land at the end, whoever else writes the file.
    HANDLE handle = CreateFileW(PathOf(path_).c_str(), FILE_APPEND_DATA,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    // A failed open maps like a shell error, e.g. a missing folder in the path gives PathNotFound.
    if (handle == INVALID_HANDLE_VALUE) {
        return ResultForError(GetLastError());
    }
    DWORD written = 0;
    // A failed or short write reports OutOfResources; the handle is closed in either case.
    const bool whole =
        WriteFile(handle, line.data(), static_cast<DWORD>(line.size()), &written, nullptr) &&
        written == line.size();
    CloseHandle(handle);
    return whole ? ShellResult::Success : ShellResult::OutOfResources;
}

} // namespace win32

} // namespace carvelle
