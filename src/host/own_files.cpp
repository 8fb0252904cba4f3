// The host's writes of the run's files, never through a link.
#include "own_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace pilecap::host {

// Opens and rewrites files only where the name is the run's own, judging hard links on the open
// descriptor, so the file checked is the file used. replace_own goes through open_own before it
// empties or writes anything, and link_refusal puts the same two conditions into words from the
// path alone, opening nothing.
int open_own(const char* path, int flags) {
    const int fd = ::open(path, flags | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && !(S_ISREG(st.st_mode) && st.st_nlink > 1)) return fd;
    // Saved before close, which may change errno; when fstat itself failed, st is still zeroed and
    // its errno is kept.
    const int why = S_ISREG(st.st_mode) && st.st_nlink > 1 ? EMLINK : errno;
    ::close(fd);
    errno = why;
    return -1;
}

int replace_own(const char* path, const char* text, std::size_t n) {
    const int fd = open_own(path, O_WRONLY | O_CREAT | O_NONBLOCK);
    if (fd < 0) return errno != 0 ? errno : EIO;
    struct stat st {};
    int why = 0;
    // Only a regular file is emptied, since ftruncate fails on a device or a pipe.
    if (::fstat(fd, &st) != 0 || (S_ISREG(st.st_mode) && ::ftruncate(fd, 0) != 0)) why = errno != 0 ? errno : EIO;
    for (std::size_t done = 0; why == 0 && done < n;) {
        // write may take fewer bytes than asked, so the next round goes on from done.
        const ssize_t k = ::write(fd, text + done, n - done);
        if (k < 0 && errno == EINTR) continue;
        if (k <= 0) why = k < 0 && errno != 0 ? errno : EIO;
        else done += static_cast<std::size_t>(k);
    }
    if (::close(fd) != 0 && why == 0) why = errno != 0 ? errno : EIO;
    return why;
}

std::string link_refusal(const std::filesystem::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return {};
    if (S_ISLNK(st.st_mode)) {
        std::error_code ec;
        const std::filesystem::path to = std::filesystem::read_symlink(path, ec);
        return "is a symbolic link" + (ec ? std::string() : " to \"" + to.string() + "\"");
    }
    if (S_ISREG(st.st_mode) && st.st_nlink > 1)
        return "has " + std::to_string(st.st_nlink) + " hard links (it is also a file elsewhere)";
    return {};
}

}  // namespace pilecap::host
