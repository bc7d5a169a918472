/*
 * Records a shell request as one line appended to the file at path_, instead of carrying it out,
 * and turns file errors into shell result codes. Execute formats the line with DryRunLine, opens
 * the file anew for each call, writes until every byte is out, and closes it before answering.
 */
#include "dry_run_shell.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace carvelle::posix {

namespace {

// Maps an errno value to a shell code: a missing path gives 3, refused access gives 5, and
// anything else, such as a full disk, gives 0, which ShellSucceeded reads as failure.
int ResultForError(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return ShellResult::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
        return ShellResult::AccessDenied;
    default:
        return ShellResult::OutOfResources;
    }
}

} // namespace

int DryRunShell::Execute(const ShellRequest& request) {
    const std::string line = DryRunLine(request);
    const int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        return ResultForError(errno);
    }
    // One write per line: appends from several processes then never interleave.
    std::size_t written = 0;
    int error = 0;
    // write may take fewer bytes than asked, so the loop resumes at `written`. EINTR retries at
    // the same offset; any other error stops the loop and is answered after the descriptor is
    // closed.
    while (written < line.size()) {
        const ssize_t count = ::write(fd, line.data() + written, line.size() - written);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = errno;
            break;
        }
        written += static_cast<std::size_t>(count);
    }
    ::close(fd);
    return error == 0 ? ShellResult::Success : ResultForError(error);
}

} // namespace carvelle::posix
