// A write of tessora-db that fails says why, in German: a full disk, a file size limit, a missing folder.
#include "cli/tool_run.h"
#include "support/working_folder.h"

#include <QFileInfo>
#include <QStringList>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

// Failure messages show texts instead of bytes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

using namespace testing_support;

// A file size limit stands for a full disk where the test may not fill one: a write past it fails with EFBIG.
void limitFileSize() {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{1024, 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
}

void standardOutputToFullDevice() {
    const int full = ::open("/dev/full", O_WRONLY);
    if (full >= 0)
        ::dup2(full, STDOUT_FILENO);
}

struct WriteCase {
    const char* what;
    QStringList arguments;
    std::function<void()> inChild;
    bool needsFullDevice;
    QString error; // the whole of standard error
};

// A failing case is named by what it shows.
void PrintTo(const WriteCase& c, std::ostream* out) {
    *out << c.what;
}

const QString kNoSpace = QStringLiteral("auf dem Datenträger ist kein Platz mehr frei");

const WriteCase kWriteCases[] = {
    {"a full device as the target",
     {QStringLiteral("export"), QStringLiteral("--format"), QStringLiteral("gpl"), QStringLiteral("-o"),
      QStringLiteral("/dev/full")},
     {},
     true,
     QStringLiteral("Schreiben nach /dev/full fehlgeschlagen: ") + kNoSpace +
         QStringLiteral("; was schon geschrieben war, ist unvollständig.")},
    {"standard output on a full device",
     {QStringLiteral("export"), QStringLiteral("--format"), QStringLiteral("json")},
     standardOutputToFullDevice,
     true,
     QStringLiteral("Schreiben auf die Standardausgabe fehlgeschlagen: ") + kNoSpace +
         QStringLiteral("; was schon geschrieben war, ist unvollständig.")},
    {"a file that outgrows the size limit",
     {QStringLiteral("export"), QStringLiteral("-o"), QStringLiteral("neu.json")},
     limitFileSize,
     false,
     QStringLiteral("Schreiben nach neu.json fehlgeschlagen: die Datei würde größer, als das System erlaubt; eine "
                    "vorhandene Datei bleibt unverändert.")},
    {"a backup that outgrows the size limit",
     {QStringLiteral("backup"), QStringLiteral("kopie.tsdb")},
     limitFileSize,
     false,
     QStringLiteral("Die Sicherung nach kopie.tsdb ist fehlgeschlagen: die Datei würde größer, als das System "
                    "erlaubt.")},
    {"a new collection in a missing folder",
     {QStringLiteral("init"), QStringLiteral("fehlt/neu.tsdb")},
     {},
     false,
     QStringLiteral("Die Datei fehlt/neu.tsdb lässt sich nicht anlegen: die Datei oder ihr Ordner fehlt")},
};

class FailedWrites : public ::testing::TestWithParam<WriteCase> {};

TEST_P(FailedWrites, SayWhyInGerman) {
    const WriteCase& c = GetParam();
    if (c.needsFullDevice && !QFileInfo(QStringLiteral("/dev/full")).isWritable())
        GTEST_SKIP() << "this system has no /dev/full";
    WorkingFolder folder;
    std::vector<Entry> entries;
    for (int i = 0; i < 100; ++i) // more than the size limit and than a stream's buffer
        entries.push_back(entry(QStringLiteral("Kategorie"), QStringLiteral("Palette"),
                                QStringLiteral("Name %1").arg(i), QStringLiteral("1,2,3"), QStringLiteral("4,5,6"),
                                QStringLiteral("7,8,9")));
    folder.createCollection(entries);
    const ToolRun run = tool(c.arguments, c.inChild);
    EXPECT_EQ(run.exitCode, 1) << c.what;
    EXPECT_EQ(run.err, QStringLiteral("tessora-db: ") + c.error + u'\n') << c.what;
}

INSTANTIATE_TEST_SUITE_P(Messages, FailedWrites, ::testing::ValuesIn(kWriteCases));

} // namespace
