// GPL and Paint.NET files carry an entry's exact texts in a mark comment before its colour lines: one line for an
// entry whose colours are one, else three. Both read those lines by the same rules; each case is written in both.
#include "palette/palette.h"
#include "palette_cases.h"

using namespace palette_cases;
using palette::Format;

namespace {

// A file of the format around lines given as a mark ("M ..." becomes the format's comment) or a colour "r g b".
QByteArray file(Format format, const std::vector<const char*>& lines) {
    const bool gpl = format == Format::Gpl;
    QByteArray out = gpl ? "GIMP Palette\n" : "; paint.net Palette File\n";
    for (QByteArrayView line : lines) {
        if (line.startsWith("M ")) {
            out += (gpl ? "# " : "; ") + line.sliced(2).toByteArray() + '\n';
            continue;
        }
        if (!gpl) {
            const QList<QByteArray> parts = line.toByteArray().split(' ');
            QByteArray hex = "FF";
            for (const QByteArray& part : parts)
                hex += QByteArray::number(part.toInt(), 16).rightJustified(2, '0').toUpper();
            out += parts.size() == 3 ? hex + '\n' : line.toByteArray() + '\n';
            continue;
        }
        out += line.toByteArray() + '\n';
    }
    return out;
}

struct MarkCase {
    const char* label;
    std::vector<const char*> lines; // the file's second line on
    std::vector<core::Entry> entries;
    QString error; // how the error starts, with its line; empty when the file is read
};

class MarkedLinesTest : public ::testing::TestWithParam<MarkCase> {};

TEST_P(MarkedLinesTest, ReadAlikeInGplAndPaintNet) {
    for (const Format format : {Format::Gpl, Format::PaintNet}) {
        SCOPED_TRACE(palette::formatName(format).toStdString());
        const auto read = palette::readAll(format, file(format, GetParam().lines));
        if (GetParam().error.isEmpty()) {
            EXPECT_TRUE(read.result.ok) << read.result.error.toStdString();
            EXPECT_TRUE(sameEntries(GetParam().entries, read.entries));
        } else {
            // What follows is the format's own word for the line it expected.
            EXPECT_TRUE(read.result.error.startsWith(GetParam().error)) << read.result.error.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, MarkedLinesTest,
    ::testing::Values(MarkCase{"three_colours",
                               {"M Tessora-Eintrag: K | P | N", "1 2 3", "4 5 6", "7 8 9"},
                               {entry("K", "P", "N", "1,2,3", "4,5,6", "7,8,9")},
                               {}},
                      MarkCase{"one_colour_is_all_three",
                               {"M Tessora-Eintrag (eine Farbe): K | P | N", "1 2 3"},
                               {entry("K", "P", "N", "1,2,3", "1,2,3", "1,2,3")},
                               {}},
                      MarkCase{"two_marks_in_a_row",
                               {"M Tessora-Eintrag (eine Farbe): K | P | A", "1 2 3", "M Tessora-Eintrag: K | P | B",
                                "4 5 6", "7 8 9", "1 1 1"},
                               {entry("K", "P", "A", "1,2,3", "1,2,3", "1,2,3"),
                                entry("K", "P", "B", "4,5,6", "7,8,9", "1,1,1")},
                               {}},
                      MarkCase{"other_line_inside",
                               {"M Tessora-Eintrag: K | P | N", "1 2 3", "M irgendwas"},
                               {},
                               QStringLiteral("Zeile 4: Farbzeile zum Eintrag aus Zeile 2 erwartet: ")},
                      MarkCase{"file_ends_inside",
                               {"M Tessora-Eintrag: K | P | N", "1 2 3"},
                               {},
                               QStringLiteral("Zeile 2: dem Eintrag fehlen Farben (drei Zeilen erwartet)")},
                      MarkCase{"file_ends_before_the_one",
                               {"1 1 1", "M Tessora-Eintrag (eine Farbe): K | P | N"},
                               {},
                               QStringLiteral("Zeile 3: dem Eintrag fehlt seine Farbe (eine Zeile erwartet)")},
                      MarkCase{"damaged_mark",
                               {"M Tessora-Eintrag: K | P%zz | N", "1 2 3", "4 5 6", "7 8 9"},
                               {},
                               QStringLiteral("Zeile 2: beschädigte Tessora-Eintragszeile")}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
