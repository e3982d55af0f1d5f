#include "exchange/large_pages.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace exchange {

void adviseLargePages(void* block, std::size_t bytes) {
#if defined(__linux__)
    constexpr std::size_t kLargePage = std::size_t(2) << 20;
    if (bytes < 4 * kLargePage)
        return;
    // The first large-page boundary inside the block, reached from the block's own pointer (a pointer made from an
    // integer would hide where it points from the compiler), and the whole large pages from there.
    const auto address = reinterpret_cast<std::uintptr_t>(block);
    const std::size_t skip = (kLargePage - address % kLargePage) % kLargePage;
    const std::size_t length = (bytes - skip) / kLargePage * kLargePage;
    // Only a hint: where the kernel has no large pages to give, it is ignored.
    if (length > 0)
        madvise(static_cast<char*>(block) + skip, length, MADV_HUGEPAGE);
#else
    (void)block;
    (void)bytes;
#endif
}

} // namespace exchange
