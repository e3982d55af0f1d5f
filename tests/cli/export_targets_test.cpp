// tessora-db's export never destroys what SQLite keeps beside a database, whichever way the target is named: by
// -o, through a symlink, or as the file the shell opened standard output on. Each case is run as a user runs it
// and the databases are read afterwards through connections of the test's own.
#include "cli/tool_run.h"
#include "support/files.h"
#include "support/recovery_files.h"
#include "support/working_folder.h"

#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using namespace testing_support;

const std::vector<Entry> kStored{
    entry("Natur", "Wald", "Moos", "0,128,0", "0,128,0", "0,128,0"),
    entry("Stadt", "Meer", "Hafen", "0,0,200", "0,0,200", "0,0,200"),
};

ToolRun exportTo(const QString& output) {
    return tool(
        {QStringLiteral("export"), QStringLiteral("--format"), QStringLiteral("gpl"), QStringLiteral("-o"), output});
}

// What another database lost, or kept of an interrupted transaction, when its -wal or hot -journal was written
// over: the export is refused and the database afterwards holds what it held before.
TEST(TessoraDbExportTargets, TheRecoveryFilesOfAnotherDatabaseAreNeverWritten) {
    struct Case {
        const char* database;
        void (*make)(const QString& path);
        const char* output;
        int rows; // what the database holds with its recovery file intact
    };
    const std::vector<Case> cases{
        {"andere.db", [](const QString& path) { makeDatabaseWithRowsInWal(path, 1000); }, "andere.db-wal", 1000},
        {"andere2.db", makeDatabaseWithHotJournal, "andere2.db-journal", kRowsBeforeCrash},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        WorkingFolder folder;
        folder.createCollection(kStored);
        c.make(QString::fromLatin1(c.database));
        const QString output = QString::fromLatin1(c.output);
        const QByteArray before = fileBytes(output);

        const ToolRun run = exportTo(output);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(QStringLiteral("gehört zur SQLite-Datenbank"))) << run.err.toStdString();
        EXPECT_EQ(fileBytes(output), before);
        EXPECT_EQ(rowsInTable(QString::fromLatin1(c.database)), c.rows);
    }
}

// A symlink to the collection's journal that is not there yet would make a journal no transaction wrote; the
// collection would then read as write-protected.
TEST(TessoraDbExportTargets, ASymlinkToAMissingFileIsNotWrittenThrough) {
    WorkingFolder folder;
    folder.createCollection(kStored);
    ASSERT_TRUE(QFile::link(QStringLiteral("colours.tsdb-journal"), QStringLiteral("verweis.gpl")));

    const ToolRun run = exportTo(QStringLiteral("verweis.gpl"));
    EXPECT_EQ(run.exitCode, 1);
    const QString journal = folder.filePath(QStringLiteral("colours.tsdb-journal"));
    EXPECT_TRUE(run.err.contains(QStringLiteral("verweis.gpl ist ein Verweis auf „%1“").arg(journal)))
        << run.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("colours.tsdb-journal")));
    EXPECT_EQ(QFileInfo(QStringLiteral("verweis.gpl")).symLinkTarget(), journal);
    EXPECT_EQ(tool({QStringLiteral("check")}).exitCode, 0);
}

// "tessora-db export > datei" and "1<> datei": standard output is a file the shell opened, checked as -o is.
TEST(TessoraDbExportTargets, StandardOutputOpenedOnADatabaseFileIsRefused) {
    struct Case {
        const char* file; // standard output is opened on it for reading and writing
        const char* reason;
    };
    const std::vector<Case> cases{
        {"colours.tsdb", "ist die Sammlung"},
        {"colours.tsdb-journal", "gehört zur Sammlung"},
        {"andere.db", "ist eine SQLite-Datenbank"},
        {"andere.db-wal", "gehört zur SQLite-Datenbank"},
        {"andere2.db-journal", "gehört zur SQLite-Datenbank"},
        {"palette.gpl", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        WorkingFolder folder;
        folder.createCollection(kStored);
        makeDatabaseWithRowsInWal(QStringLiteral("andere.db"), 1000);
        makeDatabaseWithHotJournal(QStringLiteral("andere2.db"));
        writeFile(QStringLiteral("colours.tsdb-journal"), "");
        writeFile(QStringLiteral("palette.gpl"), "");
        const QByteArray file = QFile::encodeName(QString::fromLatin1(c.file));
        const QByteArray before = fileBytes(QString::fromLatin1(c.file));

        const ToolRun run =
            tool({QStringLiteral("export"), QStringLiteral("--format"), QStringLiteral("gpl")}, [&file] {
                const int fd = ::open(file.constData(), O_RDWR);
                if (fd >= 0 && fd != STDOUT_FILENO) {
                    ::dup2(fd, STDOUT_FILENO);
                    ::close(fd);
                }
            });
        if (!c.reason) {
            EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
            EXPECT_TRUE(fileBytes(QString::fromLatin1(c.file)).startsWith("GIMP Palette"));
            continue;
        }
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(
            QStringLiteral("Die Standardausgabe (%1) ").arg(folder.filePath(QString::fromLatin1(c.file)))))
            << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.reason))) << run.err.toStdString();
        EXPECT_EQ(fileBytes(QString::fromLatin1(c.file)), before);
        EXPECT_EQ(folder.storedRows().size(), kStored.size());
        EXPECT_EQ(rowsInTable(QStringLiteral("andere.db")), 1000);
        EXPECT_EQ(rowsInTable(QStringLiteral("andere2.db")), kRowsBeforeCrash);
    }
}

} // namespace
