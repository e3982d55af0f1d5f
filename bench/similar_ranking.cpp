/*
 * Times the similar-colour ranking twice against the same fixed colour: once as a call inside this
 * process, and once as a run of the tool as a child process. Each result is checked only after its
 * clock stops, so the check never adds to the figure. A wrong count goes to fail.
 */
#include "similar_ranking.h"

#include "colour/lab.h"
#include "exchange/collection_access.h"
#include "exchange/similar_entries.h"
#include "harness.h"

#include <QProcess>

namespace bench {

double timeSimilarRanking(const QString& file, std::size_t count) {
    std::size_t found = 0;
    // Opening the file happens inside the timed span, so the figure covers the open as well as the
    // ranking. The lambda only records found, and it is compared outside.
    const double ms = timeOnce([&] {
        exchange::OpenedCollection opened = exchange::openCollectionFile(file, core::Database::OpenMode::ReadOnly);
        if (!opened.database)
            fail(QStringLiteral("the ranking cannot open %1: %2").arg(file, opened.error));
        const exchange::SimilarResult result =
            exchange::similarEntries(*opened.database, file, colour::toLab(kSimilarTarget), count);
        if (!result.ok)
            fail(QStringLiteral("the ranking failed: %1").arg(result.error));
        found = result.entries.size();
    });
    if (found != count)
        fail(QStringLiteral("the ranking found %1 entries instead of %2").arg(found).arg(count));
    return ms;
}

double timeSimilarTool(const QString& file, std::size_t count) {
    QProcess tool;
    const QStringList arguments{QStringLiteral("similar"),  QString::fromLatin1(kSimilarColour),
                                QStringLiteral("--anzahl"), QString::number(count),
                                QStringLiteral("--db"),     file};
    // waitForFinished(-1) waits with no timeout, so the time covers the process start-up and its
    // whole run. Output is read only after the clock stops.
    const double ms = timeOnce([&] {
        tool.start(QStringLiteral(TESSORA_DB_BINARY), arguments);
        tool.waitForFinished(-1);
    });
    const QByteArray out = tool.readAllStandardOutput();
    // The tool must print one line per entry, so the count of '\n' bytes has to equal count. For
    // example, count 10 needs exactly 10 line feeds. Any crash or nonzero exit also fails, with
    // the tool's stderr.
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0 || std::size_t(out.count('\n')) != count)
        fail(QStringLiteral("tessora-db %1 failed: %2")
                 .arg(arguments.join(u' '), QString::fromLocal8Bit(tool.readAllStandardError()).trimmed()));
    return ms;
}

} // namespace bench
