// Reading the files a run leaves without trusting what they are: only a
// regular file is read, and never more than a stated number of bytes, so
// that a device, a pipe or a huge file in a report's place can neither hold
// the host nor fill its memory.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace pilecap::host {

// Bytes the host reads at most of each file it reads after the engine.
constexpr std::size_t LOG_TAIL_BYTES = 16 << 10;        // end of the runtime log: status message and timing
constexpr std::size_t PROGRESS_BYTES = 4 << 10;         // the progress message
constexpr std::size_t STATUS_FILE_BYTES = 64 << 20;     // the status file
constexpr std::size_t ECHO_BYTES = 64 << 20;            // the echo, up to its table of load cases

// The lines of a regular file from its start (or of its last `limit` bytes
// with `from_end`, the first line then possibly cut), ended by LF, with the
// line ends dropped; nothing when the path is no regular file or cannot be
// opened. At most `limit` bytes are read.
class BoundedLines {
public:
    BoundedLines(const std::filesystem::path& path, std::size_t limit, bool from_end = false);
    ~BoundedLines();
    BoundedLines(const BoundedLines&) = delete;
    BoundedLines& operator=(const BoundedLines&) = delete;

    // The next line; false at the end of what may be read.
    bool next(std::string& line);
    // Whether the file could be read (a regular file, opened).
    bool readable() const { return fd_ >= 0; }

private:
    bool fill();

    int fd_ = -1;
    std::size_t left_ = 0;  // bytes that may still be read
    std::string buffer_;
    std::size_t at_ = 0;    // start of the unread part of buffer_
    bool eof_ = false;
};

}  // namespace pilecap::host
