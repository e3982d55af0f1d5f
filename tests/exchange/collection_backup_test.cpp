// The backup both programs make: a whole copy with the collection's mode, never over an existing file or through
// a dangling symlink, and nothing left behind when it cannot be made.
#include "core/database.h"
#include "exchange/collection_backup.h"
#include "support/working_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <vector>

using testing_support::entry;
using testing_support::WorkingFolder;

namespace {

// Every row of a collection file, each column as text, in rowid order.
std::vector<QStringList> rowsIn(const QString& file) {
    // Read-only, so reading the rows for comparison cannot change the file.
    core::Database database(file, core::Database::OpenMode::ReadOnly);
    // The rowid is included, so a copy with the same rows under other rowids would compare
    // unequal.
    core::Statement rows = database.prepare(u"SELECT rowid, * FROM colours ORDER BY rowid");
    std::vector<QStringList> texts;
    while (rows.step()) {
        QStringList row;
        for (int column = 0; column < rows.columnCount(); ++column)
            row << rows.text(column);
        texts.push_back(row);
    }
    return texts;
}

QStringList filesIn(const QDir& folder) {
    // Hidden and system files are listed too, so any file left beside the collection makes the
    // list differ; sorting by name gives a fixed order to compare with.
    return folder.entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
}

TEST(CollectionBackup, CopiesTheCollectionWithItsMode) {
    // Two modes: readable by group and others, and owner only; the copy must take each one from
    // the collection.
    for (const QFile::Permissions mode : {QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther,
                                          QFile::ReadOwner | QFile::WriteOwner}) {
        WorkingFolder folder;
        folder.createCollection({entry("Natur", "Wald", "Moos", "1,2,3", "4,5,6", "7,8,9")});
        const QString collection = folder.filePath(QStringLiteral("colours.tsdb"));
        // The mode is set before the backup, so a copy that only got a default mode would fail one
        // of the two passes.
        ASSERT_TRUE(QFile::setPermissions(collection, mode));
        const QString target = folder.filePath(QStringLiteral("sicher.tsdb"));
        // An empty refusal means the target is accepted.
        ASSERT_EQ(exchange::backupTargetRefusal(target), QString());
        core::Database source(collection, core::Database::OpenMode::ReadOnly);
        ASSERT_TRUE(source.isOpen());

        EXPECT_EQ(exchange::backupCollection(source, collection, target), QString());
        EXPECT_EQ(rowsIn(target), rowsIn(collection));
        // The collection holds exactly one row, so equal lists cannot come from two empty reads.
        EXPECT_EQ(rowsIn(target).size(), 1u);
        EXPECT_EQ(QFile::permissions(target), QFile::permissions(collection));
        EXPECT_EQ(filesIn(QDir(folder.path())),
                  QStringList({QStringLiteral("colours.tsdb"), QStringLiteral("sicher.tsdb")}));
    }
}

TEST(CollectionBackup, RefusesAnExistingTargetAndADanglingSymlink) {
    WorkingFolder folder;
    const QString existing = folder.filePath(QStringLiteral("da.tsdb"));
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString link = folder.filePath(QStringLiteral("verweis.tsdb"));
    // The link points at a file that is never made, so it dangles.
    ASSERT_TRUE(QFile::link(folder.filePath(QStringLiteral("fehlt.tsdb")), link));

    EXPECT_TRUE(exchange::backupTargetRefusal(existing).contains(QStringLiteral("gibt es schon")));
    EXPECT_TRUE(exchange::backupTargetRefusal(link).contains(QStringLiteral("ist ein Verweis auf")));
}

TEST(CollectionBackup, AFileThatAppearsDuringTheCopyIsNotOverwritten) {
    // The target is checked first; one that appears before the rename (here: made before the call) stays as it
    // is, and the partial copy goes.
    WorkingFolder folder;
    folder.createCollection({entry("Natur", "Wald", "Moos", "1,2,3", "4,5,6", "7,8,9")});
    const QString collection = folder.filePath(QStringLiteral("colours.tsdb"));
    const QString target = folder.filePath(QStringLiteral("sicher.tsdb"));
    QFile late(target);
    ASSERT_TRUE(late.open(QIODevice::WriteOnly));
    late.write("später");
    late.close();
    core::Database source(collection, core::Database::OpenMode::ReadOnly);

    // backupCollection is called with no check first, so it must itself notice the file already at
    // the target.
    const QString failure = exchange::backupCollection(source, collection, target);
    EXPECT_TRUE(failure.contains(QStringLiteral("während der Sicherung entstanden"))) << failure.toStdString();
    QFile kept(target);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The late file keeps its bytes, and only it and the collection remain, so the partial copy
    // was removed.
    EXPECT_EQ(kept.readAll(), QByteArray("später"));
    EXPECT_EQ(filesIn(QDir(folder.path())),
              QStringList({QStringLiteral("colours.tsdb"), QStringLiteral("sicher.tsdb")}));
}

} // namespace
