// The import dialog's count runs on a thread of its own: while it runs its line says how far it has come, a newer
// choice takes its place at once, and stopping ends a count under way instead of waiting for its end.
#include "app/import_count.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

// A count that goes on until told to stop ("lang"), or finishes at once with its category in its line.
QString fakeDryRun(const gui::ImportChoice& choice, const exchange::ImportProgress& goOn) {
    if (choice.category != QStringLiteral("lang"))
        return QStringLiteral("fertig: ") + choice.category;
    for (qint64 entry = 1; goOn(QStringLiteral("gross.gpl"), entry); ++entry)
        std::this_thread::yield();
    return QStringLiteral("abgebrochen");
}

// The summary once the count has read something (the count runs meanwhile on its own thread).
gui::ImportSummary summaryWhenUnderWay(const app::ImportCount& count) {
    gui::ImportSummary summary = count.summary();
    while (summary.final || summary.text.endsWith(QStringLiteral(" 0 Farben gelesen"))) {
        std::this_thread::yield();
        summary = count.summary();
    }
    return summary;
}

TEST(ImportCount, ACountUnderWaySaysHowFarItCameAndANewerChoiceTakesItsPlace) {
    app::ImportCount count(fakeDryRun);
    count.start({QStringLiteral("lang"), QString(), false});
    const gui::ImportSummary underWay = summaryWhenUnderWay(count);
    EXPECT_FALSE(underWay.final);
    EXPECT_TRUE(underWay.text.startsWith(QStringLiteral("Zähle … "))) << underWay.text.toStdString();

    count.start({QStringLiteral("kurz"), QString(), false});
    gui::ImportSummary done = count.summary();
    while (!done.final) {
        std::this_thread::yield();
        done = count.summary();
    }
    EXPECT_EQ(done.text, QStringLiteral("fertig: kurz")) << "the stopped count's line never shows";
}

TEST(ImportCount, StopEndsACountUnderWayAndWaitsForIt) {
    std::atomic<bool> ended{false};
    app::ImportCount count([&ended](const gui::ImportChoice& choice, const exchange::ImportProgress& goOn) {
        const QString line = fakeDryRun(choice, goOn);
        ended = true;
        return line;
    });
    count.start({QStringLiteral("lang"), QString(), false});
    summaryWhenUnderWay(count);
    count.stop(); // a count that did not stop when told would hang here
    EXPECT_TRUE(ended) << "stop() returned while the count still ran";
}

} // namespace
