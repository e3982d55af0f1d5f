#pragma once

#include "palette/import_mapping.h"
#include "palette/palette.h"
#include "support/entries.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <gtest/gtest.h>
#include <vector>

// Entries and helpers the palette tests share.
namespace palette_cases {

using testing_support::entry;

// Texts that break naive writers: separators, quotes, line ends, percent signs, edge spaces, umlauts, a character
// beyond the BMP, and colour texts that are not clean "r,g,b".
inline std::vector<core::Entry> hostileEntries() {
    return {
        entry("Natur", "Wald", "Grün", "0,128,0", "34,139,34", "0,100,0"),
        entry("a,b", "\"zitiert\"", "Zeile\nzwei", "300,0,0", "abc", ""),
        entry(" Rand ", "100%", "Tab\there", "$FF,%101,-1", "1,2,3", "255,255,255"),
        entry("CR\r\nLF", "a | b / c", "*/ --x: #fff; */", "0,0,0", "1,1,1", "2,2,2"),
        entry("", "", "", "", "", ""),
        entry(QStringLiteral("\uFEFF\uFEFFego"), QStringLiteral("\uFEFF"), "x", "", "", ""),
        entry("Ünïcödé 🎨", "ß∂ƒ", "日本語", "12,34,56", " 7 , 8 , 9 ", "255,128,0"),
        // Texts a spreadsheet would run as formulas, and apostrophes that must not be mistaken for their guard.
        entry("=1+1", "+49 30", "-2", "@SUM(1)", "\t=1", "\r=1"),
        entry("'Apostroph", "''zwei", "'=1+1", "'", "a'b", "="),
    };
}

// The entry as a palette format other than JSON and CSV gives it back: the texts kept, each colour as the clean
// "r,g,b" the program paints for it.
inline core::Entry painted(core::Entry entry) {
    for (QString& colour : entry.colours)
        colour = palette::colourText(palette::paintedRgb(colour));
    return entry;
}

inline ::testing::AssertionResult sameEntries(const std::vector<core::Entry>& expected,
                                              const std::vector<core::Entry>& actual) {
    if (expected.size() != actual.size())
        return ::testing::AssertionFailure() << expected.size() << " entries expected, " << actual.size() << " read";
    for (std::size_t i = 0; i < expected.size(); ++i)
        for (std::size_t t = 0; t < core::kEntryTextCount; ++t)
            if (core::entryText(expected[i], t) != core::entryText(actual[i], t))
                return ::testing::AssertionFailure() << "entry " << i << " text " << t << ": expected \""
                                                     << core::entryText(expected[i], t).toStdString() << "\", read \""
                                                     << core::entryText(actual[i], t).toStdString() << "\"";
    return ::testing::AssertionSuccess();
}

} // namespace palette_cases
