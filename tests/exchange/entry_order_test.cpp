#include "exchange/entry_order.h"

#include "colour/lab.h"
#include "exchange/similar_entries.h"
#include "support/working_folder.h"

#include <QStringList>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

using testing_support::WorkingFolder;

// colours.tsdb with one entry per Farbe 1 text, keys 1, 2, … in the given order (Farbe 2 and 3 empty).
void writeFirstColours(const WorkingFolder& folder, const QStringList& colours) {
    folder.execute(QStringLiteral("CREATE TABLE colours (id INTEGER PRIMARY KEY, kategorie TEXT, palette TEXT, "
                                  "name TEXT, farbe1 TEXT, farbe2 TEXT, farbe3 TEXT)"));
    for (const QString& colour : colours)
        folder.execute(QStringLiteral("INSERT INTO colours (kategorie, palette, name, farbe1, farbe2, farbe3) "
                                      "VALUES ('k', 'p', 'n', '%1', '', '')")
                           .arg(colour));
}

std::vector<qint64> keysOf(const exchange::EntryOrder& order) {
    std::vector<qint64> keys;
    for (const exchange::OrderedEntry& entry : order.entries)
        keys.push_back(entry.key);
    return keys;
}

exchange::EntryOrder byColour(exchange::ColourSort sort) {
    core::Database database(QStringLiteral("colours.tsdb"), core::Database::OpenMode::ReadOnly);
    exchange::EntryOrder order = exchange::entriesByColour(database, QStringLiteral("colours.tsdb"), sort);
    EXPECT_TRUE(order.ok) << order.error.toStdString();
    return order;
}

// Greys first from dark to light (a grey with a hint of colour among them), then the hues from red round to
// magenta, equal colours in key order, an unreadable Farbe 1 last.
TEST(EntryOrder, HueOrderPutsGreysFirstThenTheHuesAsSeen) {
    const WorkingFolder folder;
    writeFirstColours(folder, {QStringLiteral("0,0,255"),     // 1 blue, near 264°
                               QStringLiteral("255,255,255"), // 2 white
                               QStringLiteral("abc"),         // 3 unreadable
                               QStringLiteral("255,0,0"),     // 4 red, near 29°
                               QStringLiteral("0,0,0"),       // 5 black
                               QStringLiteral("255,0,255"),   // 6 magenta, near 328°
                               QStringLiteral("0,128,0"),     // 7 green, near 142°
                               QStringLiteral("130,128,128"), // 8 a grey with a trace of red: chroma below 0.02
                               QStringLiteral("255,255,0"),   // 9 yellow, near 110°
                               QStringLiteral("255,0,0"),     // 10 red again
                               QStringLiteral("01,2,3")});    // 11 no clean r,g,b
    const exchange::EntryOrder order = byColour(exchange::ColourSort::Hue);
    EXPECT_EQ(keysOf(order), (std::vector<qint64>{5, 8, 2, 4, 10, 9, 7, 1, 6, 3, 11}));
    EXPECT_NEAR(order.entries[3].value, 29.23, 0.01);  // sRGB red's OKLCh hue
    EXPECT_NEAR(order.entries[7].value, 264.05, 0.01); // blue's
    EXPECT_TRUE(std::isnan(order.entries.back().value));
}

TEST(EntryOrder, LightnessAndChromaOrdersRiseWithTiesInKeyOrder) {
    const WorkingFolder folder;
    writeFirstColours(folder, {QStringLiteral("255,255,0"), QStringLiteral("0,0,0"), QStringLiteral("#fff"),
                               QStringLiteral("0,0,255"), QStringLiteral("128,128,128"), QStringLiteral("0,0,0"),
                               QStringLiteral("255,0,0")});
    // Lightness: black twice (keys 2, 6), blue, grey, red, yellow; "#fff" is no clean r,g,b: last.
    EXPECT_EQ(keysOf(byColour(exchange::ColourSort::Lightness)), (std::vector<qint64>{2, 6, 4, 5, 7, 1, 3}));
    // Chroma: black twice (none at all) in key order, the grey (a trace left by rounding), then yellow (0.21), red
    // (0.26), blue (0.31).
    EXPECT_EQ(keysOf(byColour(exchange::ColourSort::Chroma)), (std::vector<qint64>{2, 6, 5, 1, 7, 4, 3}));
}

// The similarity order's head is what the tool's ranking names, entry for entry and difference for difference.
TEST(EntryOrder, SimilarityOrderBeginsWithWhatTheToolRanks) {
    const WorkingFolder folder;
    // More rows than one read of the scan takes, so the differences are computed on both threads.
    constexpr int kGenerated = 5000;
    writeFirstColours(folder, {});
    folder.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                  "INSERT INTO colours (kategorie, palette, name, farbe1, farbe2, farbe3) "
                                  "SELECT 'k', 'p', 'n', (i * 37 % 256) || ',' || (i * 91 % 256) || ',' || "
                                  "(i * 53 % 256), '', '' FROM n")
                       .arg(kGenerated));
    const QStringList colours{QStringLiteral("200,30,30"), QStringLiteral("x"), QStringLiteral("200,30,30")};
    for (const QString& colour : colours)
        folder.execute(QStringLiteral("INSERT INTO colours (kategorie, palette, name, farbe1, farbe2, farbe3) "
                                      "VALUES ('k', 'p', 'n', '%1', '', '')")
                           .arg(colour));
    core::Database database(QStringLiteral("colours.tsdb"), core::Database::OpenMode::ReadOnly);
    for (const colour::Rgb8 target : {colour::Rgb8{200, 30, 30}, colour::Rgb8{0, 0, 0}, colour::Rgb8{90, 200, 255}}) {
        const colour::Lab lab = colour::toLab(target);
        const exchange::EntryOrder order = exchange::entriesBySimilarity(database, QStringLiteral("colours.tsdb"), lab);
        ASSERT_TRUE(order.ok);
        ASSERT_EQ(order.entries.size(), std::size_t(kGenerated + colours.size()));
        const exchange::SimilarResult ranked =
            exchange::similarEntries(database, QStringLiteral("colours.tsdb"), lab, 50);
        ASSERT_TRUE(ranked.ok);
        for (std::size_t i = 0; i < ranked.entries.size(); ++i) {
            EXPECT_EQ(order.entries[i].key, ranked.entries[i].key) << "place " << i;
            EXPECT_EQ(order.entries[i].value, ranked.entries[i].deltaE) << "place " << i;
        }
        // The entry without a clean colour last, without a difference.
        EXPECT_EQ(order.entries.back().key, kGenerated + 2);
        EXPECT_TRUE(std::isnan(order.entries.back().value));
    }
}

TEST(EntryOrder, AnUnreadableTableIsAnErrorNotAnEmptyOrder) {
    const WorkingFolder folder;
    folder.execute(QStringLiteral("CREATE TABLE other(x)"));
    core::Database database(QStringLiteral("colours.tsdb"), core::Database::OpenMode::ReadOnly);
    const exchange::EntryOrder order =
        exchange::entriesByColour(database, QStringLiteral("colours.tsdb"), exchange::ColourSort::Hue);
    EXPECT_FALSE(order.ok);
    EXPECT_FALSE(order.error.isEmpty());
}

} // namespace
