#include "exchange/large_pages.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace exchange {

void adviseLargePages(void* block, std::size_t bytes) {
#if defined(__linux__)
    constexpr std::uintptr_t kLargePage = std::uintptr_t(2) << 20;
    if (bytes < 4 * kLargePage)
        return;
    const std::uintptr_t first = (std::uintptr_t(block) + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t end = (std::uintptr_t(block) + bytes) & ~(kLargePage - 1);
    // Only a hint: where the kernel has no large pages to give, it is ignored.
    if (end > first)
        madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#else
    (void)block;
    (void)bytes;
#endif
}

} // namespace exchange
