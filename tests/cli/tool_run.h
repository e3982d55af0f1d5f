#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>

// tessora-db as a user runs it: the real binary, its exit code and what it prints.
namespace testing_support {

struct ToolRun {
    int exitCode = -1; // -1 when it did not end normally (a signal)
    QString out;
    QString err;
};

// The tool's environment with Tessora's folder set to the current one, so "colours.tsdb" is the default collection.
QProcessEnvironment homeHere();

// The tool's binary, for a test that starts it another way (through a shell).
QString toolBinary();

// Runs the tool and waits for it; 'inChild' runs in the child before the tool starts, 'input' is its standard
// input (closed after it).
ToolRun tool(const QStringList& arguments, const std::function<void()>& inChild = {},
             const QProcessEnvironment& environment = homeHere(), const QByteArray& input = {});

} // namespace testing_support
