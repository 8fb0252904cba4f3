// Opening of a file that the run writes, never through a link: a symbolic
// link in the file's place is not followed, and a regular file that has
// another name as well (more than one hard link) is not written, so a
// report can never land in, or empty, a file elsewhere that a link leads to.
// Internal to the record I/O layer.
#pragma once

#include <string>

namespace pilecap::io {

// Opens `path` with `flags` (O_WRONLY or O_RDWR, O_CREAT; never O_TRUNC:
// what is to be emptied is emptied only after the check), not following a
// symbolic link in its last component. A regular file with more than one
// hard link is closed again and refused with EMLINK. The descriptor, or -1
// with errno set.
int open_own(const std::string& path, int flags);

// Opens `path` for writing from its start, emptied (created when missing):
// a regular file is emptied once it has passed the check of open_own. The
// descriptor, or -1 with errno set.
int open_own_emptied(const std::string& path);

// The system's reason for errno `err` in the words of a run-status message:
// a link refused by open_own is named as such.
std::string failure_reason(int err);

}  // namespace pilecap::io
