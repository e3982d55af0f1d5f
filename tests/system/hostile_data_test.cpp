#include "app/dispatch.h"
#include "app/ids.h"
#include "app/startup.h"
#include "app/windows/new_entry_window.h"
#include "core/colour_db.h"
#include "core/entry_changes.h"
#include "gui/controls.h"
#include "gui/event_queue.h"
#include "gui/list_view.h"
#include "gui/windows.h"
#include "support/direct_connection.h"
#include "support/entries.h"
#include "support/file_flags.h"
#include "support/files.h"
#include "support/lock_holder.h"
#include "window_support/entry_list_reading.h"
#include "window_support/event_printing.h"
#include "window_support/message_boxes.h"
#include "window_support/modal_guard.h"
#include "window_support/new_entry_window.h"
#include "window_support/program.h"
#include "window_support/search_dialog.h"
#include "window_support/ui_script.h"
#include "window_support/widgets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <sqlite3.h>
#include <tuple>

namespace {

// The new-entry window's insert, on a connection of its own as the window opens it.
core::ChangeResult storeEntry(const core::Entry& entry) {
    core::Database database = core::openColourDb();
    return core::insertEntry(database, entry);
}

using namespace testing_support;

const QString kFile = QString::fromLatin1(core::kDatabaseFile);

const std::vector<Entry> kBase{
    entry("Natur", "Wald", "Moos", "0,128,0", "10,20,30", "1,2,3"),
    entry("Stadt", "Meer", "Hafen", "0,0,200", "3,3,3", "4,4,4"),
    entry("Natur", "Meer", "Alge", "0,100,50", "4,5,6", "7,8,9"),
};

// The texts of the entry a test adds; one of them is replaced by a hostile value.
const QStringList kNewTexts{"Neu", "Palette", "Name", "11,22,33", "44,55,66", "77,88,99"};

std::vector<QStringList> schema() {
    return queryRows(QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY name"));
}

QString integrity() {
    const auto rows = queryRows(QStringLiteral("PRAGMA integrity_check"));
    return rows.empty() ? QString() : rows[0][0];
}

int listRowOf(const QStringList& cells) {
    const auto rows = listRows();
    const auto it = std::find(rows.begin(), rows.end(), cells);
    return it == rows.end() ? -1 : int(it - rows.begin());
}

QStringList folderFiles(const WorkingFolder& folder) {
    return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Runs the search through the real dispatch, the term typed into the real dialog and confirmed with OK.
void searchThroughTheDialog(Program& program, UnexpectedModalGuard& guard, const QString& term) {
    {
        const UnexpectedModalGuard::Expected answering = guard.expectModals();
        EXPECT_TRUE(searchThroughDialog(gui::controlEvent(ids::kSearchButton, gui::EventType::Click), term,
                                        DialogAnswer::OkButton))
            << "the search dialog did not appear";
    }
    program.settle();
}

void selectAndDelete(Program& program, int row) {
    gui::selectListRow(ids::kEntryList, row);
    program.settle();
    ASSERT_EQ(gui::selectedListRow(ids::kEntryList), row);
    app::dispatchEvent(gui::commandEvent(ids::kCmdDeleteEntry));
    program.settle();
}

// Start-up once more in the same folder, as when the user starts the program on a file made meanwhile.
void restart(Program& program) {
    app::shutDown();
    gui::discardQueuedEvents();
    app::startUp();
    program.settle();
}

// Hostile values in every field ----------------------------------------------------------------------------

struct HostileValue {
    const char* name;
    QString typed;
    QString stored; // typed with its outer spaces trimmed
    QString term;   // a distinctive part of it to search for
};

QString oneMegabyte() {
    QString text(1 << 20, u'x');
    for (const int at : {0, 4096, 500000, (1 << 20) - 1})
        text[at] = u'\'';
    text.replace(1 << 19, 12, QStringLiteral("Mb'Marke''--"));
    return text;
}

const QString kGreek = QStringLiteral("Ελληνικά");
const QString kMegabyte = oneMegabyte();

const HostileValue kHostileValues[] = {
    {"SingleQuote", "O'Brien", "O'Brien", "O'B"},
    {"OnlyQuotes", "'''", "'''", "''"},
    {"DashDash", "Rot -- Grün", "Rot -- Grün", "t -- G"},
    {"Semicolon", "Blau; Gelb;", "Blau; Gelb;", "; G"},
    {"Percent", "100% Rot", "100% Rot", "0% R"},
    {"Underscore", "a_b_c", "a_b_c", "_b_"},
    {"DropTable", "'); DROP TABLE colours; --", "'); DROP TABLE colours; --", "DROP TABLE"},
    {"LineFeed", "Zeile1\nZeile2", "Zeile1\nZeile2", "Zeile2"},
    {"CarriageReturnLineFeed", "Zeile1\r\nZeile2", "Zeile1\r\nZeile2", "Zeile1"},
    {"Tabs", "\tTab\tmitte\t", "\tTab\tmitte\t", "Tab\tmitte"},
    {"Greek", kGreek, kGreek, QStringLiteral("ληνι")},
    {"Japanese", QStringLiteral("日本語"), QStringLiteral("日本語"), QStringLiteral("本")},
    {"Umlaut", QStringLiteral("Ärger"), QStringLiteral("Ärger"), QStringLiteral("Ärg")},
    {"Emoji", QStringLiteral("🎨🖌️"), QStringLiteral("🎨🖌️"), QStringLiteral("🖌")},
    {"OuterSpaces", "   ' gepolstert '   ", "' gepolstert '", "gepolstert"},
    {"OneMegabyte", kMegabyte, kMegabyte, "Mb'Marke''--"},
};

void PrintTo(const HostileValue& value, std::ostream* out) {
    *out << value.name;
}

const char* const kFieldNames[] = {"Category", "Palette", "Name", "Colour1", "Colour2", "Colour3"};

class HostileValueInField : public ::testing::TestWithParam<std::tuple<HostileValue, int>> {};

TEST_P(HostileValueInField, IsStoredExactlyFoundAndDeletedAlone) {
    const auto& [value, field] = GetParam();
    Program program(kBase);
    UnexpectedModalGuard guard;
    program.settle();
    const std::vector<QStringList> before = program.folder().storedRows();
    const std::vector<QStringList> schemaBefore = schema();

    QStringList typed = kNewTexts;
    typed[field] = value.typed;
    ASSERT_TRUE(storeEntry(entryOf(typed)).done);

    QStringList expected = kNewTexts;
    expected[field] = value.stored;
    const std::vector<QStringList> after = program.folder().storedRows();
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin())) << "the other rows are unchanged";
    EXPECT_EQ(after.back(), expected);
    EXPECT_EQ(schema(), schemaBefore) << "the table is still there, as it was";

    searchThroughTheDialog(program, guard, value.term);
    const std::vector<QStringList> found = searchOracle(value.term);
    EXPECT_NE(std::find(found.begin(), found.end(), expected), found.end()) << "the oracle finds the entry";
    EXPECT_EQ(listRows(), shownRows(found));

    const int row = listRowOf(shownCells(expected));
    ASSERT_GE(row, 0) << "the new entry is listed";
    selectAndDelete(program, row);
    // The delete takes the row by its key, so even an entry whose line feed shifts the list's cells goes, alone.
    EXPECT_EQ(program.folder().storedRows(), before);
    EXPECT_EQ(gui::listRowCount(ids::kEntryList), int(program.folder().storedRows().size()));
    EXPECT_EQ(schema(), schemaBefore);
    EXPECT_EQ(integrity(), QStringLiteral("ok"));
}

INSTANTIATE_TEST_SUITE_P(Values, HostileValueInField,
                         ::testing::Combine(::testing::ValuesIn(kHostileValues), ::testing::Range(0, 6)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_In" +
                                    kFieldNames[std::get<1>(info.param)];
                         });

// A script step that notes the next message box as "title/text" and closes it.
std::function<bool()> recordMessageBox(QStringList& boxes) {
    return answerModal<QMessageBox>([&boxes](QMessageBox* box) {
        boxes << box->windowTitle() + u'/' + box->text();
        box->accept();
    });
}

// A U+0000 cannot travel inside the SQL text: the insert must then store the whole value or nothing at all,
// and say which (the store shows no box either way; the new-entry window does that).
TEST(HostileValueWithNul, IsStoredWholeOrRefused) {
    Program program(kBase);
    UnexpectedModalGuard guard;
    program.settle();
    const std::vector<QStringList> before = program.folder().storedRows();
    const QString withNul = QStringLiteral("vor") + QChar(u'\0') + QStringLiteral("'); DELETE FROM colours; --");

    const core::ChangeResult result = storeEntry(entryOf({"K", "P", withNul, "1,2,3", "4,5,6", "7,8,9"}));
    const std::vector<QStringList> after = program.folder().storedRows();
    if (result.done) {
        EXPECT_EQ(result.resultCode, SQLITE_OK);
        ASSERT_EQ(after.size(), before.size() + 1);
        EXPECT_EQ(after.back()[2], withNul);
    } else {
        EXPECT_NE(result.resultCode, SQLITE_OK);
        EXPECT_EQ(after, before);
    }
}

// A line feed shifts the list's texts, so the selected entry shows the six texts of another entry that the
// user never selected. Deleting the selected row may leave it (its own texts are not the shown ones), but
// must not take that other entry instead.
TEST(HostileLineFeed, DeletingTheShiftedRowTakesNoOtherEntry) {
    const Entry withLineFeed = entry("Kat\nTeil", "P", "N", "1,1,1", "2,2,2", "3,3,3");
    const Entry lookalike = entry("Kat", "Teil", "P", "N", "1,1,1", "2,2,2");
    Program program({withLineFeed, lookalike, kBase[0]});
    program.settle();
    const std::vector<QStringList> before = program.folder().storedRows();
    ASSERT_EQ(listRows()[0], listRows()[1]) << "both rows look the same in the list";

    selectAndDelete(program, 0);
    const std::vector<QStringList> after = program.folder().storedRows();
    const std::vector<QStringList> selectedGone{before[1], before[2]};
    EXPECT_TRUE(after == before || after == selectedGone)
        << "rows left after deleting row 0 (the line-feed entry): " << ::testing::PrintToString(after);
}

// File shapes at start-up ----------------------------------------------------------------------------------

struct ShapeCase {
    const char* name;
    const char* createSql;
    std::vector<QStringList> shown; // the list after start-up
    const char* newRowCheck;        // gives 1 when the added row's other columns are as they should be
    int deleteRow;                  // the list row deleted
    bool deletable;                 // whether that row goes, or (as the only other outcome) nothing does
};

const ShapeCase kShapeCases[] = {
    {"TextLeadingColumn",
     "CREATE TABLE colours (code TEXT, kategorie TEXT, palette TEXT, name TEXT, farbe1 TEXT, farbe2 TEXT, "
     "farbe3 TEXT);"
     "INSERT INTO colours VALUES('A-1', 'Natur', 'Wald', 'Moos', '0,128,0', '1,1,1', '2,2,2');"
     "INSERT INTO colours VALUES('B-2', 'Stadt', 'Meer', 'Hafen', '0,0,200', '3,3,3', '4,4,4');"
     "INSERT INTO colours VALUES(NULL, 'Natur', 'Meer', 'Alge', '0,100,50', '4,5,6', '7,8,9');",
     {{"Natur", "Wald", "Moos", "0,128,0", "1,1,1", "2,2,2"},
      {"Stadt", "Meer", "Hafen", "0,0,200", "3,3,3", "4,4,4"},
      {"Natur", "Meer", "Alge", "0,100,50", "4,5,6", "7,8,9"}},
     "SELECT code IS NULL FROM colours WHERE name = 'N''eu'",
     1,
     true},
    {"ExtraEighthColumn",
     "CREATE TABLE colours (id INTEGER PRIMARY KEY, kategorie TEXT, palette TEXT, name TEXT, farbe1 TEXT, "
     "farbe2 TEXT, farbe3 TEXT, notiz TEXT);"
     "INSERT INTO colours VALUES(NULL, 'Natur', 'Wald', 'Moos', '0,128,0', '1,1,1', '2,2,2', 'geheim');"
     "INSERT INTO colours VALUES(NULL, 'Stadt', 'Meer', 'Hafen', '0,0,200', '3,3,3', '4,4,4', 'auch');",
     {{"Natur", "Wald", "Moos", "0,128,0", "1,1,1", "2,2,2"}, {"Stadt", "Meer", "Hafen", "0,0,200", "3,3,3", "4,4,4"}},
     "SELECT notiz IS NULL FROM colours WHERE name = 'N''eu'",
     0,
     true},
    // Columns without a type keep numbers as numbers; the list shows them as text, and the delete compares
    // each column as the text the list shows, so the entry can still be deleted.
    {"NumbersInUntypedColumns",
     "CREATE TABLE colours (id INTEGER PRIMARY KEY, kategorie, palette, name, farbe1, farbe2, farbe3);"
     "INSERT INTO colours VALUES(NULL, 'Natur', 'Wald', 'Moos', '0,128,0', '1,1,1', '2,2,2');"
     "INSERT INTO colours VALUES(NULL, 'Zahl', 'Meer', 'Zahlen', 255, 1.5, 7);",
     {{"Natur", "Wald", "Moos", "0,128,0", "1,1,1", "2,2,2"}, {"Zahl", "Meer", "Zahlen", "255", "1.5", "7"}},
     "SELECT typeof(farbe1) = 'text' FROM colours WHERE name = 'N''eu'",
     1,
     true},
};

class FileShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(FileShape, ListsInsertsAndDeletesWithoutTouchingOtherColumns) {
    const ShapeCase& c = GetParam();
    Program program({}, false);
    UnexpectedModalGuard guard;
    program.folder().execute(QString::fromUtf8(c.createSql));
    restart(program);
    const QString everything = QStringLiteral("SELECT * FROM colours ORDER BY rowid");
    const std::vector<QStringList> original = queryRows(everything);

    EXPECT_EQ(listRows(), c.shown);

    ASSERT_TRUE(storeEntry(entryOf({"Neu", "P", "N'eu", "1,2,3", "4,5,6", "7,8,9"})).done);
    EXPECT_EQ(queryRows(QString::fromUtf8(c.newRowCheck)), std::vector<QStringList>{{"1"}});
    const std::vector<QStringList> withNew = queryRows(everything);
    ASSERT_EQ(withNew.size(), original.size() + 1);
    EXPECT_TRUE(std::equal(original.begin(), original.end(), withNew.begin()));

    app::dispatchEvent(gui::commandEvent(ids::kCmdShowAll));
    program.settle();
    ASSERT_EQ(gui::listRowCount(ids::kEntryList), int(withNew.size()));
    selectAndDelete(program, c.deleteRow);
    std::vector<QStringList> expected = withNew;
    if (c.deletable)
        expected.erase(expected.begin() + c.deleteRow);
    EXPECT_EQ(queryRows(everything), expected);
    EXPECT_EQ(gui::listRowCount(ids::kEntryList), int(expected.size()));
}

INSTANTIATE_TEST_SUITE_P(Tables, FileShape, ::testing::ValuesIn(kShapeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TruncatedFile, ShowsWhatIsReadableAndWritesOnlyWhenAskedTo) {
    std::vector<Entry> many;
    for (int i = 0; i < 400; ++i)
        many.push_back(entry(QStringLiteral("Kategorie %1").arg(i % 7), QStringLiteral("Palette %1").arg(i % 11),
                             QStringLiteral("Eintrag Nummer %1 mit etwas mehr Text darin").arg(i),
                             QStringLiteral("%1,0,0").arg(i % 256), QStringLiteral("0,%1,0").arg(i % 256),
                             QStringLiteral("0,0,%1").arg(i % 256)));
    Program program(many);
    program.settle();
    const std::vector<QStringList> original = program.folder().storedRows();
    ASSERT_EQ(original.size(), many.size());

    app::shutDown();
    const QString path = program.folder().filePath(kFile);
    const qint64 size = QFileInfo(path).size();
    ASSERT_GT(size, 8 * 4096) << "the collection spans many pages";
    ASSERT_TRUE(QFile::resize(path, size / 2));
    const QByteArray cut = fileBytes(path);
    const QStringList files = folderFiles(program.folder());
    gui::discardQueuedEvents();
    // Start-up and the reads below may find the file cannot be read whole; each then says so in a message box,
    // which the user closes.
    MessageBoxAnswerer answerer;
    app::startUp();
    program.settle();

    // Whatever is listed is a row of the original collection.
    const std::vector<QStringList> shown = listRows();
    EXPECT_LE(shown.size(), original.size());
    for (const QStringList& row : shown)
        EXPECT_NE(std::find(original.begin(), original.end(), row), original.end()) << row.join(u'|').toStdString();

    // Reading actions leave the file alone.
    {
        UnexpectedModalGuard guard;
        const auto messagesExpected = guard.expectModals();
        app::dispatchEvent(gui::commandEvent(ids::kCmdShowAll));
        program.settle();
        if (gui::dropDownItemCount(ids::kCategoryFilter) > 1) {
            gui::selectDropDownItem(ids::kCategoryFilter, 1);
            app::dispatchEvent(gui::controlEvent(ids::kFilterButton, gui::EventType::Click));
            program.settle();
        }
        searchThroughTheDialog(program, guard, QStringLiteral("Nummer 3"));
        gui::selectListRow(ids::kEntryList, 0);
        app::dispatchEvent(gui::commandEvent(ids::kCmdCopyAllHex));
        program.settle();
    }
    EXPECT_EQ(fileBytes(path), cut);
    EXPECT_EQ(folderFiles(program.folder()), files) << "no journal or other file left behind";
    for (const QString& seen : answerer.seen())
        EXPECT_TRUE(seen.startsWith(QStringLiteral("Tessora : Sammlung/"))) << seen.toStdString();

    // An insert either works or says so; the file changes only when it worked.
    {
        UnexpectedModalGuard guard;
        const core::ChangeResult result = storeEntry(entryOf({"K", "P", "Neu", "1,2,3", "4,5,6", "7,8,9"}));
        if (result.done) {
            EXPECT_EQ(result.resultCode, SQLITE_OK);
        } else {
            EXPECT_NE(result.resultCode, SQLITE_OK);
            EXPECT_EQ(fileBytes(path), cut);
        }
    }
    EXPECT_EQ(folderFiles(program.folder()), files);
}

// The lock outlasts the busy timeout: the store gives up after it, reports the lock and stores nothing.
// Takes about as long as the timeout (20 s).
TEST(LockedFileSlow, InsertWhileAnotherConnectionKeepsItsLockIsRefusedAsBusy) {
    Program program(kBase);
    UnexpectedModalGuard guard;
    program.settle();
    const std::vector<QStringList> before = program.folder().storedRows();

    // Held until the program has given up, however long that takes.
    LockHolder holder;
    const int begin = holder.lockResult();
    core::ChangeResult result;
    if (begin == SQLITE_OK)
        result = storeEntry(entryOf({"K", "P", "Gesperrt", "1,2,3", "4,5,6", "7,8,9"}));
    holder.rollBack();

    ASSERT_EQ(begin, SQLITE_OK);
    EXPECT_FALSE(result.done);
    EXPECT_EQ(result.resultCode, SQLITE_BUSY);
    EXPECT_EQ(program.folder().storedRows(), before);
}

// A write error in the new-entry window ------------------------------------------------------------------

class ImmutableFile : public ::testing::Test {
protected:
    void SetUp() override {
        program.settle();
        path = program.folder().filePath(kFile);
        if (!setImmutable(path, true) || writableByThisProcess(path))
            GTEST_SKIP() << "the file system cannot make the collection immutable here";
    }
    // Before the working folder goes: an immutable file could not be removed with it.
    void TearDown() override { setImmutable(path, false); }

    Program program{kBase};
    QString path;
};

TEST_F(ImmutableFile, FailedInsertKeepsTheWindowAndEveryInputThenTheRetryStores) {
    const std::vector<QStringList> before = program.folder().storedRows();
    const QByteArray bytes = fileBytes(path);
    const QStringList typed{"  Kat'; --", "Pal%_", "'); DROP TABLE colours; --", "1,2,3", "4,5,6", "7,8,9"};
    QStringList boxes;
    UiScript script;
    script.then(newEntryWindowOpen).thenDo([&typed] {
        fillNewEntryInputs(typed);
        clickControl(ids::kNewEntryOk);
    });
    script.then(recordMessageBox(boxes));
    script.thenDo([&] {
        EXPECT_TRUE(gui::windowExists(ids::kNewEntryWindow));
        EXPECT_EQ(newEntryInputTexts(), typed) << "a failed insert must not lose the input";
        EXPECT_EQ(program.folder().storedRows(), before);
        EXPECT_EQ(fileBytes(path), bytes);
        ASSERT_TRUE(setImmutable(path, false));
        clickControl(ids::kNewEntryOk);
    });
    script.start();
    app::dispatchEvent(gui::commandEvent(ids::kCmdMenuNewEntry));

    EXPECT_TRUE(script.finished());
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Error/Fehler beim Einfügen")});
    EXPECT_FALSE(gui::windowExists(ids::kNewEntryWindow));
    std::vector<QStringList> expected = before;
    expected.push_back({"Kat'; --", "Pal%_", "'); DROP TABLE colours; --", "1,2,3", "4,5,6", "7,8,9"});
    EXPECT_EQ(program.folder().storedRows(), expected);
    program.settle();
    EXPECT_EQ(gui::listRowCount(ids::kEntryList), int(expected.size()));
}

} // namespace
