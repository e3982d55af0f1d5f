#include "core/database.h"
#include "support/working_folder.h"

#include <QByteArray>
#include <array>
#include <gtest/gtest.h>
#include <optional>
#include <sqlite3.h>
#include <vector>

// How a row's values read: a text as its bytes (empty and U+0000 included), anything else as no text, both one
// cell at a time and in the colour scan over a whole table.
namespace {

using testing_support::WorkingFolder;

// One row per kind of stored value in 'c', with the same kind in 'b' and 'd' beside a text, so a scan that mixed up
// its columns shows.
void writeCells(const WorkingFolder& folder) {
    folder.execute(QStringLiteral("CREATE TABLE cells (id INTEGER PRIMARY KEY, b, c, d)"));
    folder.execute(QStringLiteral("INSERT INTO cells VALUES (3, 'b1', '1,2,3', 'd1'), (7, 'b2', '', 'd2'),"
                                  "(8, 'b3', CAST(X'610062' AS TEXT), 'd3'), (20, 'b4', X'312C322C33', 'd4'),"
                                  "(21, 'b5', NULL, 'd5'), (22, 'b6', 255, 'd6'), (40, 'b7', 1.5, 'd7')"));
}

struct Expected {
    qint64 key;
    const char* text; // nullptr: not a text
    int size;
};

const std::vector<Expected> kExpected{{3, "1,2,3", 5},  {7, "", 0},       {8, "a\0b", 3},  {20, nullptr, 0},
                                      {21, nullptr, 0}, {22, nullptr, 0}, {40, nullptr, 0}};

TEST(DatabaseReading, StoredTextTellsTextsFromEveryOtherKind) {
    const WorkingFolder folder;
    writeCells(folder);
    core::Database database(QStringLiteral("colours.tsdb"), core::Database::OpenMode::ReadOnly);
    core::Statement rows = database.prepare(u"SELECT id, b, c, d FROM cells ORDER BY id");
    for (const Expected& want : kExpected) {
        ASSERT_TRUE(rows.step());
        EXPECT_EQ(rows.int64(0), want.key);
        const std::optional<QByteArrayView> text = rows.storedText(2);
        EXPECT_EQ(text.has_value(), want.text != nullptr) << want.key;
        EXPECT_EQ(rows.isText(2), want.text != nullptr) << want.key;
        if (text && want.text) {
            EXPECT_EQ(text->toByteArray(), QByteArray(want.text, want.size)) << want.key;
        }
    }
    EXPECT_FALSE(rows.step());
    EXPECT_TRUE(rows.finished());
    // No row, or a column past the end: nothing, not a crash.
    EXPECT_FALSE(rows.storedText(2).has_value());
}

// The colour scan over a table whose middle colour is of each kind, the texts beside it clean colours that must
// stay in their places; read in pieces smaller than the table, as a scan reads a large one.
TEST(DatabaseReading, ColourScanReadsKeysAndOnlyTextsAsColours) {
    const WorkingFolder folder;
    folder.execute(QStringLiteral("CREATE TABLE cells (id INTEGER PRIMARY KEY, b, c, d)"));
    folder.execute(QStringLiteral("INSERT INTO cells VALUES (3, '1,2,3', '4,5,6', '7,8,9'), (7, '1,2,4', '', '7,8,8'),"
                                  "(8, '1,2,5', X'342C352C36', '7,8,7'), (20, '1,2,6', NULL, '7,8,6'),"
                                  "(21, '1,2,7', 456, '7,8,5'), (40, '1,2,8', 4.5, '7,8,4'),"
                                  "(41, '1,2,9', '255,255,255', '7,8,3')"));
    struct Expected {
        qint64 key;
        std::optional<std::uint32_t> middle;
    };
    const std::vector<Expected> expected{{3, 0x060504},      {7, std::nullopt},  {8, std::nullopt}, {20, std::nullopt},
                                         {21, std::nullopt}, {40, std::nullopt}, {41, 0xFFFFFF}};
    core::Database database(QStringLiteral("colours.tsdb"), core::Database::OpenMode::ReadOnly);
    core::Statement rows = database.prepare(u"SELECT id, b, c, d FROM cells ORDER BY id");
    std::vector<core::ColourRow> read;
    std::array<core::ColourRow, 3> piece;
    for (std::size_t filled = piece.size(); filled == piece.size();) {
        filled = rows.readColourRows(piece);
        read.insert(read.end(), piece.begin(), piece.begin() + qsizetype(filled));
    }
    EXPECT_TRUE(rows.finished());
    ASSERT_EQ(read.size(), expected.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].key, expected[i].key);
        EXPECT_EQ(core::cleanColourOf(read[i].colours[0]), 0x030201u + (std::uint32_t(i) << 16)) << read[i].key;
        EXPECT_EQ(core::cleanColourOf(read[i].colours[1]), expected[i].middle) << read[i].key;
        EXPECT_EQ(core::cleanColourOf(read[i].colours[2]), 0x090807u - (std::uint32_t(i) << 16)) << read[i].key;
    }
}

TEST(DatabaseReading, ColourScanRefusesAQueryWithTooFewColumns) {
    const WorkingFolder folder;
    folder.execute(
        QStringLiteral("CREATE TABLE cells (id INTEGER PRIMARY KEY, b, c); INSERT INTO cells VALUES (1, 'x', 'y')"));
    core::Database database(QStringLiteral("colours.tsdb"), core::Database::OpenMode::ReadOnly);
    core::Statement rows = database.prepare(u"SELECT id, b, c FROM cells");
    std::array<core::ColourRow, 2> piece;
    EXPECT_EQ(rows.readColourRows(piece), 0u);
    EXPECT_EQ(rows.resultCode(), SQLITE_RANGE);
    EXPECT_FALSE(rows.finished());
}

} // namespace
