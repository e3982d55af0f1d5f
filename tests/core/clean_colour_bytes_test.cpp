#include "core/clean_colour_bytes.h"
#include "core/notation.h"

#include <QByteArray>
#include <QStringList>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

// Every combination of components that clean texts are made of and ones that break them, against the program's
// own definition of a clean colour text.
TEST(CleanColourTest, AcceptsExactlyTheCleanColourTexts) {
    const QStringList parts{QString(),
                            QStringLiteral("0"),
                            QStringLiteral("00"),
                            QStringLiteral("01"),
                            QStringLiteral("9"),
                            QStringLiteral("10"),
                            QStringLiteral("99"),
                            QStringLiteral("100"),
                            QStringLiteral("255"),
                            QStringLiteral("256"),
                            QStringLiteral("999"),
                            QStringLiteral("1000"),
                            QStringLiteral(" 1"),
                            QStringLiteral("+1"),
                            QStringLiteral("١"),
                            QStringLiteral("2a")};
    int clean = 0;
    for (const QString& red : parts)
        for (const QString& green : parts)
            for (const QString& blue : parts) {
                for (const QString& text : {red + u',' + green + u',' + blue, red + u',' + green + u',' + blue + u',',
                                            red + u',' + green + u',' + blue + u' '}) {
                    const std::optional<std::uint32_t> packed = core::cleanColourOfUtf8(text.toUtf8());
                    ASSERT_EQ(packed.has_value(), core::isCleanColourText(text)) << text.toStdString();
                    if (packed) {
                        EXPECT_EQ(std::int32_t(*packed), core::colourInteger(text)) << text.toStdString();
                        ++clean;
                    }
                }
            }
    EXPECT_EQ(clean, 6 * 6 * 6); // "0", "9", "10", "99", "100" and "255" in each place, without anything after
}

// Each text in a heap block of its own exact size, so a read past its last byte is an error under the address
// sanitizer: the reading of the words must stay inside the text whatever its length.
TEST(CleanColourTest, ReadsNoByteBeyondTheText) {
    struct Case {
        const char* text;
        std::optional<std::uint32_t> colour;
    };
    for (const Case& c : {Case{"0,0,0", 0}, Case{"1,2,3", 0x030201}, Case{"10,0,255", 0xFF000A},
                          Case{"255,255,255", 0xFFFFFF}, Case{"100,20,3", 0x031464}, Case{"9,99,199", 0xC76309},
                          Case{"1,2,3,", std::nullopt}, Case{"255,255,2550", std::nullopt}, Case{"1,,23", std::nullopt},
                          Case{",1,2,3", std::nullopt}, Case{"1,2", std::nullopt}, Case{"12345", std::nullopt}}) {
        const std::size_t size = std::strlen(c.text);
        const std::unique_ptr<char[]> exact(new char[size]);
        std::memcpy(exact.get(), c.text, size);
        EXPECT_EQ(core::cleanColourOfUtf8(QByteArrayView(exact.get(), qsizetype(size))), c.colour) << c.text;
    }
}

// Bytes a text may hold that look like digits or commas to a careless comparison: a NUL, the bytes next to '0'
// and '9', and UTF-8 sequences whose low bits are those of digits.
TEST(CleanColourTest, RefusesBytesThatAreNoDigitsOrCommas) {
    for (const QByteArray& text :
         {QByteArray("1,2,3\0", 6), QByteArray("1\0,2,3", 6), QByteArray("1,2,/"), QByteArray("1,2,:"),
          QByteArray("1,2\xac,3"), QByteArray("\xb1,2,3"), QByteArray("1,2,\xd9\xa1"), QByteArray("1.2,3,4"),
          QByteArray("1;2,3,4"), QByteArray("1,2, 3")})
        EXPECT_FALSE(core::cleanColourOfUtf8(text).has_value()) << text.toHex().toStdString();
}

} // namespace
