// Which pages of a table are in memory: for the tests that check that a
// table laid out or cleared brings no page into memory that nobody wrote.
#pragma once

#include <cstddef>

namespace testsupport {

// Whole pages of [p, p + bytes) in memory; every page counts when the system
// cannot tell.
std::size_t resident_pages(const void* p, std::size_t bytes);

// False where the engine's tables come from calloc rather than pages of
// their own (under AddressSanitizer), so that residency says nothing.
bool tables_on_pages_of_their_own();

}  // namespace testsupport
