// The entries closest to a colour: held against a plain full scan written out here (every clean colour's
// CIEDE2000 difference, each entry's closest colour, everything sorted), over a generated collection with many
// equal colours, equal differences and cells that are no clean colour. The ranking's shortcuts (skipping colours
// by lightness, remembering differences, keeping only N) must not change a single field of the result.
#include "exchange/similar_entries.h"

#include "colour/delta_e.h"
#include "colour/lab.h"
#include "core/notation.h"
#include "support/working_folder.h"

#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <sqlite3.h>

namespace {

using testing_support::WorkingFolder;

// A cell as the generator stores it: a text, NULL, an integer, a real or a blob.
struct Cell {
    enum class Kind { Text, Null, Integer, Real, Blob } kind = Kind::Text;
    QString text;
};

// A deterministic 64-bit linear congruential generator: the same seed always writes the same
// collection, so a failure can be rerun.
class Generator {
public:
    explicit Generator(std::uint64_t seed) : state_(seed) {}
    unsigned below(unsigned bound) {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        // Takes the high bits 33 to 63 of the state and reduces them into 0..bound-1; for a bound
        // of 100 that is a value from 0 to 99.
        return unsigned((state_ >> 33) % bound);
    }

private:
    std::uint64_t state_;
};

// Few colours, many entries: most differences occur many times over, so the order among equals is tested hard.
const QStringList kShared{QStringLiteral("200,30,30"),   QStringLiteral("201,30,30"),   QStringLiteral("0,0,0"),
                          QStringLiteral("255,255,255"), QStringLiteral("128,128,128"), QStringLiteral("10,200,40"),
                          QStringLiteral("30,30,200"),   QStringLiteral("255,0,0"),     QStringLiteral("0,0,255"),
                          QStringLiteral("127,128,128"), QStringLiteral("250,250,250"), QStringLiteral("60,60,61")};
// Texts shaped almost like colours: a leading zero, a leading space, a value above 255, two parts,
// hex notation, an empty text, a trailing comma and a sign. Whatever core::isCleanColourText makes
// of them, the oracle asks it too.
const QStringList kUnclean{QStringLiteral("01,2,3"), QStringLiteral(" 1,2,3"),  QStringLiteral("256,0,0"),
                           QStringLiteral("1,2"),    QStringLiteral("#FF0000"), QStringLiteral(""),
                           QStringLiteral("1,2,3,"), QStringLiteral("-1,0,0")};

Cell generatedCell(Generator& random) {
    // Out of 100: 0–54 give a shared colour, 55–79 any 24-bit colour, 80–84 a grey, 85–92 an
    // unclean text, and 93–99 a cell that is no text.
    const unsigned pick = random.below(100);
    if (pick < 55)
        return {Cell::Kind::Text, kShared[int(random.below(unsigned(kShared.size())))]};
    if (pick < 80)
        return {Cell::Kind::Text, core::colourTextOf(std::int32_t(random.below(1u << 24)))};
    if (pick < 85) { // greys differ in lightness alone, which is what colours are first passed over by
        const std::int32_t value = std::int32_t(random.below(256));
        // Multiplying by 0x010101 copies the byte into all three bytes, so 128 gives 0x808080.
        return {Cell::Kind::Text, core::colourTextOf(value * 0x010101)};
    }
    if (pick < 93)
        return {Cell::Kind::Text, kUnclean[int(random.below(unsigned(kUnclean.size())))]};
    const Cell::Kind kinds[] = {Cell::Kind::Null, Cell::Kind::Integer, Cell::Kind::Real, Cell::Kind::Blob};
    return {kinds[random.below(4)], {}};
}

void bindCell(sqlite3_stmt* insert, int parameter, const Cell& cell) {
    switch (cell.kind) {
    case Cell::Kind::Text: {
        const QByteArray utf8 = cell.text.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes at once, which is needed because utf8 is
        // destroyed when this case block ends.
        sqlite3_bind_text(insert, parameter, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        break;
    }
    case Cell::Kind::Null:
        sqlite3_bind_null(insert, parameter);
        break;
    case Cell::Kind::Integer:
        // Only the storage class matters here. In an untyped column 255 stays an integer, so the
        // oracle's type check counts it as skipped instead of reading it as text.
        sqlite3_bind_int64(insert, parameter, 255);
        break;
    case Cell::Kind::Real:
        sqlite3_bind_double(insert, parameter, 1.5);
        break;
    case Cell::Kind::Blob:
        sqlite3_bind_blob(insert, parameter, "1,2,3", 5, SQLITE_TRANSIENT); // the bytes of a clean text, as a blob
        break;
    }
}

// colours.tsdb with 'entries' generated rows. The colour columns have no declared type, so numbers stay numbers
// as in a file another program wrote; some rows are deleted, so keys have gaps.
void writeCollection(int entries) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open("colours.tsdb", &db), SQLITE_OK);
    // All inserts run inside the one transaction opened here by BEGIN and closed by the COMMIT
    // after the deletes.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE colours (id INTEGER PRIMARY KEY, kategorie TEXT, palette TEXT, name TEXT, "
                           "farbe1, farbe2, farbe3); BEGIN",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO colours VALUES(NULL, ?, ?, ?, ?, ?, ?)", -1, &insert, nullptr);
    // With a fixed seed, every run and every test case writes the identical collection.
    Generator random(20261213);
    for (int row = 0; row < entries; ++row) {
        // Categories repeat every 7 rows and palettes every 5, and the palette text holds a tab;
        // names are unique per row.
        const QByteArray texts[] = {QStringLiteral("Kategorie %1").arg(row % 7).toUtf8(),
                                    QStringLiteral("Palette\t%1").arg(row % 5).toUtf8(),
                                    QStringLiteral("Farbe %1").arg(row).toUtf8()};
        for (int i = 0; i < 3; ++i)
            sqlite3_bind_text(insert, i + 1, texts[i].constData(), int(texts[i].size()), SQLITE_TRANSIENT);
        for (int colour = 0; colour < 3; ++colour)
            bindCell(insert, 4 + colour, generatedCell(random));
        ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    // Removes every id divisible by 13. With 3000 rows that is 230 rows (13 … 2990), which leaves
    // 2770 rows and gaps in the keys.
    ASSERT_EQ(sqlite3_exec(db, "DELETE FROM colours WHERE id % 13 = 0; COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// skipped counts every unclean cell in the whole table, so unlike entries it does not shrink with
// count.
struct Oracle {
    std::vector<exchange::SimilarEntry> entries;
    qint64 skipped = 0;
};

QString columnText(sqlite3_stmt* row, int column) {
    // A NULL column gives a null pointer, which becomes an empty text. The byte count is read
    // after the text, so it matches the converted value.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return QString::fromUtf8(text ? text : "", sqlite3_column_bytes(row, column));
}

// Every entry with its closest clean colour, all sorted by difference and key, cut after 'count'.
Oracle bruteForce(colour::Rgb8 target, std::size_t count) {
    Oracle oracle;
    sqlite3* db = nullptr;
    sqlite3_open_v2("colours.tsdb", &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* row = nullptr;
    sqlite3_prepare_v2(db, "SELECT id, kategorie, palette, name, farbe1, farbe2, farbe3 FROM colours", -1, &row,
                       nullptr);
    // The Lab value is computed once, with the same conversion the test passes to similarEntries,
    // so the differences can match bit for bit.
    const colour::Lab targetLab = colour::toLab(target);
    while (sqlite3_step(row) == SQLITE_ROW) {
        exchange::SimilarEntry best;
        // Infinity lets the first clean colour win. The strict < below keeps the lower-numbered
        // colour on a tie: if farbe1 and farbe3 are equal, colourNumber is 1.
        best.deltaE = std::numeric_limits<double>::infinity();
        for (int number = 1; number <= 3; ++number) {
            const int column = 3 + number;
            // The type is read before columnText because asking for text converts a number, after
            // which SQLite's reported type is undefined. Blob, integer, real and NULL cells all
            // count as skipped.
            const bool isText = sqlite3_column_type(row, column) == SQLITE_TEXT;
            const QString text = columnText(row, column);
            if (!isText || !core::isCleanColourText(text)) {
                ++oracle.skipped;
                continue;
            }
            const std::int32_t packed = core::colourInteger(text);
            // The lowest byte of the packed value becomes the first Rgb8 byte, the next byte the
            // second and the third byte the third.
            const colour::Rgb8 bytes{std::uint8_t(packed & 0xFF), std::uint8_t((packed >> 8) & 0xFF),
                                     std::uint8_t((packed >> 16) & 0xFF)};
            const double deltaE = colour::deltaE2000(targetLab, colour::toLab(bytes));
            if (deltaE < best.deltaE) {
                best.deltaE = deltaE;
                best.colourNumber = number;
                best.colour = bytes;
            }
        }
        // A row with no clean colour yields no entry, although its three cells were already
        // counted as skipped.
        if (best.colourNumber == 0)
            continue;
        best.key = sqlite3_column_int64(row, 0);
        best.category = columnText(row, 1);
        best.palette = columnText(row, 2);
        best.name = columnText(row, 3);
        oracle.entries.push_back(best);
    }
    sqlite3_finalize(row);
    sqlite3_close(db);
    // Equal differences are ordered by ascending key: two entries at 0.0 with keys 5 and 3 come
    // out as 3, then 5.
    std::stable_sort(oracle.entries.begin(), oracle.entries.end(), [](const auto& a, const auto& b) {
        return a.deltaE != b.deltaE ? a.deltaE < b.deltaE : a.key < b.key;
    });
    // The cut comes after the sort, so the first count entries are the nearest; a count above 2770
    // leaves the list whole.
    if (oracle.entries.size() > count)
        oracle.entries.resize(count);
    return oracle;
}

struct RankingCase {
    const char* label;
    colour::Rgb8 target;
};

void PrintTo(const RankingCase& c, std::ostream* out) {
    *out << c.label;
}

class SimilarEntriesTest : public ::testing::TestWithParam<RankingCase> {
protected:
    static constexpr int kEntries = 3000;
    WorkingFolder folder;
};

TEST_P(SimilarEntriesTest, EqualsTheFullScanForEveryCount) {
    writeCollection(kEntries);
    core::Database database(QStringLiteral("colours.tsdb"), core::Database::OpenMode::ReadOnly);
    ASSERT_TRUE(database.isOpen());
    // 6000 exceeds any row count, so the full ranking is compared; the smaller counts check the
    // cut.
    for (std::size_t count : {std::size_t(1), std::size_t(10), std::size_t(97), std::size_t(kEntries * 2)}) {
        SCOPED_TRACE(count);
        const exchange::SimilarResult result =
            exchange::similarEntries(database, QStringLiteral("colours.tsdb"), colour::toLab(GetParam().target), count);
        const Oracle oracle = bruteForce(GetParam().target, count);
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        EXPECT_EQ(result.skippedColours, oracle.skipped);
        ASSERT_EQ(result.entries.size(), oracle.entries.size());
        for (std::size_t i = 0; i < oracle.entries.size(); ++i) {
            const exchange::SimilarEntry& got = result.entries[i];
            const exchange::SimilarEntry& want = oracle.entries[i];
            // ASSERT on the key stops at the first misplaced entry instead of reporting every
            // later place as shifted.
            ASSERT_EQ(got.key, want.key) << "place " << i;
            // Exact equality: the ranking must compute each difference exactly as deltaE2000 does
            // here, not merely come close.
            EXPECT_EQ(got.deltaE, want.deltaE) << "place " << i;
            EXPECT_EQ(got.colourNumber, want.colourNumber) << "key " << got.key;
            EXPECT_TRUE(got.colour == want.colour) << "key " << got.key;
            EXPECT_EQ(got.category, want.category);
            EXPECT_EQ(got.palette, want.palette);
            EXPECT_EQ(got.name, want.name);
        }
    }
}

// Several targets equal a shared colour, so many entries tie at difference 0. Each case is named
// by its label.
INSTANTIATE_TEST_SUITE_P(
    Targets, SimilarEntriesTest,
    ::testing::Values(RankingCase{"shared_colour", {200, 30, 30}}, RankingCase{"between_shared", {200, 31, 30}},
                      RankingCase{"black", {0, 0, 0}}, RankingCase{"white", {255, 255, 255}},
                      RankingCase{"near_black", {1, 1, 1}}, RankingCase{"near_white", {254, 254, 253}},
                      RankingCase{"grey", {128, 128, 128}}, RankingCase{"dark_blue", {0, 0, 90}},
                      RankingCase{"pale_yellow", {250, 240, 150}},
                      // Blues, where CIEDE2000's rotation term weighs chroma against hue.
                      RankingCase{"blue", {30, 60, 220}}, RankingCase{"light_blue", {70, 100, 240}},
                      RankingCase{"sky_blue", {0, 90, 255}}, RankingCase{"nowhere_near", {13, 250, 251}}),
    [](const auto& info) { return std::string(info.param.label); });

// The file holds only a table named other, so reading colours has to fail with ok false and a
// non-empty error.
TEST(SimilarEntriesReadTest, AnUnreadableTableIsAnErrorNotAnEmptyResult) {
    const WorkingFolder folder;
    folder.execute(QStringLiteral("CREATE TABLE other(x)"));
    core::Database database(QStringLiteral("colours.tsdb"), core::Database::OpenMode::ReadOnly);
    const exchange::SimilarResult result =
        exchange::similarEntries(database, QStringLiteral("colours.tsdb"), colour::toLab(colour::Rgb8{1, 2, 3}), 10);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
}

} // namespace
