// Writing the files of a run only where they are the run's own: never
// through a symbolic link in a file's place, and never into a regular file
// that has another name as well (more than one hard link), so that no run
// writes or empties a file elsewhere that a link leads to.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace pilecap::host {

// Opens `path` with `flags` (never O_TRUNC: a file is emptied only after
// the check), not following a symbolic link in its last component; a
// regular file with more than one hard link is closed again and refused
// with EMLINK. The descriptor, or -1 with errno set. System calls only, so
// a signal handler may call it.
int open_own(const char* path, int flags);

// Replaces the content of `path` with the `n` bytes of `text` (the file
// made when missing, emptied after the check of open_own when it is a
// regular file). 0, or the system's reason (errno). System calls only.
int replace_own(const char* path, const char* text, std::size_t n);

// Why the run would refuse to write `path`: "is a symbolic link to ..." or
// "has N hard links ..."; empty when it is absent or neither.
std::string link_refusal(const std::filesystem::path& path);

}  // namespace pilecap::host
