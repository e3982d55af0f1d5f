#pragma once

#include "support/entries.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>
#include <vector>

// A temporary working folder the test changes into, and direct access to a collection file in it through a
// connection of its own, independent of the program's database layer.
namespace testing_support {

class WorkingFolder {
public:
    WorkingFolder();  // makes the folder and changes into it
    ~WorkingFolder(); // changes back

    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

    // Creates colours.tsdb with the usual table (integer key, six text columns) holding the given entries.
    void createCollection(const std::vector<Entry>& entries) const;

    // Runs SQL on colours.tsdb through a separate connection; fails the test on an error.
    void execute(const QString& sql) const;

    // Every stored row, six texts each in column order, NULL shown as kNullMark, in rowid order.
    std::vector<QStringList> storedRows() const;

    // Copies the program's icon set into gfx/ and the help into help/.
    void copyAssets() const;

private:
    QTemporaryDir dir_;
    QString previous_;
};

// The repository's assets folder, compiled in, so a test program also runs by hand outside CTest.
QString assetsPath();

} // namespace testing_support
