// tessora-db info as a user runs it: every notation reaches the same report, the lines of chosen colours, the
// pairs' difference and contrast computed from the colours as given, the refusals, and the import's report of
// colours brought into sRGB.
#include "cli/tool_run.h"
#include "colour/delta_e.h"
#include "colour/display_p3.h"
#include "colour/gamut.h"
#include "colour/lab.h"
#include "colour/srgb.h"
#include "support/files.h"
#include "support/working_folder.h"

#include <gtest/gtest.h>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

using namespace testing_support;

// The report's blocks (one per colour, then one per pair), each its "label\tvalue" lines.
std::vector<QStringList> blocks(const QString& out) {
    std::vector<QStringList> result;
    for (const QString& block : out.split(QStringLiteral("\n\n"), Qt::SkipEmptyParts))
        result.push_back(block.split(u'\n', Qt::SkipEmptyParts));
    return result;
}

ToolRun info(const QStringList& colours) {
    return tool(QStringList{QStringLiteral("info")} + colours);
}

// A colour's lines without the first, which repeats the text given.
QStringList withoutText(QStringList block) {
    if (!block.isEmpty())
        block.removeFirst();
    return block;
}

class SameColour : public ::testing::TestWithParam<const char*> {};

// Every notation of pure red gives the very same report as "#FF0000", and the report's lines are the ones
// CSS Color 4 gives red (lab(54.2905 80.8049 69.891), oklab(0.628 0.2249 0.1258) at four decimals).
TEST_P(SameColour, EveryNotationGivesTheSameReport) {
    WorkingFolder folder;
    const ToolRun reference = info({QStringLiteral("#FF0000")});
    ASSERT_EQ(reference.exitCode, 0) << reference.err.toStdString();
    const QStringList expected{
        QStringLiteral("HEX\t#FF0000"),
        QStringLiteral("RGB\t255,0,0"),
        QStringLiteral("Integer\t255"),
        QStringLiteral("rgb()\trgb(255 0 0)"),
        QStringLiteral("hsl()\thsl(0 100% 50%)"),
        QStringLiteral("hwb()\thwb(0 0% 0%)"),
        QStringLiteral("lab()\tlab(54.2905 80.8049 69.891)"),
    };
    const QStringList lines = withoutText(blocks(reference.out).at(0));
    EXPECT_EQ(lines.mid(0, expected.size()), expected);
    EXPECT_TRUE(lines.contains(QStringLiteral("oklab()\toklab(0.628 0.2249 0.1258)"))) << reference.out.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Name\tred (ΔE2000 0.00)"))) << reference.out.toStdString();

    const ToolRun run = info({QString::fromUtf8(GetParam())});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(withoutText(blocks(run.out).at(0)), lines);
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Red, SameColour,
                         ::testing::Values("red", "RED", "#f00", "#F00F", "#ff000080", "255,0,0", "255, 0, 0", "255",
                                           "rgb(255 0 0)", "rgba(100%, 0%, 0%, 0.5)", "hsl(0 100% 50%)",
                                           "HSLA(360deg, 100%, 50%, 1)", "hwb(0 0% 0%)", "hwb(1turn 0 0 / 50%)",
                                           "color(srgb 1 0 0)", "color(srgb-linear 1 0 0)", "  red  "));

struct ColourLines {
    const char* text;
    std::vector<const char*> lines; // each must be in the colour's block
};

class ColourReport : public ::testing::TestWithParam<ColourLines> {};

TEST_P(ColourReport, HasTheseLines) {
    WorkingFolder folder;
    const ToolRun run = info({QString::fromUtf8(GetParam().text)});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const auto found = blocks(run.out);
    ASSERT_EQ(found.size(), 1u) << run.out.toStdString();
    EXPECT_EQ(found[0].at(0), QStringLiteral("Farbe 1\t") + QString::fromUtf8(GetParam().text).trimmed());
    for (const char* line : GetParam().lines)
        EXPECT_TRUE(found[0].contains(QString::fromUtf8(line))) << line << "\n" << run.out.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Colours, ColourReport,
    ::testing::Values(
        // CSS Color 4 gives rebeccapurple as hsl(270 50% 40%).
        ColourLines{"rebeccapurple",
                    {"HEX\t#663399", "RGB\t102,51,153", "Integer\t10040166", "hsl()\thsl(270 50% 40%)",
                     "Name\trebeccapurple (ΔE2000 0.00)"}},
        // Two names of the same colour are both given.
        ColourLines{"#00FFFF", {"hsl()\thsl(180 100% 50%)", "hwb()\thwb(180 0% 0%)", "Name\taqua, cyan (ΔE2000 0.00)"}},
        ColourLines{"12, 34, 56", {"HEX\t#0C2238", "RGB\t12,34,56", "Integer\t3678732", "rgb()\trgb(12 34 56)"}},
        // A grey has no hue: CSS writes it "none".
        ColourLines{"#777", {"hsl()\thsl(none 0% 46.6667%)", "hwb()\thwb(none 46.6667% 53.3333%)"}},
        // A grey given in display-p3 comes back through the matrices a hair off grey, and is still a grey.
        ColourLines{"color(display-p3 0.4 0.4 0.4)", {"hsl()\thsl(none 0% 40%)", "hwb()\thwb(none 40% 60%)"}},
        // The exact value given is shown, the stored one rounded half up.
        ColourLines{"rgb(10.5 20 30)", {"rgb()\trgb(10.5 20 30)", "RGB\t11,20,30"}},
        // Outside sRGB: Lab as typed, chroma sqrt(120² + 30²), hue 360° - atan(30/120).
        ColourLines{"lab(50 120 -30)", {"lab()\tlab(50 120 -30)", "lch()\tlch(50 123.6932 345.9638)"}},
        ColourLines{"oklch(0.7 0.1 none)", {"oklab()\toklab(0.7 0.1 0)", "oklch()\toklch(0.7 0.1 0)"}}));

QString hexOf(colour::Rgb8 rgb) {
    return QStringLiteral("#%1").arg((rgb.red << 16) | (rgb.green << 8) | rgb.blue, 6, 16, QLatin1Char('0')).toUpper();
}

// A colour outside sRGB is said to be so, and stored as the library's CSS gamut mapping brings it in, not clamped
// channel by channel; one inside is not marked.
TEST(InfoOutsideSrgb, NamesTheMappedColour) {
    WorkingFolder folder;
    const ToolRun run = info({QStringLiteral("lab(50 120 -30)"), QStringLiteral("color(display-p3 0 1 0)"),
                              QStringLiteral("color(display-p3 0.4 0.4 0.4)")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const auto found = blocks(run.out);
    ASSERT_GE(found.size(), 3u);
    const colour::Rgb8 lab = colour::toRgb8(colour::mapIntoSrgb(colour::Lab{50, 120, -30}));
    const colour::Rgb8 p3 = colour::toRgb8(colour::mapIntoSrgb(colour::DisplayP3{0, 1, 0}));
    ASSERT_NE(lab, colour::toRgb8(colour::Lab{50, 120, -30}));
    EXPECT_EQ(found[0].filter(QStringLiteral("Außerhalb sRGB")),
              QStringList{QStringLiteral("Außerhalb sRGB\tja, eingepasst zu ") + hexOf(lab)});
    EXPECT_TRUE(found[0].contains(QStringLiteral("HEX\t") + hexOf(lab)));
    EXPECT_EQ(found[1].filter(QStringLiteral("Außerhalb sRGB")),
              QStringList{QStringLiteral("Außerhalb sRGB\tja, eingepasst zu ") + hexOf(p3)});
    // A grey is the same in display-p3 and sRGB.
    EXPECT_TRUE(found[2].filter(QStringLiteral("Außerhalb")).isEmpty());
    EXPECT_TRUE(found[2].contains(QStringLiteral("HEX\t#666666")));
}

struct PairCase {
    const char* label;
    std::vector<colour::Rgb8> colours;
    std::vector<const char*> contrasts; // each pair's contrast line, in the order of the pairs
};

class PairReport : public ::testing::TestWithParam<PairCase> {};

TEST_P(PairReport, GivesDifferenceAndContrastForEachPair) {
    WorkingFolder folder;
    const std::vector<colour::Rgb8>& colours = GetParam().colours;
    QStringList texts;
    for (const colour::Rgb8& rgb : colours)
        texts << hexOf(rgb);
    const ToolRun run = info(texts);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const auto found = blocks(run.out);
    ASSERT_EQ(found.size(), colours.size() + GetParam().contrasts.size()) << run.out.toStdString();
    std::size_t block = colours.size();
    for (std::size_t i = 0; i < colours.size(); ++i)
        for (std::size_t j = i + 1; j < colours.size(); ++j, ++block) {
            const double difference = colour::deltaE2000(colour::toLab(colours[i]), colour::toLab(colours[j]));
            const QStringList expected{QStringLiteral("Paar\tFarbe %1 und Farbe %2").arg(i + 1).arg(j + 1),
                                       QStringLiteral("ΔE2000\t") + QString::number(difference, 'f', 2),
                                       QString::fromUtf8(GetParam().contrasts[block - colours.size()])};
            EXPECT_EQ(found[block], expected);
        }
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, PairReport,
    ::testing::Values(
        PairCase{"white_on_black",
                 {{255, 255, 255}, {0, 0, 0}},
                 {"Kontrast\t21.00:1 (AA: normaler Text ja, großer Text ja; AAA: normaler Text ja, großer Text ja)"}},
        // The grey most often quoted as just missing AA on white (4.48:1, shown cut to 4.47), and the one just
        // passing it (4.54:1).
        PairCase{
            "greys_on_white",
            {{0x77, 0x77, 0x77}, {255, 255, 255}, {0x76, 0x76, 0x76}},
            {"Kontrast\t4.47:1 (AA: normaler Text nein, großer Text ja; AAA: normaler Text nein, großer Text nein)",
             "Kontrast\t1.01:1 (AA: normaler Text nein, großer Text nein; AAA: normaler Text nein, großer Text nein)",
             "Kontrast\t4.54:1 (AA: normaler Text ja, großer Text ja; AAA: normaler Text nein, großer Text ja)"}}),
    [](const auto& info) { return std::string(info.param.label); });

// Two Lab values that store as the same bytes still differ by their own ΔE: the colours as given are compared.
TEST(InfoPairs, DifferenceIsComputedFromTheColoursAsGiven) {
    WorkingFolder folder;
    const ToolRun run = info({QStringLiteral("lab(50 0 0)"), QStringLiteral("lab(50.2 0 0)")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const auto found = blocks(run.out);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].filter(QStringLiteral("HEX\t")), found[1].filter(QStringLiteral("HEX\t")));
    EXPECT_EQ(found[2].at(1), QStringLiteral("ΔE2000\t0.20"));
}

struct RefusalCase {
    const char* label;
    QStringList colours;
    const char* reason;
};

class InfoRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(InfoRefusal, SaysWhyAndPrintsNothing) {
    WorkingFolder folder;
    const ToolRun run = info(GetParam().colours);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(GetParam().reason))) << run.err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, InfoRefusal,
    ::testing::Values(RefusalCase{"none_given", {}, "Es fehlt eine Angabe."},
                      RefusalCase{"empty", {QString()}, "„“ ist keine lesbare Farbe: leer."},
                      RefusalCase{"transparent", {QStringLiteral("transparent")}, "durchsichtig"},
                      RefusalCase{"unknown_name", {QStringLiteral("rötlich")}, "„rötlich“ ist keine lesbare Farbe"},
                      RefusalCase{"unit", {QStringLiteral("rgb(1px 2 3)")}, "falsche oder unbekannte Einheit („1px“)."},
                      RefusalCase{"count", {QStringLiteral("lab(50 0)")}, "zu wenige oder zu viele Werte"},
                      RefusalCase{"not_finite", {QStringLiteral("oklch(0.5 NaN 0)")}, "keine endliche Zahl („NaN“)"},
                      RefusalCase{"range", {QStringLiteral("256,0,0")}, "Wert zu groß"},
                      RefusalCase{"hex", {QStringLiteral("#12345")}, "Hexadezimalziffern"},
                      RefusalCase{"too_long", {QString(5000, u'a')}, "länger als 4096 Bytes"},
                      // The text is shown shortened and with its control characters visible.
                      RefusalCase{
                          "shown_safely", {QStringLiteral("bl\x1bue") + QString(100, u'x')}, "„bl\\x1Buexxxxxx"},
                      // One wrong colour among good ones: nothing at all is printed.
                      RefusalCase{"one_of_three",
                                  {QStringLiteral("red"), QStringLiteral("hsl(1 2 3 4)"), QStringLiteral("blue")},
                                  "„hsl(1 2 3 4)“"}),
    [](const auto& info) { return std::string(info.param.label); });

// The import says how many colours it had to bring into sRGB.
TEST(InfoImportReport, CountsColoursBroughtIntoSrgb) {
    WorkingFolder folder;
    folder.createCollection({});
    writeFile(QStringLiteral("breit.css"),
              ":root {\n  --a: lab(50 120 -30);\n  --b: color(display-p3 0 1 0);\n  --c: oklch(0.6 0.1 30);\n}\n");
    const ToolRun run = tool({QStringLiteral("import"), QStringLiteral("breit.css")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral(", 2 Farben von außerhalb sRGB eingepasst"))) << run.out.toStdString();
    EXPECT_EQ(folder.storedRows().size(), 3u);

    writeFile(QStringLiteral("schmal.css"), ":root { --a: #123456; }\n");
    const ToolRun plain = tool({QStringLiteral("import"), QStringLiteral("schmal.css")});
    EXPECT_EQ(plain.exitCode, 0) << plain.err.toStdString();
    EXPECT_FALSE(plain.out.contains(QStringLiteral("außerhalb"))) << plain.out.toStdString();
}

} // namespace
