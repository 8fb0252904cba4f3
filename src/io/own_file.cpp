// Opens of the run's output files that do not write through a link.
#include "io/own_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pilecap::io {

int open_own(const std::string& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || (S_ISREG(st.st_mode) && st.st_nlink > 1)) {
        const int why = S_ISREG(st.st_mode) && st.st_nlink > 1 ? EMLINK : errno;
        ::close(fd);
        errno = why;
        return -1;
    }
    return fd;
}

// A file system that takes a file emptied and written again for a
// replacement (ext4) writes the file out when the descriptor that emptied it
// is closed. So a regular file is emptied through a descriptor of its own,
// closed before anything is written, while the empty file has nothing to
// write out; the writing descriptor is a second open of the same file (the
// emptying one when the path no longer leads to it). Else the writing of
// tens of megabytes would fall on the run's thread when the report closes.
int open_own_emptied(const std::string& path) {
    const int fd = open_own(path, O_WRONLY | O_CREAT);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return fd;  // a device or a pipe is not emptied
    if (::ftruncate(fd, 0) != 0) {
        const int why = errno;
        ::close(fd);
        errno = why;
        return -1;
    }
    const int writer = open_own(path, O_WRONLY);
    struct stat again {};
    if (writer >= 0 && ::fstat(writer, &again) == 0 && again.st_dev == st.st_dev && again.st_ino == st.st_ino) {
        ::close(fd);
        return writer;
    }
    if (writer >= 0) ::close(writer);
    return fd;
}

std::string failure_reason(int err) {
    if (err == ELOOP) return "a symbolic link, not followed";
    if (err == EMLINK) return "a file with more than one hard link, not written";
    return std::strerror(err);
}

}  // namespace pilecap::io
