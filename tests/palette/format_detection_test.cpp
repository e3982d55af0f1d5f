// Which format a file is: by its first bytes, else by its extension.
#include "palette_cases.h"

using palette::Format;

namespace {

struct Detection {
    const char* label;
    QByteArray head;
    const char16_t* fileName;
    std::optional<Format> expected;
};

class DetectionTest : public ::testing::TestWithParam<Detection> {};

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
                      Detection{"extension", "nichts", u"Palette.SCSS", Format::Scss},
                      Detection{"unknown", "nichts", u"datei.txt", std::nullopt}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
