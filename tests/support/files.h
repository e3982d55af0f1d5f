#pragma once

#include <QByteArray>
#include <QString>

// Whole files as bytes, for fixtures and for showing that a file was or was not touched.
namespace testing_support {

// Writes the bytes as the whole file; fails the test when it cannot.
void writeFile(const QString& path, const QByteArray& bytes);

// The file's bytes, or none when it cannot be read.
QByteArray fileBytes(const QString& path);

} // namespace testing_support
