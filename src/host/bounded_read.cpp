// Bounded reads of regular files.
#include "bounded_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace pilecap::host {

namespace {

constexpr std::size_t CHUNK = 64 << 10;

// Opens `path` for reading when it is a regular file; -1 otherwise. The
// open does not wait (a pipe without a writer would hold it).
int open_regular(const std::filesystem::path& path, off_t& size) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    size = st.st_size;
    return fd;
}

}  // namespace

BoundedLines::BoundedLines(const std::filesystem::path& path, std::size_t limit, bool from_end) : left_(limit) {
    off_t size = 0;
    fd_ = open_regular(path, size);
    if (fd_ < 0 || !from_end) return;
    if (static_cast<std::size_t>(size) > limit && ::lseek(fd_, size - static_cast<off_t>(limit), SEEK_SET) < 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

BoundedLines::~BoundedLines() {
    if (fd_ >= 0) ::close(fd_);
}

bool BoundedLines::fill() {
    if (fd_ < 0 || eof_ || left_ == 0) return false;
    buffer_.erase(0, at_);
    at_ = 0;
    const std::size_t old = buffer_.size();
    const std::size_t want = std::min(CHUNK, left_);
    buffer_.resize(old + want);
    ssize_t n;
    do n = ::read(fd_, buffer_.data() + old, want);
    while (n < 0 && errno == EINTR);
    if (n <= 0) {
        buffer_.resize(old);
        eof_ = true;
        return false;
    }
    buffer_.resize(old + static_cast<std::size_t>(n));
    left_ -= static_cast<std::size_t>(n);
    return true;
}

bool BoundedLines::next(std::string& line) {
    while (true) {
        const std::size_t end = buffer_.find('\n', at_);
        if (end != std::string::npos) {
            line.assign(buffer_, at_, end - at_);
            at_ = end + 1;
            return true;
        }
        if (!fill()) break;
    }
    if (at_ >= buffer_.size()) return false;  // a last line without its end is a line too
    line.assign(buffer_, at_, std::string::npos);
    at_ = buffer_.size();
    return true;
}

}  // namespace pilecap::host
