// Exclusive hold of a run's output folder: an advisory lock on its
// "Names.dat", the one file that every run in that folder rewrites. Runs
// in other folders lock other files and stay independent.
#pragma once

#include <filesystem>

namespace pilecap::host {

class FolderLock {
public:
    enum class Result { Held, Busy, Failed, Refused };

    FolderLock() = default;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();  // releases the lock

    // Takes the lock on `file` (created empty when missing, its content
    // left as it is). When another run holds it: Busy at once if
    // `wait` is false, else `on_wait` is called once and the call blocks
    // until the other run releases it. Failed when the file cannot be
    // opened or locked (errno says why); Refused, before any lock, when it
    // is a symbolic link or a regular file with more than one hard link.
    template <class OnWait>
    Result acquire(const std::filesystem::path& file, bool wait, OnWait on_wait) {
        Result r = try_acquire(file);
        if (r != Result::Busy || !wait) return r;
        on_wait();
        return wait_acquire();
    }

private:
    Result try_acquire(const std::filesystem::path& file);
    Result wait_acquire();
    int fd_ = -1;
};

}  // namespace pilecap::host
