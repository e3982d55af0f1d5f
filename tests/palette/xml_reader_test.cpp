// The one XML reading of the XML palette formats: what it hands a format's handler from files that XML accepts,
// each refusal with its line, and the same reading whatever the size of the pieces it parses.
#include "palette/xml_reader.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using palette::XmlStep;

// A start element as a line of text: "line depth {namespace}name a=value …", attributes as "{namespace}name".
std::string describe(const palette::XmlElement& element) {
    std::string text = std::to_string(element.line) + ' ' + std::to_string(element.depth) + ' ';
    // An empty namespace URI prints no braces; in the namespaces case, "y=2" stays bare under a
    // default namespace, and so does "e" once xmlns="" clears it.
    if (!element.namespaceUri.empty())
        text += '{' + std::string(element.namespaceUri) + '}';
    text += std::string(element.localName);
    // Attributes print in the order the element holds them. The expected lines list them in source
    // order without the xmlns declarations.
    for (const palette::XmlAttribute& attribute : element.attributes) {
        text += ' ';
        if (!attribute.namespaceUri.empty())
            text += '{' + std::string(attribute.namespaceUri) + '}';
        // The value is appended without quotes. Spaces or "=" inside it are not delimited, so "x=1
        // 2 3 4 5" is one value, and each case compares the whole line.
        text += std::string(attribute.localName) + '=' + std::string(attribute.value);
    }
    return text;
}

// The outcome of one reading: the result readXml fills in, the step it returned, and one described
// line per start element in the order handed out.
struct Reading {
    palette::ReadResult result;
    // Starts at Next and is always overwritten by the step readXml returns.
    XmlStep step = XmlStep::Next;
    std::vector<std::string> elements;
};

// Reads 'bytes' with a handler that describes each start element and always answers Next.
// pieceBytes goes to readXml as its piece size, so one file can be read whole or split into tiny
// pieces.
Reading readInPieces(const QByteArray& bytes, qsizetype pieceBytes) {
    Reading reading;
    reading.step = palette::readXml(
                       bytes, reading.result,
                       [&reading](const palette::XmlElement& element) {
                           // Called once per start element in document order. The handler's Next
                           // answer never ends the reading early.
                           reading.elements.push_back(describe(element));
                           return XmlStep::Next;
                       },
                       pieceBytes)
                       .step;
    // The step comes from the returned object, while the result and elements were filled through
    // references during the call.
    return reading;
}

// Every case is read in pieces of these sizes: the tiniest split the file after nearly every token.
const qsizetype kPieceSizes[] = {1, 7, 64, palette::kXmlPieceBytes};

// One accepted file: its label names the generated test, and 'elements' holds the described start
// elements expected in order.
struct AcceptedCase {
    const char* label;
    QByteArray bytes;
    std::vector<std::string> elements;
};

class XmlAcceptedTest : public ::testing::TestWithParam<AcceptedCase> {};

// The same expectations hold for every piece size. A reading that changes with where pieces end
// fails under one of the sizes.
TEST_P(XmlAcceptedTest, HandsOutEveryStartElement) {
    for (const qsizetype pieceBytes : kPieceSizes) {
        // Names the piece size in any failure message, since one failure message can otherwise
        // stem from any of the four readings.
        SCOPED_TRACE(testing::Message() << "pieces of " << pieceBytes);
        const Reading reading = readInPieces(GetParam().bytes, pieceBytes);
        // An ASSERT ends this test at the first refused reading and prints the error, because
        // comparing steps and elements after a refusal adds only noise.
        ASSERT_TRUE(reading.result.ok) << reading.result.error.toStdString();
        // Next is expected because the handler never asks to stop or refuse.
        EXPECT_EQ(reading.step, XmlStep::Next);
        EXPECT_EQ(reading.elements, GetParam().elements);
    }
}

// The name lambda turns each label into the test name. GoogleTest needs these names unique and
// made only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, XmlAcceptedTest,
    ::testing::Values(
        AcceptedCase{
            "declaration_bom_and_empty_root", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?><a/>", {"1 1 a"}},
        AcceptedCase{"declaration_over_lines", "<?xml version=\"1.0\"\r\n encoding=\"UTF-8\"\n?>\n<a/>", {"4 1 a"}},
        AcceptedCase{"standalone_and_single_quotes",
                     "<?xml version='1.0' encoding='UTF8' standalone='yes' ?>\n<a b='x\"y'></a >",
                     {"2 1 a b=x\"y"}},
        // Comments, CDATA and processing instructions are read past, wherever they stand, "<" and ">" in them.
        AcceptedCase{"comments_cdata_instructions",
                     "<!-- vor <a> -->\n<?pi x?>\n<a><!-- <b/> --><![CDATA[ <c/> ]] > ]]><?x <d/>?>\n<e/></a>\n"
                     "<!-- nach -->\n<?pi?>\n",
                     {"3 1 a", "4 2 e"}},
        // LF, CR LF and a lone CR each end a line, in text and in tags.
        AcceptedCase{"line_ends", "<a>\r\n<b/>\r<c\rx=\"1\"/>\n\r\n<d/></a>", {"1 1 a", "2 2 b", "3 2 c x=1", "6 2 d"}},
        // Tabs and line ends in a value become spaces, as XML says; references to them stay what they are.
        AcceptedCase{"value_white_space",
                     "<a x=\"1\t2\n3\r\n4\r5\" y=\"&#9;&#10;&#13;\" z=\"&lt;&gt;&amp;&quot;&apos;&#x41;&#66;\"/>",
                     {"1 1 a x=1 2 3 4 5 y=\t\n\r z=<>&\"'AB"}},
        AcceptedCase{"namespaces",
                     "<r xmlns=\"urn:d\" xmlns:p=\"urn:p\" p:x=\"1\" y=\"2\"><p:e xml:lang=\"de\"/>"
                     "<e xmlns=\"\" xmlns:p=\"urn:q\" p:x=\"3\"/><q:e xmlns:q=\"urn:p\" q:x=\"4\"/></r>",
                     {"1 1 {urn:d}r {urn:p}x=1 y=2", "1 2 {urn:p}e {http://www.w3.org/XML/1998/namespace}lang=de",
                      "1 2 e {urn:q}x=3", "1 2 {urn:p}e {urn:p}x=4"}},
        AcceptedCase{
            "utf8_names_and_text",
            "<Farbe-\xC3\xBC \xC3\xA9t\xC3\xA9=\"Gr\xC3\xBCn \xF0\x9F\x8E\xA8\">\xC2\x85 \xEF\xBF\xBD</Farbe-\xC3\xBC>",
            {"1 1 Farbe-\xC3\xBC \xC3\xA9t\xC3\xA9=Gr\xC3\xBCn \xF0\x9F\x8E\xA8"}},
        AcceptedCase{"deepest_allowed",
                     QByteArray("<a>").repeated(16) + QByteArray("</a>").repeated(16),
                     {"1 1 a", "1 2 a", "1 3 a", "1 4 a", "1 5 a", "1 6 a", "1 7 a", "1 8 a", "1 9 a", "1 10 a",
                      "1 11 a", "1 12 a", "1 13 a", "1 14 a", "1 15 a", "1 16 a"}},
        // A long token within the bound, with ">" in its values where a piece may not end.
        AcceptedCase{"long_value",
                     "<a>\n<b v=\"" + QByteArray(300 * 1024, '>') + "\"/></a>",
                     {"1 1 a", "2 2 b v=" + std::string(300 * 1024, '>')}}),
    [](const auto& info) { return std::string(info.param.label); });

struct RefusedCase {
    const char* label;
    QByteArray bytes;
    std::int64_t line; // 0 for a refusal of the file as a whole
    // Only a part of the error text. A case passes when the error contains it, so "länger als"
    // matches without spelling out the bound.
    const char* message;
};

class XmlRefusedTest : public ::testing::TestWithParam<RefusedCase> {};

// Each piece size must give the same step, line and message. A refusal found earlier or later
// because of a split shows up here.
TEST_P(XmlRefusedTest, RefusedWithTheLine) {
    for (const qsizetype pieceBytes : kPieceSizes) {
        SCOPED_TRACE(testing::Message() << "pieces of " << pieceBytes);
        const Reading reading = readInPieces(GetParam().bytes, pieceBytes);
        EXPECT_FALSE(reading.result.ok);
        EXPECT_EQ(reading.step, XmlStep::Refused);
        // The error text is printed beside the line, so a wrong line still shows which refusal it
        // was.
        EXPECT_EQ(reading.result.line, GetParam().line) << reading.result.error.toStdString();
        EXPECT_TRUE(reading.result.error.contains(QString::fromUtf8(GetParam().message)))
            << reading.result.error.toStdString();
    }
}

// One byte over the bound, so any token holding it is too long by exactly one. Its size also sets
// the runs of spaces and line ends in the tag cases.
const QByteArray kLong(palette::kMaxLineBytes + 1, 'x');

INSTANTIATE_TEST_SUITE_P(
    Files, XmlRefusedTest,
    ::testing::Values(
        RefusedCase{"encoding_latin1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<a/>", 1,
                    "Zeile 1: Zeichenkodierung „ISO-8859-1“ wird nicht angenommen (nur UTF-8)"},
        RefusedCase{"invalid_utf8", "<a>\n\n<b c=\"\xC3(\"/></a>", 3, "Zeile 3: ungültiges UTF-8 (nur UTF-8)"},
        RefusedCase{"overlong_utf8", "<a>\n\xC0\xAF</a>", 2, "ungültiges UTF-8 (nur UTF-8)"},
        RefusedCase{"utf8_surrogate", "<a>\xED\xA0\x80</a>", 1, "ungültiges UTF-8 (nur UTF-8)"},
        RefusedCase{"utf8_cut_at_end", "<a/>\n\xE2\x82", 2, "ungültiges UTF-8 (nur UTF-8)"},
        RefusedCase{"utf16_bom", "\xFF\xFE<\0a\0/\0>\0", 0, "UTF-16"},
        RefusedCase{"utf16_nuls", QByteArray("<\0a\0/\0>\0", 8), 0, "UTF-16"},
        RefusedCase{"long_value", "<a>\n<b c=\"" + kLong + "\"/></a>", 2, "länger als"},
        RefusedCase{"long_text", "<a>\n<b/>" + kLong + "</a>", 2, "länger als"},
        RefusedCase{"long_comment", "<a/>\n<!--" + kLong + "-->", 2, "länger als"},
        RefusedCase{"long_value_cut_off", "<a>\n<b c=\"" + kLong, 2, "länger als"},
        // White space makes a tag too long as well; nothing of it is opened or closed.
        RefusedCase{"long_start_tag", "<a>\n<b" + QByteArray(kLong.size(), ' ') + "c=\"1\"></b></a>", 2, "länger als"},
        RefusedCase{"long_end_tag", "<a>\n<b></b" + QByteArray(kLong.size(), '\n') + "></a>", 2, "länger als"},
        RefusedCase{"doctype", "<?xml version=\"1.0\"?>\n<!DOCTYPE a [<!ENTITY e \"eeee\">]>\n<a>&e;</a>", 2,
                    "DTD und eigene Entitäten werden nicht angenommen"},
        RefusedCase{"entity_in_value", "<a>\n\n<b c=\"&fremd;\"/></a>", 3, "DTD und eigene Entitäten"},
        RefusedCase{"entity_in_text", "<a>\n&nbsp;</a>", 2, "DTD und eigene Entitäten"},
        RefusedCase{"too_deep", QByteArray("<a>\n").repeated(17) + QByteArray("</a>").repeated(17), 17,
                    "zu tief verschachtelt (mehr als 16 Ebenen)"},
        RefusedCase{"element_not_closed", "<a>\n<b>\n</b>\n", 4,
                    "kein gültiges XML: ein Element ist nicht geschlossen"},
        RefusedCase{"tag_not_closed", "<a>\n<b c=\"1\"", 2, "kein gültiges XML: ein Tag ist nicht abgeschlossen"},
        RefusedCase{"end_tag_mismatch", "<a>\n<b></c>\n</a>", 2, "kein gültiges XML: ein End-Tag passt nicht"},
        RefusedCase{"control_character", "<a>\n\x01</a>", 2, "kein gültiges XML: unzulässiges Zeichen U+0001"},
        RefusedCase{"nul_in_value", QByteArray("<a b=\"\0\"/>", 10), 1, "unzulässiges Zeichen U+0000"},
        RefusedCase{"fffe_in_value", "<a>\n<b c=\"\xEF\xBF\xBE\"/></a>", 2, "unzulässiges Zeichen U+FFFE"},
        RefusedCase{"ffff_in_text", "<a>\xEF\xBF\xBF</a>", 1, "unzulässiges Zeichen U+FFFF"},
        RefusedCase{"reference_to_ffff", "<a b=\"&#xFFFF;\"/>", 1, "Verweis auf ein unzulässiges Zeichen"},
        RefusedCase{"reference_to_nul", "<a>\n&#0;</a>", 2, "Verweis auf ein unzulässiges Zeichen"},
        RefusedCase{"reference_to_surrogate", "<a>&#xD800;</a>", 1, "Verweis auf ein unzulässiges Zeichen"},
        RefusedCase{"reference_upper_x", "<a>&#X41;</a>", 1, "ein „&“ ohne gültigen Verweis"},
        RefusedCase{"bare_ampersand", "<a>\na & b</a>", 2, "ein „&“ ohne gültigen Verweis"},
        RefusedCase{"attribute_twice", "<a>\n<b c=\"1\" c=\"2\"/></a>", 2, "ein Attribut steht zweimal"},
        RefusedCase{"attribute_twice_by_two_prefixes",
                    "<a xmlns:p=\"urn:x\" xmlns:q=\"urn:x\">\n<b p:c=\"1\" q:c=\"2\"/></a>", 2,
                    "ein Attribut steht zweimal"},
        RefusedCase{"unbound_attribute_prefix", "<a>\n<b x:c=\"1\"/></a>", 2, "Namensraum-Präfix ist nicht gebunden"},
        RefusedCase{"unbound_element_prefix", "<a>\n\n<x:b/></a>", 3, "Namensraum-Präfix ist nicht gebunden"},
        RefusedCase{"prefix_out_of_scope", "<a><b xmlns:x=\"urn:x\"/>\n<x:b/></a>", 2, "nicht gebunden"},
        RefusedCase{"prefix_undeclared", "<a xmlns:x=\"\"/>", 1, "Namensraum-Deklaration ist unzulässig"},
        RefusedCase{"two_colons", "<a>\n<b:c:d/></a>", 2, "kein gültiger Name mit Namensraum"},
        RefusedCase{"lt_in_value", "<a>\n<b c=\"<\"/></a>", 2, "„<“ in einem Attributwert"},
        RefusedCase{"text_after_root", "<a/>\n\nx", 3, "Text außerhalb des Wurzelelements"},
        RefusedCase{"text_before_root", "x<a/>", 1, "Text außerhalb des Wurzelelements"},
        RefusedCase{"second_root", "<a/>\n<b/>", 2, "ein zweites Wurzelelement"},
        RefusedCase{"no_root", "<?xml version=\"1.0\"?>\n<!-- nichts -->\n", 3, "kein Wurzelelement"},
        RefusedCase{"empty", "", 1, "kein Wurzelelement"},
        RefusedCase{"cdata_end_in_text", "<a>\n]]></a>", 2, "„]]>“ im Text"},
        RefusedCase{"cdata_beside_root", "<a/><![CDATA[x]]>", 1, "CDATA außerhalb des Wurzelelements"},
        RefusedCase{"double_hyphen_in_comment", "<a>\n<!-- a -- b --></a>", 2, "„--“ in einem Kommentar"},
        RefusedCase{"comment_not_closed", "<a>\n<!-- a\n", 3, "ein Kommentar ist nicht abgeschlossen"},
        RefusedCase{"declaration_not_first", " <?xml version=\"1.0\"?><a/>", 1, "XML-Deklaration steht nicht am"},
        RefusedCase{"version_1_1", "<?xml version=\"1.1\"?><a/>", 1, "die XML-Deklaration ist fehlerhaft"},
        RefusedCase{"value_without_quotes", "<a>\n<b c=1/></a>", 2, "nicht in Anführungszeichen"},
        RefusedCase{"attribute_without_value", "<a>\n<b c/></a>", 2, "einem Attribut fehlt sein Wert"},
        RefusedCase{"attributes_without_space", "<a>\n<b c=\"1\"d=\"2\"/></a>", 2, "ein Attribut ist fehlerhaft"},
        RefusedCase{"bad_name", "<a>\n<1b/></a>", 2, "ein Name fehlt oder ist fehlerhaft"}),
    [](const auto& info) { return std::string(info.param.label); });

// The first fault in document order is the refusal, whatever the pieces: a handler's refusal before a fault of
// the bytes further on comes first even where both lie in one piece.
TEST(XmlRefusalOrderTest, HandlerRefusalBeforeALaterFault) {
    const QByteArray bytes = "<a>\n<b/>\n<c/>\n\xFF</a>";
    for (const qsizetype pieceBytes : kPieceSizes) {
        SCOPED_TRACE(testing::Message() << "pieces of " << pieceBytes);
        // A fresh result for each piece size, because refuseAt writes the refusal into it.
        palette::ReadResult result;
        std::vector<std::string> seen;
        const auto read = palette::readXml(
            bytes, result,
            [&](const palette::XmlElement& element) {
                // Records each name before deciding, so 'seen' also shows that nothing after the
                // refusal was handed out.
                seen.emplace_back(element.localName);
                // refuseAt is given the element; the expected "Zeile 2: nein" shows that its line
                // becomes the prefix of the message.
                return element.localName == "b" ? palette::refuseAt(result, element, QStringLiteral("nein"))
                                                : XmlStep::Next;
            },
            pieceBytes);
        EXPECT_EQ(read.step, XmlStep::Refused);
        // The handler's message is expected, not the UTF-8 refusal further on.
        EXPECT_EQ(result.error, QStringLiteral("Zeile 2: nein"));
        EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
    }
}

// A handler that stops ends the reading there, and nothing after it is checked or handed out.
TEST(XmlStopTest, StopsWhereTheHandlerSays) {
    const QByteArray bytes = "<a>\n<b/>\n<c/>\n\xFF</a>";
    palette::ReadResult result;
    int calls = 0;
    // No piece size is passed, so readXml's default applies.
    const auto read = palette::readXml(bytes, result, [&](const palette::XmlElement& element) {
        ++calls;
        return element.localName == "b" ? XmlStep::Stop : XmlStep::Next;
    });
    EXPECT_EQ(read.step, XmlStep::Stop);
    // ok stays true after a Stop: the 0xFF after "b" is never checked.
    EXPECT_TRUE(result.ok);
    // Two calls, for "a" and "b"; "c" is not handed out.
    EXPECT_EQ(calls, 2);
}

// The line the file ends on, for what a format misses at the end.
TEST(XmlEndLineTest, CountsTheLastLine) {
    palette::ReadResult result;
    const auto read = palette::readXml("<a>\r\n<b/>\r</a>\n<!-- \n -->\n", result,
                                       [](const palette::XmlElement&) { return XmlStep::Next; });
    EXPECT_EQ(read.step, XmlStep::Next);
    // endLine counts the line after a final line end, so a file ending in "\n" ends on a line of
    // its own.
    EXPECT_EQ(read.endLine, 6);
}

} // namespace
