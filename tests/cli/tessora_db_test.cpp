/*
 * Runs the tessora-db binary end to end through tool() for each of its commands (init, import,
 * export, check, backup), for the default collection location and for wrong command lines, and
 * checks exit codes, printed text and what the files hold afterwards. Each test makes a fresh
 * WorkingFolder and names its files by relative paths. It fills collections through
 * createCollection, runSql or execute, and reads results back through connections of its own:
 * rowsOf gives each row's six texts, and storedValuesOf gives each value's type and exact bytes.
 * The kHostile entries carry quotes, separators, line breaks, SQL and characters beyond the BMP,
 * and they serve round trips, filters, export refusals and backups. Exit code 2 marks a wrong
 * command line and 1 a failed operation.
 */
#include "cli/tool_run.h"
#include "support/files.h"
#include "support/working_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <csignal>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

// Failure messages show texts instead of bytes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

// tessora-db as a user runs it: the real binary in a temporary folder, its exit code, what it prints and what
// the files hold afterwards, read through a connection of the test's own.
namespace {

using namespace testing_support;

// Every row of a collection file, six texts each, NULL as "<NULL>", read by a connection of the test's own.
std::vector<QStringList> rowsOf(const WorkingFolder& folder, const QString& file) {
    sqlite3* db = nullptr;
    std::vector<QStringList> rows;
    // The file is opened read-only, so a missing file is not created and simply yields no rows;
    // the path goes in as UTF-8, the encoding sqlite3_open_v2 takes.
    if (sqlite3_open_v2(folder.filePath(file).toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* query = nullptr;
        // Rows are ordered by rowid, which puts them in the order they were appended to a fresh
        // table, the order every expected list in this file is written in.
        sqlite3_prepare_v2(db, "SELECT kategorie, palette, name, farbe1, farbe2, farbe3 FROM colours ORDER BY rowid",
                           -1, &query, nullptr);
        while (sqlite3_step(query) == SQLITE_ROW) {
            QStringList row;
            for (int column = 0; column < 6; ++column) {
                // The UTF-16 form arrives in the machine's byte order, so characters beyond the
                // BMP come as surrogate pairs that QString keeps. sqlite3_column_bytes16 counts
                // bytes and is halved to code units. A NULL value gives a null pointer and is
                // shown as "<NULL>".
                const auto* text = static_cast<const char16_t*>(sqlite3_column_text16(query, column));
                row << (text ? QStringView(text, sqlite3_column_bytes16(query, column) / 2).toString()
                             : QStringLiteral("<NULL>"));
            }
            rows.push_back(row);
        }
        sqlite3_finalize(query);
    }
    // The handle is closed even when opening failed, since sqlite3_open_v2 may hand one back in
    // that case as well.
    sqlite3_close(db);
    return rows;
}

// Texts that break naive formats: quotes, separators of every kind, line feeds, LIKE characters, SQL, Unicode
// beyond the BMP, and colour texts that are not clean.
const std::vector<Entry> kHostile{
    entry("Natur", "Wald", "Moos", "0,128,0", "10,20,30", "1,2,3"),
    entry("O'Brien \"Zitat\"", "a,b;c|d", "Zeile 1\nZeile 2\r\nZeile 3", "300,0,0", "abc", "-1,0,0"),
    entry("100%", "_x_", "'); DROP TABLE colours; --", "$FF,%101,7", " 1,2,3 ", ""),
    entry("Ärger", "日本語", "🎨 Pinsel\tTab", "255,255,255", "0,0,0", "128,128,128"),
    entry(" führende Leerzeichen ", "#Raute", "/* kein Kommentar */", "1,1,1", "2,2,2", "3,3,3"),
};

// Turns entries into the lists rowsOf returns by dereferencing every optional field, so it only
// takes entries whose six texts are all set, as each of kHostile's are.
std::vector<QStringList> asRows(const std::vector<Entry>& entries) {
    std::vector<QStringList> rows;
    for (const Entry& e : entries)
        rows.push_back({*e.category, *e.palette, *e.name, *e.colour1, *e.colour2, *e.colour3});
    return rows;
}

TEST(TessoraDbInit, MakesTheTableTheProgramReadsAndNeverTouchesAnExistingFile) {
    WorkingFolder folder;
    // init without a file name makes the default collection and leaves it empty, so no row comes
    // back.
    const ToolRun made = tool({QStringLiteral("init")});
    EXPECT_EQ(made.exitCode, 0) << made.err.toStdString();
    EXPECT_TRUE(folder.storedRows().empty());

    // The bytes of the new collection, kept to show that a second init leaves the file alone even
    // when asked for samples.
    const QByteArray before = fileBytes(QStringLiteral("colours.tsdb"));
    const ToolRun again = tool({QStringLiteral("init"), QStringLiteral("--sample")});
    // An existing collection is never written over: exit 1 and "gibt es schon".
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.err.contains(QStringLiteral("gibt es schon"))) << again.err.toStdString();
    EXPECT_EQ(fileBytes(QStringLiteral("colours.tsdb")), before);

    // With a fresh name, --sample fills the new file with 42 entries; check then ends with 0, so
    // none of the samples gives a finding.
    const ToolRun sample = tool({QStringLiteral("init"), QStringLiteral("--sample"), QStringLiteral("beispiel.tsdb")});
    EXPECT_EQ(sample.exitCode, 0) << sample.err.toStdString();
    const std::vector<QStringList> rows = rowsOf(folder, QStringLiteral("beispiel.tsdb"));
    EXPECT_EQ(rows.size(), 42u);
    EXPECT_EQ(tool({QStringLiteral("check"), QStringLiteral("--db"), QStringLiteral("beispiel.tsdb")}).exitCode, 0);
}

TEST(TessoraDbInit, AFolderThatCannotHoldTheFileFailsAndLeavesNothing) {
    WorkingFolder folder;
    // The folder fehlt does not exist. init must fail with 1 and leave no file at that path.
    const ToolRun run = tool({QStringLiteral("init"), QStringLiteral("fehlt/colours.tsdb")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_FALSE(QFile::exists(QStringLiteral("fehlt/colours.tsdb")));
}

// Every format written by the tool and read back again: JSON and CSV keep all six texts byte for byte; the palette
// formats keep category, palette and name, and each colour as the clean "r,g,b" the program paints.
TEST(TessoraDbRoundTrip, EveryFormatBringsBackWhatItKeeps) {
    // JSON and CSV keep every text as it is; the five palette formats keep the texts but turn
    // unclean colour texts into the colour the program paints.
    const QStringList formats{"json", "csv", "gpl", "ase", "soc", "css", "scss"};
    for (const QString& format : formats) {
        SCOPED_TRACE(format.toStdString());
        WorkingFolder folder;
        folder.createCollection(kHostile);
        // No --format is given, so the extension alone chooses the format, both for the export and
        // for the import.
        const QString file = QStringLiteral("export.") + format;
        const ToolRun exported = tool({QStringLiteral("export"), QStringLiteral("-o"), file});
        ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
        // Each format gets a fresh, empty collection, so what comes back is only what the exported
        // file held.
        ASSERT_EQ(tool({QStringLiteral("init"), QStringLiteral("neu.tsdb")}).exitCode, 0);
        const ToolRun imported =
            tool({QStringLiteral("import"), file, QStringLiteral("--db"), QStringLiteral("neu.tsdb")});
        ASSERT_EQ(imported.exitCode, 0) << imported.err.toStdString();

        // Indices are kHostile row and column; columns 3 to 5 are farbe1 to farbe3. Rows 1 and 2
        // hold every colour text that is not a clean r,g,b, while rows 0, 3 and 4 are clean and
        // come back unchanged in every format.
        std::vector<QStringList> expected = asRows(kHostile);
        if (format != u"json" && format != u"csv") {
            // The clean texts stay; the odd ones come back as the painted colour.
            expected[1][3] = QStringLiteral("44,1,0");
            expected[1][4] = QStringLiteral("0,0,0");
            expected[1][5] = QStringLiteral("255,255,255");
            expected[2][3] = QStringLiteral("255,5,7");
            expected[2][4] = QStringLiteral("1,2,3");
            expected[2][5] = QStringLiteral("0,0,0");
            // Only the palette formats report the unclean texts on standard error; JSON and CSV
            // carry them over untouched.
            EXPECT_TRUE(exported.err.contains(QStringLiteral("kein sauberes r,g,b"))) << exported.err.toStdString();
        }
        // Names with tabs, CR LF, line feeds and characters beyond the BMP must come back whole in
        // all seven formats, in the collection's row order.
        EXPECT_EQ(rowsOf(folder, QStringLiteral("neu.tsdb")), expected);
    }
}

// Runs SQL on a collection file through a connection of the test's own, made when missing.
void runSql(const WorkingFolder& folder, const QString& file, const QString& sql) {
    sqlite3* db = nullptr;
    // sqlite3_open creates the file when it is missing. This is how the tests make collections of
    // another layout and the empty copy target.
    sqlite3_open(folder.filePath(file).toUtf8().constData(), &db);
    char* error = nullptr;
    // sqlite3_exec runs each statement of the string in turn and stops at the first failure. Its
    // message comes back through error and is shown with the failed expectation.
    EXPECT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// Every value of every row of a collection file as SQLite stores it: its type and its bytes (a number in full).
std::vector<QStringList> storedValuesOf(const WorkingFolder& folder, const QString& file) {
    sqlite3* db = nullptr;
    std::vector<QStringList> rows;
    // Read-only, like rowsOf: an absent file is never created by the check itself.
    sqlite3_open_v2(folder.filePath(file).toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db, "SELECT kategorie, palette, name, farbe1, farbe2, farbe3 FROM colours ORDER BY rowid", -1,
                       &query, nullptr);
    while (sqlite3_step(query) == SQLITE_ROW) {
        QStringList row;
        for (int column = 0; column < 6; ++column) {
            // The stored type decides the form, so a number, a text with the same digits and a
            // blob all compare unequal.
            switch (sqlite3_column_type(query, column)) {
            case SQLITE_NULL:
                row << QStringLiteral("null");
                break;
            case SQLITE_INTEGER:
                // int64 prints exactly, so large integers are compared digit for digit.
                row << QStringLiteral("integer:%1").arg(sqlite3_column_int64(query, column));
                break;
            case SQLITE_FLOAT:
                // 17 significant digits tell any two doubles apart. With 16, 0.30000000000000004
                // would print as 0.3 and match a stored 0.3.
                row << QStringLiteral("real:%1").arg(sqlite3_column_double(query, column), 0, 'g', 17);
                break;
            default: {
                // The default branch takes both TEXT and BLOB.
                const bool text = sqlite3_column_type(query, column) == SQLITE_TEXT;
                // sqlite3_column_blob returns the stored bytes of either kind without any UTF
                // conversion, so texts that are not valid UTF-8 are compared byte for byte,
                // written as hex to stay printable.
                const auto* bytes = static_cast<const char*>(sqlite3_column_blob(query, column));
                const QByteArray value(bytes, sqlite3_column_bytes(query, column));
                // The text: or blob: prefix keeps an empty text and an empty blob apart, since
                // both have an empty hex part.
                row << (text ? QStringLiteral("text:") : QStringLiteral("blob:")) + QString::fromLatin1(value.toHex());
            }
            }
        }
        rows.push_back(row);
    }
    sqlite3_finalize(query);
    sqlite3_close(db);
    return rows;
}

// The tool's own CSV and JSON give back every stored value exactly, its type and its bytes: four names that are
// not UTF-8 in four ways stay four, NULL stays NULL and apart from the empty text, a blob stays a blob, numbers in
// columns without a type stay numbers, and a text that reads like a mark stays that text. Importing the file
// again adds nothing, and the copy exports to the same bytes.
TEST(TessoraDbRoundTrip, CsvAndJsonGiveBackEveryStoredValueExactly) {
    // Columns without a type, as another program may make them, keep numbers as numbers.
    const QString table = QStringLiteral("CREATE TABLE colours (id INTEGER PRIMARY KEY, kategorie, palette, name, "
                                         "farbe1, farbe2, farbe3);");
    // There are seven rows. Four differ only in names that are not valid UTF-8. Two hold NULL, a
    // blob and an empty blob, and differ only in NULL against the empty text as palette. The last
    // puts an integer, a negative integer, a real, a literal beyond the range of a double, a text
    // cast from bytes and a text with backslash, comma and quote into the six columns.
    const QString rows =
        QStringLiteral("INSERT INTO colours(kategorie, palette, name, farbe1, farbe2, farbe3) VALUES "
                       "('K', 'P', CAST(X'4772FC6E' AS TEXT), '1,2,3', '1,2,3', '1,2,3'),"
                       "('K', 'P', CAST(X'4772EDA0806E' AS TEXT), '1,2,3', '1,2,3', '1,2,3'),"
                       "('K', 'P', CAST(X'4772C0AF6E' AS TEXT), '1,2,3', '1,2,3', '1,2,3'),"
                       "('K', 'P', CAST(X'4772EFBFBE6E' AS TEXT), '1,2,3', '1,2,3', '1,2,3'),"
                       "('K', NULL, 'Leer', '1,2,3', X'00FF', X''),"
                       "('K', '', 'Leer', '1,2,3', X'00FF', X''),"
                       "(12, -3, 0.30000000000000004, 9e999, CAST(X'106E756C6C' AS TEXT), 'a\\b,\"');");
    for (const QString& format : {QStringLiteral("csv"), QStringLiteral("json")}) {
        SCOPED_TRACE(format.toStdString());
        WorkingFolder folder;
        // The source gets the untyped table and the seven rows, and the copy gets the same table
        // without rows. Nothing in the columns enforces a type, so the import alone has to keep
        // each one.
        runSql(folder, QStringLiteral("colours.tsdb"), table + rows);
        runSql(folder, QStringLiteral("neu.tsdb"), table);
        const QString file = QStringLiteral("export.") + format;
        const ToolRun exported = tool({QStringLiteral("export"), QStringLiteral("-o"), file});
        ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
        const QStringList intoCopy{QStringLiteral("import"), file, QStringLiteral("--db"), QStringLiteral("neu.tsdb")};
        const ToolRun imported = tool(intoCopy);
        ASSERT_EQ(imported.exitCode, 0) << imported.err.toStdString();
        const std::vector<QStringList> stored = storedValuesOf(folder, QStringLiteral("colours.tsdb"));
        // Row by row, the copy must equal the source in each value's type and bytes.
        EXPECT_EQ(storedValuesOf(folder, QStringLiteral("neu.tsdb")), stored);

        // Importing the same file again finds all seven rows already stored, so none is added and
        // the copy's values stay as they were.
        const ToolRun again = tool(intoCopy);
        EXPECT_TRUE(again.out.contains(
            QStringLiteral("0 Einträge übernommen, 0 doppelte in den Dateien und 7 schon vorhandene übersprungen")))
            << again.out.toStdString();
        EXPECT_EQ(storedValuesOf(folder, QStringLiteral("neu.tsdb")), stored);
        const ToolRun copied = tool({QStringLiteral("export"), QStringLiteral("--db"), QStringLiteral("neu.tsdb"),
                                     QStringLiteral("-o"), QStringLiteral("kopie.") + format});
        ASSERT_EQ(copied.exitCode, 0) << copied.err.toStdString();
        // Exporting the copy gives the very bytes exported from the source, so nothing was changed
        // or reordered on the way.
        EXPECT_EQ(fileBytes(QStringLiteral("kopie.") + format), fileBytes(file));
    }
}

TEST(TessoraDbImport, SkipsEntriesAlreadyStoredOrSeenBeforeAndCountsThem) {
    WorkingFolder folder;
    // This stored entry is what the palette's first swatch becomes: category Import, palette from
    // the file's base name, its one colour in all three columns.
    folder.createCollection({entry("Import", "farben", "Rot", "255,0,0", "255,0,0", "255,0,0")});
    // Two swatches equal to each other, one equal to the stored entry, one new; CRLF, a BOM, comments, a
    // Columns: header, tabs and several spaces, an unnamed swatch and trailing blank lines.
    writeFile(QStringLiteral("farben.gpl"), "\xEF\xBB\xBFGIMP Palette\r\nColumns: 4\r\n# Kommentar\r\n"
                                            "255   0   0\tRot\r\n  0 255   0 \t Grün\r\n0 255 0\tGrün\r\n"
                                            "18 52 86\r\n\r\n\r\n");
    // The dry run counts without writing. Rot is already stored, the first Grün is new, the second
    // Grün repeats it within the file, and the unnamed 18 52 86 is new: 2 new, 1 repeat, 1 stored.
    const ToolRun dry = tool({QStringLiteral("import"), QStringLiteral("farben.gpl"), QStringLiteral("--dry-run")});
    EXPECT_EQ(dry.exitCode, 0) << dry.err.toStdString();
    EXPECT_TRUE(dry.out.contains(
        QStringLiteral("2 Einträge würden übernommen, 1 doppelte in den Dateien und 1 schon vorhandene übersprungen")))
        << dry.out.toStdString();
    EXPECT_EQ(folder.storedRows().size(), 1u);

    const ToolRun run = tool({QStringLiteral("import"), QStringLiteral("farben.gpl")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The spaces and tab around Grün are trimmed, and the unnamed swatch is named after its colour
    // in hex: 18, 52, 86 are 12, 34, 56 in hex, giving #123456. The BOM, CRLF, comment, Columns
    // header and blank lines add nothing.
    const std::vector<QStringList> expected{
        {"Import", "farben", "Rot", "255,0,0", "255,0,0", "255,0,0"},
        {"Import", "farben", "Grün", "0,255,0", "0,255,0", "0,255,0"},
        {"Import", "farben", "#123456", "18,52,86", "18,52,86", "18,52,86"},
    };
    EXPECT_EQ(folder.storedRows(), expected);
}

// A palette that repeats colours repeats them into an empty collection too: those are repeats, not entries that
// were already there; --doppelte-behalten keeps them, so the palette keeps its size and order.
TEST(TessoraDbImport, RepeatsInTheFilesAreToldApartAndKeptOnRequest) {
    // Each case gives the extra options, the per-file report, the summary line and the rows that
    // must be stored.
    struct Case {
        QStringList options;
        const char* fileReport;
        const char* report;
        std::vector<QStringList> rows;
    };
    const QStringList black{"Import", "Pixel", "Schwarz", "0,0,0", "0,0,0", "0,0,0"};
    const QStringList white{"Import", "Pixel", QStringLiteral("Weiß"), "255,255,255", "255,255,255", "255,255,255"};
    // The palette is named Pixel after the file's "Name:" header, not pixel after its base name.
    // Without the option the second black swatch is dropped as a repeat within the file; with it
    // the three swatches stay in file order.
    const std::vector<Case> cases{
        {{},
         "3 gelesen, 2 neu, 1 doppelt in den Dateien, 0 schon vorhanden",
         "2 Einträge übernommen, 1 doppelte in den Dateien und 0 schon vorhandene übersprungen",
         {black, white}},
        {{"--doppelte-behalten"},
         "3 gelesen, 3 neu (1 davon doppelt in den Dateien), 0 schon vorhanden",
         "3 Einträge übernommen, 1 davon doppelt in den Dateien, 0 schon vorhandene übersprungen",
         {black, white, black}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.join(u' ').toStdString());
        WorkingFolder folder;
        // The collection is empty, so "schon vorhanden" is 0 in both cases and every drop is a
        // repeat within the file.
        folder.createCollection({});
        writeFile(QStringLiteral("pixel.gpl"), "GIMP Palette\nName: Pixel\n0 0 0 Schwarz\n255 255 255 Weiß\n"
                                               "0 0 0 Schwarz\n");
        const ToolRun run = tool(QStringList{QStringLiteral("import"), QStringLiteral("pixel.gpl")} + c.options);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.out.contains(QString::fromUtf8(c.fileReport))) << run.out.toStdString();
        EXPECT_TRUE(run.out.contains(QString::fromUtf8(c.report))) << run.out.toStdString();
        EXPECT_EQ(folder.storedRows(), c.rows);
    }
}

// All or nothing unless --ohne-fehlerhafte: then the good files come in and each refused one is named with its
// reason.
TEST(TessoraDbImport, WithoutRefusedFilesTheOthersComeIn) {
    WorkingFolder folder;
    folder.createCollection({});
    writeFile(QStringLiteral("gut.gpl"), "GIMP Palette\n1 2 3 Vorher\n");
    writeFile(QStringLiteral("zahl.gpl"), "GIMP Palette\n1 2 3 gut\n300 0 0 zu hell\n");
    writeFile(QStringLiteral("unbekannt.txt"), "nur Text");
    writeFile(QStringLiteral("auch.gpl"), "GIMP Palette\n4 5 6 Nachher\n");
    const QStringList files{QStringLiteral("gut.gpl"), QStringLiteral("zahl.gpl"), QStringLiteral("unbekannt.txt"),
                            QStringLiteral("auch.gpl")};
    // Without the option, one refused file stops the whole import: exit 1 and no row, not even
    // from gut.gpl, which comes first.
    const ToolRun all = tool(QStringList{QStringLiteral("import")} + files);
    EXPECT_EQ(all.exitCode, 1);
    EXPECT_TRUE(folder.storedRows().empty());

    const ToolRun others = tool(QStringList{QStringLiteral("import"), QStringLiteral("--ohne-fehlerhafte")} + files);
    EXPECT_EQ(others.exitCode, 0) << others.err.toStdString();
    // Each refusal is named on standard error with its file and reason; zahl.gpl is refused as a
    // whole, its good line included.
    for (const char* refused : {"zahl.gpl: Zeile 3", "unbekannt.txt: das Format ist unbekannt"})
        EXPECT_TRUE(others.err.contains(QStringLiteral("nicht übernommen: ") + QString::fromUtf8(refused)))
            << others.err.toStdString();
    // Only the two good files come in, each palette named after its file, in command-line order.
    const std::vector<QStringList> expected{{"Import", "gut", "Vorher", "1,2,3", "1,2,3", "1,2,3"},
                                            {"Import", "auch", "Nachher", "4,5,6", "4,5,6", "4,5,6"}};
    EXPECT_EQ(folder.storedRows(), expected);
}

TEST(TessoraDbImport, APictureGivesAsManyDominantColoursAsAsked) {
    WorkingFolder folder;
    folder.createCollection({});
    // Six columns red, three blue, one dark red: two colours are asked for, so the reds become one.
    QImage picture(10, 2, QImage::Format_RGB32);
    // The picture has 12 red pixels (x 0 to 5), 6 blue (x 6 to 8) and 2 dark red (x 9).
    for (int x = 0; x < picture.width(); ++x)
        for (int y = 0; y < picture.height(); ++y)
            picture.setPixel(x, y, x < 6 ? qRgb(255, 0, 0) : x < 9 ? qRgb(0, 0, 255) : qRgb(200, 0, 0));
    ASSERT_TRUE(picture.save(QStringLiteral("foto.png")));
    // --farben must be a count the tool accepts: 0 and 257 are refused, as are a word and the
    // empty text, each with code 2 and a message naming the option, and nothing is stored.
    for (const char* wrong : {"0", "257", "zwei", ""}) {
        const ToolRun run = tool({QStringLiteral("import"), QStringLiteral("foto.png"), QStringLiteral("--farben"),
                                  QString::fromLatin1(wrong)});
        EXPECT_EQ(run.exitCode, 2) << wrong;
        EXPECT_TRUE(run.err.contains(QStringLiteral("--farben"))) << run.err.toStdString();
    }
    EXPECT_TRUE(folder.storedRows().empty());
    const ToolRun run =
        tool({QStringLiteral("import"), QStringLiteral("foto.png"), QStringLiteral("--farben"), QStringLiteral("2")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // "(bild)" in the report shows that the file was read as a picture, not as a palette.
    EXPECT_TRUE(run.out.contains(QStringLiteral("(bild)"))) << run.out.toStdString();
    // 247 matches the mean red of the merged pixels: (12 × 255 + 2 × 200) / 14 = 3460 / 14 ≈
    // 247.1. The name is that colour in hex, F7 being 247.
    const std::vector<QStringList> expected{
        {"Import", "foto", "#F70000", "247,0,0", "247,0,0", "247,0,0"},
        {"Import", "foto", "#0000FF", "0,0,255", "0,0,255", "0,0,255"},
    };
    EXPECT_EQ(folder.storedRows(), expected);
}

// With --tripel a count of colours not divisible by three is imported, and the warning names the file and how many
// colours were left over.
TEST(TessoraDbImport, TripelNamesTheFileWithColoursLeftOver) {
    struct Case {
        int colours;
        const char* warning; // empty: none expected
    };
    const std::vector<Case> cases{{3, ""}, {4, "1 Farbe blieb übrig"}, {5, "2 Farben blieben übrig"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colours);
        WorkingFolder folder;
        folder.createCollection({});
        QByteArray bytes = "GIMP Palette\n";
        // Swatches i,0,0 named F1, F2 and so on, all distinct, so none is dropped as a repeat.
        for (int i = 1; i <= c.colours; ++i)
            bytes += QByteArray::number(i) + " 0 0 F" + QByteArray::number(i) + "\n";
        writeFile(QStringLiteral("rest.gpl"), bytes);
        const ToolRun run = tool({QStringLiteral("import"), QStringLiteral("rest.gpl"), QStringLiteral("--tripel")});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        // --tripel puts three colours into each entry. (colours + 2) / 3 rounds up, giving 3 → 1,
        // 4 → 2, 5 → 2, so colours left over still form an entry of their own.
        EXPECT_EQ(folder.storedRows().size(), std::size_t((c.colours + 2) / 3));
        // A warning text starting with the zero byte is the empty one: then no warning at all may
        // appear.
        if (*c.warning == 0)
            EXPECT_FALSE(run.err.contains(QStringLiteral("Warnung"))) << run.err.toStdString();
        else
            EXPECT_TRUE(
                run.err.contains(QStringLiteral("Warnung: rest.gpl: --tripel: ") + QString::fromUtf8(c.warning)))
                << run.err.toStdString();
    }
}

TEST(TessoraDbImport, AnyErrorWritesNothingAndNamesTheFileAndLine) {
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* where;
    };
    const std::vector<Case> cases{
        {"zahl.gpl", "GIMP Palette\n1 2 3 gut\n300 0 0 zu hell\n", "Zeile 3"},
        {"kaputt.ase", QByteArray("ASEF\x00\x01\x00\x00\x00\x00\x00\x05", 12), "Byte"},
        {"utf8.gpl", "GIMP Palette\n1 2 3 \xC3\x28\n", "Zeile 2"},
        {"unbekannt.txt", "nur Text", "Format"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkingFolder folder;
        folder.createCollection({});
        writeFile(QStringLiteral("gut.gpl"), "GIMP Palette\n1 2 3 Vorher\n");
        // The ASE bytes are built with an explicit length of 12 because they contain zero bytes
        // that would end a plain C string.
        writeFile(QString::fromLatin1(c.name), c.bytes);
        const QByteArray before = fileBytes(QStringLiteral("colours.tsdb"));
        // gut.gpl comes first on the command line, so if its rows were written before the failure
        // they would show in the collection.
        const ToolRun run = tool({QStringLiteral("import"), QStringLiteral("gut.gpl"), QString::fromLatin1(c.name)});
        EXPECT_EQ(run.exitCode, 1);
        // The message must name the failing file and where it failed: a line for the text formats,
        // a byte offset for the binary one, the word Format for an unknown one.
        EXPECT_TRUE(run.err.contains(QString::fromLatin1(c.name))) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromLatin1(c.where))) << run.err.toStdString();
        EXPECT_TRUE(folder.storedRows().empty());
        // Besides having no rows, the collection file must keep its exact bytes.
        EXPECT_EQ(fileBytes(QStringLiteral("colours.tsdb")), before);
    }
}

// Colour tables of both generations of the drawing namespace are read; one whose colours are in a namespace the
// reader does not know gives nothing, which is said with the reason, and an import that got no colour fails.
TEST(TessoraDbImport, ReadsColourTablesOfEitherNamespaceAndReportsOneThatGaveNothing) {
    struct Case {
        const char* label;
        const char* office;
        const char* draw;
        int exitCode;
        const char* warning; // empty: none expected
    };
    // Two namespace pairs the reader knows and one it does not; only the unknown pair ends with
    // code 1 and names why nothing was found.
    const std::vector<Case> cases{
        {"heute", "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
         "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0", 0, ""},
        {"alt", "http://openoffice.org/2000/office", "http://openoffice.org/2000/drawing", 0, ""},
        {"fremd", "http://example.invalid/office", "http://example.invalid/drawing", 1, "unbekannter Namensraum"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        WorkingFolder folder;
        folder.createCollection({});
        // A colour table holding one colour, Rot as #ff0000, with the case's namespaces bound to
        // the office and draw prefixes.
        writeFile(QStringLiteral("tabelle.soc"),
                  QStringLiteral("<?xml version=\"1.0\"?>\n<office:color-table xmlns:office=\"%1\" "
                                 "xmlns:draw=\"%2\">\n<draw:color draw:name=\"Rot\" draw:color=\"#ff0000\"/>\n"
                                 "</office:color-table>\n")
                      .arg(QLatin1String(c.office), QLatin1String(c.draw))
                      .toUtf8());
        const QByteArray before = fileBytes(QStringLiteral("colours.tsdb"));
        const ToolRun run = tool({QStringLiteral("import"), QStringLiteral("tabelle.soc")});
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        if (c.exitCode == 0) {
            EXPECT_FALSE(run.err.contains(QStringLiteral("Warnung"))) << run.err.toStdString();
            // Both known namespaces give the same entry, its palette named after the file's base
            // name tabelle, and no warning.
            const std::vector<QStringList> expected{{"Import", "tabelle", "Rot", "255,0,0", "255,0,0", "255,0,0"}};
            EXPECT_EQ(folder.storedRows(), expected);
        } else {
            // The file gave no colour, so it is named together with the reason. It was the only
            // file, so the import fails as a whole and the collection keeps its bytes.
            EXPECT_TRUE(
                run.err.contains(QStringLiteral("tabelle.soc: keine Farbe gefunden: ") + QLatin1String(c.warning)))
                << run.err.toStdString();
            EXPECT_TRUE(run.err.contains(QStringLiteral("nichts wurde übernommen"))) << run.err.toStdString();
            EXPECT_EQ(fileBytes(QStringLiteral("colours.tsdb")), before);
        }
    }
}

TEST(TessoraDbCollection, AMissingReadOnlyLockedOrForeignFileFailsWithItsReason) {
    WorkingFolder folder;
    writeFile(QStringLiteral("a.gpl"), "GIMP Palette\n1 2 3 A\n");
    // Without any collection the import fails with 1 and must not make one.
    const ToolRun missing = tool({QStringLiteral("import"), QStringLiteral("a.gpl")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("gibt es nicht"))) << missing.err.toStdString();
    EXPECT_FALSE(QFile::exists(QStringLiteral("colours.tsdb")));

    writeFile(QStringLiteral("fremd.tsdb"), "SQLite? Nein.");
    // check on a text file given by --db names it as no SQLite database.
    const ToolRun foreign = tool({QStringLiteral("check"), QStringLiteral("--db"), QStringLiteral("fremd.tsdb")});
    EXPECT_EQ(foreign.exitCode, 1);
    EXPECT_TRUE(foreign.err.contains(QStringLiteral("keine SQLite-Datenbank"))) << foreign.err.toStdString();

    folder.createCollection({});
    folder.execute(QStringLiteral("CREATE TABLE other(x)"));
    // A read lock held by another connection keeps any writer out until it ends.
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open("colours.tsdb", &reader), SQLITE_OK);
    // The lock is taken before the run and released after it, so the import meets it the whole
    // time.
    ASSERT_EQ(sqlite3_exec(reader, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    const ToolRun locked = tool({QStringLiteral("import"), QStringLiteral("a.gpl")});
    sqlite3_exec(reader, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(reader);
    // The import ends with 1 and names the lock instead of waiting it out into success.
    EXPECT_EQ(locked.exitCode, 1);
    EXPECT_TRUE(locked.err.contains(QStringLiteral("gesperrt"))) << locked.err.toStdString();

    if (geteuid() != 0) { // root writes through any mode bits
        QFile::setPermissions(QStringLiteral("colours.tsdb"), QFileDevice::ReadOwner);
        // Only write access is taken away; the import must name the file as read-only.
        const ToolRun readOnly = tool({QStringLiteral("import"), QStringLiteral("a.gpl")});
        EXPECT_EQ(readOnly.exitCode, 1);
        EXPECT_TRUE(readOnly.err.contains(QStringLiteral("schreibgeschützt"))) << readOnly.err.toStdString();
        QFile::setPermissions(QStringLiteral("colours.tsdb"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    // None of the refused imports stored a row.
    EXPECT_TRUE(folder.storedRows().empty());
}

TEST(TessoraDbExport, FiltersAndSearchesAsTheProgramDoes) {
    WorkingFolder folder;
    folder.createCollection(kHostile);
    // Each case gives the export options and the kHostile rows the export must hold, by index.
    struct Case {
        QStringList options;
        std::vector<int> rows;
    };
    // "0,0" is found in row 1's 300,0,0 and row 3's 0,0,0 but not in row 0's 0,128,0. "_x_"
    // combined with category "100%" leaves row 2 alone. Natur with Zeile leaves nothing.
    const std::vector<Case> cases{
        {{"--kategorie", "Natur"}, {0}},
        {{"--palette", "日本語"}, {3}},
        {{"--suche", "%"}, {0, 1, 2, 3, 4}}, // "%" matches any run, as in the search dialog
        {{"--suche", "0,0"}, {1, 3}},        // colour columns are searched too
        {{"--suche", "_x_", "--kategorie", "100%"}, {2}},
        {{"--kategorie", "Natur", "--suche", "Zeile"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.join(u' ').toStdString());
        // Without -o the JSON goes to standard output. The test saves it and imports it into a
        // fresh collection, whose rows then show what was selected.
        const ToolRun run = tool(
            QStringList{QStringLiteral("export"), QStringLiteral("--format"), QStringLiteral("json")} << c.options);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        writeFile(QStringLiteral("auswahl.json"), run.out.toUtf8());
        // init refuses an existing file, so the previous case's copy is removed first.
        QFile::remove(QStringLiteral("auswahl.tsdb"));
        ASSERT_EQ(tool({QStringLiteral("init"), QStringLiteral("auswahl.tsdb")}).exitCode, 0);
        // A selection of nothing gives a file without a colour, and importing that is a failure.
        ASSERT_EQ(tool({QStringLiteral("import"), QStringLiteral("auswahl.json"), QStringLiteral("--db"),
                        QStringLiteral("auswahl.tsdb")})
                      .exitCode,
                  c.rows.empty() ? 1 : 0);
        std::vector<QStringList> expected;
        for (int row : c.rows)
            expected.push_back(asRows(kHostile)[std::size_t(row)]);
        EXPECT_EQ(rowsOf(folder, QStringLiteral("auswahl.tsdb")), expected);
    }
}

// A selection of nothing makes no file and replaces none, only a warning; standard output still gets a palette.
TEST(TessoraDbExport, AnEmptySelectionWritesNoFile) {
    WorkingFolder folder;
    folder.createCollection(kHostile);
    const QStringList nothing{QStringLiteral("export"), QStringLiteral("--kategorie"), QStringLiteral("Gibt es nicht")};
    // A new file name with an empty selection: exit 0 with a warning that names the file, and no
    // file is made.
    const ToolRun fresh = tool(QStringList(nothing) << QStringLiteral("-o") << QStringLiteral("neu.gpl"));
    EXPECT_EQ(fresh.exitCode, 0) << fresh.err.toStdString();
    EXPECT_TRUE(fresh.err.contains(QStringLiteral("Warnung: Kein Eintrag"))) << fresh.err.toStdString();
    EXPECT_TRUE(fresh.err.contains(QStringLiteral("neu.gpl"))) << fresh.err.toStdString();
    EXPECT_FALSE(QFile::exists(QStringLiteral("neu.gpl")));

    writeFile(QStringLiteral("alt.gpl"), "GIMP Palette\n1 2 3 alt\n");
    // An existing target keeps its bytes when the selection is empty.
    const ToolRun old = tool(QStringList(nothing) << QStringLiteral("-o") << QStringLiteral("alt.gpl"));
    EXPECT_EQ(old.exitCode, 0) << old.err.toStdString();
    EXPECT_EQ(fileBytes(QStringLiteral("alt.gpl")), "GIMP Palette\n1 2 3 alt\n");

    // Even an empty selection writes a palette header when the target is standard output.
    const ToolRun piped = tool(QStringList(nothing) << QStringLiteral("--format") << QStringLiteral("gpl")
                                                    << QStringLiteral("-o") << QStringLiteral("-"));
    EXPECT_EQ(piped.exitCode, 0) << piped.err.toStdString();
    EXPECT_TRUE(piped.out.startsWith(QStringLiteral("GIMP Palette"))) << piped.out.toStdString();
}

// An export of an empty collection says so, and speaks of a choice only where one was made.
TEST(TessoraDbExport, AnEmptyCollectionIsNamedAsEmptyNotAsUnmatched) {
    WorkingFolder folder;
    folder.createCollection({});
    // With no filter the collection is reported as empty, with no mention of a selection.
    const ToolRun all = tool({QStringLiteral("export"), QStringLiteral("-o"), QStringLiteral("alle.gpl")});
    EXPECT_EQ(all.exitCode, 0) << all.err.toStdString();
    EXPECT_TRUE(all.err.contains(QStringLiteral("enthält keine Einträge"))) << all.err.toStdString();
    EXPECT_FALSE(all.err.contains(QStringLiteral("Auswahl"))) << all.err.toStdString();

    // With a search, the same empty result is put down to the selection.
    const ToolRun chosen = tool({QStringLiteral("export"), QStringLiteral("--suche"), QStringLiteral("Moos"),
                                 QStringLiteral("-o"), QStringLiteral("moos.gpl")});
    EXPECT_EQ(chosen.exitCode, 0) << chosen.err.toStdString();
    EXPECT_TRUE(chosen.err.contains(QStringLiteral("passt zur Auswahl"))) << chosen.err.toStdString();
}

TEST(TessoraDbExport, AFailedWriteLeavesTheOldFileWhole) {
    WorkingFolder folder;
    std::vector<Entry> many;
    // 20000 rows of several dozen CSV bytes each run the export far past the 64 KiB limit.
    for (int i = 0; i < 20000; ++i)
        many.push_back(entry("Kategorie", "Palette", QStringLiteral("Eintrag %1").arg(i), "1,2,3", "4,5,6", "7,8,9"));
    folder.createCollection(many);
    writeFile(QStringLiteral("alt.csv"), "kategorie,palette,name,farbe1,farbe2,farbe3\r\nalt,alt,alt,1,2,3\r\n");
    const QByteArray before = fileBytes(QStringLiteral("alt.csv"));
    // A file size limit of 64 KiB stands for a full disk: the write fails part-way.
    const ToolRun run = tool({QStringLiteral("export"), QStringLiteral("-o"), QStringLiteral("alt.csv")}, [] {
        // With SIGXFSZ ignored, a write beyond the limit fails with an error instead of ending the
        // process, so the tool itself reports the failure.
        std::signal(SIGXFSZ, SIG_IGN);
        // Soft and hard limit alike, so the tool cannot raise its own limit.
        const rlimit limit{64 * 1024, 64 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    // Exit 1, and the message says the old file is unchanged.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("unverändert"))) << run.err.toStdString();
    // The target keeps its old bytes, header and single row.
    EXPECT_EQ(fileBytes(QStringLiteral("alt.csv")), before);
    // Only alt.csv itself matches alt.csv*, so no other file starting with that name is left in
    // the folder.
    EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("alt.csv*")}, QDir::Files).size(), 1);
}

// A palette written over the collection, over SQLite's files beside it or over another database destroys what no
// palette can give back: each such target is refused and stays byte for byte as it was.
TEST(TessoraDbExport, RefusesToWriteOverTheCollectionOrAnyDatabase) {
    struct Case {
        const char* output;
        const char* reason;
    };
    // By plain name, through a subfolder and back, through a symlink and through a hard link, the
    // target is the collection itself. The -journal and -wal names are refused by their ending,
    // and andere.tsdb because it is a SQLite database.
    const std::vector<Case> cases{
        {"colours.tsdb", "aus der exportiert wird"}, {"./unter/../colours.tsdb", "aus der exportiert wird"},
        {"verweis.gpl", "aus der exportiert wird"},  {"zweiter_name.gpl", "aus der exportiert wird"},
        {"colours.tsdb-journal", "-journal"},        {"colours.tsdb-wal", "-wal"},
        {"andere.tsdb", "SQLite-Datenbank"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        WorkingFolder folder;
        folder.createCollection(kHostile);
        // unter must exist for ./unter/../colours.tsdb to resolve to the collection.
        QDir(folder.path()).mkdir(QStringLiteral("unter"));
        ASSERT_TRUE(QFile::link(folder.filePath(QStringLiteral("colours.tsdb")), QStringLiteral("verweis.gpl")));
        // A hard link gives the collection a second name that no path comparison can connect to
        // it.
        ASSERT_EQ(::link("colours.tsdb", "zweiter_name.gpl"), 0);
        // An empty journal file, so that target exists as a plain file.
        writeFile(QStringLiteral("colours.tsdb-journal"), "");
        // A second, empty database for the last case.
        ASSERT_EQ(tool({QStringLiteral("init"), QStringLiteral("andere.tsdb")}).exitCode, 0);
        const QString output = QString::fromLatin1(c.output);
        const QByteArray collection = fileBytes(QStringLiteral("colours.tsdb"));
        // The target's bytes before the run, whatever it is, are compared after it.
        const QByteArray target = fileBytes(output);
        const QByteArray other = fileBytes(QStringLiteral("andere.tsdb"));

        const ToolRun run = tool({QStringLiteral("export"), QStringLiteral("--format"), QStringLiteral("gpl"),
                                  QStringLiteral("-o"), output});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(QString::fromLatin1(c.reason))) << run.err.toStdString();
        EXPECT_EQ(fileBytes(QStringLiteral("colours.tsdb")), collection);
        EXPECT_EQ(fileBytes(output), target);
        EXPECT_EQ(fileBytes(QStringLiteral("andere.tsdb")), other);
        // The rows must still read back as kHostile through a fresh connection.
        EXPECT_EQ(folder.storedRows(), asRows(kHostile));
    }
}

TEST(TessoraDbCheck, NamesTheEntriesTheProgramCannotShowOrDeleteCleanly) {
    WorkingFolder folder;
    // Entry 1 is clean, entry 2 has a line feed in its name, entry 3 a NULL palette, and entry 4
    // has farbe1 above 255 and farbe2 with leading zeros.
    folder.createCollection({entry("K", "P", "Gut", "1,2,3", "4,5,6", "7,8,9"),
                             entry("K", "P", "Zwei\nZeilen", "1,2,3", "4,5,6", "7,8,9"),
                             Entry{QStringLiteral("K"), std::nullopt, QStringLiteral("Ohne"), QStringLiteral("1,2,3"),
                                   QStringLiteral("4,5,6"), QStringLiteral("7,8,9")},
                             entry("K", "P", "Schief", "300,0,0", "007,0,0", "7,8,9")});
    const ToolRun run = tool({QStringLiteral("check")});
    // Findings alone make the exit code 1, while the summary still calls the file itself in order.
    EXPECT_EQ(run.exitCode, 1);
    // Entries are numbered from 1, and a clean entry gets no line.
    EXPECT_FALSE(run.out.contains(QStringLiteral("Eintrag 1:"))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Eintrag 2: name enthält einen Zeilenumbruch")));
    EXPECT_TRUE(run.out.contains(QStringLiteral("Eintrag 3: palette ist NULL")));
    // Several findings of one entry share its line, separated by a semicolon.
    EXPECT_TRUE(
        run.out.contains(QStringLiteral("Eintrag 4: farbe1 „300,0,0“ ist kein sauberes r,g,b; farbe2 „007,0,0“")));
    EXPECT_TRUE(run.out.contains(QStringLiteral("4 Einträge geprüft, 3 mit Auffälligkeiten; Datei in Ordnung.")));
}

// A table whose rows have no key of their own (every name of the rowid shadowed by a column, no single INTEGER
// PRIMARY KEY) is named: the window program then refuses to delete or change any one entry.
TEST(TessoraDbCheck, NamesATableWhoseRowsHaveNoKey) {
    const QString texts =
        QStringLiteral("kategorie TEXT, palette TEXT, name TEXT, farbe1 TEXT, farbe2 TEXT, farbe3 TEXT");
    struct Case {
        const char* label;
        QString columns;
        bool keyed;
    };
    // The six texts must follow the leading column; more columns may come after them.
    const Case cases[] = {
        {"usual", QStringLiteral("nr INTEGER PRIMARY KEY, ") + texts, true},
        {"all_rowid_names_taken", QStringLiteral("rowid TEXT, ") + texts + QStringLiteral(", _rowid_ TEXT, oid TEXT"),
         false},
        {"names_in_other_case", QStringLiteral("ROWID INT, ") + texts + QStringLiteral(", _RowId_ INT, Oid INT"),
         false},
        {"names_taken_but_integer_key",
         QStringLiteral("rowid TEXT, ") + texts + QStringLiteral(", _rowid_ TEXT, oid INTEGER PRIMARY KEY"), true},
        {"names_taken_and_two_keys",
         QStringLiteral("rowid INTEGER, ") + texts +
             QStringLiteral(", _rowid_ INTEGER, oid TEXT, PRIMARY KEY(rowid, oid)"),
         false},
        {"one_name_left", QStringLiteral("rowid TEXT, ") + texts + QStringLiteral(", oid TEXT"), true},
    };
    // A row's key can be reached as rowid, _rowid_ or oid, in any case, unless a column takes that
    // name. A single INTEGER PRIMARY KEY column is the key under any name, and a key over two
    // columns is not. One free name is enough, which is why three of the cases are keyed.
    for (const Case& c : cases) {
        WorkingFolder folder;
        // The table is made with the case's columns and one entry, directly as the default
        // collection.
        folder.execute(QStringLiteral("CREATE TABLE colours(%1); INSERT INTO colours(kategorie, palette, name, farbe1, "
                                      "farbe2, farbe3) VALUES ('K', 'P', 'N', '1,2,3', '4,5,6', '7,8,9');")
                           .arg(c.columns));
        const ToolRun run = tool({QStringLiteral("check")});
        // check ends with 1 only for a table without a key, and prints the label and output when
        // that does not hold.
        EXPECT_EQ(run.exitCode, c.keyed ? 0 : 1) << c.label << "\n" << run.out.toStdString() << run.err.toStdString();
        // The explanation and the short summary mark both appear exactly when the rows have no
        // key.
        EXPECT_EQ(run.out.contains(QStringLiteral("keine Zeile hat einen eigenen Schlüssel")), !c.keyed)
            << c.label << "\n"
            << run.out.toStdString();
        EXPECT_EQ(run.out.contains(QStringLiteral("Tabelle ohne Zeilenschlüssel")), !c.keyed) << c.label;
    }
}

TEST(TessoraDbBackup, CopiesWhileAnotherConnectionReadsAndNeverOverwrites) {
    WorkingFolder folder;
    folder.createCollection(kHostile);
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open("colours.tsdb", &reader), SQLITE_OK);
    // BEGIN followed by a SELECT leaves this connection inside a read transaction for the whole
    // backup, which must still succeed.
    ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM colours;", nullptr, nullptr, nullptr), SQLITE_OK);
    const ToolRun run = tool({QStringLiteral("backup"), QStringLiteral("sicher.tsdb")});
    sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(reader);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The copy reads back the same rows as the collection.
    EXPECT_EQ(rowsOf(folder, QStringLiteral("sicher.tsdb")), folder.storedRows());

    const QByteArray before = fileBytes(QStringLiteral("sicher.tsdb"));
    // A second backup to an existing name fails with 1 and leaves the copy's bytes as they were.
    EXPECT_EQ(tool({QStringLiteral("backup"), QStringLiteral("sicher.tsdb")}).exitCode, 1);
    EXPECT_EQ(fileBytes(QStringLiteral("sicher.tsdb")), before);
}

// A backup killed midway leaves its partial copy and journal beside the target; the next backup to that target
// clears them away, and touches no other file that only looks alike.
TEST(TessoraDbBackup, ClearsWhatAKilledBackupLeftBehind) {
    WorkingFolder folder;
    folder.createCollection(kHostile);
    // The leftovers of a killed backup to sicher.tsdb: a partial copy, its journal, and another
    // partial copy.
    const QStringList leftovers{"sicher.tsdb.teilsicherung-AbC123", "sicher.tsdb.teilsicherung-AbC123-journal",
                                "sicher.tsdb.teilsicherung-zz9zz9"};
    // Look-alikes that must stay: a suffix of another form, the same suffix for another target,
    // and another ending.
    const QStringList kept{"sicher.tsdb.teilsicherung-kurz", "anders.tsdb.teilsicherung-AbC123", "sicher.tsdb.alt"};
    for (const QString& name : leftovers + kept)
        writeFile(name, "halb");
    const ToolRun run = tool({QStringLiteral("backup"), QStringLiteral("sicher.tsdb")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    for (const QString& name : leftovers)
        EXPECT_FALSE(QFile::exists(name)) << name.toStdString();
    for (const QString& name : kept)
        EXPECT_TRUE(QFile::exists(name)) << name.toStdString();
    // After the clean-up the backup still holds every row of the collection.
    EXPECT_EQ(rowsOf(folder, QStringLiteral("sicher.tsdb")), folder.storedRows());
}

// The backup may be read by exactly whom the collection may be read by.
TEST(TessoraDbBackup, TakesTheCollectionsMode) {
    // Three modes: readable by all, by the owner only, and by owner and group.
    for (const QFile::Permissions mode :
         {QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther,
          QFile::ReadOwner | QFile::WriteOwner, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup}) {
        WorkingFolder folder;
        folder.createCollection(kHostile);
        ASSERT_TRUE(QFile::setPermissions(QStringLiteral("colours.tsdb"), mode));
        const ToolRun run = tool({QStringLiteral("backup"), QStringLiteral("sicher.tsdb")});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        // The backup's permission bits equal the collection's in each case.
        EXPECT_EQ(QFile::permissions(QStringLiteral("sicher.tsdb")),
                  QFile::permissions(QStringLiteral("colours.tsdb")));
    }
}

// A symlink whose file is missing is refused before any copying, in German, and left as it is.
TEST(TessoraDbBackup, RefusesADanglingSymlink) {
    WorkingFolder folder;
    folder.createCollection(kHostile);
    // sicher.tsdb is a symlink pointing at fehlt.tsdb, which does not exist.
    ASSERT_TRUE(QFile::link(QStringLiteral("fehlt.tsdb"), QStringLiteral("sicher.tsdb")));
    const ToolRun run = tool({QStringLiteral("backup"), QStringLiteral("sicher.tsdb")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("ist ein Verweis auf"))) << run.err.toStdString();
    // "File exists" is the system's own English text; the message must be the tool's German one
    // instead.
    EXPECT_FALSE(run.err.contains(QStringLiteral("File exists"))) << run.err.toStdString();
    // Nothing may be created through the link.
    EXPECT_FALSE(QFile::exists(QStringLiteral("fehlt.tsdb")));
    // The link keeps pointing where it did.
    EXPECT_EQ(QFileInfo(QStringLiteral("sicher.tsdb")).symLinkTarget(), folder.filePath(QStringLiteral("fehlt.tsdb")));
    // QDir::System also lists dangling links and special files. No name containing "sicher.tsdb."
    // may be left, so no partial copy was begun.
    EXPECT_EQ(QDir().entryList(QDir::Files | QDir::System).filter(QStringLiteral("sicher.tsdb.")), QStringList());
}

// Without --db the tool works on the collection the launcher opens: colours.tsdb in $TESSORA_HOME, else in
// $XDG_DATA_HOME/tessora (an absolute one only), else in ~/.local/share/tessora; every summary names the file.
TEST(TessoraDbCollection, WithoutDbTheCollectionIsTheOneTheLauncherOpens) {
    struct Case {
        const char* label;
        const char* tessoraHome; // nullptr: unset; the others are folders below the working folder
        const char* xdgDataHome; // "relativ" stands for a relative path, which is ignored
        const char* home;
        const char* expected; // the collection below the working folder; nullptr: there is none
    };
    const std::vector<Case> cases{
        {"tessora_home", "eigen", "daten", "heim", "eigen/colours.tsdb"},
        {"xdg", nullptr, "daten", "heim", "daten/tessora/colours.tsdb"},
        {"home", nullptr, nullptr, "heim", "heim/.local/share/tessora/colours.tsdb"},
        {"relative_xdg", nullptr, "relativ", "heim", "heim/.local/share/tessora/colours.tsdb"},
        {"nothing", nullptr, nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        WorkingFolder folder;
        // The three variables are removed from the system environment, so the machine running the
        // tests cannot steer where the tool looks.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"TESSORA_HOME", "XDG_DATA_HOME", "HOME"})
            environment.remove(QString::fromLatin1(name));
        // "relativ" is passed literally as a relative path; every other value becomes an absolute
        // folder below the working folder.
        const auto set = [&](const char* name, const char* below) {
            if (below)
                environment.insert(QString::fromLatin1(name), below == std::string_view("relativ")
                                                                  ? QStringLiteral("relativ")
                                                                  : folder.filePath(QString::fromLatin1(below)));
        };
        set("TESSORA_HOME", c.tessoraHome);
        set("XDG_DATA_HOME", c.xdgDataHome);
        set("HOME", c.home);
        // a.gpl is the folder's only file, so the "nothing" case can prove that no other file or
        // folder appeared.
        writeFile(QStringLiteral("a.gpl"), "GIMP Palette\n1 2 3 A\n");

        // Before init there is no collection, so check fails; the message names the folder it
        // looked in.
        const ToolRun missing = tool({QStringLiteral("check")}, {}, environment);
        EXPECT_EQ(missing.exitCode, 1);
        if (!c.expected) {
            EXPECT_TRUE(missing.err.contains(QStringLiteral("weder TESSORA_HOME noch HOME")))
                << missing.err.toStdString();
            EXPECT_EQ(tool({QStringLiteral("init")}, {}, environment).exitCode, 1);
            // With neither TESSORA_HOME nor HOME set, init fails and the folder holds a.gpl alone,
            // so no file or folder was made anywhere.
            EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                      QStringList{QStringLiteral("a.gpl")});
            continue;
        }
        const QString expected = folder.filePath(QString::fromLatin1(c.expected));
        // The folder the collection belongs in, which the failed check must name.
        const QString home = QFileInfo(expected).absolutePath();
        EXPECT_TRUE(missing.err.contains(home)) << missing.err.toStdString();

        // init makes the collection at the expected place, including folders such as
        // heim/.local/share/tessora that did not exist before, and names its full path.
        const ToolRun made = tool({QStringLiteral("init")}, {}, environment);
        EXPECT_EQ(made.exitCode, 0) << made.err.toStdString();
        EXPECT_TRUE(made.out.contains(expected)) << made.out.toStdString();
        const ToolRun imported = tool({QStringLiteral("import"), QStringLiteral("a.gpl")}, {}, environment);
        EXPECT_EQ(imported.exitCode, 0) << imported.err.toStdString();
        EXPECT_TRUE(imported.out.contains(QStringLiteral("1 Eintrag übernommen"))) << imported.out.toStdString();
        EXPECT_TRUE(imported.out.contains(expected)) << imported.out.toStdString();
        // The one imported entry lies in the expected file, read through the test's own
        // connection.
        EXPECT_EQ(rowsOf(folder, QString::fromLatin1(c.expected)).size(), 1u);
        const ToolRun checked = tool({QStringLiteral("check")}, {}, environment);
        EXPECT_TRUE(checked.out.contains(expected + QStringLiteral(": 1 Eintrag geprüft")))
            << checked.out.toStdString();
        // The current folder never serves as the collection's home.
        EXPECT_FALSE(QFile::exists(QStringLiteral("colours.tsdb")));
    }
}

TEST(TessoraDbUsage, WrongCommandLinesEndWithCodeTwoAndHelpWithZero) {
    WorkingFolder folder;
    // Each case pairs a command line with its exit code: 2 for a missing or unknown command,
    // option, format or argument, and 0 for help and version.
    const std::vector<std::pair<QStringList, int>> cases{
        {{}, 2},
        {{"frobnicate"}, 2},
        {{"import"}, 2},
        {{"import", "--unbekannt", "a.gpl"}, 2},
        {{"export", "--format", "bmp"}, 2},
        {{"export"}, 2},
        {{"backup"}, 2},
        {{"--help"}, 0},
        {{"import", "--help"}, 0},
        {{"--version"}, 0},
    };
    for (const auto& [arguments, code] : cases) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const ToolRun run = tool(arguments);
        EXPECT_EQ(run.exitCode, code) << run.err.toStdString();
        // Code 2 must give its reason on standard error, and help and version must print on
        // standard output.
        if (code == 2)
            EXPECT_FALSE(run.err.isEmpty());
        else
            EXPECT_FALSE(run.out.isEmpty());
    }
    // None of these calls made a collection in the current folder.
    EXPECT_FALSE(QFile::exists(QStringLiteral("colours.tsdb")));
}

} // namespace
