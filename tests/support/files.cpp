/*
 * Whole-file helpers for tests: writing fails the current test on a failed open or short write,
 * and reading gives an empty array when opening fails.
 */
#include "support/files.h"

#include <QFile>
#include <gtest/gtest.h>

namespace testing_support {

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A failed ASSERT returns only from writeFile; the calling test runs on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size()) << path.toStdString();
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace testing_support
