/*
 * Asks the kernel which whole pages of a memory range are resident, and tells from the build's
 * sanitizer macros whether that answer is meaningful.
 */
#include "support/resident_pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

namespace testsupport {

std::size_t resident_pages(const void* p, std::size_t bytes) {
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(p);
    // Start rounded up, end down: with 4096-byte pages, bytes 100 to 9000 leave 4096 to 8192, one
    // page.
    const std::uintptr_t first = (begin + page - 1) / page * page;
    const std::uintptr_t last = (begin + bytes) / page * page;
    if (last <= first) return 0;
    const std::size_t n = (last - first) / page;
    std::vector<unsigned char> v(n);
    if (::mincore(reinterpret_cast<void*>(first), last - first, v.data()) != 0) return n;
    std::size_t in = 0;
    // Only the lowest bit of a mincore byte is defined.
    for (unsigned char c : v) in += (c & 1) != 0 ? 1 : 0;
    return in;
}

bool tables_on_pages_of_their_own() {
#if defined(__SANITIZE_ADDRESS__)
    return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return false;
#else
    return true;
#endif
#else
    return true;
#endif
}

}  // namespace testsupport
