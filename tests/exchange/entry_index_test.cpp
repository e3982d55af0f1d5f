// The index of stored entries: every row added is found again under its hash across the table's growth, rows
// that share a hash are all offered, and a hash never added finds nothing.
#include "exchange/entry_index.h"

#include <gtest/gtest.h>
#include <set>

namespace {

struct GrowthCase {
    const char* label;
    std::int64_t rows;
    std::uint64_t hashesApart; // rows i and i + hashesApart share a hash
};

class EntryIndexTest : public ::testing::TestWithParam<GrowthCase> {};

// Hashes spread over all 64 bits, as hashEntry gives them; the lowest bit is varied too.
std::uint64_t hashOf(std::uint64_t n) {
    return (n + 1) * 0x9E37'79B9'7F4A'7C15u;
}

TEST_P(EntryIndexTest, FindsEveryRowUnderItsHash) {
    const GrowthCase& c = GetParam();
    exchange::EntryIndex index;
    for (std::int64_t row = 1; row <= c.rows; ++row)
        index.add(hashOf(std::uint64_t(row) % c.hashesApart), row);
    EXPECT_EQ(index.size(), std::size_t(c.rows));
    for (std::int64_t row = 1; row <= c.rows; ++row) {
        std::set<std::int64_t> offered;
        const bool found = index.contains(hashOf(std::uint64_t(row) % c.hashesApart), [&](std::int64_t candidate) {
            offered.insert(candidate);
            return candidate == row;
        });
        ASSERT_TRUE(found) << "row " << row;
        for (std::int64_t other : offered)
            ASSERT_EQ(std::uint64_t(other) % c.hashesApart, std::uint64_t(row) % c.hashesApart) << "row " << row;
    }
    for (std::uint64_t absent = c.hashesApart; absent < c.hashesApart + 100; ++absent)
        EXPECT_FALSE(index.contains(hashOf(absent), [](std::int64_t) { return true; }));
}

INSTANTIATE_TEST_SUITE_P(Index, EntryIndexTest,
                         ::testing::Values(GrowthCase{"one", 1, 1000}, GrowthCase{"to_the_first_growth", 512, 1000000},
                                           GrowthCase{"past_the_first_growth", 513, 1000000},
                                           GrowthCase{"many_growths", 200000, 1000000},
                                           GrowthCase{"shared_hashes", 5000, 7}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(EntryIndexEmptyTest, FindsNothingAndAsksNothing) {
    const exchange::EntryIndex index;
    bool asked = false;
    EXPECT_FALSE(index.contains(hashOf(1), [&](std::int64_t) { return asked = true; }));
    EXPECT_FALSE(asked);
    EXPECT_EQ(index.size(), 0u);
}

} // namespace
