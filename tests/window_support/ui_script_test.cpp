#include "app/dispatch.h"
#include "app/ids.h"
#include "gui/controls.h"
#include "gui/windows.h"
#include "window_support/new_entry_window.h"
#include "window_support/program.h"
#include "window_support/ui_script.h"
#include "window_support/widgets.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QProcess>
#include <gtest/gtest.h>
#include <iostream>

// A script whose step fails must not leave the test waiting in the window's loop. The failing scenarios are
// disabled tests, run one at a time in a child process of this same test program: their failure is the
// expected outcome, and the parent checks that the child failed for the planned reason and came back out of
// the window's loop instead of hanging.
namespace {

using namespace testing_support;

constexpr const char* kLoopReturned = "the new-entry window's loop returned";

// Opens the new-entry window through the real dispatch and runs the script inside its loop.
void runInNewEntryWindow(UiScript& script) {
    Program program;
    program.settle();
    script.start();
    app::dispatchEvent(gui::commandEvent(ids::kCmdMenuNewEntry));
    std::cout << kLoopReturned << std::endl;
    EXPECT_FALSE(newEntryWindowOpen());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(UiScriptScenario, DISABLED_FatalStepInTheWindow) {
    UiScript script;
    script.then(newEntryWindowOpen).thenDo([] {
        ASSERT_EQ(gui::controlText(ids::kNameInput), QStringLiteral("planned failure: a name nobody typed"));
    });
    script.thenDo([] { ADD_FAILURE() << "a step after the failed one ran"; });
    runInNewEntryWindow(script);
}

TEST(UiScriptScenario, DISABLED_FatalStepWhileAMessageBoxIsOpen) {
    UiScript script;
    script.then(newEntryWindowOpen).thenDo([] { clickControl(ids::kNewEntryOk); }); // every input empty
    script.then(answerModal<QMessageBox>([](QMessageBox* box) {
        ASSERT_EQ(box->text(), QStringLiteral("planned failure: a text the box does not show"));
        box->accept();
    }));
    runInNewEntryWindow(script);
}

TEST(UiScriptScenario, DISABLED_DialogThatNeverComes) {
    UiScript script;
    script.setDeadline(std::chrono::milliseconds(500));
    // Nothing opens a message box here, so this step waits until the deadline.
    script.then(newEntryWindowOpen).then(answerModal<QMessageBox>([](QMessageBox* box) { box->accept(); }));
    runInNewEntryWindow(script);
}

struct FailingCase {
    const char* scenario;
    const char* reason; // a line the child must have printed for its failure
};

class FailingScript : public ::testing::TestWithParam<FailingCase> {};

TEST_P(FailingScript, EndsTheWindowsLoopAndFailsTheTest) {
    const QString name = QStringLiteral("UiScriptScenario.DISABLED_") + QString::fromLatin1(GetParam().scenario);
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=") + name, QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(child.waitForStarted());
    // Far above what the scenario needs; only a script that does not stop comes near it.
    constexpr int kHangingMs = 120'000;
    if (!child.waitForFinished(kHangingMs)) {
        child.kill();
        child.waitForFinished();
        FAIL() << "the failing scenario hangs";
    }
    const QString output = QString::fromLocal8Bit(child.readAll());
    SCOPED_TRACE(output.toStdString());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 1);
    EXPECT_TRUE(output.contains(QStringLiteral("[  FAILED  ] ") + name));
    EXPECT_TRUE(output.contains(QString::fromLatin1(GetParam().reason)));
    EXPECT_TRUE(output.contains(QString::fromLatin1(kLoopReturned)));
    EXPECT_FALSE(output.contains(QStringLiteral("a step after the failed one ran")));
}

INSTANTIATE_TEST_SUITE_P(
    Scenarios, FailingScript,
    ::testing::Values(FailingCase{"FatalStepInTheWindow", "UI script: stopped after step 2"},
                      FailingCase{"FatalStepWhileAMessageBoxIsOpen", "UI script: stopped after step 3"},
                      FailingCase{"DialogThatNeverComes", "UI script: step 2 of 2 still waiting after 500 ms"}),
    [](const auto& info) { return std::string(info.param.scenario); });

} // namespace
