// Pictures as a palette source: an indexed picture gives its colour table, any other its dominant colours. Every
// picture here is built pixel by pixel and encoded in memory.
#include "palette/formats.h"
#include "palette/import_mapping.h"
#include "palette/picture_format.h"

#include <QBuffer>
#include <QColorSpace>
#include <QColorTransform>
#include <QImage>
#include <QtEndian>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using palette::Format;
using palette::Rgb;

namespace {

QByteArray encoded(const QImage& image, const char* format, int quality = -1) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format, quality)) << format;
    return bytes;
}

// Vertical stripes of the given colours and widths, in this order.
QImage stripes(const std::vector<std::pair<QRgb, int>>& columns, int height,
               QImage::Format format = QImage::Format_RGB32) {
    int width = 0;
    for (const auto& column : columns)
        width += column.second;
    QImage image(width, height, format);
    int x = 0;
    for (const auto& [colour, columnWidth] : columns)
        for (int end = x + columnWidth; x < end; ++x)
            for (int y = 0; y < height; ++y)
                image.setPixel(x, y, colour);
    return image;
}

// An 8 × 1 indexed picture of table {red, green, blue, yellow}; the pixels use yellow most and red least, so
// the table's order differs from both the frequency and the order of first use.
QImage indexedPicture() {
    QImage image(8, 1, QImage::Format_Indexed8);
    image.setColorTable({qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 0)});
    const int indices[8] = {3, 3, 3, 2, 2, 1, 0, 3};
    for (int x = 0; x < 8; ++x)
        image.setPixel(x, 0, uint(indices[x]));
    return image;
}

// The same with a white at the table's end that no pixel uses.
QImage indexedWithUnusedColour() {
    QImage image = indexedPicture();
    image.setColorCount(5);
    image.setColor(4, qRgb(255, 255, 255));
    return image;
}

// A GIF by hand (Qt writes none): 4 × 2 pixels, a global table of four colours. Each pair of pixels follows a
// clear code, so every code stays three bits wide.
QByteArray handMadeGif(const std::vector<QRgb>& table, const std::vector<int>& pixels) {
    QByteArray gif("GIF89a");
    gif += QByteArray("\x04\x00\x02\x00\x81\x00\x00", 7); // 4 × 2, global table of 2^(1+1) colours
    for (QRgb colour : table) {
        gif += char(qRed(colour));
        gif += char(qGreen(colour));
        gif += char(qBlue(colour));
    }
    gif += QByteArray("\x2C\x00\x00\x00\x00\x04\x00\x02\x00\x00\x02", 11); // image at 0,0, 4 × 2; LZW size 2
    std::vector<int> codes;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (i % 2 == 0)
            codes.push_back(4); // clear
        codes.push_back(pixels[i]);
    }
    codes.push_back(5); // end of information
    QByteArray data;
    int bits = 0;
    int used = 0;
    for (int code : codes) {
        bits |= code << used;
        used += 3;
        while (used >= 8) {
            data += char(bits & 0xFF);
            bits >>= 8;
            used -= 8;
        }
    }
    if (used > 0)
        data += char(bits & 0xFF);
    gif += char(data.size());
    gif += data;
    gif += QByteArray("\x00\x3B", 2);
    return gif;
}

std::uint32_t crc32(QByteArrayView bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char byte : bytes) {
        crc ^= std::uint8_t(byte);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A small PNG whose header declares width × height pixels, with the header's checksum made to match.
QByteArray pngDeclaring(quint32 width, quint32 height) {
    QByteArray png = encoded(stripes({{qRgb(1, 2, 3), 4}}, 4), "png");
    qToBigEndian(width, png.data() + 16);
    qToBigEndian(height, png.data() + 20);
    qToBigEndian(crc32(QByteArrayView(png).sliced(12, 17)), png.data() + 29);
    return png;
}

QByteArray bmpDeclaring(qint32 width, qint32 height) {
    QByteArray bmp = encoded(stripes({{qRgb(1, 2, 3), 4}}, 4), "bmp");
    qToLittleEndian(width, bmp.data() + 18);
    qToLittleEndian(height, bmp.data() + 22);
    return bmp;
}

// The bytes without their last few, as a download or copy broken off there leaves them.
QByteArray cutShort(const QByteArray& bytes, qsizetype missing) {
    EXPECT_LT(missing, bytes.size());
    return bytes.first(bytes.size() - missing);
}

palette::Collected read(QByteArrayView bytes, int colours = 8) {
    palette::ImportOptions options;
    options.fallbackPalette = QStringLiteral("bild");
    options.pictureColours = colours;
    return palette::readAll(Format::Picture, bytes, options);
}

std::vector<Rgb> coloursOf(const palette::Collected& read) {
    std::vector<Rgb> colours;
    for (const core::Entry& entry : read.entries)
        colours.push_back(palette::paintedRgb(entry.colours[0]));
    return colours;
}

std::string shown(const std::vector<Rgb>& colours) {
    std::string text;
    for (const Rgb& rgb : colours)
        text += palette::hexName(rgb).toStdString() + " ";
    return text;
}

constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kGreen = qRgb(0, 255, 0);
constexpr QRgb kBlue = qRgb(0, 0, 255);
constexpr QRgb kYellow = qRgb(255, 255, 0);
constexpr QRgb kTeal = qRgb(20, 140, 150);
constexpr QRgb kSand = qRgb(220, 190, 130);
constexpr QRgb kPlum = qRgb(90, 30, 80);

Rgb rgb(QRgb colour) {
    return {std::uint8_t(qRed(colour)), std::uint8_t(qGreen(colour)), std::uint8_t(qBlue(colour))};
}

struct PictureCase {
    const char* label;
    QByteArray bytes;
    int colours; // --farben
    std::vector<QRgb> expected;
    int tolerance; // per channel: JPEG changes colours a little
};

class PictureTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureTest, GivesTheExpectedColoursInOrder) {
    const PictureCase& test = GetParam();
    const auto result = read(test.bytes, test.colours);
    ASSERT_TRUE(result.result.ok) << result.result.error.toStdString();
    const std::vector<Rgb> colours = coloursOf(result);
    ASSERT_EQ(colours.size(), test.expected.size()) << shown(colours);
    for (std::size_t i = 0; i < colours.size(); ++i)
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(colours[i][k], rgb(test.expected[i])[k], test.tolerance) << i << ": " << shown(colours);
    for (const core::Entry& entry : result.entries) {
        EXPECT_EQ(entry.name, palette::hexName(palette::paintedRgb(entry.colours[0])));
        EXPECT_EQ(entry.palette, QStringLiteral("bild"));
        EXPECT_EQ(entry.colours[1], entry.colours[0]);
        EXPECT_EQ(entry.colours[2], entry.colours[0]);
    }
}

// Three blocks of 50 %, 30 % and 20 %, the least frequent placed first.
const std::vector<std::pair<QRgb, int>> kBlocks{{kPlum, 20}, {kTeal, 50}, {kSand, 30}};

QImage withTransparency() {
    // Transparent green and half-transparent red cover most of the picture; only the blue counts.
    QImage image =
        stripes({{qRgba(0, 255, 0, 0), 60}, {qRgba(255, 0, 0, 100), 30}, {kBlue, 10}}, 10, QImage::Format_ARGB32);
    return image;
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureTest,
    ::testing::Values(
        PictureCase{"indexed_png_table_order", encoded(indexedPicture(), "png"), 2, {kRed, kGreen, kBlue, kYellow}, 0},
        PictureCase{"indexed_unused_colour_left_out",
                    encoded(indexedWithUnusedColour(), "png"),
                    8,
                    {kRed, kGreen, kBlue, kYellow},
                    0},
        PictureCase{"indexed_bmp", encoded(indexedPicture(), "bmp"), 2, {kRed, kGreen, kBlue, kYellow}, 0},
        // Qt decodes a GIF to true colour, so its colours come by frequency; the unused green is not among them.
        PictureCase{
            "gif", handMadeGif({kYellow, kBlue, kRed, kGreen}, {2, 2, 1, 0, 2, 1, 2, 1}), 8, {kRed, kBlue, kYellow}, 0},
        PictureCase{
            "blocks_png_most_frequent_first", encoded(stripes(kBlocks, 10), "png"), 3, {kTeal, kSand, kPlum}, 0},
        PictureCase{"fewer_distinct_than_asked", encoded(stripes(kBlocks, 10), "png"), 8, {kTeal, kSand, kPlum}, 0},
        // One colour: the mean of all three, weighted by their shares.
        PictureCase{"one_colour_asked", encoded(stripes(kBlocks, 10), "png"), 1, {qRgb(94, 133, 130)}, 0},
        PictureCase{"sampled_grid_keeps_shares",
                    encoded(stripes({{kPlum, 200}, {kTeal, 500}, {kSand, 300}}, 300), "png"),
                    3,
                    {kTeal, kSand, kPlum},
                    0},
        // Two reds that look alike merge into their mean before the blue is split off.
        PictureCase{"close_shades_merge",
                    encoded(stripes({{qRgb(200, 0, 0), 40}, {kBlue, 20}, {qRgb(210, 0, 0), 40}}, 4), "png"),
                    2,
                    {qRgb(205, 0, 0), kBlue},
                    0},
        PictureCase{"transparent_pixels_ignored", encoded(withTransparency(), "png"), 3, {kBlue}, 0},
        PictureCase{"truecolour_bmp", encoded(stripes(kBlocks, 10), "bmp"), 3, {kTeal, kSand, kPlum}, 0},
        PictureCase{"jpeg",
                    encoded(stripes({{kPlum, 32}, {kTeal, 80}, {kSand, 48}}, 16), "jpeg", 95),
                    3,
                    {kTeal, kSand, kPlum},
                    8},
        // Larger than the samples taken: decoded at a reduced size.
        PictureCase{"jpeg_shrunk_while_decoding",
                    encoded(stripes({{kPlum, 200}, {kTeal, 500}, {kSand, 300}}, 600), "jpeg", 95),
                    3,
                    {kTeal, kSand, kPlum},
                    8}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(PictureTest, SamePictureSameColours) {
    // Noise from a fixed generator over a gradient: many colours, several rounds of clustering.
    QImage image(120, 80, QImage::Format_RGB32);
    std::uint32_t state = 12345;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            state = state * 1664525u + 1013904223u;
            image.setPixel(x, y, qRgb(x * 2, (state >> 24) & 0xFF, y * 3));
        }
    const QByteArray bytes = encoded(image, "png");
    const auto first = read(bytes, 6);
    const auto second = read(bytes, 6);
    ASSERT_TRUE(first.result.ok);
    EXPECT_EQ(first.entries.size(), 6u);
    EXPECT_EQ(first.entries, second.entries);
}

TEST(PictureTest, ColoursOfAnotherColourSpaceComeAsSrgb) {
    constexpr QRgb kStored = qRgb(200, 100, 50);
    QImage image = stripes({{kStored, 4}}, 4);
    image.setColorSpace(QColorSpace(QColorSpace::DisplayP3));
    const QRgb expected =
        QColorSpace(QColorSpace::DisplayP3).transformationToColorSpace(QColorSpace::SRgb).map(kStored);
    ASSERT_GT(std::abs(qRed(expected) - qRed(kStored)) + std::abs(qGreen(expected) - qGreen(kStored)), 10);
    const auto result = read(encoded(image, "png"));
    ASSERT_TRUE(result.result.ok) << result.result.error.toStdString();
    ASSERT_EQ(coloursOf(result).size(), 1u);
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(coloursOf(result)[0][k], rgb(expected)[k], 1) << shown(coloursOf(result));
}

TEST(PictureTest, RepeatedTableColoursComeOnceWithAWarning) {
    QImage image = indexedPicture();
    image.setColor(1, kRed); // the table now holds red twice, both used
    const auto result = read(encoded(image, "png"));
    ASSERT_TRUE(result.result.ok) << result.result.error.toStdString();
    EXPECT_EQ(shown(coloursOf(result)), shown({rgb(kRed), rgb(kBlue), rgb(kYellow)}));
    EXPECT_EQ(result.result.warnings.size(), 1);
}

struct RefusedCase {
    const char* label;
    QByteArray bytes;
    const char* inError;
};

class RefusedPictureTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedPictureTest, RefusedWithAMessage) {
    const auto result = read(GetParam().bytes);
    EXPECT_FALSE(result.result.ok);
    EXPECT_TRUE(result.entries.empty());
    EXPECT_TRUE(result.result.error.contains(QString::fromUtf8(GetParam().inError)))
        << result.result.error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Broken, RefusedPictureTest,
    ::testing::Values(
        RefusedCase{"not_a_picture", "GIMP Palette\n", "kein Bild"}, RefusedCase{"empty", "", "kein Bild"},
        RefusedCase{"png_cut_short", encoded(stripes(kBlocks, 10), "png").first(40), "nicht lesen"},
        RefusedCase{"png_garbage", QByteArray("\x89PNG\r\n\x1A\n", 8) + QByteArray(64, 'x'), "nicht lesen"},
        RefusedCase{"jpeg_garbage", QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(64, '\0'), "nicht lesen"},
        // A picture whose file ends early is refused, not filled up with colours the decoder makes up.
        RefusedCase{"jpeg_cut_short", cutShort(encoded(stripes(kBlocks, 40), "jpeg", 95), 300), "endet mitten"},
        RefusedCase{"jpeg_last_rows_cut", cutShort(encoded(stripes(kBlocks, 40), "jpeg", 95), 40), "endet mitten"},
        RefusedCase{"gif_cut_short", cutShort(handMadeGif({kYellow, kBlue, kRed, kGreen}, {2, 2, 1, 0, 2, 1, 2, 1}), 5),
                    "endet mitten"},
        RefusedCase{"bmp_cut_short", cutShort(encoded(stripes(kBlocks, 10), "bmp"), 500), "endet mitten"},
        RefusedCase{"png_declares_400_megapixels", pngDeclaring(20000, 20000), "zu groß"},
        RefusedCase{"bmp_declares_400_megapixels", bmpDeclaring(20000, 20000), "zu groß"}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
