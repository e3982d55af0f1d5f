// Every text format reads UTF-8 only: a file saved as UTF-16, with or without its byte order mark, is refused in
// one message that says so, not with whatever detail of the format its bytes happen to break first.
#include "palette_cases.h"

#include "palette/formats.h"

#include <QStringEncoder>

using namespace palette_cases;
using palette::Format;

namespace {

struct Utf16Form {
    const char* label;
    QStringEncoder::Encoding encoding;
    QByteArray bom;
};

const Utf16Form kForms[] = {
    {"little_endian_with_bom", QStringEncoder::Utf16LE, QByteArray("\xFF\xFE", 2)},
    {"big_endian_with_bom", QStringEncoder::Utf16BE, QByteArray("\xFE\xFF", 2)},
    {"little_endian", QStringEncoder::Utf16LE, {}},
    {"big_endian", QStringEncoder::Utf16BE, {}},
};

class Utf16Test : public ::testing::TestWithParam<Format> {};

TEST_P(Utf16Test, RefusedAsUtf16) {
    // The format's own file, so that its encoding is all that is wrong with it.
    const QByteArray utf8 =
        palette::writeAll(GetParam(), {entry("Natur", "Wald", "Grün", "0,128,0", "1,2,3", "4,5,6")});
    ASSERT_TRUE(palette::readAll(GetParam(), utf8).result.ok);
    for (const Utf16Form& form : kForms) {
        SCOPED_TRACE(form.label);
        QStringEncoder encoder(form.encoding);
        const QByteArray bytes = form.bom + QByteArray(encoder.encode(QString::fromUtf8(utf8)));
        const auto read = palette::readAll(GetParam(), bytes);
        EXPECT_FALSE(read.result.ok);
        EXPECT_EQ(read.result.error, QStringLiteral("UTF-16: bitte als UTF-8 speichern"));
        EXPECT_TRUE(read.entries.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(TextFormats, Utf16Test,
                         ::testing::Values(Format::Gpl, Format::Jasc, Format::Csv, Format::Soc, Format::Scribus,
                                           Format::Json, Format::PaintNet, Format::Scss, Format::Css, Format::Hex),
                         [](const auto& info) { return palette::formatName(info.param).toStdString(); });

} // namespace
