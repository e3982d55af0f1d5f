#pragma once

#include <cstddef>

// A hint that a big block of fresh memory is best backed by large pages. Filling such a block (a whole palette
// file, the entry index) in 4 KiB pages costs a page fault per page, and a random look-up in it nearly always
// misses the address cache; with 2 MiB pages both shrink. The hint differs by platform (madvise on Linux, none
// on Windows, whose ordinary allocations have no such hint), so this is the one place that knows how.
namespace exchange {

// Advises the 2 MiB-aligned inside of the block; a block under 8 MiB is left alone. Nothing changes but speed.
void adviseLargePages(void* block, std::size_t bytes);

} // namespace exchange
