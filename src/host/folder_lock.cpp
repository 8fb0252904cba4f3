// The output-folder lock. flock() is used rather than fcntl() record locks:
// a flock lock belongs to the open file description, so the engine's own
// opening and closing of "Names.dat" in this process cannot release it.
#include "folder_lock.h"

#include "own_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace pilecap::host {

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the last descriptor releases the lock
}

FolderLock::Result FolderLock::try_acquire(const std::filesystem::path& file) {
    // The file is opened as it stands, never unlinked and made anew (a run
    // waiting on it must lock the file the holder holds), not through a
    // link, and checked before the lock is taken.
    fd_ = open_own(file.c_str(), O_RDONLY | O_CREAT);
    if (fd_ < 0) return errno == ELOOP || errno == EMLINK ? Result::Refused : Result::Failed;
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return Result::Held;
    return errno == EWOULDBLOCK ? Result::Busy : Result::Failed;
}

FolderLock::Result FolderLock::wait_acquire() {
    int rc;
    do {
        rc = ::flock(fd_, LOCK_EX);
    } while (rc != 0 && errno == EINTR);
    return rc == 0 ? Result::Held : Result::Failed;
}

}  // namespace pilecap::host
