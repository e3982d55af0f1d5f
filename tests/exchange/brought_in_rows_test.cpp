#include "exchange/brought_in_rows.h"

#include <QByteArray>
#include <gtest/gtest.h>

// The texts an import keeps of the rows it brought in read back exactly as inserted, whatever bytes they hold;
// rows it did not keep (below its first rowid, never inserted, beyond its memory) are not made up.
namespace {

using Texts = core::EntryInserter::Utf8Texts;

TEST(BroughtInRows, GiveBackExactlyTheTextsKept) {
    const QByteArray withNul("a\0b", 3);
    const QByteArray longText(70'000, 'x');
    const Texts first{"Kategorie", "Palette", "Name", "1,2,3", "4,5,6", "7,8,9"};
    const Texts second{"", "", "", "", "", ""};
    const Texts third{withNul, longText, "ü", "", "\xFF", "0,0,0"};
    exchange::BroughtInRows rows(10);
    rows.keep(9, first); // below the import's first rowid: a row stored before it
    rows.keep(10, first);
    rows.keep(11, second);
    rows.keep(13, third); // rowid 12 never came
    EXPECT_FALSE(rows.find(9));
    EXPECT_EQ(rows.find(10), first);
    EXPECT_EQ(rows.find(11), second);
    EXPECT_FALSE(rows.find(12));
    const std::optional<Texts> kept = rows.find(13);
    ASSERT_TRUE(kept);
    for (std::size_t i = 0; i < third.size(); ++i)
        EXPECT_EQ(QByteArray((*kept)[i].toByteArray()), third[i].toByteArray()) << "text " << i;
    EXPECT_FALSE(rows.find(14));
    EXPECT_FALSE(rows.find(1'000'000));
}

TEST(BroughtInRows, KeepNoMoreThanTheirMemoryAllows) {
    const QByteArray megabyte(1 << 20, 'm');
    const Texts large{megabyte, "", "", "", "", ""};
    exchange::BroughtInRows rows(1);
    const int beyond = int(exchange::BroughtInRows::kMostBytes >> 20) + 5;
    for (int rowId = 1; rowId <= beyond; ++rowId)
        rows.keep(rowId, large);
    EXPECT_TRUE(rows.find(1));
    EXPECT_TRUE(rows.find(20));
    EXPECT_FALSE(rows.find(beyond)) << "kept beyond the memory allowed";
}

} // namespace
