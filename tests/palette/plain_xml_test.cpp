// The byte check of the quick XML reading: it vouches only for text a non-validating parser reads as the guarded
// reader does, and leaves everything else to the guarded reader.
#include "palette/plain_xml.h"

#include <QByteArray>
#include <gtest/gtest.h>

namespace {

// One byte text and whether palette::isPlainXmlText must vouch for it; the label becomes the
// instantiated test's name.
struct PlainCase {
    const char* label;
    QByteArray text;
    bool plain;
};

class PlainXmlTextTest : public ::testing::TestWithParam<PlainCase> {};

// Exact comparison: wrongly vouching for a text and wrongly refusing a plain one both fail.
TEST_P(PlainXmlTextTest, VouchesOnlyForPlainText) {
    EXPECT_EQ(palette::isPlainXmlText(GetParam().text), GetParam().plain);
}

// Accepted references run up to U+10FFFF with a lower-case "x". &#0;, a surrogate, U+FFFF,
// anything above U+10FFFF and "&#X" are refused. Raw CR, NUL, ESC, C1 controls, malformed,
// overlong or surrogate UTF-8, and a run of kMaxPlainGap bytes with no markup are refused too,
// whether inside the root or after it.
INSTANTIATE_TEST_SUITE_P(
    Texts, PlainXmlTextTest,
    ::testing::Values(
        PlainCase{"elements_text_tab_newline", "<a b=\"1\">x\ty\n</a>", true},
        PlainCase{"predefined_entities", "<a b=\"&amp;&lt;&gt;&quot;&apos;\"/>", true},
        PlainCase{"character_references", "<a b=\"&#65;&#x41;&#x10FFFF;&#9;\"/>", true},
        PlainCase{"utf8", "<a b=\"Gr\xC3\xBCn \xF0\x9F\x8E\xA8\"/>", true},
        PlainCase{"gt_and_brackets", "<a>]] > ]</a>", true}, PlainCase{"undefined_entity", "<a b=\"&x;\"/>", false},
        PlainCase{"bare_ampersand", "<a>a & b</a>", false},
        PlainCase{"reference_without_semicolon", "<a>&#65</a>", false},
        PlainCase{"reference_to_nul", "<a>&#0;</a>", false},
        PlainCase{"reference_to_surrogate", "<a>&#xD800;</a>", false},
        PlainCase{"reference_to_ffff", "<a>&#xFFFF;</a>", false},
        PlainCase{"reference_too_large", "<a>&#x110000;</a>", false},
        PlainCase{"reference_upper_x", "<a>&#X41;</a>", false}, PlainCase{"comment", "<a><!-- x --></a>", false},
        PlainCase{"cdata", "<a><![CDATA[x]]></a>", false}, PlainCase{"processing_instruction", "<a><?x y?></a>", false},
        PlainCase{"space_after_lt", "<a>< b/></a>", false}, PlainCase{"lt_at_end", "<a/><", false},
        PlainCase{"cdata_end", "<a>]]></a>", false}, PlainCase{"carriage_return", "<a>\r</a>", false},
        PlainCase{"nul", QByteArray("<a>\0</a>", 8), false}, PlainCase{"escape_character", "<a>\x1B</a>", false},
        PlainCase{"invalid_utf8", "<a>\xC3(</a>", false}, PlainCase{"overlong_utf8", "<a>\xC0\xAF</a>", false},
        PlainCase{"utf8_surrogate", "<a>\xED\xA0\x80</a>", false}, PlainCase{"c1_control", "<a>\xC2\x85</a>", false},
        PlainCase{"noncharacter_fffe", "<a>\xEF\xBF\xBE</a>", false},
        PlainCase{"long_gap", "<a>" + QByteArray(palette::kMaxPlainGap, 'x') + "</a>", false},
        PlainCase{"long_gap_at_end", "<a/>" + QByteArray(palette::kMaxPlainGap, 'x'), false}),
    [](const auto& info) { return std::string(info.param.label); });

// rootStart is the byte offset plainRootStart must return, or -1 where it must refuse the text.
struct RootCase {
    const char* label;
    QByteArray text;
    qsizetype rootStart;
};

class PlainRootStartTest : public ::testing::TestWithParam<RootCase> {};

// Example: "<?xml version=\"1.0\"?>" is 21 bytes, so the root's "<" sits at 21; the UTF-8
// declaration is 38 bytes plus a newline, giving 39.
TEST_P(PlainRootStartTest, FindsTheRootAfterAPlainDeclaration) {
    EXPECT_EQ(palette::plainRootStart(GetParam().text), GetParam().rootStart);
}

// Only a version 1.0 declaration passes, with no encoding or a UTF-8 one in either quote style.
// Latin-1, standalone, version 1.1, text before the root and empty input give -1. A DOCTYPE gives
// 0, the offset of the DOCTYPE itself rather than of the element after it.
INSTANTIATE_TEST_SUITE_P(Texts, PlainRootStartTest,
                         ::testing::Values(RootCase{"none", "<a/>", 0}, RootCase{"white_space", " \n\t<a/>", 3},
                                           RootCase{"version", "<?xml version=\"1.0\"?><a/>", 21},
                                           RootCase{"utf8", "<?xml version='1.0' encoding='utf-8'?>\n<a/>", 39},
                                           RootCase{"latin1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>",
                                                    -1},
                                           RootCase{"standalone", "<?xml version=\"1.0\" standalone=\"yes\"?><a/>", -1},
                                           RootCase{"version_1_1", "<?xml version=\"1.1\"?><a/>", -1},
                                           RootCase{"doctype", "<!DOCTYPE a><a/>", 0},
                                           RootCase{"text_first", "x<a/>", -1}, RootCase{"empty", "", -1}),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace
