#pragma once

#include "platform/shell.h"

#include <string>

namespace carvelle::win32 {

// The Windows shell itself (ShellExecuteExW): verbs, parameters, working folder and show
// command go to it as they are; an empty verb is the file's default. A relative file is
// taken from Folder when it is there. Without Folder a file's own folder is the working
// folder. Failures give the shell's own codes (2, 3, 5, 11, 31, 0; 1 for anything else).
// With Wait, the call returns once the started process has ended, keeping the application's
// events flowing; a request that starts no process (a document an open viewer took over)
// returns at once.
class Win32Shell final : public Shell {
public:
    int Execute(const ShellRequest& request) override;
};

// Appends each request to a file instead of carrying it out (the dry run of platform/shell.h).
class DryRunShell final : public Shell {
public:
    void SetPath(std::string path) { path_ = std::move(path); }
    int Execute(const ShellRequest& request) override;

private:
    std::string path_;
};

} // namespace carvelle::win32
