#include "exchange/entry_order.h"

#include "colour/lab.h"
#include "core/clean_colour_bytes.h"
#include "exchange/similar_entries.h"
#include "support/working_folder.h"

#include <QStringList>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

using testing_support::WorkingFolder;

std::vector<exchange::PackedColour> packed(const QStringList& texts) {
    std::vector<exchange::PackedColour> colours;
    for (const QString& text : texts)
        colours.push_back(core::cleanColourOfUtf8(text.toUtf8()));
    return colours;
}

// Greys first from dark to light (a grey with a hint of colour among them), then the hues from red round to
// magenta, equal colours in their positions' order, anything that is no clean "r,g,b" last.
TEST(EntryOrder, HueOrderPutsGreysFirstThenTheHuesAsSeen) {
    const std::vector<exchange::PackedColour> colours = packed({
        QStringLiteral("0,0,255"),     // 0 blue, near 264°
        QStringLiteral("255,255,255"), // 1 white
        QStringLiteral("abc"),         // 2 unreadable
        QStringLiteral("255,0,0"),     // 3 red, near 29°
        QStringLiteral("0,0,0"),       // 4 black
        QStringLiteral("255,0,255"),   // 5 magenta, near 328°
        QStringLiteral("0,128,0"),     // 6 green, near 142°
        QStringLiteral("130,128,128"), // 7 a grey with a trace of red: chroma below 0.02
        QStringLiteral("255,255,0"),   // 8 yellow, near 110°
        QStringLiteral("255,0,0"),     // 9 red again
        QStringLiteral("01,2,3"),      // 10 no clean r,g,b
    });
    const exchange::PositionOrder order = exchange::orderOfColours(colours, exchange::ColourSort::Hue);
    EXPECT_EQ(order.positions, (std::vector<int>{4, 7, 1, 3, 9, 8, 6, 0, 5, 2, 10}));
    EXPECT_NEAR(order.values[3], 29.23, 0.01);  // sRGB red's OKLCh hue
    EXPECT_NEAR(order.values[0], 264.05, 0.01); // blue's
    EXPECT_TRUE(std::isnan(order.values[10]));
}

TEST(EntryOrder, LightnessAndChromaOrdersRiseWithTiesInPositionOrder) {
    const std::vector<exchange::PackedColour> colours =
        packed({QStringLiteral("255,255,0"), QStringLiteral("0,0,0"), QStringLiteral("#fff"), QStringLiteral("0,0,255"),
                QStringLiteral("128,128,128"), QStringLiteral("0,0,0"), QStringLiteral("255,0,0")});
    // Lightness: black twice (1, 5), blue, grey, red, yellow; "#fff" is no clean r,g,b: last.
    EXPECT_EQ(exchange::orderOfColours(colours, exchange::ColourSort::Lightness).positions,
              (std::vector<int>{1, 5, 3, 4, 6, 0, 2}));
    // Chroma: black twice (none at all), the grey (a trace left by rounding), then yellow (0.21), red (0.26),
    // blue (0.31).
    EXPECT_EQ(exchange::orderOfColours(colours, exchange::ColourSort::Chroma).positions,
              (std::vector<int>{1, 5, 4, 0, 6, 3, 2}));
}

// The closeness order's head is what the tool's ranking names, entry for entry and difference for difference: the
// same rows once as a collection the tool ranks (keys 1, 2, …) and once as the colours a view holds.
TEST(EntryOrder, ClosenessOrderBeginsWithWhatTheToolRanks) {
    const WorkingFolder folder;
    folder.execute(QStringLiteral("CREATE TABLE colours (id INTEGER PRIMARY KEY, kategorie TEXT, palette TEXT, "
                                  "name TEXT, farbe1 TEXT, farbe2 TEXT, farbe3 TEXT)"));
    // More rows than one thread takes, with every colour many times over, so ties meet across the two threads.
    constexpr int kGenerated = 5000;
    QStringList firsts;
    QStringList thirds;
    for (int i = 1; i <= kGenerated; ++i) {
        firsts << QStringLiteral("%1,%2,%3").arg(i * 37 % 256).arg(i * 91 % 256).arg(i * 53 % 256);
        thirds << (i % 7 == 0 ? QStringLiteral("200,30,30") : QStringLiteral("x"));
    }
    firsts << QStringLiteral("y");
    thirds << QStringLiteral("z");
    QString inserts = QStringLiteral("BEGIN;");
    for (int row = 0; row < firsts.size(); ++row)
        inserts += QStringLiteral("INSERT INTO colours VALUES (NULL, 'k', 'p', 'n', '%1', '', '%2');")
                       .arg(firsts[row], thirds[row]);
    folder.execute(inserts + QStringLiteral("COMMIT"));
    std::vector<std::array<exchange::PackedColour, 3>> rows;
    for (int row = 0; row < firsts.size(); ++row)
        rows.push_back({core::cleanColourOfUtf8(firsts[row].toUtf8()), std::nullopt,
                        core::cleanColourOfUtf8(thirds[row].toUtf8())});

    core::Database database(QStringLiteral("colours.tsdb"), core::Database::OpenMode::ReadOnly);
    for (const colour::Rgb8 target : {colour::Rgb8{200, 30, 30}, colour::Rgb8{0, 0, 0}, colour::Rgb8{90, 200, 255}}) {
        const colour::Lab lab = colour::toLab(target);
        const exchange::PositionOrder order = exchange::orderByCloseness(rows, lab);
        ASSERT_EQ(order.positions.size(), rows.size());
        const exchange::SimilarResult ranked =
            exchange::similarEntries(database, QStringLiteral("colours.tsdb"), lab, 50);
        ASSERT_TRUE(ranked.ok);
        for (std::size_t i = 0; i < ranked.entries.size(); ++i) {
            const int position = order.positions[i];
            EXPECT_EQ(position + 1, ranked.entries[i].key) << "place " << i;
            EXPECT_EQ(order.values[std::size_t(position)], ranked.entries[i].deltaE) << "place " << i;
        }
        // The row without a colour last, without a difference.
        EXPECT_EQ(order.positions.back(), kGenerated);
        EXPECT_TRUE(std::isnan(order.values[std::size_t(kGenerated)]));
    }
}

} // namespace
