#pragma once

#include <cstddef>

// Big aligned blocks of memory for the list's row texts. Allocation differs by platform (aligned_alloc and a
// huge-page hint on Linux, _aligned_malloc on Windows), so this is the one place that knows how.
namespace gui {

// 'bytes' is a multiple of 'alignment', which is a power of two. Throws std::bad_alloc when there is no memory.
void* allocateLargeBlock(std::size_t bytes, std::size_t alignment);
void freeLargeBlock(void* block);

} // namespace gui
