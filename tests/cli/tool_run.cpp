/*
 * Starts the built tool as a child process with a given environment, an optional hook run in the
 * child, and given standard input. It then waits and returns the exit code and both output streams
 * decoded as UTF-8.
 */
#include "cli/tool_run.h"

#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

namespace testing_support {

QProcessEnvironment homeHere() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TESSORA_HOME"), QDir::currentPath());
    return environment;
}

QString toolBinary() {
    return QStringLiteral(TESSORA_DB_BINARY);
}

ToolRun tool(const QStringList& arguments, const std::function<void()>& inChild, const QProcessEnvironment& environment,
             const QByteArray& input) {
    QProcess process;
    process.setProcessEnvironment(environment);
    if (inChild)
        process.setChildProcessModifier(inChild);
    process.start(toolBinary(), arguments);
    process.write(input);
    // Closing standard input gives the tool end of file, so a tool that reads its input to the end
    // does not wait forever.
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(60000)) << arguments.join(u' ').toStdString();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

} // namespace testing_support
