// JASC, RIFF and ASE state their count before the colours: told the counts up front they stream, else they hold
// the file until the end. Either way the file is the same, and a count that was announced must be kept.
#include "palette/palette.h"
#include "palette_cases.h"

using namespace palette_cases;
using palette::Format;

namespace {

// Three colours, then one colour three times: three swatches and one.
const std::vector<core::Entry> kEntries = {entry("K", "P", "Drei", "1,2,3", "4,5,6", "7,8,9"),
                                           entry("K", "P", "Eine", "9,9,9", "9,9,9", "9,9,9")};

struct Written {
    QByteArray bytes;
    QString error;
};

Written write(Format format, std::int64_t entryCount, std::int64_t swatchCount) {
    Written written;
    const auto writer = palette::makeWriter(format, [&](QByteArrayView piece) {
        written.bytes += piece;
        return true;
    });
    palette::WriteOptions options;
    options.entryCount = entryCount;
    options.swatchCount = swatchCount;
    writer->begin(options);
    for (const core::Entry& e : kEntries)
        writer->add(e);
    written.error = writer->end();
    return written;
}

struct CountCase {
    const char* label;
    Format format;
    // What the format's header says of one colour too many: its items are colours, or blocks for ASE (two for
    // each entry's group and one for each colour).
    const char* wrongCount;
};

class CountFirstWriterTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(CountFirstWriterTest, StreamedAndHeldFilesAreTheSame) {
    const Written held = write(GetParam().format, -1, -1);
    ASSERT_TRUE(held.error.isEmpty()) << held.error.toStdString();
    ASSERT_FALSE(held.bytes.isEmpty());
    const Written streamed = write(GetParam().format, 2, 4);
    ASSERT_TRUE(streamed.error.isEmpty()) << streamed.error.toStdString();
    EXPECT_EQ(streamed.bytes.toHex(), held.bytes.toHex());
    // Only the entry count known: held as well, and the same file.
    EXPECT_EQ(write(GetParam().format, 2, -1).bytes.toHex(), held.bytes.toHex());
}

TEST_P(CountFirstWriterTest, AnnouncedCountsMustBeKept) {
    EXPECT_EQ(write(GetParam().format, 2, 5).error, QString::fromUtf8(GetParam().wrongCount));
    // The entries are checked first: with both counts wrong, the entries' is named.
    EXPECT_EQ(write(GetParam().format, 3, 5).error, QStringLiteral("3 Einträge angekündigt, 2 geschrieben"));
    EXPECT_EQ(write(GetParam().format, 1, -1).error, QStringLiteral("1 Einträge angekündigt, 2 geschrieben"));
}

INSTANTIATE_TEST_SUITE_P(Formats, CountFirstWriterTest,
                         ::testing::Values(CountCase{"jasc", Format::Jasc, "5 Farben angekündigt, 4 geschrieben"},
                                           CountCase{"riff", Format::Riff, "5 Farben angekündigt, 4 geschrieben"},
                                           CountCase{"ase", Format::Ase, "9 ASE-Blöcke angekündigt, 8 geschrieben"}),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace
