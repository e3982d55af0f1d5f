#include "core/shown_text.h"

#include <gtest/gtest.h>

namespace {

QString repeated(char16_t c, qsizetype count) {
    return QString(count, QChar(c));
}

const QString kEmoji = QStringLiteral("\U0001F3A8"); // a surrogate pair in UTF-16

struct ShownCase {
    const char* what;
    QString text;
    QString shown;
};

// A failing case is named by what it shows.
void PrintTo(const ShownCase& c, std::ostream* out) {
    *out << c.what;
}

// At the cut, codes count by their shown length: 11 ESC characters would show 44, so 10 codes make
// 40 and the eleventh gives way to the ellipsis; 38 letters and one ESC would make 42, so the ESC
// is dropped whole.
const ShownCase kCases[] = {
    {"a plain name stays as it is", QStringLiteral("Grün „Moos“ 100%"), QStringLiteral("Grün „Moos“ 100%")},
    {"exactly the limit stays whole", repeated(u'a', 40), repeated(u'a', 40)},
    {"one more is cut", repeated(u'a', 41), repeated(u'a', 40) + u'…'},
    {"three million characters", repeated(u'a', 3'000'000), repeated(u'a', 40) + u'…'},
    {"a terminal title escape", QStringLiteral("\x1B]0;Titel\x07"), QStringLiteral("\\x1B]0;Titel\\x07")},
    {"NUL, tab, line feed and carriage return", QString(QChar(0)) + QStringLiteral("\t\n\r"),
     QStringLiteral("\\x00\\x09\\x0A\\x0D")},
    {"DEL and the C1 controls", QStringLiteral("\x7F") + QChar(0x80) + QChar(0x9B) + QChar(0x9F),
     QStringLiteral("\\x7F\\x80\\x9B\\x9F")},
    {"Latin-1 letters after C1 stay", QStringLiteral("\u00A0é"), QStringLiteral("\u00A0é")},
    {"bidi embeddings, overrides and isolates",
     QString(QChar(0x202A)) + QChar(0x202E) + QChar(0x2066) + QChar(0x2069) + QStringLiteral("abc"),
     QStringLiteral("\\u202A\\u202E\\u2066\\u2069abc")},
    {"line and paragraph separators", QString(QChar(0x2028)) + QChar(0x2029), QStringLiteral("\\u2028\\u2029")},
    {"a surrogate pair at the cut is not parted", repeated(u'a', 39) + kEmoji, repeated(u'a', 39) + u'…'},
    {"a surrogate pair that fits stays", repeated(u'a', 38) + kEmoji, repeated(u'a', 38) + kEmoji},
    {"an escape at the cut is not parted", repeated(u'a', 38) + QStringLiteral("\x1B"), repeated(u'a', 38) + u'…'},
    {"escapes count as what they show", repeated(u'\x1B', 11), QStringLiteral("\\x1B").repeated(10) + u'…'},
};

class ShownText : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ShownText, IsShortAndShowsControlCharactersAsCodes) {
    const ShownCase& c = GetParam();
    EXPECT_EQ(core::shownText(c.text).toStdU16String(), c.shown.toStdU16String()) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Quoting, ShownText, ::testing::ValuesIn(kCases));

TEST(EscapedText, KeepsTheWholeTextAndOnlyTheLineFeedsItIsTold) {
    const QString text = repeated(u'a', 100) + QStringLiteral("\n\x1B\r");
    EXPECT_EQ(core::escapedText(text), repeated(u'a', 100) + QStringLiteral("\\x0A\\x1B\\x0D"));
    // With true, the line feed stays as it is, while ESC and the carriage return are still written
    // as codes.
    EXPECT_EQ(core::escapedText(text, true), repeated(u'a', 100) + QStringLiteral("\n\\x1B\\x0D"));
}

} // namespace
