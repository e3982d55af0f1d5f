// The XML formats read the same in any pieces: each file read with tiny pieces gives exactly the entries, the
// warnings and the verdict (its message and line) of the default pieces, and of the reading on a thread of its
// own. The files hold the kinds of places a piece may end at: in text, between elements, after a ">" in a value,
// beside comments and CDATA, in nested elements.
#include "palette_cases.h"

#include "palette/formats.h"
#include "palette/kpl_format.h"
#include "palette/scribus_format.h"
#include "palette/soc_format.h"
#include "palette/xml_reader.h"

using namespace palette_cases;
using palette::Format;

namespace {

// Unlike the other test file's head, it binds the prefix that socOwn's own attributes use.
const QByteArray kSocHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ooo:color-table "
                            "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
                            "xmlns:ooo=\"http://openoffice.org/2004/office\" "
                            "xmlns:tessora=\"urn:x-tessora:farbfundus:1\">\n";
const QByteArray kSocTail = "</ooo:color-table>\n";
const QByteArray kScribusHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SCRIBUSCOLORS Name=\"Druck\">\n";
const QByteArray kScribusTail = "</SCRIBUSCOLORS>\n";
// The ColorSet root for Format::Kpl. Only its colorset.xml is read, with no archive around it.
const QByteArray kSet = "<?xml version=\"1.0\"?>\n<ColorSet name=\"Erde\">\n";

// The three colour elements of one entry as the writer marks it.
QByteArray socOwn(const char* name) {
    QByteArray out;
    // Colour i is written "#0" + i + "a0b0", for example i = 2 gives "#02a0b0". Each colour is
    // named "name (i)" and carries the entry's name and its index i. The category uses an entity
    // and a character reference and the palette a "%" escape, so decoding is exercised in every
    // piece.
    for (int i = 1; i <= 3; ++i)
        out += QByteArray("<draw:color draw:name=\"") + name + " (" + QByteArray::number(i) + ")\" draw:color=\"#0" +
               QByteArray::number(i) +
               "a0b0\" tessora:kategorie=\"K &amp; &#x4B;\" tessora:palette=\"P%25\" "
               "tessora:name=\"" +
               name + "\" tessora:farbe=\"" + QByteArray::number(i) + "\"/>\n";
    return out;
}

// Same shape as socOwn: the colour is "#0" + i + "A0B0" in upper-case hex, and a single attribute
// holds category, palette and name joined by " | ".
QByteArray scribusOwn(const char* name) {
    QByteArray out;
    for (int i = 1; i <= 3; ++i)
        out += QByteArray("<COLOR NAME=\"") + name + " (" + QByteArray::number(i) + ")\" RGB=\"#0" +
               QByteArray::number(i) + "A0B0\" TessoraEintrag=\"Tessora-Eintrag: K | P%7C | " + name +
               "\" TessoraFarbe=\"" + QByteArray::number(i) + "\"/>\n";
    return out;
}

// A group named "K / P / name" holding three entries; entry i has r = 0.i, g = 0, b = 1, all at
// row 0.
QByteArray kplOwn(const char* name) {
    QByteArray out = QByteArray("<Group name=\"K / P / ") + name + "\">\n";
    for (int i = 1; i <= 3; ++i)
        out += QByteArray("<ColorSetEntry name=\"") + name + " (" + QByteArray::number(i) + ")\"><RGB r=\"0." +
               QByteArray::number(i) + "\" g=\"0\" b=\"1\"/><Position row=\"0\"/></ColorSetEntry>\n";
    return out + "</Group>\n";
}

// A colour at the given depth (the root is 1).
QByteArray nestedSoc(int depth) {
    // The root counts as depth 1 and the colour itself as one more, so depth - 2 wrappers put it
    // at the given depth; depth 2 places it directly in the root. nestedSoc(16) must be read and
    // nestedSoc(17) refused.
    return kSocHead + QByteArray("<a>").repeated(depth - 2) + "<draw:color draw:color=\"#000000\"/>" +
           QByteArray("</a>").repeated(depth - 2) + kSocTail;
}

enum class Verdict { Read, Refused };

struct PiecesCase {
    const char* label;
    Format format; // Kpl: colorset.xml alone
    QByteArray bytes;
    Verdict verdict;
};

// What one read gives back: the verdict, plus every entry the sink received, in order.
struct Reading {
    palette::ReadResult result;
    std::vector<core::Entry> entries;
};

// Format::Soc and Format::Scribus go to their own piecewise readers; every other format goes to
// readColorsetInPieces. pieceBytes is the size of each piece the input is fed in.
Reading readInPieces(Format format, const QByteArray& bytes, const palette::ImportOptions& options,
                     qsizetype pieceBytes) {
    Reading reading;
    // Returning true keeps the reader going to the end; XmlThreadTest returns false to stop it.
    const palette::EntrySink sink = [&reading](core::Entry&& entry) {
        reading.entries.push_back(std::move(entry));
        return true;
    };
    if (format == Format::Soc)
        reading.result = palette::readSocInPieces(bytes, options, sink, pieceBytes);
    else if (format == Format::Scribus)
        reading.result = palette::readScribusInPieces(bytes, options, sink, pieceBytes);
    else
        reading.result = palette::readColorsetInPieces(bytes, options, sink, pieceBytes);
    return reading;
}

// Compares every result field checked here (verdict, message, line, counts and warnings) and the
// collected entries.
void expectSame(const Reading& expected, const Reading& actual) {
    EXPECT_EQ(expected.result.ok, actual.result.ok);
    EXPECT_EQ(expected.result.error, actual.result.error);
    EXPECT_EQ(expected.result.line, actual.result.line);
    EXPECT_EQ(expected.result.entries, actual.result.entries);
    EXPECT_EQ(expected.result.converted, actual.result.converted);
    EXPECT_EQ(expected.result.warnings, actual.result.warnings);
    EXPECT_TRUE(sameEntries(expected.entries, actual.entries));
}

class XmlPiecesTest : public ::testing::TestWithParam<PiecesCase> {};

// For each value of tripel, the read with kXmlPieceBytes is the reference. A file that is read
// must give at least one entry or one warning, so soc_no_colour must warn; a refused file must
// name a line above 0.
TEST_P(XmlPiecesTest, SameReadingInAnyPieces) {
    for (const bool tripel : {false, true}) {
        palette::ImportOptions options;
        options.tripel = tripel;
        options.fallbackPalette = QStringLiteral("datei");
        const Reading whole = readInPieces(GetParam().format, GetParam().bytes, options, palette::kXmlPieceBytes);
        EXPECT_EQ(whole.result.ok, GetParam().verdict == Verdict::Read) << whole.result.error.toStdString();
        if (whole.result.ok) {
            EXPECT_FALSE(whole.entries.empty() && whole.result.warnings.isEmpty());
        } else {
            EXPECT_GT(whole.result.line, 0) << whole.result.error.toStdString();
        }
        // Pieces of 1 byte put a boundary between every two bytes, even inside a multi-byte UTF-8
        // sequence or an entity reference; 7 and 64 place boundaries at uneven offsets. Each
        // reading must match the reference exactly.
        for (const qsizetype pieceBytes : {qsizetype(1), qsizetype(7), qsizetype(64)}) {
            SCOPED_TRACE(testing::Message() << "tripel " << tripel << ", pieces of " << pieceBytes);
            expectSame(whole, readInPieces(GetParam().format, GetParam().bytes, options, pieceBytes));
        }
    }
}

// kSocHead.sliced(39) drops the 39 bytes of the head's declaration line, newline included, so that
// line can be replaced by a standalone one ending in CRLF. soc_entry_cut keeps only the first of
// socOwn's three lines, so that entry has one colour instead of three. The late cases put their
// fault after correct entries, some with a second fault after it; every piece size must report the
// same message and line.
INSTANTIATE_TEST_SUITE_P(
    Files, XmlPiecesTest,
    ::testing::Values(
        PiecesCase{"soc_own", Format::Soc, kSocHead + socOwn("Eins") + socOwn("Zwei") + kSocTail, Verdict::Read},
        PiecesCase{"soc_text_and_bom", Format::Soc,
                   "\xEF\xBB\xBF" + kSocHead +
                       "Text &lt;draw&gt;\n<draw:color draw:name=\"Gr\xC3\xBCn &#233;\" "
                       "draw:color=\"#00FF7f\"/>\n<draw:color draw:color=\"#000000\"/>" +
                       kSocTail,
                   Verdict::Read},
        PiecesCase{"soc_gt_in_values", Format::Soc,
                   kSocHead +
                       "<draw:color draw:name=\"a>b>\" draw:color=\"#010203\"/>a>b\n"
                       "<draw:color draw:name='&quot;>&apos;' draw:color=\"#040506\" />" +
                       kSocTail,
                   Verdict::Read},
        // A prefix bound again below the root: the colour in the foreign namespace is passed over, the one with
        // a prefix of its own is read; the old OpenOffice.org namespace is read too.
        PiecesCase{"soc_prefixes_redeclared", Format::Soc,
                   kSocHead +
                       "<d:color xmlns:d=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
                       "d:name=\"A\" d:color=\"#102030\"/>\n<x xmlns:draw=\"urn:fremd\">"
                       "<draw:color draw:name=\"B\" draw:color=\"#000000\"/></x>\n"
                       "<color xmlns=\"http://openoffice.org/2000/drawing\" xmlns:o=\"http://openoffice.org/"
                       "2000/drawing\" o:name=\"C\" name=\"D\" o:color=\"#0a0b0c\"/>\n" +
                       kSocTail,
                   Verdict::Read},
        // A leading U+FEFF is a character of a value, not a byte order mark.
        PiecesCase{"soc_feff_in_values", Format::Soc,
                   kSocHead + "<draw:color draw:name=\"\xEF\xBB\xBFx\" draw:color=\"#010203\"/>" +
                       socOwn("\xEF\xBB\xBF\xEF\xBB\xBF"
                              "ego") +
                       kSocTail,
                   Verdict::Read},
        PiecesCase{"soc_comment_cdata_instruction", Format::Soc,
                   kSocHead + "<!-- a > b -->" + socOwn("E") + "<![CDATA[ <x/> ]]><?pi x?>\n" + socOwn("F") + kSocTail,
                   Verdict::Read},
        PiecesCase{"soc_tab_crlf_standalone", Format::Soc,
                   "<?xml version=\"1.0\" standalone=\"yes\"?>\r\n" + kSocHead.sliced(39) +
                       "<draw:color draw:name=\"a\tb\r\nc\" draw:color=\"#010203\"/>\r\n" + socOwn("E") + kSocTail,
                   Verdict::Read},
        PiecesCase{"soc_deep_enough", Format::Soc, nestedSoc(16), Verdict::Read},
        PiecesCase{"soc_long_value", Format::Soc,
                   kSocHead + "<draw:color draw:name=\"" + QByteArray(300 * 1024, 'a') + "\" draw:color=\"#010203\"/>" +
                       kSocTail,
                   Verdict::Read},
        PiecesCase{"soc_no_colour", Format::Soc, kSocHead + "<x/>" + kSocTail, Verdict::Read},
        PiecesCase{"soc_undefined_entity", Format::Soc,
                   kSocHead + socOwn("E") + "<draw:color draw:name=\"&fremd;\" draw:color=\"#010203\"/>" + kSocTail,
                   Verdict::Refused},
        PiecesCase{"soc_attribute_twice", Format::Soc,
                   kSocHead + socOwn("E") + "<draw:color draw:name=\"A\" draw:name=\"B\" draw:color=\"#010203\"/>" +
                       kSocTail,
                   Verdict::Refused},
        PiecesCase{"soc_unbound_prefix", Format::Soc,
                   kSocHead + socOwn("E") + "<draw:color x:name=\"A\" draw:color=\"#010203\"/>" + kSocTail,
                   Verdict::Refused},
        PiecesCase{"soc_lt_in_value", Format::Soc,
                   kSocHead + socOwn("E") + "<draw:color draw:name=\"<\" draw:color=\"#010203\"/>" + kSocTail,
                   Verdict::Refused},
        PiecesCase{"soc_cdata_end_in_text", Format::Soc, kSocHead + socOwn("E") + "a ]]> b" + kSocTail,
                   Verdict::Refused},
        PiecesCase{"soc_control_character", Format::Soc, kSocHead + socOwn("E") + "\x01" + kSocTail, Verdict::Refused},
        PiecesCase{"soc_invalid_utf8", Format::Soc, kSocHead + socOwn("E") + "\xC3(" + kSocTail, Verdict::Refused},
        PiecesCase{"soc_too_deep", Format::Soc, nestedSoc(17), Verdict::Refused},
        PiecesCase{"soc_entry_cut", Format::Soc, kSocHead + socOwn("E").first(socOwn("E").indexOf('\n') + 1) + kSocTail,
                   Verdict::Refused},
        PiecesCase{"soc_bad_colour_late", Format::Soc,
                   kSocHead + socOwn("E") + "<draw:color draw:color=\"#0102\"/>\n" + socOwn("F") + "\xFF" + kSocTail,
                   Verdict::Refused},
        PiecesCase{"soc_other_root", Format::Soc, "<table>" + socOwn("E") + "</table>", Verdict::Refused},
        PiecesCase{"soc_second_root", Format::Soc, kSocHead + socOwn("E") + kSocTail + "<x/>", Verdict::Refused},
        PiecesCase{"scribus_own", Format::Scribus,
                   kScribusHead + scribusOwn("Eins") + scribusOwn("Zwei") + kScribusTail, Verdict::Read},
        PiecesCase{"scribus_forms", Format::Scribus,
                   kScribusHead +
                       "<COLOR NAME=\"Orange\" RGB=\"#ff8000\"/>\n<COLOR NAME=\"Rot\" CMYK=\"#00ffff00\" "
                       "Spot=\"1\"/>\n<COLOR NAME=\"H\" SPACE=\"RGB\" R=\" 0\" G=\"128.00001\" B=\"255\"/>"
                       "<COLOR NAME=\"D\" SPACE=\"CMYK\" C=\"0\" M=\"100\" Y=\"100\" K=\"50\"/>\n"
                       "<COLOR NAME=\"L\" SPACE=\"Lab\" L=\"54\" A=\"80.8\" B=\"69.9\"/>\n"
                       "<COLOR NAME=\"Black\" SPACE=\"CMYK\" CMYK=\"#000000ff\" K=\"100\"/>\n" +
                       kScribusTail,
                   Verdict::Read},
        // Text and deeper COLOR elements are passed over; the root may have a prefix.
        PiecesCase{"scribus_text_deep_prefixed", Format::Scribus,
                   "<s:SCRIBUSCOLORS xmlns:s=\"urn:s\" Name=\"N\">Text<g><COLOR NAME=\"tief\" RGB=\"#000000\"/></g>"
                   "<COLOR xml:lang=\"de\" NAME=\"A\" RGB=\"#0a0b0c\" x=\"]]\"/>\n</s:SCRIBUSCOLORS>",
                   Verdict::Read},
        PiecesCase{"scribus_feff_in_values", Format::Scribus,
                   "<SCRIBUSCOLORS Name=\"\xEF\xBB\xBF"
                   "Druck\"><COLOR NAME=\"\xEF\xBB\xBF"
                   "A\" RGB=\"#000000\"/>" +
                       scribusOwn("\xEF\xBB\xBF"
                                  "B") +
                       kScribusTail,
                   Verdict::Read},
        PiecesCase{"scribus_unknown_space_late", Format::Scribus,
                   kScribusHead + scribusOwn("A") + "<COLOR NAME=\"X\" SPACE=\"HSV\" H=\"1\"/>\n" + scribusOwn("B") +
                       kScribusTail,
                   Verdict::Read},
        PiecesCase{"scribus_broken_late", Format::Scribus,
                   kScribusHead + scribusOwn("A") + scribusOwn("B") + "<COLOR NAME=\"X\" RGB=\"#000000\">" +
                       kScribusTail,
                   Verdict::Refused},
        PiecesCase{"scribus_bad_number_late", Format::Scribus,
                   kScribusHead + scribusOwn("A") + "<COLOR NAME=\"X\" SPACE=\"RGB\" R=\"1e3\" G=\"0\" B=\"0\"/>" +
                       kScribusTail,
                   Verdict::Refused},
        PiecesCase{"scribus_latin1", Format::Scribus,
                   "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<SCRIBUSCOLORS>" + scribusOwn("A") + kScribusTail,
                   Verdict::Refused},
        PiecesCase{"kpl_groups", Format::Kpl,
                   kSet + kplOwn("A") + "<ColorSetEntry name=\"x\"><XYZ/></ColorSetEntry>\n" + kplOwn("B") +
                       "<Group name=\"G\"><ColorSetEntry name=\"g\"><Lab L=\"50\" a=\"0\" b=\"40\"/></ColorSetEntry>"
                       "</Group>\n<ColorSetEntry name=\"c\"><RGB r=\"2\" g=\"0\" b=\"0\"/></ColorSetEntry></ColorSet>",
                   Verdict::Read},
        PiecesCase{"kpl_bad_number_late", Format::Kpl,
                   kSet + kplOwn("A") + "<ColorSetEntry name=\"x\"><RGB r=\"rot\"/></ColorSetEntry>\n" + kplOwn("B") +
                       "</ColorSet>",
                   Verdict::Refused}),
    [](const auto& info) { return std::string(info.param.label); });

// A file large enough to be read on a thread of its own reads as on the caller's thread, and a sink that asks to
// stop is obeyed at once, on either thread.
TEST(XmlThreadTest, LargeFileReadsTheSameAndStops) {
    // Adds entries named 0, 1, 2 and so on until the file holds at least 2 * kXmlThreadBytes.
    QByteArray soc = kSocHead;
    for (int i = 0; soc.size() < 2 * palette::kXmlThreadBytes; ++i)
        soc += socOwn(QByteArray::number(i).constData());
    soc += kSocTail;
    const palette::ImportOptions options;
    // The reference: read in default pieces on the caller's thread.
    const Reading here = readInPieces(Format::Soc, soc, options, palette::kXmlPieceBytes);
    ASSERT_TRUE(here.result.ok) << here.result.error.toStdString();
    // At this size readAll reads on a thread of its own; its result must match the reference.
    const auto onThread = palette::readAll(Format::Soc, soc, options);
    expectSame(here, Reading{onThread.result, onThread.entries});
    for (const QByteArray& bytes : {soc, kSocHead + socOwn("A") + socOwn("B") + kSocTail}) {
        int calls = 0;
        // The sink returns true on the first call and false on the second. Reading must stop right
        // after the second entry, with ok still true and stopped set, in both the large file and
        // the two-entry one.
        const auto result = palette::readSoc(bytes, options, [&calls](core::Entry&&) { return ++calls < 2; });
        EXPECT_TRUE(result.ok);
        EXPECT_TRUE(result.stopped);
        EXPECT_EQ(calls, 2);
        EXPECT_EQ(result.entries, 2);
    }
}

} // namespace
