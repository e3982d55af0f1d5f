// tessora-db on files that are not plain files: FIFOs, devices, the standard streams and process substitution are
// read and written as streams, never replaced by a regular file; and a palette file that another program changes
// while it is read is refused with a message, never a signal.
#include "cli/tool_run.h"
#include "support/files.h"
#include "support/working_folder.h"

#include <QFile>
#include <QFileDevice>
#include <QProcess>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace testing_support;

// Entries of one colour each: a GIMP palette holds each as one swatch named after it ("\tMoos\n").
const std::vector<Entry> kStored{
    entry("Natur", "Wald", "Moos", "0,128,0", "0,128,0", "0,128,0"),
    entry("Stadt", "Meer", "Hafen", "0,0,200", "0,0,200", "0,0,200"),
};

QByteArray nativePath(const QString& path) {
    return QFile::encodeName(path);
}

mode_t fileType(const QString& path) {
    struct stat info {};
    return ::stat(nativePath(path).constData(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
}

// Reads everything a FIFO gets, from a thread of its own. A FIFO's open waits for the other end; should the tool
// never open it, release() opens the other end so the thread ends.
class FifoReader {
public:
    explicit FifoReader(const QString& path) : path_(nativePath(path)) {
        thread_ = std::thread([this] {
            const int fd = ::open(path_.constData(), O_RDONLY);
            opened_ = true;
            if (fd < 0)
                return;
            char buffer[4096];
            for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
                bytes_.append(buffer, n);
            ::close(fd);
        });
    }
    ~FifoReader() { release(); }

    QByteArray release() {
        if (thread_.joinable()) {
            if (!opened_) {
                const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0)
                    ::close(fd);
            }
            thread_.join();
        }
        return bytes_;
    }

private:
    QByteArray path_;
    std::atomic<bool> opened_{false};
    QByteArray bytes_;
    std::thread thread_;
};

TEST(TessoraDbStreams, AnExportIntoAFifoReachesItsReaderAndLeavesTheFifo) {
    struct Case {
        const char* what;
        QStringList filter;
        const char* expected; // a part of what the reader gets
    };
    const Case cases[] = {
        {"every entry", {}, "\tMoos\n"},
        {"no entry: the empty palette all the same",
         {QStringLiteral("--kategorie"), QStringLiteral("Keine")},
         "GIMP Palette"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WorkingFolder folder;
        folder.createCollection(kStored);
        const QString fifo = folder.filePath(QStringLiteral("rohr.gpl"));
        ASSERT_EQ(::mkfifo(nativePath(fifo).constData(), 0600), 0);
        FifoReader reader(fifo);
        const ToolRun run = tool(QStringList{QStringLiteral("export"), QStringLiteral("-o"), fifo} + c.filter);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(reader.release().contains(c.expected));
        EXPECT_EQ(fileType(fifo), mode_t(S_IFIFO));
        EXPECT_TRUE(run.out.isEmpty()) << "the summary goes to standard error: " << run.out.toStdString();
    }
}

TEST(TessoraDbStreams, AnExportToStandardOutputByNameKeepsTheDataClean) {
    WorkingFolder folder;
    folder.createCollection(kStored);
    const ToolRun run = tool({QStringLiteral("export"), QStringLiteral("--format"), QStringLiteral("gpl"),
                              QStringLiteral("-o"), QStringLiteral("/dev/stdout")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("GIMP Palette"))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("\tHafen\n")));
    EXPECT_TRUE(run.err.contains(QStringLiteral("2 Einträge"))) << run.err.toStdString();
}

TEST(TessoraDbStreams, AnExportOntoACharacterDeviceWritesIntoItAndKeepsIt) {
    WorkingFolder folder;
    folder.createCollection(kStored);
    // A device of its own, the same as /dev/null, so the system's own is never at stake.
    const QString device = folder.filePath(QStringLiteral("nichts.gpl"));
    if (::mknod(nativePath(device).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "mknod needs root and a folder that allows devices; not here";
    const int probe = ::open(nativePath(device).constData(), O_WRONLY);
    if (probe < 0)
        GTEST_SKIP() << "the temporary folder is mounted without devices";
    ::close(probe);
    const ToolRun run = tool({QStringLiteral("export"), QStringLiteral("-o"), device});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(fileType(device), mode_t(S_IFCHR));
}

TEST(TessoraDbStreams, AReplacedFileKeepsItsModeAndAHardLinkKeepsTheOldContents) {
    WorkingFolder folder;
    folder.createCollection(kStored);
    const QByteArray old("GIMP Palette\n1 2 3 alt\n");
    writeFile(QStringLiteral("alt.gpl"), old);
    ASSERT_EQ(::chmod("alt.gpl", 0640), 0);
    ASSERT_EQ(::link("alt.gpl", "zweiter_name.gpl"), 0);
    const ToolRun run = tool({QStringLiteral("export"), QStringLiteral("-o"), QStringLiteral("alt.gpl")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(fileBytes(QStringLiteral("alt.gpl")).contains("\tMoos\n"));
    struct stat info {};
    ASSERT_EQ(::stat("alt.gpl", &info), 0);
    EXPECT_EQ(info.st_mode & 07777, mode_t(0640));
    // The new file takes the name; the other name still holds what was there.
    EXPECT_EQ(fileBytes(QStringLiteral("zweiter_name.gpl")), old);
}

TEST(TessoraDbStreams, AnImportReadsTheStandardInputAFifoAndProcessSubstitution) {
    const QByteArray palette("GIMP Palette\nName: Strom\n1 2 3 Eins\n4 5 6 Zwei\n");
    const std::vector<QStringList> expected{
        {"Import", "Strom", "Eins", "1,2,3", "1,2,3", "1,2,3"},
        {"Import", "Strom", "Zwei", "4,5,6", "4,5,6", "4,5,6"},
    };
    {
        SCOPED_TRACE("standard input");
        WorkingFolder folder;
        folder.createCollection({});
        const ToolRun run = tool({QStringLiteral("import"), QStringLiteral("-")}, {}, homeHere(), palette);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.out.contains(QStringLiteral("die Standardeingabe (gpl): 2 gelesen"))) << run.out.toStdString();
        EXPECT_EQ(folder.storedRows(), expected);
    }
    {
        SCOPED_TRACE("a FIFO");
        WorkingFolder folder;
        folder.createCollection({});
        const QString fifo = folder.filePath(QStringLiteral("rohr.gpl"));
        ASSERT_EQ(::mkfifo(nativePath(fifo).constData(), 0600), 0);
        std::atomic<bool> opened{false};
        std::thread writer([&] {
            const int fd = ::open(nativePath(fifo).constData(), O_WRONLY);
            opened = true;
            if (fd >= 0) {
                EXPECT_EQ(::write(fd, palette.constData(), size_t(palette.size())), palette.size());
                ::close(fd);
            }
        });
        const ToolRun run = tool({QStringLiteral("import"), fifo});
        if (!opened) { // the tool never opened it: open the other end so the writer ends
            const int fd = ::open(nativePath(fifo).constData(), O_RDONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
        }
        writer.join();
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(folder.storedRows(), expected);
    }
    {
        SCOPED_TRACE("process substitution");
        WorkingFolder folder;
        folder.createCollection({});
        writeFile(QStringLiteral("quelle.gpl"), palette);
        QProcess shell;
        shell.setProcessEnvironment(homeHere());
        shell.start(QStringLiteral("bash"),
                    {QStringLiteral("-c"), QStringLiteral("\"$0\" import <(cat quelle.gpl)"), toolBinary()});
        ASSERT_TRUE(shell.waitForFinished(60000));
        EXPECT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString();
        EXPECT_EQ(folder.storedRows(), expected);
    }
}

TEST(TessoraDbStreams, ARefusedStreamWritesNothing) {
    WorkingFolder folder;
    folder.createCollection(kStored);
    const ToolRun run = tool({QStringLiteral("import"), QStringLiteral("-")}, {}, homeHere(), "kein Palettenformat\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("die Standardeingabe: das Format ist unbekannt")))
        << run.err.toStdString();
    EXPECT_EQ(folder.storedRows().size(), kStored.size());
}

QByteArray manySwatches(int count) {
    QByteArray bytes("GIMP Palette\n");
    for (int i = 0; i < count; ++i)
        bytes += QByteArray::number(i % 256) + ' ' + QByteArray::number(i / 256 % 256) + ' ' +
                 QByteArray::number(i / 65536) + " Farbe " + QByteArray::number(i) + '\n';
    return bytes;
}

// Shortening a mapped file under a reader kills it with a bus error. The tool reads the file into memory first, so
// whenever the shortening comes, the import takes the file as it was before or after it, or refuses it, and never
// dies. The file is cut after a whole line, so it is a valid palette either way.
TEST(TessoraDbStreams, AFileShortenedDuringTheImportNeverKillsTheTool) {
    WorkingFolder folder;
    folder.createCollection({});
    const int count = 200000;
    const QByteArray bytes = manySwatches(count);
    const qsizetype cut = bytes.indexOf('\n', 1000) + 1;
    const std::size_t swatchesBeforeCut = std::size_t(bytes.left(cut).count('\n') - 1); // less the header
    writeFile(QStringLiteral("gross.gpl"), bytes);
    QProcess process;
    process.setProcessEnvironment(homeHere());
    process.start(toolBinary(), {QStringLiteral("import"), QStringLiteral("gross.gpl")});
    ASSERT_TRUE(process.waitForStarted());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(QFile::resize(QStringLiteral("gross.gpl"), cut));
    ASSERT_TRUE(process.waitForFinished(120000));
    ASSERT_EQ(process.exitStatus(), QProcess::NormalExit) << "ended by a signal";
    const QString err = QString::fromUtf8(process.readAllStandardError());
    const std::size_t stored = folder.storedRows().size();
    if (process.exitCode() == 0) {
        EXPECT_TRUE(stored == std::size_t(count) || stored == swatchesBeforeCut) << stored;
    } else {
        EXPECT_EQ(process.exitCode(), 1);
        EXPECT_TRUE(err.contains(QStringLiteral("hat sich beim Lesen geändert"))) << err.toStdString();
        EXPECT_EQ(stored, 0U);
    }
}

// A file that grows while it is read is another state than the one the import began with: it is refused. The
// writer appends without pause, so nearly every read sees the file change; a few tries make it certain.
TEST(TessoraDbStreams, AFileThatChangesWhileItIsReadIsRefused) {
    QString err;
    for (int attempt = 0; attempt < 5 && !err.contains(QStringLiteral("geändert")); ++attempt) {
        WorkingFolder folder;
        folder.createCollection({});
        writeFile(QStringLiteral("wachsend.gpl"), manySwatches(50000));
        std::atomic<bool> writing{true};
        std::thread writer([&writing] {
            QFile file(QStringLiteral("wachsend.gpl"));
            if (!file.open(QIODevice::Append | QIODevice::Unbuffered))
                return;
            while (writing)
                file.write("9 9 9 neu\n");
        });
        const ToolRun run = tool({QStringLiteral("import"), QStringLiteral("wachsend.gpl")});
        writing = false;
        writer.join();
        err = run.err;
        if (run.exitCode == 1) {
            EXPECT_TRUE(folder.storedRows().empty());
        }
    }
    EXPECT_TRUE(err.contains(QStringLiteral("wachsend.gpl: die Datei hat sich beim Lesen geändert")))
        << err.toStdString();
}

} // namespace
