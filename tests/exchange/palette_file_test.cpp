// A palette file is read whole into memory, whatever kind of file it is: a regular file exactly as large as it
// was when opened, a stream up to the bound, and a FIFO never where only regular files are wanted (opening one
// would wait for a writer). A window that reads the same files twice keeps them, and gets the kept bytes only
// while the file is unchanged.
#include "exchange/palette_file.h"
#include "support/working_folder.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

using testing_support::WorkingFolder;

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

TEST(PaletteFile, ReadsARegularFileWholeAndNamesWhatItCannotRead) {
    WorkingFolder folder;
    const QByteArray gpl("GIMP Palette\n1 2 3 x\n");
    writeFile(QStringLiteral("a.gpl"), gpl);
    writeFile(QStringLiteral("leer.gpl"), QByteArray());
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("ordner.gpl")));

    struct Case {
        QString path;
        QByteArray bytes;
        QString error; // a part of it
    };
    const Case cases[] = {
        {QStringLiteral("a.gpl"), gpl, {}},
        {QStringLiteral("leer.gpl"), {}, {}},
        {QStringLiteral("fehlt.gpl"), {}, QStringLiteral("fehlt.gpl lässt sich nicht lesen")},
        {QStringLiteral("ordner.gpl"), {}, QStringLiteral("ordner.gpl ist ein Ordner")},
    };
    for (const Case& c : cases) {
        for (const exchange::PaletteSource source :
             {exchange::PaletteSource::AnyFile, exchange::PaletteSource::RegularOnly}) {
            SCOPED_TRACE(c.path.toStdString());
            const exchange::PaletteFile file = exchange::readPaletteFile(c.path, source);
            EXPECT_EQ(file.bytes, c.bytes);
            if (c.error.isEmpty())
                EXPECT_TRUE(file.error.isEmpty()) << file.error.toStdString();
            else
                EXPECT_TRUE(file.error.contains(c.error)) << file.error.toStdString();
        }
    }
}

TEST(PaletteFile, ReadsAFileOfTheKernelThatReportsNoSize) {
    // /proc's files are regular with a size of 0 and still have contents: they are read as a stream.
    const exchange::PaletteFile status = exchange::readPaletteFile(QStringLiteral("/proc/self/status"));
    EXPECT_TRUE(status.error.isEmpty()) << status.error.toStdString();
    EXPECT_TRUE(status.bytes.startsWith("Name:")) << status.bytes.left(40).toStdString();
}

TEST(PaletteFile, RefusesAnEndlessStreamAtTheBound) {
    const exchange::PaletteFile zero = exchange::readPaletteFile(QStringLiteral("/dev/zero"));
    EXPECT_TRUE(zero.bytes.isEmpty());
    EXPECT_TRUE(zero.error.contains(QStringLiteral("/dev/zero ist größer als 512 MiB"))) << zero.error.toStdString();
}

TEST(PaletteFile, AWindowNeverOpensAFifoOrTheStandardInput) {
    WorkingFolder folder;
    const QString fifo = folder.filePath(QStringLiteral("rohr.gpl"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // With no writer, opening the FIFO would never return; the refusal comes before any open.
    for (const QString& path : {fifo, QStringLiteral("-")}) {
        const exchange::PaletteFile file = exchange::readPaletteFile(path, exchange::PaletteSource::RegularOnly);
        EXPECT_TRUE(file.error.contains(QStringLiteral("keine gewöhnliche Datei"))) << file.error.toStdString();
    }
    EXPECT_EQ(exchange::shownPaletteFile(QStringLiteral("-")), QStringLiteral("die Standardeingabe"));
}

// The change time of a file, to the nanosecond, and the same time put back after a write.
timespec changeTimeOf(const QString& path) {
    struct stat info {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    return info.st_mtim;
}

void setChangeTime(const QString& path, timespec when) {
    const timespec times[2] = {when, when};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

TEST(PaletteFile, KeptFilesAreHandedOutOnlyWhileTheFileIsTheOneRead) {
    // A window reads the files for its counts, then imports the same bytes. To see which bytes a second read
    // hands out, the file is rewritten with other bytes of the same size: only the state kept with the bytes
    // tells whether it is still the file that was read.
    const QByteArray first("GIMP Palette\n1 2 3 a\n");
    const QByteArray second("GIMP Palette\n4 5 6 b\n");
    struct Case {
        const char* what;
        std::function<void(const QString& path, timespec readAt)> change;
        QByteArray expected;
    };
    const Case cases[] = {
        {"unchanged", [](const QString&, timespec) {}, first},
        // Not a real change, only a way to tell kept bytes from read ones: same size, same time of change.
        {"rewritten with its time put back",
         [&](const QString& path, timespec readAt) {
             writeFile(path, second);
             setChangeTime(path, readAt);
         },
         first},
        {"rewritten",
         [&](const QString& path, timespec readAt) {
             writeFile(path, second);
             setChangeTime(path, timespec{readAt.tv_sec, (readAt.tv_nsec + 1) % 1000000000});
         },
         second},
        {"replaced by another file of the same size and time",
         [&](const QString& path, timespec readAt) {
             const QString other = path + QStringLiteral(".neu");
             writeFile(other, second);
             setChangeTime(other, readAt);
             ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()), 0);
         },
         second},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WorkingFolder folder;
        const QString path = folder.filePath(QStringLiteral("a.gpl"));
        writeFile(path, first);
        exchange::KeptPaletteFiles kept;
        const exchange::PaletteFile read =
            exchange::readPaletteFile(path, exchange::PaletteSource::RegularOnly, {}, &kept);
        ASSERT_EQ(read.bytes, first);
        c.change(path, changeTimeOf(path));
        const exchange::PaletteFile again =
            exchange::readPaletteFile(path, exchange::PaletteSource::RegularOnly, {}, &kept);
        EXPECT_TRUE(again.error.isEmpty()) << again.error.toStdString();
        EXPECT_EQ(again.bytes, c.expected);
    }
}

TEST(PaletteFile, KeepsNoMoreThanItsBound) {
    exchange::KeptPaletteFiles kept;
    const exchange::PaletteFileState state{true, 1, 2, 3, 4, 5};
    const QByteArray small(16, 'x');
    QByteArray large;
    large.resize(exchange::KeptPaletteFiles::kMaxKeptBytes - 8);
    kept.keep(QStringLiteral("klein"), state, small);
    kept.keep(QStringLiteral("groß"), state, large); // 16 + bound - 8 is over the bound
    EXPECT_NE(kept.find(QStringLiteral("klein"), state), nullptr);
    EXPECT_EQ(kept.find(QStringLiteral("groß"), state), nullptr);
    kept.keep(QStringLiteral("klein"), state, QByteArray()); // kept again, smaller: its old bytes no longer count
    kept.keep(QStringLiteral("groß"), state, large);
    EXPECT_NE(kept.find(QStringLiteral("groß"), state), nullptr);
}

} // namespace
