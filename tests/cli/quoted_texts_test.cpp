// What tessora-db quotes from a file (a name, a value, a token, a column, the file's own name) reaches the terminal
// short and with its control characters shown as codes.
#include "cli/tool_run.h"
#include "support/files.h"
#include "support/working_folder.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace testing_support;

// A terminal title escape, a bidi override and a NUL: what a hostile file puts into a name.
const QString kTitleEscape = QStringLiteral("\x1B]0;Titel\x07");
const QString kHostile = kTitleEscape + QChar(0x202E) + QStringLiteral("links") + QChar(0);
// The same as a message shows it.
const QString kHostileShown = QStringLiteral("\\x1B]0;Titel\\x07\\u202Elinks\\x00");
// Longer than a message line should ever be, shorter than a line a reader refuses (1 MiB).
const QString kLong = QString(900'000, u'x');
// No line of the tool's output is longer than this.
constexpr qsizetype kLongestLine = 300;

// The first character of the output a terminal would act on (besides the line feeds that end its lines), or -1.
qsizetype firstControl(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const bool bidi = (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
        if ((c < 0x20 && c != u'\n') || (c >= 0x7F && c <= 0x9F) || bidi)
            return i;
    }
    return -1;
}

qsizetype longestLine(const QString& text) {
    qsizetype longest = 0;
    for (const QString& line : text.split(u'\n'))
        longest = std::max(longest, line.size());
    return longest;
}

void createCollectionWith(const WorkingFolder& folder, const QString& name, const QString& colour) {
    folder.createCollection({entry(QStringLiteral("Kat"), QStringLiteral("Pal"), name, colour, colour, colour)});
}

struct QuotingCase {
    const char* what;
    std::function<void(const WorkingFolder&)> prepare;
    QStringList arguments;
    QString shown; // how the quoted text appears in the output
};

// A failing case is named by what it shows.
void PrintTo(const QuotingCase& c, std::ostream* out) {
    *out << c.what;
}

const QuotingCase kQuotingCases[] = {
    {"a refused file's name",
     [](const WorkingFolder& folder) {
         folder.createCollection({});
         writeFile(QStringLiteral("Farben") + kTitleEscape + QStringLiteral(".gpl"), "GIMP Palette\n1 2\n");
     },
     {QStringLiteral("import"), QStringLiteral("Farben") + kTitleEscape + QStringLiteral(".gpl")},
     QStringLiteral("Farben\\x1B]0;Titel\\x07.gpl: Zeile 2")},
    {"a swatch's name in a warning",
     [](const WorkingFolder& folder) {
         folder.createCollection({});
         writeFile(QStringLiteral("lang.gpl"), "GIMP Palette\n1 2 3 " + (kHostile + kLong).toUtf8() + "\n");
     },
     {QStringLiteral("import"), QStringLiteral("--tripel"), QStringLiteral("lang.gpl")},
     QStringLiteral("„") + kHostileShown},
    {"a value that is no number",
     [](const WorkingFolder& folder) {
         folder.createCollection({});
         writeFile(QStringLiteral("wert.pal"), "JASC-PAL\n0100\n1\n" + kTitleEscape.toUtf8() + " 0 0\n");
     },
     {QStringLiteral("import"), QStringLiteral("wert.pal")},
     QStringLiteral("Farbwert „\\x1B]0;Titel\\x07“")},
    {"a version line",
     [](const WorkingFolder& folder) {
         folder.createCollection({});
         writeFile(QStringLiteral("version.pal"), "JASC-PAL\n" + (kHostile + kLong).toUtf8() + "\n");
     },
     {QStringLiteral("import"), QStringLiteral("version.pal")},
     QStringLiteral("JASC-Version „\\x1B]0;Titel\\x07")},
    {"a JSON key",
     [](const WorkingFolder& folder) {
         folder.createCollection({});
         writeFile(QStringLiteral("schluessel.json"), "[{\"\\u001b]0;Titel\\u0007" + kLong.toUtf8() + "\": \"a\"}]");
     },
     {QStringLiteral("import"), QStringLiteral("schluessel.json")},
     QStringLiteral("unbekannter Schlüssel „\\x1B]0;Titel\\x07x")},
    {"a colour name and colour space in an XML file",
     [](const WorkingFolder& folder) {
         folder.createCollection({});
         const QByteArray name = (QChar(0x202E) + QStringLiteral("links") + kLong).toUtf8();
         writeFile(QStringLiteral("raum.xml"), "<?xml version=\"1.0\"?>\n<SCRIBUSCOLORS>\n<COLOR NAME=\"" + name +
                                                   "\" SPACE=\"XYZ\"/>\n</SCRIBUSCOLORS>\n");
     },
     {QStringLiteral("import"), QStringLiteral("--format"), QStringLiteral("scribus"), QStringLiteral("raum.xml")},
     QStringLiteral("Farbe „\\u202Elinks")},
    {"a colour text the check finds",
     [](const WorkingFolder& folder) { createCollectionWith(folder, QStringLiteral("Name"), kHostile + kLong); },
     {QStringLiteral("check")},
     QStringLiteral("farbe1 „") + kHostileShown},
    {"an entry's name and colour in an export warning",
     [](const WorkingFolder& folder) { createCollectionWith(folder, kHostile + kLong, kHostile + kLong); },
     {QStringLiteral("export"), QStringLiteral("-o"), QStringLiteral("aus.gpl")},
     QStringLiteral("Eintrag 1 „") + kHostileShown},
    {"a column's name",
     [](const WorkingFolder& folder) {
         folder.createCollection({});
         folder.execute(QStringLiteral("ALTER TABLE colours RENAME COLUMN kategorie TO \"") + kTitleEscape +
                        QStringLiteral("\""));
     },
     {QStringLiteral("export"), QStringLiteral("-o"), QStringLiteral("aus.gpl")},
     QStringLiteral("heißt „\\x1B]0;Titel\\x07“")},
};

class QuotedTexts : public ::testing::TestWithParam<QuotingCase> {};

TEST_P(QuotedTexts, ReachTheTerminalShortAndWithoutControlCharacters) {
    const QuotingCase& c = GetParam();
    WorkingFolder folder;
    c.prepare(folder);
    const ToolRun run = tool(c.arguments);
    const QString output = run.out + run.err;
    EXPECT_EQ(firstControl(output), -1) << c.what << ": " << output.left(500).toStdString();
    EXPECT_LE(longestLine(output), kLongestLine) << c.what << ": " << output.left(500).toStdString();
    EXPECT_TRUE(output.contains(c.shown)) << c.what << ": " << output.left(500).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Messages, QuotedTexts, ::testing::ValuesIn(kQuotingCases));

} // namespace
