// A palette file is read whole into memory, whatever kind of file it is: a regular file exactly as large as it
// was when opened, a stream up to the bound, and a FIFO never where only regular files are wanted (opening one
// would wait for a writer).
#include "exchange/palette_file.h"
#include "support/working_folder.h"

#include <QDir>
#include <QFile>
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

} // namespace
