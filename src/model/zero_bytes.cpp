// Clearing of large tables by whole pages: the pages a run never touched are
// not brought into memory only to be written with zeros again. Zeroed
// storage for the tables sized from the counts of a run.
#include "model/table.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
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

// True when the page at p holds zero bytes only (read, never written).
bool zero_page(const unsigned char* p, std::size_t page) {
    return p[0] == 0 && std::memcmp(p, p + 1, page - 1) == 0;
}

// Pages in memory: only those holding a non-zero byte are written. A page
// in memory may be one the process has not written yet, shared with the
// page cache (a table among the program's initialised data, whose other
// fields have non-zero defaults, is loaded from the library's file): a
// write would copy it first, one page fault per page, while reading it
// copies nothing.
void clear_written(unsigned char* first, std::size_t count, std::size_t page) {
    for (std::size_t k = 0; k < count; ++k) {
        unsigned char* at = first + k * page;
        if (!zero_page(at, page)) std::memset(at, 0, page);
    }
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
            if (in_memory)
                clear_written(at, run, page);
            else if (::madvise(at, run * page, MADV_DONTNEED) != 0)
                std::memset(at, 0, run * page);
            k += run;
        }
        done += n;
    }
}

// Blocks from this size on are mapped pages of their own. Below it the
// allocator's calloc is cheaper than a mapping; above it calloc may hand
// back reused memory that it must write with zeros, on the calling thread.
constexpr std::size_t MAPPED_BYTES = std::size_t{64} * 1024;

// Under AddressSanitizer every block comes from calloc, so that its bounds
// checks cover the tables too.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool MAP_LARGE_BLOCKS = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool MAP_LARGE_BLOCKS = false;
#else
constexpr bool MAP_LARGE_BLOCKS = true;
#endif
#else
constexpr bool MAP_LARGE_BLOCKS = true;
#endif

bool mapped(std::size_t bytes) { return MAP_LARGE_BLOCKS && bytes >= MAPPED_BYTES; }

}  // namespace

void* allocate_zeroed(std::size_t bytes) {
    if (bytes == 0) return nullptr;
    if (!mapped(bytes)) return std::calloc(1, bytes);
    void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return p == MAP_FAILED ? nullptr : p;
}

void free_zeroed(void* p, std::size_t bytes) noexcept {
    if (p == nullptr) return;
    if (mapped(bytes))
        ::munmap(p, bytes);
    else
        std::free(p);
}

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
