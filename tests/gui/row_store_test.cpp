#include "gui/row_store.h"

#include <QByteArray>
#include <QStringList>
#include <gtest/gtest.h>
#include <span>
#include <vector>

namespace {

bool acceptAll(const unsigned char*, int) {
    return true;
}

// The bytes the last check was given, and a check that refuses any byte FF.
QByteArray checked;
bool refuseByteFF(const unsigned char* bytes, int count) {
    checked = QByteArray(reinterpret_cast<const char*>(bytes), count);
    return !checked.contains('\xFF');
}

QString rowText(int i) {
    return QStringLiteral("K%1\nP%1\nN%1\n%1,0,0\n0,%1,0\n0,0,%1").arg(i);
}

TEST(RowStore, SplitsRowTextsIntoCells) {
    gui::RowStore rows;
    rows.append(u"a\nb\nc\nd\ne\nf\ng");
    rows.append(u"only\nsecond");
    rows.append(u"");
    EXPECT_EQ(rows.cell(0, 5), QStringLiteral("f"));
    EXPECT_EQ(rows.cell(0, 6), QStringLiteral("g")) << "the store keeps every piece; the view shows six";
    EXPECT_EQ(rows.cell(1, 1), QStringLiteral("second"));
    EXPECT_TRUE(rows.cell(1, 2).isEmpty());
    EXPECT_TRUE(rows.cell(2, 0).isEmpty());
    EXPECT_TRUE(rows.cell(3, 0).isEmpty()) << "past the last row";
    EXPECT_TRUE(rows.cell(-1, 0).isEmpty());
}

// Refills write into the blocks an earlier fill left; nothing of the old rows may show through.
TEST(RowStore, RefillsAfterClearReadBackExactlyWhateverTheirSizes) {
    gui::RowStore rows;
    // Kept in UTF-16 (U+0101 needs two bytes), and larger than one block.
    const QString longRow = QString(1'500'000, u'\u0101') + QStringLiteral("\nend");
    for (int round = 0; round < 3; ++round) {
        rows.clear();
        const int count = round == 1 ? 1000 : 200'000; // a small fill between two large ones
        for (int i = 0; i < count; ++i)
            rows.append(i == 7 ? QStringView(longRow) : QStringView(rowText(i + round)));
        rows.releaseUnused();
        ASSERT_EQ(rows.rowCount(), count);
        for (int i : {0, 6, 8, count / 2, count - 1}) {
            EXPECT_EQ(rows.cell(i, 0), QStringLiteral("K%1").arg(i + round)) << round << " row " << i;
            EXPECT_EQ(rows.cell(i, 5), QStringLiteral("0,0,%1").arg(i + round));
        }
        EXPECT_EQ(rows.cell(7, 1), QStringLiteral("end"));
        EXPECT_EQ(rows.cell(7, 0).size(), 1'500'000);
    }
}

// A row arrives as UTF-16 text, or (from the database) as the UTF-8 bytes of its cells. Either way, mixed in any
// order, and a UTF-16 row behind a UTF-8 row of odd length (which must be moved to an even address), every cell
// reads back whole: U+0000 inside, surrogate pairs, and a leading U+FEFF, which is a character here and no byte
// order mark.
TEST(RowStore, KeepsEveryCharacterWhicheverFormTheRowArrivesIn) {
    const QString rows[] = {
        QStringLiteral("Grün\nÄußeres\nÿ"),               // all below U+0100
        QStringLiteral("odd"),                            // three bytes, so the next row starts at an odd offset
        QStringLiteral("Ā\nzweite"),                      // U+0100
        QStringLiteral("🎨 Kunst\n日本\n") + QChar(u'\0'), // surrogate pair, CJK, U+0000 at the end
        QString(),                                        // empty
        QStringLiteral("\n\n"),                           // three empty pieces
        QStringLiteral("a\u2028b\nc"),                    // a line separator is no line feed
        QStringLiteral("\uFEFFerste\n\uFEFFzweite"),      // a leading U+FEFF in the first and in a later cell
    };
    gui::RowStore store;
    for (bool asUtf8 : {false, true}) {
        for (const QString& row : rows) {
            if (!asUtf8) {
                store.append(row);
                continue;
            }
            std::vector<QByteArray> bytes;
            for (const QString& piece : row.split(u'\n'))
                bytes.push_back(piece.toUtf8());
            const std::vector<QByteArrayView> cells(bytes.begin(), bytes.end());
            ASSERT_TRUE(store.appendUtf8(cells, acceptAll));
        }
    }
    const int count = int(std::size(rows));
    ASSERT_EQ(store.rowCount(), 2 * count);
    for (int row = 0; row < store.rowCount(); ++row) {
        const QStringList pieces = rows[row % count].split(u'\n');
        const char* form = row < count ? "UTF-16" : "UTF-8";
        EXPECT_EQ(store.pieceCount(row), pieces.size()) << form << " row " << row % count;
        for (int column = 0; column <= pieces.size(); ++column)
            EXPECT_EQ(store.cell(row, column), pieces.value(column))
                << form << " row " << row % count << " column " << column;
    }
}

// A UTF-8 row is checked as a whole, its cells joined by line feeds; a refused row leaves no trace.
// The start of a cell, in either stored form: whole up to the bound, else cut there (a surrogate pair kept whole
// or left out whole), whatever the characters' byte lengths.
struct CellStartCase {
    const char* label;
    QString cell;
    qsizetype maxChars;
    QString expected;
    bool cut;
};

class CellStartTable : public ::testing::TestWithParam<CellStartCase> {};

TEST_P(CellStartTable, BothFormsGiveTheSameStart) {
    const CellStartCase& c = GetParam();
    gui::RowStore store;
    store.append(QStringLiteral("vorn\n") + c.cell + QStringLiteral("\nhinten"));
    const QByteArray before = QByteArrayLiteral("vorn");
    const QByteArray utf8 = c.cell.toUtf8();
    const QByteArray after = QByteArrayLiteral("hinten");
    const std::vector<QByteArrayView> cells{before, utf8, after};
    ASSERT_TRUE(store.appendUtf8(cells, acceptAll));
    for (int row = 0; row < 2; ++row) {
        bool cut = !c.cut;
        EXPECT_EQ(store.cellStart(row, 1, c.maxChars, cut), c.expected) << (row ? "UTF-8" : "UTF-16");
        EXPECT_EQ(cut, c.cut) << (row ? "UTF-8" : "UTF-16");
        EXPECT_EQ(store.cell(row, 1), c.cell) << "the whole cell stays";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cells, CellStartTable,
    ::testing::Values(
        CellStartCase{"short", QStringLiteral("abc"), 5, QStringLiteral("abc"), false},
        CellStartCase{"at_the_bound", QStringLiteral("abcde"), 5, QStringLiteral("abcde"), false},
        CellStartCase{"one_over", QStringLiteral("abcdef"), 5, QStringLiteral("abcde"), true},
        CellStartCase{"three_byte_characters", QString(50, u'€'), 10, QString(10, u'€'), true},
        CellStartCase{"pair_across_the_bound", QStringLiteral("abcd\U0001F3A8x"), 5, QStringLiteral("abcd"), true},
        CellStartCase{"pair_within", QStringLiteral("abc\U0001F3A8xy"), 5, QStringLiteral("abc\U0001F3A8"), true},
        CellStartCase{"pairs_only", QStringLiteral("\U0001F3A8").repeated(20), 7,
                      QStringLiteral("\U0001F3A8").repeated(3), true},
        CellStartCase{"huge", QString(3'000'000, u'x'), 1000, QString(1000, u'x'), true},
        CellStartCase{"empty", QString(), 5, QString(), false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(RowStore, KeepsNoUtf8RowItsCheckRefuses) {
    gui::RowStore store;
    const QByteArrayView first[] = {"eins", "zwei"};
    const QByteArrayView refused[] = {"ab", "c\xFF", "d"};
    const QByteArrayView next[] = {"drei", "", "vier"};
    ASSERT_TRUE(store.appendUtf8(first, refuseByteFF));
    EXPECT_EQ(checked, QByteArray("eins\nzwei"));
    EXPECT_FALSE(store.appendUtf8(refused, refuseByteFF));
    EXPECT_EQ(checked, QByteArray("ab\nc\xFF\nd"));
    ASSERT_TRUE(store.appendUtf8(next, refuseByteFF));
    ASSERT_EQ(store.rowCount(), 2);
    EXPECT_EQ(store.cell(0, 1), QStringLiteral("zwei"));
    EXPECT_EQ(store.pieceCount(1), 3);
    EXPECT_EQ(store.cell(1, 0), QStringLiteral("drei"));
    EXPECT_EQ(store.cell(1, 2), QStringLiteral("vier"));
}

// A row that begins a block and is then refused leaves that block empty; when the next row needs a block of its
// own, two blocks begin at the same row, and every row must still be read from the block that holds it.
TEST(RowStore, FindsEachRowsBlockAfterARefusedRowBeganOne) {
    gui::RowStore store;
    const QByteArray filler(1'900'000, 'a');                      // most of the first 2 MiB block
    const QByteArray refused = QByteArray(200'000, 'c') + "\xFF"; // no room left there: begins a second block
    const QByteArray large(3'000'000, 'b');                       // fits no 2 MiB block: begins a third
    const QByteArrayView row0[] = {filler, "eins"};
    const QByteArrayView notKept[] = {refused};
    const QByteArrayView row1[] = {large, "zwei"};
    const QByteArrayView row2[] = {"drei", "vier"};
    ASSERT_TRUE(store.appendUtf8(row0, refuseByteFF));
    ASSERT_FALSE(store.appendUtf8(notKept, refuseByteFF));
    ASSERT_TRUE(store.appendUtf8(row1, refuseByteFF));
    ASSERT_TRUE(store.appendUtf8(row2, refuseByteFF));
    store.append(u"fünf\nsechs");
    ASSERT_EQ(store.rowCount(), 4);
    EXPECT_EQ(store.cell(0, 0).size(), filler.size());
    EXPECT_EQ(store.cell(0, 1), QStringLiteral("eins"));
    EXPECT_EQ(store.cell(1, 0), QString::fromLatin1(large));
    EXPECT_EQ(store.cell(1, 1), QStringLiteral("zwei"));
    EXPECT_EQ(store.cell(2, 1), QStringLiteral("vier"));
    EXPECT_EQ(store.cell(3, 1), QStringLiteral("sechs"));
}

// The cells a scan reads in one walk over a row (forEachRowUtf8 with cellsOfRow) are
// the cells cell() reads one by one: rows of every length up to a few words, line feeds anywhere (first, last,
// side by side), fewer pieces than asked for, and a row kept as UTF-16, which a scan must read through cell().
TEST(RowStore, ScansReadTheCellsCellReads) {
    std::vector<QByteArray> texts{"",
                                  "\n",
                                  "\n\n\n\n\n\n",
                                  "a\nb\nc\nd\ne\nf",
                                  "K\nP\nN\n1,2,3\n4,5,6\n7,8,9",
                                  "Kategorie mit langem Text\nPalette\nName\n255,255,255\n\n0,0,0",
                                  "ohne Zeilenende"};
    // Every length from 0 to 40 with a line feed at every third, fifth or seventh byte.
    for (int length = 0; length <= 40; ++length)
        for (int every : {3, 5, 7}) {
            QByteArray text(length, 'x');
            for (int i = every - 1; i < length; i += every)
                text[i] = '\n';
            texts.push_back(text);
        }
    gui::RowStore store;
    for (const QByteArray& text : texts) {
        const QByteArrayView whole[] = {text};
        ASSERT_TRUE(store.appendUtf8(whole, acceptAll));
    }
    store.append(u"ü\nv\nw\n1,1,1");
    const int rows = store.rowCount();

    for (int firstColumn = 0; firstColumn <= 8; ++firstColumn)
        for (std::size_t count = 1; count <= 3; ++count) {
            std::vector<std::vector<QByteArrayView>> walked(static_cast<std::size_t>(rows));
            std::vector<bool> asUtf8(static_cast<std::size_t>(rows), false);
            store.forEachRowUtf8(0, rows, [&](int row, QByteArrayView utf8) {
                asUtf8[std::size_t(row)] = !utf8.isNull();
                if (utf8.isNull())
                    return;
                std::vector<QByteArrayView> cells(count);
                gui::RowStore::cellsOfRow(utf8, firstColumn, cells);
                walked[std::size_t(row)] = cells;
            });
            for (int row = 0; row < rows; ++row) {
                EXPECT_EQ(asUtf8[std::size_t(row)], row < rows - 1) << "only the last row is kept as UTF-16";
                if (!asUtf8[std::size_t(row)])
                    continue;
                for (std::size_t i = 0; i < count; ++i)
                    EXPECT_EQ(QString::fromUtf8(walked[std::size_t(row)][i]), store.cell(row, firstColumn + int(i)))
                        << "row " << row << ", column " << firstColumn + i;
            }
        }
}

} // namespace
