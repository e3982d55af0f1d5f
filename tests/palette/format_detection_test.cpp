// Which format a file is: by its first bytes, else by its extension.
#include "palette/formats.h"
#include "palette_cases.h"

using palette::Format;

namespace {

// One detection case: the label names the test instance, head stands for a file's first bytes,
// fileName only supplies the extension, and expected is std::nullopt where no format may be
// claimed.
struct Detection {
    const char* label;
    QByteArray head;
    const char16_t* fileName;
    std::optional<Format> expected;
};

class DetectionTest : public ::testing::TestWithParam<Detection> {};

// EXPECT_EQ compares the optionals whole, so a std::nullopt case fails if detectFormat claims any
// format, and a format case fails if it returns none.
TEST_P(DetectionTest, Detects) {
    EXPECT_EQ(palette::detectFormat(GetParam().head, GetParam().fileName), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DetectionTest,
    ::testing::Values(Detection{"gpl_bom", "\xEF\xBB\xBFGIMP Palette\n", u"x.txt", Format::Gpl},
                      Detection{"ase", QByteArray("ASEF\0\1", 6), u"x.gpl", Format::Ase},
                      Detection{"soc", "<?xml version=\"1.0\"?>\n<ooo:color-table>", u"x", Format::Soc},
                      Detection{"json", "  \n[{\"name\":", u"x.csv", Format::Json},
                      Detection{"csv", "kategorie,palette,name,farbe1,farbe2,farbe3\r\n", u"x", Format::Csv},
                      Detection{"scss", "// c\n$accent: #fff;", u"x", Format::Scss},
                      Detection{"css", ":root {\n  --a: rgb(1,2,3);\n}", u"x", Format::Css},
                      Detection{"jasc_bom_crlf", "\xEF\xBB\xBFJASC-PAL\r\n0100\r\n", u"x.txt", Format::Jasc},
                      Detection{"jasc_longer_word", "JASC-PALETTE\n", u"x", std::nullopt},
                      Detection{"riff", QByteArray("RIFF\x10\0\0\0PAL data", 16), u"x.txt", Format::Riff},
                      Detection{"riff_other_kind", QByteArray("RIFF\x10\0\0\0WAVEfmt ", 16), u"x", std::nullopt},
                      Detection{"paintnet_header", "; Paint.NET Palette File\r\n", u"x", Format::PaintNet},
                      Detection{"paintnet_comments_then_colour", ";a\n ; b\n\nff112233\n", u"x", Format::PaintNet},
                      // .txt alone claims nothing: hex lines without comments, or comments over other text.
                      Detection{"paintnet_without_comments", "FF112233\n", u"x.txt", std::nullopt},
                      Detection{"txt_comments_over_text", "; Notiz\nFF112233 rot\n", u"x.txt", std::nullopt},
                      Detection{"hex_by_extension", "ff0000\n", u"farben.HEX", Format::Hex},
                      Detection{"hex_not_by_content", "ff0000\n", u"x", std::nullopt},
                      Detection{"pal_extension_is_jasc", "nichts", u"x.pal", Format::Jasc},
                      Detection{"png", "\x89PNG\r\n\x1A\n", u"x.gpl", Format::Picture},
                      Detection{"jpeg", "\xFF\xD8\xFF\xE0", u"x", Format::Picture},
                      Detection{"gif87", "GIF87a", u"x", Format::Picture},
                      Detection{"bmp", QByteArray("BM\0\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0", 18), u"x", Format::Picture},
                      Detection{"text_starting_bm", "BMW,Auto\nrot,1,2\n", u"x", std::nullopt},
                      Detection{"picture_extension", "nichts", u"Foto.JPEG", Format::Picture},
                      Detection{"extension", "nichts", u"Palette.SCSS", Format::Scss},
                      Detection{"unknown", "nichts", u"datei.txt", std::nullopt}),
    [](const auto& info) { return std::string(info.param.label); });

// The table itself: one row per format, names and extensions that the tool's options and detection can tell
// apart, and the writer missing only where the format is read-only.
TEST(FormatTableTest, EveryFormatHasOneRowWithAUniqueNameAndExtensions) {
    // Collected across all rows so the last check can find a name given twice.
    QStringList names;
    QStringList extensions;
    for (const palette::FormatInfo& info : palette::formats()) {
        // Comparing addresses requires formatInfo to hand back the very row of formats(), so every
        // id leads to exactly one row.
        EXPECT_EQ(&palette::formatInfo(info.id), &info) << info.name.toStdString();
        // Only the upper-cased name is looked up, so this requires formatFromName to ignore case.
        EXPECT_EQ(palette::formatFromName(info.name.toUpper()), info.id);
        EXPECT_FALSE(info.description.isEmpty());
        // ASSERT inside the loop ends the whole test at the first row without extensions, so later
        // rows go unchecked.
        ASSERT_FALSE(info.extensions.isEmpty()) << info.name.toStdString();
        names << info.name;
        for (const QString& extension : info.extensions) {
            // Two formats may share an extension (.pal) only when their content tells them apart.
            const auto byExtension = palette::formatFromExtension(QStringLiteral("a.") + extension.toUpper());
            ASSERT_TRUE(byExtension.has_value());
            // An extension found under another format is allowed only if both formats sniff
            // content, which lets detection tell them apart.
            if (*byExtension != info.id) {
                EXPECT_TRUE(info.sniff && palette::formatInfo(*byExtension).sniff) << extension.toStdString();
            }
        }
    }
    // removeDuplicates returns how many entries it dropped, so 0 means every name is unique.
    EXPECT_EQ(names.removeDuplicates(), 0);
}

TEST(FormatTableTest, ReadOnlyFormatsHaveNoWriter) {
    // The sink lambda accepts every chunk. A writer must exist exactly when the row has a write
    // function.
    for (const palette::FormatInfo& info : palette::formats())
        EXPECT_EQ(palette::makeWriter(info.id, [](QByteArrayView) { return true; }) != nullptr, info.write != nullptr);
}

} // namespace
