// Clearing of large tables by whole pages: the pages a run never touched are
// not brought into memory only to be written with zeros again.
#include "model/table.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "model/layers.h"

namespace pilecap::model {

namespace {

// Below this many whole pages the residency query costs more than it saves.
constexpr std::size_t MIN_PAGES = 8;
// Pages asked about in one residency query.
constexpr std::size_t QUERY_PAGES = 512;

std::uintptr_t page_size() {
    static const auto size = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    return size;
}

// Whole pages [first, first + count * page): written with zeros where they
// are in memory, handed back where they are not.
void zero_pages(unsigned char* first, std::size_t count, std::uintptr_t page) {
    unsigned char resident[QUERY_PAGES];
    for (std::size_t done = 0; done < count;) {
        const std::size_t n = std::min(QUERY_PAGES, count - done);
        unsigned char* base = first + done * page;
        if (::mincore(base, n * page, resident) != 0) {
            std::memset(base, 0, n * page);
            done += n;
            continue;
        }
        for (std::size_t k = 0; k < n;) {
            const bool in_memory = (resident[k] & 1) != 0;
            std::size_t run = 1;
            while (k + run < n && ((resident[k + run] & 1) != 0) == in_memory) ++run;
            unsigned char* at = base + k * page;
            // A page out of memory may still hold data in swap: handing it
            // back drops that too. Should the system refuse, it is written.
            if (in_memory || ::madvise(at, run * page, MADV_DONTNEED) != 0) std::memset(at, 0, run * page);
            k += run;
        }
        done += n;
    }
}

}  // namespace

void zero_bytes(void* p, std::size_t n) {
    auto* begin = static_cast<unsigned char*>(p);
    unsigned char* end = begin + n;
    const std::uintptr_t page = page_size();
    const std::uintptr_t first = (reinterpret_cast<std::uintptr_t>(begin) + page - 1) / page * page;
    const std::uintptr_t last = reinterpret_cast<std::uintptr_t>(end) / page * page;
    if (last <= first || (last - first) / page < MIN_PAGES) {
        std::memset(begin, 0, n);
        return;
    }
    auto* inner_begin = reinterpret_cast<unsigned char*>(first);
    auto* inner_end = reinterpret_cast<unsigned char*>(last);
    std::memset(begin, 0, static_cast<std::size_t>(inner_begin - begin));
    zero_pages(inner_begin, (last - first) / page, page);
    std::memset(inner_end, 0, static_cast<std::size_t>(end - inner_end));
}

}  // namespace pilecap::model
