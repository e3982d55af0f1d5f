#include "palette/picture_format.h"

#include "palette/dominant_colours.h"
#include "palette/import_mapping.h"
#include "palette/picture_bytes.h"

#include <QColorSpace>
#include <QColorTransform>
#include <QImage>
#include <QImageReader>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cmath>

namespace palette {
namespace {

// Qt's name of the decoder for the first bytes; null when they are none of the four formats. Only these decoders
// ever see the bytes, whatever else Qt could read.
const char* decoderFor(QByteArrayView head) {
    if (head.startsWith("\x89PNG\r\n\x1A\n"))
        return "png";
    if (head.startsWith("\xFF\xD8\xFF"))
        return "jpeg";
    if (head.startsWith("GIF87a") || head.startsWith("GIF89a"))
        return "gif";
    // "BM", then the file size, two reserved words and the pixel offset; the header that follows names its own
    // size, one of the few that BMP versions define. Text starting with "BM" never has these bytes.
    if (head.size() >= 18 && head.startsWith("BM")) {
        const auto headerSize = qFromLittleEndian<quint32>(head.data() + 14);
        constexpr std::array<quint32, 7> kHeaderSizes{12, 40, 52, 56, 64, 108, 124};
        if (std::find(kHeaderSizes.begin(), kHeaderSizes.end(), headerSize) != kHeaderSizes.end())
            return "bmp";
    }
    return nullptr;
}

ReadResult fail(const QString& message) {
    ReadResult result;
    result.ok = false;
    result.error = message;
    return result;
}

Rgb rgbOf(QRgb pixel) {
    return {std::uint8_t(qRed(pixel)), std::uint8_t(qGreen(pixel)), std::uint8_t(qBlue(pixel))};
}

// Maps a colour from the picture's colour space to sRGB; the identity when the picture names none or sRGB.
class ToSrgb {
public:
    explicit ToSrgb(const QImage& image) {
        const QColorSpace space = image.colorSpace();
        active_ = space.isValid() && space != QColorSpace(QColorSpace::SRgb);
        if (active_)
            transform_ = space.transformationToColorSpace(QColorSpace::SRgb);
    }
    QRgb operator()(QRgb pixel) const { return active_ ? transform_.map(pixel) : pixel; }

private:
    bool active_ = false;
    QColorTransform transform_;
};

// The colour table in its order, each colour once, only those some opaque pixel uses.
std::vector<Rgb> tableColours(const QImage& picture, QStringList& warnings) {
    const QImage image = picture.format() == QImage::Format_Indexed8
                             ? picture
                             : picture.convertToFormat(QImage::Format_Indexed8, picture.colorTable());
    const QList<QRgb> table = image.colorTable();
    std::array<bool, 256> used{};
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x)
            used[row[x]] = true;
    }
    const ToSrgb toSrgb(image);
    std::vector<Rgb> colours;
    int unused = 0;
    int transparent = 0;
    int repeated = 0;
    for (qsizetype i = 0; i < table.size() && i < qsizetype(used.size()); ++i) {
        if (!used[std::size_t(i)]) {
            ++unused;
        } else if (qAlpha(table[i]) < 128) {
            ++transparent;
        } else {
            const Rgb rgb = rgbOf(toSrgb(table[i]));
            if (std::find(colours.begin(), colours.end(), rgb) != colours.end())
                ++repeated;
            else
                colours.push_back(rgb);
        }
    }
    if (unused > 0)
        warnings
            << QStringLiteral("%1 Farben der Farbtabelle kommen im Bild nicht vor und wurden ausgelassen.").arg(unused);
    if (transparent > 0)
        warnings << QStringLiteral("%1 durchsichtige Farben der Farbtabelle wurden ausgelassen.").arg(transparent);
    if (repeated > 0)
        warnings << QStringLiteral("%1 Farben stehen mehrfach in der Farbtabelle; übernommen wurde jede einmal.")
                        .arg(repeated);
    return colours;
}

std::vector<Rgb> dominantColours(const QImage& image, int count) {
    const std::int64_t pixels = std::int64_t(image.width()) * image.height();
    const int step = std::max(1, int(std::ceil(std::sqrt(double(pixels) / double(kPictureSamples)))));
    const ToSrgb toSrgb(image);
    ColourTally tally;
    // The middle of each step × step cell, so a picture's edge weighs no more than its inside.
    for (int y = step / 2; y < image.height(); y += step)
        for (int x = step / 2; x < image.width(); x += step) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) >= 128)
                tally.add(rgbOf(toSrgb(pixel)));
        }
    return tally.dominant(count);
}

} // namespace

ReadResult readPicture(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink) {
    const char* decoder = decoderFor(bytes);
    if (!decoder)
        return fail(QStringLiteral("kein Bild in PNG, JPEG, GIF oder BMP"));
    PictureBytes device(bytes);
    QImageReader reader(&device, decoder);
    reader.setDecideFormatFromContent(false);
    reader.setAutoTransform(false); // turning the picture changes none of its colours
    // Four bytes a pixel for the largest picture accepted; Qt's own default would refuse pictures far smaller. The
    // limit is the whole process's, so it is only ever raised, and never set where there is none (0).
    constexpr int kNeededMegabytes = int(kMaxPicturePixels * 4 / (1024 * 1024)) + 1;
    if (QImageReader::allocationLimit() != 0 && QImageReader::allocationLimit() < kNeededMegabytes)
        QImageReader::setAllocationLimit(kNeededMegabytes);
    const QSize size = reader.size();
    const std::int64_t pixels = std::int64_t(size.width()) * size.height();
    if (size.isValid() && pixels > kMaxPicturePixels)
        return fail(QStringLiteral("das Bild ist mit %1 × %2 Pixeln zu groß (höchstens %3 Megapixel)")
                        .arg(size.width())
                        .arg(size.height())
                        .arg(kMaxPicturePixels / 1'000'000));
    // A decoder that can shrink while decoding (JPEG) hands out no more pixels than are sampled anyway.
    if (size.isValid() && pixels > kPictureSamples && reader.supportsOption(QImageIOHandler::ScaledSize)) {
        const double scale = std::sqrt(double(kPictureSamples) / double(pixels));
        reader.setScaledSize(QSize(std::max(1, int(size.width() * scale)), std::max(1, int(size.height() * scale))));
    }
    QImage image;
    device.forget();
    if (!reader.read(&image) || image.isNull())
        return fail(QStringLiteral("das Bild lässt sich nicht lesen (beschädigt, unvollständig oder zu groß)"));
    // The decoders fill in what a cut file lacks and report success; their colours would be made up. Only the
    // BMP reader asks for exactly the bytes the picture needs; the others read ahead in blocks.
    if (qstrcmp(decoder, "bmp") == 0 ? device.cameUpShort() : device.askedAtEnd())
        return fail(QStringLiteral("das Bild ist unvollständig (die Datei endet mitten im Bild)"));

    ReadResult result;
    const bool indexed = !image.colorTable().isEmpty() && image.colorTable().size() <= kMaxPictureColours;
    const std::vector<Rgb> colours =
        indexed ? tableColours(image, result.warnings)
                : dominantColours(image, std::clamp(options.pictureColours, 1, kMaxPictureColours));
    if (colours.empty())
        result.warnings << QStringLiteral("Das Bild hat keine deckenden Pixel; es gibt keine Farben.");
    ImportMapper mapper(options, sink, result);
    for (const Rgb& rgb : colours)
        if (!mapper.addSwatch(Swatch{QString(), rgb, QString()}))
            return result;
    mapper.finish();
    return result;
}

bool looksLikePicture(QByteArrayView head) {
    return decoderFor(head) != nullptr;
}

} // namespace palette
