// The fuzz build makes one target of each name in cmake/palette_formats.cmake; CMake cannot see the format table,
// so this test holds the list to it: a format added to the table without its fuzz target turns red here.
#include "palette/formats.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The list as CMake passes it, joined with commas.
QStringList fuzzedFormats() {
    return QString::fromLatin1(TESSORA_PALETTE_FORMATS).split(u',');
}

QStringList tableFormats() {
    QStringList names;
    for (const palette::FormatInfo& format : palette::formats())
        names.append(format.name);
    return names;
}

TEST(FuzzedFormats, AreExactlyTheFormatsOfTheTable) {
    QStringList fuzzed = fuzzedFormats();
    QStringList table = tableFormats();
    EXPECT_EQ(fuzzed.removeDuplicates(), 0) << fuzzed.join(u' ').toStdString();
    fuzzed.sort();
    table.sort();
    EXPECT_EQ(fuzzed.join(u' ').toStdString(), table.join(u' ').toStdString())
        << "cmake/palette_formats.cmake lists the formats the fuzz build makes targets of";
}

} // namespace
