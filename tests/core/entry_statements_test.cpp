/*
 * Tests the entry statements against real collection files, each made in a fresh working folder.
 * Each test builds its file through WorkingFolder, opens it with core::Database in the mode it
 * needs, and runs the statement helpers. Results are checked through the helpers themselves or
 * through the folder's own reading of the stored rows. toolRows is the shared reader: it steps a
 * readEntries statement to its end and returns every row's texts sorted, so row order never
 * matters. Later tests cover a file that is no database, backups with and without a lock held
 * elsewhere, the progress hook and a commit run on a thread of its own.
 */
#include "core/colour_db.h"
#include "core/database.h"
#include "core/entry_statements.h"
#include "core/statements.h"
#include "support/direct_connection.h"
#include "support/entries.h"
#include "support/lock_holder.h"
#include "support/working_folder.h"

#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using testing_support::entry;
using testing_support::WorkingFolder;

// The first and last entries are identical, so every count below keeps the duplicate instead of
// merging it; the Nacht name carries a single quote for the search case, and the colour texts are
// chosen so that "0,64" and "0,0" each match known rows.
const std::vector<testing_support::Entry> kCollection = {
    entry("Natur", "Wald", "Moos", "0,128,0", "10,90,10", "0,64,0"),
    entry("Natur", "Meer", "Welle", "0,0,255", "0,64,128", "200,220,255"),
    entry("Stadt", "Wald", "Beton", "128,128,128", "90,90,90", "200,200,200"),
    entry("Stadt", "Nacht", "it's dark", "0,0,0", "20,20,40", "5,5,5"),
    entry("Natur", "Wald", "Moos", "0,128,0", "10,90,10", "0,64,0"),
};

// Fills one reused core::Entry per row and keeps its texts; index 2 of each text list is what the
// tests read as the name. The lists are sorted before they are returned, so no test depends on the
// order in which the database hands back rows.
std::vector<QStringList> toolRows(core::Database& database, const core::Sql& condition) {
    core::Statement rows = core::readEntries(database, condition);
    std::vector<QStringList> texts;
    core::Entry read;
    while (rows.step()) {
        core::readEntry(rows, read);
        texts.push_back(testing_support::textsOf(read));
    }
    // Once step returns false, the statement is expected to report itself finished, and this is
    // checked on every call.
    EXPECT_TRUE(rows.finished());
    std::sort(texts.begin(), texts.end());
    return texts;
}

TEST(EntryStatements, ConditionPicksWhatTheFiltersAndSearchPick) {
    WorkingFolder folder;
    folder.createCollection(kCollection);
    core::Database database(QString::fromLatin1(core::kDatabaseFile), core::Database::OpenMode::ReadOnly);
    ASSERT_TRUE(database.isOpen());
    const QString natur = QStringLiteral("Natur");
    const QString wald = QStringLiteral("Wald");
    const std::optional<QString> none;
    struct Case {
        core::Sql condition;
        QStringList names; // sorted
    };
    // Worked example: category Natur picks the first, second and fifth entries, Moos, Welle and
    // Moos, which sorted give Moos, Moos, Welle; the search "0,64" finds both Moos rows by colour
    // 3 and Welle by colour 2; no filter at all keeps all five rows.
    const Case cases[] = {
        {core::entryCondition(natur, none, none), {"Moos", "Moos", "Welle"}},
        {core::entryCondition(none, wald, none), {"Beton", "Moos", "Moos"}},
        {core::entryCondition(natur, wald, none), {"Moos", "Moos"}},
        {core::entryCondition(none, none, QStringLiteral("it's")), {"it's dark"}},
        {core::entryCondition(none, none, QStringLiteral("0,64")), {"Moos", "Moos", "Welle"}},
        {core::entryCondition(none, none, none), {"Beton", "Moos", "Moos", "Welle", "it's dark"}},
    };
    for (const Case& c : cases) {
        QStringList names;
        for (const QStringList& row : toolRows(database, c.condition))
            names << row.at(2);
        names.sort();
        EXPECT_EQ(names, c.names) << c.condition.text.toStdString();
        // countEntries is held to the same number as the rows read, so the counting and the
        // reading statements must pick the same rows from one condition.
        EXPECT_EQ(core::countEntries(database, c.condition), qint64(c.names.size())) << c.condition.text.toStdString();
    }
}

TEST(EntryStatements, SearchWithFilterNeedsBoth) {
    WorkingFolder folder;
    folder.createCollection(kCollection);
    core::Database database(QString::fromLatin1(core::kDatabaseFile), core::Database::OpenMode::ReadOnly);
    // "0,0" is in the Meer and the Nacht entries; only the Meer one is in category Natur.
    const core::Sql condition = core::entryCondition(QStringLiteral("Natur"), std::nullopt, QStringLiteral("0,0"));
    // Natur alone would give three rows and the search alone two, so exactly one row shows that
    // both parts of the condition must hold.
    const std::vector<QStringList> rows = toolRows(database, condition);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at(2), QStringLiteral("Welle"));
}

TEST(EntryStatements, InserterStoresTheTextsAndRecognisesTheRow) {
    WorkingFolder folder;
    folder.createCollection(kCollection);
    core::Database database(QString::fromLatin1(core::kDatabaseFile), core::Database::OpenMode::ReadWrite);
    // The name holds non-ASCII letters, so the checks below show its UTF-8 bytes come back as the
    // same text.
    const QByteArray texts[] = {"Neu", "Palette", "Grün ä", "1,2,3", "4,5,6", "7,8,9"};
    const core::EntryInserter::Utf8Texts views{texts[0], texts[1], texts[2], texts[3], texts[4], texts[5]};
    qint64 rowId = 0;
    {
        // The inserter's statements end before the connection is closed.
        core::EntryInserter inserter(database);
        ASSERT_TRUE(inserter.isValid());
        ASSERT_TRUE(inserter.insert(views));
        // Taken right after the insert on the same connection, so it is the new row's id, used
        // below to look the row up.
        rowId = database.lastInsertRowId();
    }
    database.close();

    // Read through the folder after this connection is closed; the new row comes last, after the
    // collection's five.
    const std::vector<QStringList> stored = folder.storedRows();
    ASSERT_EQ(stored.size(), kCollection.size() + 1);
    EXPECT_EQ(stored.back(), (QStringList{"Neu", "Palette", QStringLiteral("Grün ä"), "1,2,3", "4,5,6", "7,8,9"}));
    bool ok = false;
    const std::vector<QStringList> keyed =
        testing_support::queryRows(QStringLiteral("SELECT name FROM colours WHERE rowid = %1").arg(rowId), {}, &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(keyed.size(), 1u);
    EXPECT_EQ(keyed[0].at(0), QStringLiteral("Grün ä"));

    core::Database again(QString::fromLatin1(core::kDatabaseFile), core::Database::OpenMode::ReadOnly);
    core::EntryInserter lookUp(again);
    // A fresh read-only connection still recognises the row, while one changed text or a row id
    // past the last insert must both count as unequal.
    EXPECT_TRUE(lookUp.storedRowEquals(rowId, views));
    core::EntryInserter::Utf8Texts other = views;
    other[5] = "7,8,10";
    EXPECT_FALSE(lookUp.storedRowEquals(rowId, other));
    EXPECT_FALSE(lookUp.storedRowEquals(rowId + 1, views));
}

// A table holding only three columns, one of them spelled with a capital, shows that the names
// come from the stored table in its order and spelling.
TEST(EntryStatements, TableColumnNamesAreTheStoredTablesColumns) {
    WorkingFolder folder;
    folder.execute(QStringLiteral("CREATE TABLE colours (id INTEGER PRIMARY KEY, kategorie TEXT, Palette TEXT)"));
    core::Database database(QString::fromLatin1(core::kDatabaseFile), core::Database::OpenMode::ReadOnly);
    const auto names = core::tableColumnNames(database);
    ASSERT_TRUE(names.has_value());
    EXPECT_EQ(*names, (std::vector<QString>{"id", "kategorie", "Palette"}));
}

TEST(DatabaseFailure, AFileThatIsNoDatabaseIsNamedSo) {
    WorkingFolder folder;
    QFile file(QString::fromLatin1(core::kDatabaseFile));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 4096 bytes of the letter x make a file that is not a database; the failure is then read from
    // the connection after readEntries has tried to use it.
    file.write(QByteArray(4096, 'x'));
    file.close();
    core::Database database(QString::fromLatin1(core::kDatabaseFile), core::Database::OpenMode::ReadOnly);
    const core::Statement rows = core::readEntries(database);
    EXPECT_FALSE(rows.isValid());
    EXPECT_EQ(core::failureOf(database.resultCode()), core::Failure::NotADatabase);
}

TEST(DatabaseBackup, CopiesEveryRow) {
    WorkingFolder folder;
    folder.createCollection(kCollection);
    const std::vector<QStringList> original = folder.storedRows();
    {
        core::Database source(QString::fromLatin1(core::kDatabaseFile), core::Database::OpenMode::ReadOnly);
        core::Database copy(folder.filePath(QStringLiteral("copy.tsdb")), core::Database::OpenMode::CreateReadWrite);
        // Both connections end with this block, before the copy's file is moved into the
        // collection's place.
        ASSERT_TRUE(core::backupDatabase(source, copy));
    }
    // The copy, put in the collection's place, reads back row for row through the test's own connection.
    ASSERT_TRUE(QFile::remove(QString::fromLatin1(core::kDatabaseFile)));
    ASSERT_TRUE(QFile::rename(folder.filePath(QStringLiteral("copy.tsdb")), QString::fromLatin1(core::kDatabaseFile)));
    EXPECT_EQ(folder.storedRows(), original);
}

// A collection another program keeps locked (a forgotten transaction) ends the backup once the wait runs out,
// saying why, instead of holding it forever; a lock released within the wait is waited for.
TEST(DatabaseBackup, LockedSourceEndsAfterTheWait) {
    WorkingFolder folder;
    folder.createCollection(kCollection);
    core::Database source(QString::fromLatin1(core::kDatabaseFile), core::Database::OpenMode::ReadOnly);
    core::Database copy(folder.filePath(QStringLiteral("copy.tsdb")), core::Database::OpenMode::CreateReadWrite);
    // The lock, taken through the holder's own connection, must be in place before the backup
    // starts.
    testing_support::LockHolder holder;
    ASSERT_EQ(holder.lockResult(), 0);
    // The lock is never released while the backup waits, so the backup must give up and name Busy
    // on the copy's connection.
    EXPECT_FALSE(core::backupDatabase(source, copy, 200));
    EXPECT_EQ(core::failureOf(copy.resultCode()), core::Failure::Busy);
    holder.rollBack();
}

TEST(DatabaseBackup, LockReleasedWithinTheWaitIsWaitedFor) {
    WorkingFolder folder;
    folder.createCollection(kCollection);
    core::Database source(QString::fromLatin1(core::kDatabaseFile), core::Database::OpenMode::ReadOnly);
    core::Database copy(folder.filePath(QStringLiteral("copy.tsdb")), core::Database::OpenMode::CreateReadWrite);
    testing_support::LockHolder holder;
    ASSERT_EQ(holder.lockResult(), 0);
    // The holder commits 200 milliseconds from now, well inside the much longer wait given to the
    // backup, which must then succeed, and the holder's own commit must succeed too.
    holder.commitAfter(std::chrono::milliseconds(200));
    EXPECT_TRUE(core::backupDatabase(source, copy, 20000)) << copy.errorMessage().toStdString();
    EXPECT_EQ(holder.commitResult(), 0);
}

} // namespace

// One long step (the sort behind DISTINCT ... ORDER BY returns its first row only after reading every row) still
// reports to the progress hook, which keeps a window painted; a moved connection keeps its hook.
namespace {
int progressCalls = 0;
void countProgress() {
    ++progressCalls;
}
} // namespace

TEST(DatabaseProgress, ALongStatementCallsTheHookWhileItRuns) {
    WorkingFolder folder;
    core::Database database(folder.filePath(QStringLiteral("lang.tsdb")), core::Database::OpenMode::CreateReadWrite);
    // The hook is set before the move, so the calls counted below show that the moved connection
    // kept it.
    database.setProgressHook(&countProgress);
    core::Database moved = std::move(database);
    progressCalls = 0;
    core::Statement distinct = moved.prepare(u"WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n "
                                             u"WHERE i < 200000) SELECT DISTINCT i % 7 FROM n ORDER BY 1");
    ASSERT_TRUE(distinct.isValid());
    // This single step runs the sort over all 200001 numbers, 0 through 200000, before its first
    // row comes back; more than 10 hook calls show that the hook fires during that one step.
    ASSERT_TRUE(distinct.step());
    EXPECT_GT(progressCalls, 10);
}

// A commit run beside the caller's thread has the same outcome as a plain one: its rows are stored and seen by
// another connection, and a commit without a transaction fails with SQLite's reason, 'meanwhile' or not.
TEST(DatabaseProgress, ACommitWhileTheCallerPaintsStoresTheSameAsAPlainOne) {
    WorkingFolder folder;
    // An empty collection, so the single insert below is the only row stored.
    folder.createCollection({});
    core::Database database(folder.filePath(QStringLiteral("colours.tsdb")), core::Database::OpenMode::ReadWrite);
    ASSERT_TRUE(database.beginImmediate());
    ASSERT_TRUE(database.execute(u"INSERT INTO colours(kategorie, palette, name, farbe1, farbe2, farbe3) "
                                 u"VALUES ('K', 'P', 'N', '1,2,3', '4,5,6', '7,8,9')"));
    const auto meanwhile = [] {
    }; // given, so the commit runs on a thread of its own
    EXPECT_TRUE(database.commitWhile(meanwhile, 0));
    // Counted through the folder's own reading, a connection other than this one, so the row shows
    // only once it is committed.
    EXPECT_EQ(folder.storedRows().size(), 1U);

    EXPECT_FALSE(database.commitWhile(meanwhile, 0)); // no transaction is open
    EXPECT_NE(database.resultCode(), 0);
    EXPECT_TRUE(database.errorMessage().contains(QStringLiteral("no transaction")))
        << database.errorMessage().toStdString();
}
