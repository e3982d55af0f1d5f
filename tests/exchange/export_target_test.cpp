// Which files an export refuses to write, for both programs: besides the collection and its own files, every file
// SQLite keeps beside any database (a -wal may hold rows its database does not, a hot -journal the pages that undo
// an interrupted transaction), anything that begins as one of SQLite's files, and a symlink to a missing file.
#include "exchange/export_target.h"
#include "support/files.h"
#include "support/recovery_files.h"
#include "support/working_folder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace testing_support;

namespace {

// A folder with the collection, a WAL database whose rows are mostly in its -wal, a database with the hot journal
// of an interrupted transaction, and an ordinary text file.
class ExportTarget : public ::testing::Test {
protected:
    void SetUp() override {
        folder.createCollection({entry("Natur", "Wald", "Moos", "0,128,0", "0,128,0", "0,128,0")});
        makeDatabaseWithRowsInWal(QStringLiteral("andere.db"), 1000);
        makeDatabaseWithHotJournal(QStringLiteral("halb.db"));
        writeFile(QStringLiteral("notiz.txt"), "keine Datenbank\n");
    }

    QString problemOf(const QString& output) const {
        return exchange::exportTargetProblem(output, folder.filePath(QStringLiteral("colours.tsdb")));
    }

    WorkingFolder folder;
};

TEST_F(ExportTarget, RefusesSQLitesFilesBesideAnyDatabaseAndOnlyThose) {
    struct Case {
        const char* output;
        const char* reason; // a part of the message; nullptr: the file may be written
    };
    writeFile(QStringLiteral("notiz.txt-wal"), "kein Protokoll\n");
    const std::vector<Case> cases{
        {"andere.db-wal", "gehört zur SQLite-Datenbank"},
        {"andere.db-shm", "„-shm“"},
        {"halb.db-journal", "„-journal“"},
        // Not there yet: written, it would be taken for the database's own.
        {"andere.db-journal", "„-journal“"},
        {"./unter/../halb.db-journal", "„-journal“"},
        // Only names and contents alike.
        {"neu.gpl", nullptr},
        {"notiz.txt", nullptr},
        {"notiz.txt-wal", nullptr},
        {"fehlt.db-journal", nullptr},
    };
    QDir().mkdir(QStringLiteral("unter"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        const QString problem = problemOf(QString::fromLatin1(c.output));
        if (c.reason)
            EXPECT_TRUE(problem.contains(QString::fromUtf8(c.reason))) << problem.toStdString();
        else
            EXPECT_EQ(problem, QString());
    }
}

// Copies and second names (hard links) of a WAL or a journal under any name begin as SQLite's files do.
TEST_F(ExportTarget, RefusesFilesThatBeginAsAWalOrAJournal) {
    ASSERT_TRUE(QFile::copy(QStringLiteral("andere.db-wal"), QStringLiteral("protokoll.gpl")));
    ASSERT_EQ(::link("halb.db-journal", "rueckweg.gpl"), 0);
    QByteArray otherByteOrder = fileBytes(QStringLiteral("andere.db-wal"));
    otherByteOrder[3] = char(otherByteOrder[3] ^ 1); // 0x377f0682 and 0x377f0683 both begin a WAL
    writeFile(QStringLiteral("andersrum.gpl"), otherByteOrder);

    EXPECT_TRUE(problemOf(QStringLiteral("protokoll.gpl")).contains(QStringLiteral("WAL-Datei")));
    EXPECT_TRUE(problemOf(QStringLiteral("andersrum.gpl")).contains(QStringLiteral("WAL-Datei")));
    EXPECT_TRUE(problemOf(QStringLiteral("rueckweg.gpl")).contains(QStringLiteral("Journal einer SQLite-Datenbank")));
}

// A symlink is judged by the file it leads to; one that leads to no file is never written through.
TEST_F(ExportTarget, JudgesASymlinkByItsFileAndRefusesOneToNoFile) {
    struct Case {
        const char* link;
        const char* leadsTo;
        const char* reason; // nullptr: the file may be written
    };
    const std::vector<Case> cases{
        {"zur_wal.gpl", "andere.db-wal", "gehört zur SQLite-Datenbank"},
        {"zum_journal.gpl", "colours.tsdb-journal", "ist ein Verweis auf"},
        {"ins_leere.gpl", "fehlt.gpl", "ist ein Verweis auf"},
        {"zur_notiz.gpl", "notiz.txt", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        ASSERT_TRUE(QFile::link(QString::fromLatin1(c.leadsTo), QString::fromLatin1(c.link)));
        const QString problem = problemOf(QString::fromLatin1(c.link));
        if (c.reason)
            EXPECT_TRUE(problem.contains(QString::fromUtf8(c.reason))) << problem.toStdString();
        else
            EXPECT_EQ(problem, QString());
    }
}

} // namespace
