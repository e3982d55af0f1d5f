// The quick XML reading of SOC and Scribus files against the guarded one: where it is sure it reads exactly what
// the guarded reader reads; what it is not sure of it leaves to the guarded reader, and the format's reading then
// gives every entry once. Each file is read in pieces of several sizes, so that small files are split at every
// kind of place a large file is: in text, between elements, after a ">" inside a value.
#include "palette_cases.h"

#include "palette/formats.h"
#include "palette/quick_xml.h"
#include "palette/scribus_format.h"
#include "palette/soc_format.h"

using namespace palette_cases;
using palette::Format;

namespace {

const QByteArray kSocHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ooo:color-table "
                            "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
                            "xmlns:ooo=\"http://openoffice.org/2004/office\" "
                            "xmlns:tessora=\"urn:x-tessora:farbfundus:1\">\n";
const QByteArray kSocTail = "</ooo:color-table>\n";
const QByteArray kScribusHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SCRIBUSCOLORS Name=\"Druck\">\n";
const QByteArray kScribusTail = "</SCRIBUSCOLORS>\n";

// The three colour elements of one entry as the writer marks it.
QByteArray socOwn(const char* name) {
    QByteArray out;
    for (int i = 1; i <= 3; ++i)
        out += QByteArray("<draw:color draw:name=\"") + name + " (" + QByteArray::number(i) + ")\" draw:color=\"#0" +
               QByteArray::number(i) +
               "a0b0\" tessora:kategorie=\"K &amp; &#x4B;\" tessora:palette=\"P%25\" "
               "tessora:name=\"" +
               name + "\" tessora:farbe=\"" + QByteArray::number(i) + "\"/>\n";
    return out;
}

QByteArray scribusOwn(const char* name) {
    QByteArray out;
    for (int i = 1; i <= 3; ++i)
        out += QByteArray("<COLOR NAME=\"") + name + " (" + QByteArray::number(i) + ")\" RGB=\"#0" +
               QByteArray::number(i) + "A0B0\" TessoraEintrag=\"Tessora-Eintrag: K | P%7C | " + name +
               "\" TessoraFarbe=\"" + QByteArray::number(i) + "\"/>\n";
    return out;
}

// A colour at the given depth (the root is 1).
QByteArray nestedSoc(int depth) {
    return kSocHead + QByteArray("<a>").repeated(depth - 2) + "<draw:color draw:color=\"#000000\"/>" +
           QByteArray("</a>").repeated(depth - 2) + kSocTail;
}

enum class Quick { Sure, Unsure };

struct BothWaysCase {
    const char* label;
    Format format;
    QByteArray bytes;
    Quick quick; // whether the quick reading vouches for the file
};

struct Reading {
    palette::ReadResult result;
    std::vector<core::Entry> entries;
};

palette::EntrySink collector(std::vector<core::Entry>& entries) {
    return [&entries](core::Entry&& entry) {
        entries.push_back(std::move(entry));
        return true;
    };
}

void expectSame(const Reading& expected, const Reading& actual) {
    EXPECT_EQ(expected.result.ok, actual.result.ok);
    EXPECT_EQ(expected.result.error, actual.result.error);
    EXPECT_EQ(expected.result.line, actual.result.line);
    EXPECT_EQ(expected.result.entries, actual.result.entries);
    EXPECT_EQ(expected.result.converted, actual.result.converted);
    EXPECT_EQ(expected.result.warnings, actual.result.warnings);
    EXPECT_TRUE(sameEntries(expected.entries, actual.entries));
}

class BothWaysTest : public ::testing::TestWithParam<BothWaysCase> {
protected:
    palette::ReadResult guarded(const palette::ImportOptions& options, const palette::EntrySink& sink) {
        const QByteArray& bytes = GetParam().bytes;
        return GetParam().format == Format::Soc ? palette::readSocGuarded(bytes, options, sink)
                                                : palette::readScribusGuarded(bytes, options, sink);
    }

    std::optional<palette::ReadResult> quick(const palette::ImportOptions& options, qsizetype pieceBytes,
                                             const palette::EntrySink& sink) {
        const QByteArray& bytes = GetParam().bytes;
        return GetParam().format == Format::Soc ? palette::readSocQuickly(bytes, options, sink, pieceBytes)
                                                : palette::readScribusQuickly(bytes, options, sink, pieceBytes);
    }
};

TEST_P(BothWaysTest, QuickReadingIsTheGuardedOneOrLeavesTheFile) {
    for (const bool tripel : {false, true}) {
        palette::ImportOptions options;
        options.tripel = tripel;
        options.fallbackPalette = QStringLiteral("datei");
        Reading expected;
        expected.result = guarded(options, collector(expected.entries));
        for (const qsizetype pieceBytes : {qsizetype(1), qsizetype(7), qsizetype(100), palette::kQuickPieceBytes}) {
            SCOPED_TRACE(testing::Message() << "tripel " << tripel << ", pieces of " << pieceBytes);
            std::vector<core::Entry> entries;
            const auto result = quick(options, pieceBytes, collector(entries));
            ASSERT_EQ(result.has_value(), GetParam().quick == Quick::Sure);
            if (result) {
                expectSame(expected, Reading{*result, entries});
            } else {
                // What it handed out before it gave up is where the guarded reading begins; before a refusal it
                // may have handed out more than the guarded reading (which checks bytes ahead of its parsing).
                if (expected.result.ok) {
                    ASSERT_LE(entries.size(), expected.entries.size());
                }
                const std::size_t common = std::min(entries.size(), expected.entries.size());
                EXPECT_TRUE(sameEntries({expected.entries.begin(), expected.entries.begin() + common},
                                        {entries.begin(), entries.begin() + common}));
            }
        }
        // The format's reading, quick and guarded together, on the caller's thread and on one of its own: the
        // guarded reading, every entry once. Of a refused file (whose entries the refusal discards) the result,
        // and the entries as far as the guarded ones go.
        for (const bool onThread : {false, true}) {
            SCOPED_TRACE(testing::Message() << "tripel " << tripel << ", on a thread " << onThread);
            Reading both;
            both.result =
                palette::readQuickOrGuarded([&](const palette::EntrySink& sink) { return quick(options, 7, sink); },
                                            [&](const palette::EntrySink& sink) { return guarded(options, sink); },
                                            collector(both.entries), onThread);
            if (!expected.result.ok) {
                ASSERT_GE(both.entries.size(), expected.entries.size());
                both.entries.resize(expected.entries.size());
            }
            expectSame(expected, both);
        }
        const auto read = palette::readAll(GetParam().format, GetParam().bytes, options);
        if (!expected.result.ok) {
            ASSERT_GE(read.entries.size(), expected.entries.size());
            expectSame(expected,
                       Reading{read.result, {read.entries.begin(), read.entries.begin() + expected.entries.size()}});
        } else {
            expectSame(expected, Reading{read.result, read.entries});
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, BothWaysTest,
    ::testing::Values(
        // Read quickly: the program's own files, third-party forms, references, ">" where a piece may end.
        BothWaysCase{"soc_own", Format::Soc, kSocHead + socOwn("Eins") + socOwn("Zwei") + kSocTail, Quick::Sure},
        BothWaysCase{"soc_plain_text_and_bom", Format::Soc,
                     "\xEF\xBB\xBF" + kSocHead +
                         "Text &lt;draw&gt;\n<draw:color draw:name=\"Gr\xC3\xBCn &#233;\" "
                         "draw:color=\"#00FF7f\"/>\n<draw:color draw:color=\"#000000\"/>" +
                         kSocTail,
                     Quick::Sure},
        BothWaysCase{"soc_gt_in_values", Format::Soc,
                     kSocHead +
                         "<draw:color draw:name=\"a>b>\" draw:color=\"#010203\"/>a>b\n"
                         "<draw:color draw:name='&quot;>&apos;' draw:color=\"#040506\" />" +
                         kSocTail,
                     Quick::Sure},
        // A prefix bound again below the root: the colour in the foreign namespace is passed over, the one with
        // a prefix of its own is read; the old OpenOffice.org namespace is read too.
        BothWaysCase{"soc_prefixes_redeclared", Format::Soc,
                     kSocHead +
                         "<d:color xmlns:d=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
                         "d:name=\"A\" d:color=\"#102030\"/>\n<x xmlns:draw=\"urn:fremd\">"
                         "<draw:color draw:name=\"B\" draw:color=\"#000000\"/></x>\n"
                         "<color xmlns=\"http://openoffice.org/2000/drawing\" xmlns:o=\"http://openoffice.org/"
                         "2000/drawing\" o:name=\"C\" name=\"D\" o:color=\"#0a0b0c\"/>\n" +
                         kSocTail,
                     Quick::Sure},
        BothWaysCase{"scribus_own", Format::Scribus,
                     kScribusHead + scribusOwn("Eins") + scribusOwn("Zwei") + kScribusTail, Quick::Sure},
        BothWaysCase{"scribus_forms", Format::Scribus,
                     kScribusHead +
                         "<COLOR NAME=\"Orange\" RGB=\"#ff8000\"/>\n<COLOR NAME=\"Rot\" CMYK=\"#00ffff00\" "
                         "Spot=\"1\"/>\n<COLOR NAME=\"H\" SPACE=\"RGB\" R=\" 0\" G=\"128.00001\" B=\"255\"/>"
                         "<COLOR NAME=\"D\" SPACE=\"CMYK\" C=\"0\" M=\"100\" Y=\"100\" K=\"50\"/>\n"
                         "<COLOR NAME=\"L\" SPACE=\"Lab\" L=\"54\" A=\"80.8\" B=\"69.9\"/>\n" +
                         kScribusTail,
                     Quick::Sure},
        // A SPACE whose single channels are missing is read from the combined attribute, both ways alike.
        BothWaysCase{"scribus_space_combined", Format::Scribus,
                     kScribusHead +
                         "<COLOR NAME=\"Black\" SPACE=\"CMYK\" CMYK=\"#000000ff\" K=\"100\"/>\n"
                         "<COLOR NAME=\"Blau\" SPACE=\"RGB\" RGB=\"#0000ff\"/>\n" +
                         kScribusTail,
                     Quick::Sure},
        // Text and deeper COLOR elements are passed over; the root may have a prefix.
        BothWaysCase{"scribus_text_deep_prefixed", Format::Scribus,
                     "<s:SCRIBUSCOLORS xmlns:s=\"urn:s\" Name=\"N\">Text<g><COLOR NAME=\"tief\" RGB=\"#000000\"/></g>"
                     "<COLOR NAME=\"A\" RGB=\"#0a0b0c\" x=\"]]\"/>\n</s:SCRIBUSCOLORS>",
                     Quick::Sure},
        // A leading U+FEFF is a character of a value, not a byte order mark.
        BothWaysCase{"soc_feff_in_values", Format::Soc,
                     kSocHead + "<draw:color draw:name=\"\xEF\xBB\xBFx\" draw:color=\"#010203\"/>" +
                         socOwn("\xEF\xBB\xBF\xEF\xBB\xBF"
                                "ego") +
                         kSocTail,
                     Quick::Sure},
        BothWaysCase{"scribus_feff_in_values", Format::Scribus,
                     "<SCRIBUSCOLORS Name=\"\xEF\xBB\xBF"
                     "Druck\"><COLOR NAME=\"\xEF\xBB\xBF"
                     "A\" RGB=\"#000000\"/>" +
                         scribusOwn("\xEF\xBB\xBF"
                                    "B") +
                         kScribusTail,
                     Quick::Sure},
        // Left to the guarded reading: what it reads differently from pugixml or refuses, and what it words.
        BothWaysCase{"soc_comment", Format::Soc, kSocHead + "<!-- a > b -->" + socOwn("E") + kSocTail, Quick::Unsure},
        BothWaysCase{"soc_cdata", Format::Soc, kSocHead + socOwn("E") + "<![CDATA[ <x/> ]]>" + kSocTail, Quick::Unsure},
        BothWaysCase{"soc_processing_instruction", Format::Soc, kSocHead + "<?pi x?>" + socOwn("E") + kSocTail,
                     Quick::Unsure},
        BothWaysCase{"soc_undefined_entity", Format::Soc,
                     kSocHead + socOwn("E") + "<draw:color draw:name=\"&fremd;\" draw:color=\"#010203\"/>" + kSocTail,
                     Quick::Unsure},
        BothWaysCase{"soc_attribute_twice", Format::Soc,
                     kSocHead + "<draw:color draw:name=\"A\" draw:name=\"B\" draw:color=\"#010203\"/>" + kSocTail,
                     Quick::Unsure},
        BothWaysCase{"soc_attribute_twice_by_two_prefixes", Format::Soc,
                     kSocHead +
                         "<draw:color xmlns:d=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
                         "draw:name=\"A\" d:name=\"B\" draw:color=\"#010203\"/>" +
                         kSocTail,
                     Quick::Unsure},
        BothWaysCase{"soc_unbound_prefix", Format::Soc,
                     kSocHead + "<draw:color x:name=\"A\" draw:color=\"#010203\"/>" + kSocTail, Quick::Unsure},
        BothWaysCase{"soc_lt_in_value", Format::Soc,
                     kSocHead + "<draw:color draw:name=\"<\" draw:color=\"#010203\"/>" + kSocTail, Quick::Unsure},
        BothWaysCase{"soc_tab_in_value", Format::Soc,
                     kSocHead + "<draw:color draw:name=\"a\tb\" draw:color=\"#010203\"/>" + kSocTail, Quick::Unsure},
        BothWaysCase{"soc_cdata_end_in_text", Format::Soc, kSocHead + socOwn("E") + "a ]]> b" + kSocTail,
                     Quick::Unsure},
        BothWaysCase{"soc_control_character", Format::Soc, kSocHead + socOwn("E") + "\x01" + kSocTail, Quick::Unsure},
        BothWaysCase{"soc_crlf", Format::Soc, kSocHead + socOwn("E") + "\r\n" + kSocTail, Quick::Unsure},
        BothWaysCase{"soc_invalid_utf8", Format::Soc, kSocHead + socOwn("E") + "\xC3(" + kSocTail, Quick::Unsure},
        BothWaysCase{"soc_standalone", Format::Soc,
                     "<?xml version=\"1.0\" standalone=\"yes\"?>" + kSocHead.sliced(38) + socOwn("E") + kSocTail,
                     Quick::Unsure},
        BothWaysCase{"soc_too_deep", Format::Soc, nestedSoc(17), Quick::Unsure},
        BothWaysCase{"soc_deep_enough", Format::Soc, nestedSoc(16), Quick::Sure},
        BothWaysCase{"soc_entry_cut", Format::Soc,
                     kSocHead + socOwn("E").first(socOwn("E").indexOf('\n') + 1) + kSocTail, Quick::Unsure},
        BothWaysCase{"soc_no_colour", Format::Soc, kSocHead + "<x/>" + kSocTail, Quick::Unsure},
        BothWaysCase{"soc_other_root", Format::Soc, "<table>" + socOwn("E") + "</table>", Quick::Unsure},
        BothWaysCase{"soc_second_root", Format::Soc, kSocHead + socOwn("E") + kSocTail + "<x/>", Quick::Unsure},
        BothWaysCase{"soc_long_gap", Format::Soc,
                     kSocHead + "<draw:color draw:name=\"" + QByteArray(300 * 1024, 'a') +
                         "\" draw:color=\"#010203\"/>" + kSocTail,
                     Quick::Unsure},
        // Entries handed out before the quick reading gives up are not handed out again.
        BothWaysCase{"scribus_unknown_space_late", Format::Scribus,
                     kScribusHead + scribusOwn("A") + "<COLOR NAME=\"X\" SPACE=\"HSV\" H=\"1\"/>\n" + scribusOwn("B") +
                         kScribusTail,
                     Quick::Unsure},
        BothWaysCase{"scribus_broken_late", Format::Scribus,
                     kScribusHead + scribusOwn("A") + scribusOwn("B") + "<COLOR NAME=\"X\" RGB=\"#000000\">" +
                         kScribusTail,
                     Quick::Unsure},
        BothWaysCase{"scribus_bad_number_late", Format::Scribus,
                     kScribusHead + scribusOwn("A") + "<COLOR NAME=\"X\" SPACE=\"RGB\" R=\"1e3\" G=\"0\" B=\"0\"/>" +
                         kScribusTail,
                     Quick::Unsure},
        BothWaysCase{"scribus_feff_before_number", Format::Scribus,
                     kScribusHead +
                         "<COLOR NAME=\"X\" SPACE=\"RGB\" R=\"\xEF\xBB\xBF"
                         "1\" G=\"0\" B=\"0\"/>" +
                         kScribusTail,
                     Quick::Unsure},
        BothWaysCase{"scribus_feff_before_hex", Format::Scribus,
                     kScribusHead + "<COLOR NAME=\"X\" RGB=\"\xEF\xBB\xBF#ff8000\"/>" + kScribusTail, Quick::Unsure},
        BothWaysCase{"scribus_xml_prefix", Format::Scribus,
                     kScribusHead + "<COLOR xml:lang=\"de\" NAME=\"A\" RGB=\"#000000\"/>" + kScribusTail,
                     Quick::Unsure},
        BothWaysCase{"scribus_latin1", Format::Scribus,
                     "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<SCRIBUSCOLORS>" + scribusOwn("A") +
                         kScribusTail,
                     Quick::Unsure}),
    [](const auto& info) { return std::string(info.param.label); });

// A hex colour is "#" and exactly its hex digits: what a number conversion would also take (a sign, "0x", spaces)
// is refused by the guarded reading with the form it expects, and the quick reading leaves such a file to it.
struct LooseHexCase {
    const char* label;
    Format format;
    QByteArray colour; // the whole colour element
    const char* expectedForm;
};

class LooseHexTest : public ::testing::TestWithParam<LooseHexCase> {};

TEST_P(LooseHexTest, RefusedBothWays) {
    const bool soc = GetParam().format == Format::Soc;
    const QByteArray bytes = (soc ? kSocHead : kScribusHead) + GetParam().colour + (soc ? kSocTail : kScribusTail);
    const palette::ImportOptions options;
    std::vector<core::Entry> entries;
    const palette::ReadResult guarded = soc ? palette::readSocGuarded(bytes, options, collector(entries))
                                            : palette::readScribusGuarded(bytes, options, collector(entries));
    EXPECT_FALSE(guarded.ok);
    EXPECT_EQ(guarded.line, 3);
    EXPECT_TRUE(guarded.error.contains(QLatin1StringView(GetParam().expectedForm))) << guarded.error.toStdString();
    const auto quick = soc ? palette::readSocQuickly(bytes, options, collector(entries))
                           : palette::readScribusQuickly(bytes, options, collector(entries));
    EXPECT_FALSE(quick.has_value());
    EXPECT_TRUE(entries.empty());
    const auto read = palette::readAll(GetParam().format, bytes, options);
    EXPECT_FALSE(read.result.ok);
    EXPECT_EQ(read.result.error, guarded.error);
}

INSTANTIATE_TEST_SUITE_P(
    Colours, LooseHexTest,
    ::testing::Values(
        LooseHexCase{"soc_0x", Format::Soc, "<draw:color draw:name=\"a\" draw:color=\"#0xffff\"/>", "#rrggbb"},
        LooseHexCase{"soc_plus", Format::Soc, "<draw:color draw:name=\"a\" draw:color=\"#+fffff\"/>", "#rrggbb"},
        LooseHexCase{"soc_space", Format::Soc, "<draw:color draw:name=\"a\" draw:color=\"# fffff\"/>", "#rrggbb"},
        LooseHexCase{"scribus_plus_per_byte", Format::Scribus, "<COLOR NAME=\"a\" RGB=\"#+1+2+3\"/>", "#rrggbb"},
        LooseHexCase{"scribus_space_per_byte", Format::Scribus, "<COLOR NAME=\"a\" RGB=\"# 1 2 3\"/>", "#rrggbb"},
        LooseHexCase{"scribus_cmyk_plus", Format::Scribus, "<COLOR NAME=\"a\" CMYK=\"#+1+2+3+4\"/>", "#ccmmyykk"},
        LooseHexCase{"scribus_cmyk_space", Format::Scribus, "<COLOR NAME=\"a\" CMYK=\"#ff ff ff\"/>", "#ccmmyykk"}),
    [](const auto& info) { return std::string(info.param.label); });

// A sink that asks to stop is obeyed at once: no guarded reading after it, on the caller's thread or another.
TEST(QuickXmlStopTest, StopsWhereTheSinkAsks) {
    const QByteArray soc = kSocHead + socOwn("A") + socOwn("B") + kSocTail;
    const QByteArray scribus = kScribusHead + scribusOwn("A") + scribusOwn("B") + kScribusTail;
    for (const bool onThread : {false, true}) {
        for (const Format format : {Format::Soc, Format::Scribus}) {
            SCOPED_TRACE(testing::Message() << "on a thread " << onThread << ", SOC " << (format == Format::Soc));
            const QByteArray& bytes = format == Format::Soc ? soc : scribus;
            const palette::ImportOptions options;
            int calls = 0;
            const auto result = palette::readQuickOrGuarded(
                [&](const palette::EntrySink& sink) {
                    return format == Format::Soc ? palette::readSocQuickly(bytes, options, sink)
                                                 : palette::readScribusQuickly(bytes, options, sink);
                },
                [&](const palette::EntrySink& sink) {
                    return format == Format::Soc ? palette::readSocGuarded(bytes, options, sink)
                                                 : palette::readScribusGuarded(bytes, options, sink);
                },
                [&calls](core::Entry&&) { return ++calls < 1; }, onThread);
            EXPECT_TRUE(result.ok);
            EXPECT_TRUE(result.stopped);
            EXPECT_EQ(calls, 1);
            EXPECT_EQ(result.entries, 1);
        }
    }
}

} // namespace
