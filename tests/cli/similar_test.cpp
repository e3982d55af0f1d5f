// tessora-db similar as a user runs it: the real binary, what it prints line by line, what it says on standard
// error, its exit code, and that the collection is only read.
#include "cli/tool_run.h"
#include "colour/delta_e.h"
#include "colour/lab.h"
#include "support/files.h"
#include "support/working_folder.h"

#include <QFile>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

namespace {

using namespace testing_support;

// Splits the tool's output at line feeds and drops only the single empty piece a final line feed
// leaves. "a\nb\n" gives two lines and "" gives none, while "a\n\n" keeps its blank line as ["a",
// ""], so an extra empty line still fails a comparison.
QStringList linesOf(const QString& out) {
    QStringList lines = out.split(u'\n');
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

// Builds the expected distance column for two colours that are near but not equal. Both go through
// toLab, deltaE2000 compares them, and the number is formatted with exactly two decimals, so the
// test holds no hand-typed distance.
QString deltaEText(colour::Rgb8 first, colour::Rgb8 second) {
    return QString::number(colour::deltaE2000(colour::toLab(first), colour::toLab(second)), 'f', 2);
}

TEST(SimilarOutput, OneTabSeparatedLinePerEntryWithStoredTextsEscaped) {
    WorkingFolder folder;
    // The entries are numbered 1 to 5 in this order, the number shown in the output's second
    // column. The target 200,30,30 is colour 3 of entry 1 and colours 1 and 2 of entry 2, entry 3
    // follows through 201,30,30, and entries 4 and 5 hold only unreadable texts or far dark
    // colours.
    folder.createCollection({
        entry("Natur", "Wald", "Moos", "0,128,0", "10,20,30", "200,30,30"),
        // Equal colours within an entry: the lower number is named. Control characters in texts stay on the line.
        entry("Rot\tTon", "P\nQ", "\x1B]0;x\x07", "200,30,30", "200,30,30", "1,2,3"),
        entry("A", "B", "C", "201,30,30", "01,2,3", ""),
        Entry{std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        entry("A", "B", "E", "0,0,0", "0,0,1", "0,0,2"),
    });
    // The file's bytes before the search, compared afterwards to show the collection was left
    // untouched.
    const QByteArray before = fileBytes(QStringLiteral("colours.tsdb"));
    const ToolRun run =
        tool({QStringLiteral("similar"), QStringLiteral("200,30,30"), QStringLiteral("--anzahl"), QStringLiteral("3")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The columns are distance, entry number, category, palette, name, the number of the matching
    // colour and its text. Entries 1 and 2 both lie at 0.00 and come in entry order. Entry 2's
    // tab, line feed and control bytes are printed as \x09, \x0A, \x1B and \x07, so each entry
    // keeps to one line and its only tabs are the separators.
    EXPECT_EQ(linesOf(run.out),
              (QStringList{QStringLiteral("0.00\t1\tNatur\tWald\tMoos\t3\t200,30,30"),
                           QStringLiteral("0.00\t2\tRot\\x09Ton\tP\\x0AQ\t\\x1B]0;x\\x07\t1\t200,30,30"),
                           deltaEText({200, 30, 30}, {201, 30, 30}) + QStringLiteral("\t3\tA\tB\tC\t1\t201,30,30")}));
    // "01,2,3" and "" of entry 3, the three NULLs of entry 4.
    EXPECT_EQ(run.err.trimmed(),
              QStringLiteral("tessora-db: 5 Farbtexte sind kein sauberes r,g,b und wurden übergangen."));
    EXPECT_EQ(fileBytes(QStringLiteral("colours.tsdb")), before);
    // A rollback journal beside the file would mean a write was begun; its absence, together with
    // the equal bytes, shows the collection was only read.
    EXPECT_FALSE(QFile::exists(QStringLiteral("colours.tsdb-journal")));
}

TEST(SimilarOutput, TenByDefaultAndAllWhenAskedForMoreThanThereAre) {
    WorkingFolder folder;
    std::vector<Entry> greys;
    // Twelve grey entries from 0,0,0 to 220,220,220 in steps of 20, each grey in all three
    // colours. Entry number is value + 1, so entry 1 is black and each later one lies farther from
    // it.
    for (int value = 0; value < 12; ++value) {
        const QString grey = QStringLiteral("%1,%1,%1").arg(value * 20);
        greys.push_back(entry(QStringLiteral("K"), QStringLiteral("P"), QString::number(value), grey, grey, grey));
    }
    folder.createCollection(greys);
    // "#000" is black in three-digit hex. No --anzahl is given, so the default count applies.
    const ToolRun byDefault = tool({QStringLiteral("similar"), QStringLiteral("#000")});
    EXPECT_EQ(byDefault.exitCode, 0);
    const QStringList lines = linesOf(byDefault.out);
    // The default lists ten of the twelve entries. The size is checked first, so a shorter list
    // stops the test instead of indexing past its end.
    ASSERT_EQ(lines.size(), 10);
    for (int place = 0; place < 10; ++place)
        EXPECT_EQ(lines[place].section(u'\t', 1, 1), QString::number(place + 1)); // darkest first
    EXPECT_TRUE(byDefault.err.isEmpty()) << byDefault.err.toStdString();

    const ToolRun all =
        tool({QStringLiteral("similar"), QStringLiteral("#000"), QStringLiteral("--anzahl"), QStringLiteral("1000")});
    EXPECT_EQ(all.exitCode, 0);
    EXPECT_EQ(linesOf(all.out).size(), 12);
    EXPECT_TRUE(all.err.isEmpty()) << all.err.toStdString();
}

TEST(SimilarOutput, AFullStandardOutputIsAFailureNotAShortList) {
    if (!QFile::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full here";
    WorkingFolder folder;
    folder.createCollection({entry("A", "B", "C", "1,2,3", "4,5,6", "7,8,9")});
    // The function given to tool points descriptor 1 at /dev/full through dup2. Every write there
    // fails for lack of space, so the tool cannot hand over even its single line. If /dev/full
    // cannot be opened, descriptor 1 stays as it was.
    const ToolRun run = tool({QStringLiteral("similar"), QStringLiteral("1,2,3")}, [] {
        const int full = ::open("/dev/full", O_WRONLY);
        if (full >= 0)
            ::dup2(full, STDOUT_FILENO);
    });
    // The expected code is 1, not 0 with a short or empty list: failing to write standard output
    // is a failure, and the message says why.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err.trimmed(), QStringLiteral("tessora-db: Die Standardausgabe lässt sich nicht schreiben: auf dem "
                                                "Datenträger ist kein Platz mehr frei"));
}

// Every way of writing the same colour finds the same entry.
TEST(SimilarArgument, EveryAcceptedNotationMeansTheSameColour) {
    WorkingFolder folder;
    // Entry 1 "Nah" holds 200,30,30 as colour 3 and 255,0,0 as colour 2, entry 2 holds pure red as
    // colour 1, and entry 3 holds pure blue as colour 1. When two entries match exactly, as both 1
    // and 2 do for pure red, the first line names entry 1.
    folder.createCollection({entry("A", "B", "Nah", "0,0,0", "255,0,0", "200,30,30"),
                             entry("A", "B", "Rot", "255,0,0", "255,1,0", "254,0,0"),
                             entry("A", "B", "Fern", "0,0,255", "0,0,254", "0,0,253")});
    // Each case pairs a spelling of a colour with the first line it must produce; every spelling
    // of one colour gives the same line.
    const struct {
        const char* argument;
        const char* firstLine;
    } cases[] = {
        {"200,30,30", "0.00\t1\tA\tB\tNah\t3\t200,30,30"}, {" 200, 30, 30 ", "0.00\t1\tA\tB\tNah\t3\t200,30,30"},
        {"#C81E1E", "0.00\t1\tA\tB\tNah\t3\t200,30,30"},   {"#c81e1e", "0.00\t1\tA\tB\tNah\t3\t200,30,30"},
        {"1973960", "0.00\t1\tA\tB\tNah\t3\t200,30,30"}, // 200 + 256 × 30 + 65536 × 30
        {"#F00", "0.00\t1\tA\tB\tNah\t2\t255,0,0"},        {"255", "0.00\t1\tA\tB\tNah\t2\t255,0,0"},
        {"16711680", "0.00\t3\tA\tB\tFern\t1\t0,0,255"},
    };
    // A plain number packs red in its lowest byte: 255 is 255,0,0, and 16711680 = 65536 × 255 is
    // 0,0,255, held only by entry 3 as colour 1. "#F00" doubles each digit to 255,0,0. Spaces
    // around the parts and either case of hex digits are accepted.
    for (const auto& c : cases) {
        const ToolRun run = tool({QStringLiteral("similar"), QString::fromUtf8(c.argument)});
        EXPECT_EQ(run.exitCode, 0) << c.argument << ": " << run.err.toStdString();
        // value(0) yields an empty string when nothing was printed, so a missing line fails the
        // comparison instead of indexing an empty list.
        EXPECT_EQ(linesOf(run.out).value(0), QString::fromUtf8(c.firstLine)) << c.argument;
    }
}

TEST(SimilarArgument, AWrongColourOrCountIsAWrongCallWithItsReason) {
    WorkingFolder folder;
    // A single entry is enough: every call here is refused, so the contents play no part.
    folder.createCollection({entry("A", "B", "C", "1,2,3", "4,5,6", "7,8,9")});
    // Each case holds the arguments after "similar" and a piece of the German message the error
    // must contain; some pieces quote the argument, showing how the tool echoes it.
    const struct {
        QStringList arguments;
        const char* reason;
    } cases[] = {
        {{QStringLiteral("")}, "ist keine lesbare Farbe: leer"},
        {{QStringLiteral("   ")}, "ist keine lesbare Farbe: leer"},
        {{QStringLiteral("Blau")}, "ist keine lesbare Farbe: unbekannter Name"},
        {{QStringLiteral("256,0,0")}, "ist keine lesbare Farbe: Wert zu groß"},
        {{QStringLiteral("1,2")}, "„1,2“ ist keine lesbare Farbe"},
        {{QStringLiteral("--"), QStringLiteral("-1,2,3")}, "„-1,2,3“ ist keine lesbare Farbe"},
        {{QStringLiteral("#12345")}, "ist keine lesbare Farbe: nach # gehören"},
        {{QStringLiteral("16777216")}, "ist keine lesbare Farbe: Wert zu groß"},
        {{QStringLiteral("\x1B[31m")}, "„\\x1B[31m“ ist keine lesbare Farbe"},
        {{QString(5000, u'1')}, "ist keine lesbare Farbe: länger als 4096 Bytes"},
        {{QStringLiteral("1,2,3"), QStringLiteral("--anzahl"), QStringLiteral("0")}, "--anzahl braucht"},
        {{QStringLiteral("1,2,3"), QStringLiteral("--anzahl"), QStringLiteral("-2")}, "--anzahl braucht"},
        {{QStringLiteral("1,2,3"), QStringLiteral("--anzahl"), QStringLiteral("zehn")}, "--anzahl braucht"},
        {{QStringLiteral("1,2,3"), QStringLiteral("--anzahl"), QStringLiteral("1.5")}, "--anzahl braucht"},
        {{}, "tessora-db similar --help"},
        {{QStringLiteral("1,2,3"), QStringLiteral("4,5,6")}, "tessora-db similar --help"},
    };
    for (const auto& c : cases) {
        const ToolRun run = tool(QStringList{QStringLiteral("similar")} + c.arguments);
        const std::string shown = c.arguments.join(u' ').toStdString();
        // Code 2 marks a wrong call, apart from the 1 for failures with the collection, and
        // standard output must stay empty.
        EXPECT_EQ(run.exitCode, 2) << shown;
        EXPECT_TRUE(run.out.isEmpty()) << shown;
        // 256 is one above a byte, and 16777216 = 256 × 256 × 256 is one above the largest packed
        // colour. "--" ends the options, so -1,2,3 reaches the colour reader. The escape byte of
        // "\x1B[31m" is echoed as the four characters \x1B. 5000 digits exceed the 4096-byte
        // limit, and --anzahl takes only a whole number above zero.
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.reason))) << shown << ": " << run.err.toStdString();
    }
}

TEST(SimilarCollection, AMissingForeignOrLockedCollectionFailsWithItsReason) {
    WorkingFolder folder;
    // The folder holds no collection yet: the search fails with 1 and must not create the file.
    const ToolRun missing = tool({QStringLiteral("similar"), QStringLiteral("1,2,3")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("gibt es nicht"))) << missing.err.toStdString();
    EXPECT_FALSE(QFile::exists(QStringLiteral("colours.tsdb")));

    // A plain text file given by --db must be named as no SQLite database instead of being read.
    writeFile(QStringLiteral("fremd.tsdb"), "SQLite? Nein.");
    const ToolRun foreign = tool(
        {QStringLiteral("similar"), QStringLiteral("1,2,3"), QStringLiteral("--db"), QStringLiteral("fremd.tsdb")});
    EXPECT_EQ(foreign.exitCode, 1);
    EXPECT_TRUE(foreign.err.contains(QStringLiteral("keine SQLite-Datenbank"))) << foreign.err.toStdString();

    // The default collection now exists but holds only a table named other. Only a failure with
    // some message and an empty listing are required, not its wording.
    folder.execute(QStringLiteral("CREATE TABLE other(x)"));
    const ToolRun otherTable = tool({QStringLiteral("similar"), QStringLiteral("1,2,3")});
    EXPECT_EQ(otherTable.exitCode, 1);
    EXPECT_FALSE(otherTable.err.isEmpty());
    EXPECT_TRUE(otherTable.out.isEmpty());
}

TEST(SimilarCollection, AReadOnlyFileIsReadAndALockIsReported) {
    WorkingFolder folder;
    folder.createCollection({entry("A", "B", "C", "1,2,3", "4,5,6", "7,8,9")});
    // The owner may only read; a search needs no write access, so it must still list the one
    // entry.
    QFile::setPermissions(QStringLiteral("colours.tsdb"), QFileDevice::ReadOwner);
    const ToolRun readOnly = tool({QStringLiteral("similar"), QStringLiteral("1,2,3")});
    EXPECT_EQ(readOnly.exitCode, 0) << readOnly.err.toStdString();
    // The single entry matches 1,2,3 exactly through its colour 1.
    EXPECT_EQ(linesOf(readOnly.out), QStringList{QStringLiteral("0.00\t1\tA\tB\tC\t1\t1,2,3")});
    // Write access comes back before the lock part, whose connection opens the file for writing.
    QFile::setPermissions(QStringLiteral("colours.tsdb"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // Another program in the middle of writing: its exclusive lock keeps every reader out.
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open("colours.tsdb", &writer), SQLITE_OK);
    // BEGIN EXCLUSIVE takes its lock at once rather than at a first write, so the lock already
    // stands when the tool starts.
    ASSERT_EQ(sqlite3_exec(writer, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    const ToolRun locked = tool({QStringLiteral("similar"), QStringLiteral("1,2,3")});
    // The lock is released only after the run has ended, then the connection is closed.
    sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(writer);
    // The search must give up with 1, say the file is locked and print no line.
    EXPECT_EQ(locked.exitCode, 1);
    EXPECT_TRUE(locked.err.contains(QStringLiteral("gesperrt"))) << locked.err.toStdString();
    EXPECT_TRUE(locked.out.isEmpty());
}

} // namespace
