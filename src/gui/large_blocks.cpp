#include "gui/large_blocks.h"

#include <cstdlib>
#include <new>

#if defined(_WIN32)
#include <malloc.h>
#elif defined(__linux__)
#include <sys/mman.h>
#endif

namespace gui {

void* allocateLargeBlock(std::size_t bytes, std::size_t alignment) {
#if defined(_WIN32)
    void* block = _aligned_malloc(bytes, alignment);
#else
    void* block = std::aligned_alloc(alignment, bytes);
#endif
    if (!block)
        throw std::bad_alloc();
#if defined(__linux__)
    // Only a hint: with huge pages a fill of a million rows takes far fewer page faults; without, it works the same.
    madvise(block, bytes, MADV_HUGEPAGE);
#endif
    return block;
}

void freeLargeBlock(void* block) {
#if defined(_WIN32)
    _aligned_free(block);
#else
    std::free(block);
#endif
}

} // namespace gui
