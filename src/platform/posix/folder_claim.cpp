#include "platform/folder_claim.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace carvelle {

namespace {

std::string LockFile(const std::string& folder) {
    return folder + "/.lock";
}

} // namespace

bool ClaimFolder(const std::string& folder) {
    // Left open on purpose and inherited by the programs started from here, so that the
    // claim lasts while any of them runs and ends with the last.
    const int fd = ::open(LockFile(folder).c_str(), O_RDWR | O_CREAT | O_NOFOLLOW, 0600);
    if (fd < 0) {
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    return true;
}

bool IsFolderClaimed(const std::string& folder) {
    const int fd = ::open(LockFile(folder).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return true;
    }
    const bool claimed = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return claimed;
}

} // namespace carvelle
