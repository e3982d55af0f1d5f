// Every format written by the tool reads back what it was given: JSON and CSV byte for byte, the others with the
// colours as the clean "r,g,b" the program paints, and the formats that hold colours only those colours.
#include "palette/formats.h"
#include "palette_cases.h"

using palette::Format;
using namespace palette_cases;

namespace {

// Every row of the format table that has a writer; the formats that keep all texts must restore them exactly.
struct RoundTrip {
    Format format;
    bool exact;
    bool names;
};

std::vector<RoundTrip> writtenFormats() {
    std::vector<RoundTrip> written;
    for (const palette::FormatInfo& info : palette::formats())
        if (info.write)
            written.push_back({info.id, info.keepsAllTexts, info.keepsNames});
    return written;
}

// A format of colours only holds each entry's swatches and nothing else: one swatch for an entry whose three
// colours paint alike, else its three colours. Read back one by one, each swatch is an entry named after its
// colour, in the import category and the fallback palette.
std::vector<core::Entry> coloursOnly(const std::vector<core::Entry>& written) {
    std::vector<core::Entry> read;
    for (const core::Entry& each : written) {
        const core::Entry shown = painted(each);
        const bool oneSwatch = shown.colours[0] == shown.colours[1] && shown.colours[1] == shown.colours[2];
        for (int i = 0; i < (oneSwatch ? 1 : 3); ++i) {
            const QString& colour = shown.colours[std::size_t(i)];
            read.push_back(entry(palette::kDefaultCategory, QString(), palette::hexName(palette::paintedRgb(colour)),
                                 colour, colour, colour));
        }
    }
    return read;
}

class RoundTripTest : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(RoundTripTest, RestoresEveryEntry) {
    const auto entries = hostileEntries();
    const QByteArray bytes = palette::writeAll(GetParam().format, entries);
    ASSERT_FALSE(bytes.isEmpty());
    const auto read = palette::readAll(GetParam().format, bytes);
    ASSERT_TRUE(read.result.ok) << read.result.error.toStdString() << "\n" << bytes.toStdString();
    std::vector<core::Entry> expected = entries;
    if (!GetParam().exact)
        for (auto& entry : expected)
            entry = painted(entry);
    if (!GetParam().names)
        expected = coloursOnly(expected);
    EXPECT_TRUE(sameEntries(expected, read.entries)) << bytes.toStdString();
    EXPECT_EQ(read.result.entries, std::int64_t(expected.size()));
    // Written again, the file is the same: nothing drifts on a second pass.
    EXPECT_EQ(palette::writeAll(GetParam().format, read.entries), palette::writeAll(GetParam().format, expected));
}

TEST_P(RoundTripTest, EmptyCollectionReadsAsNoEntries) {
    const QByteArray bytes = palette::writeAll(GetParam().format, {});
    const auto read = palette::readAll(GetParam().format, bytes);
    EXPECT_TRUE(read.result.ok) << read.result.error.toStdString();
    EXPECT_TRUE(read.entries.empty());
}

// By content; a format too loose for that (HEX) by its extension.
TEST_P(RoundTripTest, Detected) {
    const palette::FormatInfo& info = palette::formatInfo(GetParam().format);
    const QByteArray bytes = palette::writeAll(GetParam().format, hostileEntries());
    const QString fileName = info.sniff ? QStringLiteral("ohne_endung") : QStringLiteral("datei.") + info.extensions[0];
    const auto detected = palette::detectFormat(bytes, fileName);
    ASSERT_TRUE(detected.has_value());
    // CSS and SCSS share one reader; detection may name either.
    const bool css = GetParam().format == Format::Css || GetParam().format == Format::Scss;
    EXPECT_TRUE(*detected == GetParam().format || (css && (*detected == Format::Css || *detected == Format::Scss)));
}

TEST_P(RoundTripTest, SinkCanStopAfterTheFirstEntry) {
    const QByteArray bytes = palette::writeAll(GetParam().format, hostileEntries());
    int calls = 0;
    const auto result = palette::readPalette(GetParam().format, bytes, {}, [&](core::Entry&&) {
        ++calls;
        return false;
    });
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(calls, 1);
}

INSTANTIATE_TEST_SUITE_P(Formats, RoundTripTest, ::testing::ValuesIn(writtenFormats()),
                         [](const auto& info) { return palette::formatName(info.param.format).toStdString(); });

// One limit for a text on both sides: what a writer writes up to kMaxTextChars its reader reads back, in every
// written format and with every text made of the characters that grow most when escaped; one character more is
// refused by the writer, naming the entry, and nothing of that entry is written.
QString textOf(qsizetype size) {
    // Quotes, separators, percent signs, controls, markup and a character beyond the BMP.
    const QString pattern = QStringLiteral("\"|%\t<&*/;,\\\u00fc\U0001F3A8'");
    QString text;
    while (text.size() + pattern.size() <= size)
        text += pattern;
    return text + QString(size - text.size(), u'x');
}

struct TextAtLimit {
    const char* label;
    qsizetype size;
};

class TextLimitTest : public ::testing::TestWithParam<std::tuple<RoundTrip, TextAtLimit>> {};

TEST_P(TextLimitTest, ReadBackUpToTheLimit) {
    const auto& [format, limit] = GetParam();
    const QString text = textOf(limit.size);
    const core::Entry written = entry(text, text, text, text, text, text);
    const QByteArray bytes = palette::writeAll(format.format, {written});
    ASSERT_FALSE(bytes.isEmpty());
    const auto read = palette::readAll(format.format, bytes);
    ASSERT_TRUE(read.result.ok) << read.result.error.toStdString();
    std::vector<core::Entry> expected{format.exact ? written : painted(written)};
    if (!format.names)
        expected = coloursOnly(expected);
    EXPECT_TRUE(sameEntries(expected, read.entries));
}

INSTANTIATE_TEST_SUITE_P(Formats, TextLimitTest,
                         ::testing::Combine(::testing::ValuesIn(writtenFormats()),
                                            ::testing::Values(TextAtLimit{"below", palette::kMaxTextChars - 1},
                                                              TextAtLimit{"at", palette::kMaxTextChars})),
                         [](const auto& info) {
                             return palette::formatName(std::get<0>(info.param).format).toStdString() + "_" +
                                    std::get<1>(info.param).label;
                         });

class TextOverLimitTest : public ::testing::TestWithParam<std::tuple<RoundTrip, std::size_t>> {};

TEST_P(TextOverLimitTest, RefusedByTheWriter) {
    const auto& [format, column] = GetParam();
    const core::Entry first = hostileEntries()[0];
    // The name holds "%3", which the message quotes as it is.
    core::Entry tooLong = entry("K", "P", "Lang %3", "1,2,3", "4,5,6", "7,8,9");
    core::entryText(tooLong, column) = QString(palette::kMaxTextChars + 1, u'q');
    QByteArray bytes;
    const auto writer = palette::makeWriter(format.format, [&](QByteArrayView piece) {
        bytes.append(piece);
        return true;
    });
    palette::WriteOptions options;
    options.entryCount = 2;
    writer->begin(options);
    writer->add(first);
    writer->add(tooLong);
    const QString error = writer->end();
    EXPECT_TRUE(error.contains(QStringLiteral("Eintrag 2")) && error.contains(u'„' + tooLong.name.left(40)) &&
                error.contains(QString::fromLatin1(core::kEntryColumns[column])))
        << error.toStdString();
    EXPECT_FALSE(bytes.contains(QByteArray(palette::kMaxTextChars, 'q')));
}

INSTANTIATE_TEST_SUITE_P(Formats, TextOverLimitTest,
                         ::testing::Combine(::testing::ValuesIn(writtenFormats()),
                                            ::testing::Range(std::size_t{0}, core::kEntryTextCount)),
                         [](const auto& info) {
                             return palette::formatName(std::get<0>(info.param).format).toStdString() + "_" +
                                    core::kEntryColumns[std::get<1>(info.param)];
                         });

TEST(WriterTest, AseRefusesAWrongEntryCount) {
    const auto writer = palette::makeWriter(Format::Ase, [](QByteArrayView) { return true; });
    palette::WriteOptions options;
    options.entryCount = 2;
    writer->begin(options);
    writer->add(hostileEntries()[0]);
    EXPECT_FALSE(writer->end().isEmpty());
}

TEST(WriterTest, FailedSinkIsReported) {
    const auto writer = palette::makeWriter(Format::Csv, [](QByteArrayView) { return false; });
    writer->begin({});
    writer->add(hostileEntries()[0]);
    EXPECT_EQ(writer->end(), QStringLiteral("Schreiben fehlgeschlagen"));
}

} // namespace
