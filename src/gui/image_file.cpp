#include "gui/image_file.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

#include <cstdint>
#include <optional>

// Qt's readers decode the pixels. What stays here is what they do not check: they fill rows a cut file lacks,
// read a bitmap whose rows start past the end from wherever they are, take an icon's bitmap beyond the length its
// directory gives it, and drop the AND mask of icons with 24 or 32 bits. So every length a file declares is
// checked against its length first, and an icon's bitmap goes to Qt's BMP reader with its mask applied here.
namespace gui {
namespace {

constexpr char kPngSignature[] = "\x89PNG\r\n\x1A\n";
constexpr qsizetype kBmpFileHeaderBytes = 14;
constexpr qsizetype kInfoHeaderBytes = 40;
constexpr qsizetype kV4HeaderBytes = 108;

// Little-endian fields that answer nothing past the end of the data.
std::optional<std::uint32_t> u32(QByteArrayView b, qsizetype at) {
    if (at < 0 || at + 4 > b.size())
        return std::nullopt;
    return qFromLittleEndian<std::uint32_t>(b.data() + at);
}

std::optional<std::uint16_t> u16(QByteArrayView b, qsizetype at) {
    if (at < 0 || at + 2 > b.size())
        return std::nullopt;
    return qFromLittleEndian<std::uint16_t>(b.data() + at);
}

bool sideOk(std::int64_t side) {
    return side > 0 && side <= kMaxImageSide;
}

std::int64_t rowBytes(std::int64_t width, int bitsPerPixel) {
    return (width * bitsPerPixel + 31) / 32 * 4;
}

// Where a device-independent bitmap keeps its parts, every one of them inside the data.
struct DibLayout {
    int width = 0;
    int rows = 0; // rows of colour data; an icon's header counts its mask rows too
    int bitsPerPixel = 0;
    std::uint32_t compression = 0;
    qsizetype headerBytes = 0;
    qsizetype pixelsAt = 0;
    qsizetype maskAt = 0; // icons only: the 1-bit AND mask after the colour rows
    qsizetype end = 0;
};

int paletteEntries(int bitsPerPixel, std::uint32_t coloursUsed) {
    if (bitsPerPixel > 8)
        return 0;
    const std::uint32_t full = 1u << bitsPerPixel;
    return int(coloursUsed && coloursUsed < full ? coloursUsed : full);
}

// The layout of the bitmap whose info header starts at 'at'. 'pixelsAt' is where a BMP file's rows start; an
// icon's rows follow its palette. Only uncompressed rows have a length to check, so nothing else is taken.
std::optional<DibLayout> dibLayout(QByteArrayView b, qsizetype at, std::optional<qsizetype> pixelsAt) {
    const auto headerBytes = u32(b, at);
    const auto width = u32(b, at + 4);
    const auto height = u32(b, at + 8);
    const auto bits = u16(b, at + 14);
    const auto compression = u32(b, at + 16);
    const auto coloursUsed = u32(b, at + 32);
    if (!headerBytes || *headerBytes < kInfoHeaderBytes || !width || !height || !bits || !compression || !coloursUsed)
        return std::nullopt;
    if (*bits != 1 && *bits != 4 && *bits != 8 && *bits != 24 && *bits != 32)
        return std::nullopt;
    if (*compression != 0 && !(*compression == 3 && *bits == 32))
        return std::nullopt;
    const bool isIcon = !pixelsAt;
    std::int64_t rows = std::abs(std::int64_t(std::int32_t(*height))); // negative: a top-down BMP
    if (isIcon)
        rows /= 2;
    if (!sideOk(std::int32_t(*width)) || !sideOk(rows))
        return std::nullopt;
    DibLayout dib{int(*width), int(rows), *bits, *compression, qsizetype(*headerBytes)};
    std::int64_t paletteAt = at + std::int64_t(*headerBytes);
    if (*compression == 3 && *headerBytes == kInfoHeaderBytes)
        paletteAt += 12; // three colour masks follow a plain header
    const std::int64_t paletteEnd = paletteAt + std::int64_t(paletteEntries(dib.bitsPerPixel, *coloursUsed)) * 4;
    const std::int64_t rowsAt = pixelsAt ? std::int64_t(*pixelsAt) : paletteEnd;
    const std::int64_t maskAt = rowsAt + rowBytes(dib.width, dib.bitsPerPixel) * dib.rows;
    const std::int64_t end = maskAt + (isIcon ? rowBytes(dib.width, 1) * dib.rows : 0);
    if (rowsAt < paletteEnd || end > b.size())
        return std::nullopt;
    dib.pixelsAt = qsizetype(rowsAt);
    dib.maskAt = qsizetype(maskAt);
    dib.end = qsizetype(end);
    return dib;
}

// A picture whose colour table does not cover every index it uses is broken; Qt would show such pixels as
// transparent black.
bool indicesInTable(const QImage& picture) {
    if (picture.colorCount() == 0)
        return true;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixelIndex(x, y) >= picture.colorCount())
                return false;
    return true;
}

// One picture of the given format through Qt's reader, bounded before a row is decoded: the size it declares
// (a top-down bitmap's height is given negative) and what the reader may allocate.
QImage readWithQt(const QByteArray& bytes, const char* format) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    reader.setAllocationLimit(kMaxImageAllocationMegabytes);
    const QSize declared = reader.size();
    const QSize expected(declared.width(), std::abs(declared.height()));
    if (!sideOk(expected.width()) || !sideOk(expected.height()))
        return {};
    QImage decoded;
    if (!reader.read(&decoded) || decoded.size() != expected || !indicesInTable(decoded))
        return {};
    return decoded;
}

// libpng stops after the pixel data, so a file cut inside its end chunk would still give a picture.
QImage decodePng(const QByteArray& bytes) {
    static const char end[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', char(0xAE), 0x42, 0x60, char(0x82)};
    if (bytes.lastIndexOf(QByteArrayView(end, sizeof end)) < 8)
        return {};
    return readWithQt(bytes, "png").convertToFormat(QImage::Format_ARGB32);
}

QImage decodeBmp(const QByteArray& bytes) {
    const auto pixelsAt = u32(bytes, 10);
    if (!pixelsAt || *pixelsAt < kBmpFileHeaderBytes + kInfoHeaderBytes ||
        !dibLayout(bytes, kBmpFileHeaderBytes, qsizetype(*pixelsAt)))
        return {};
    return readWithQt(bytes, "bmp").convertToFormat(QImage::Format_RGB32);
}

void put32(QByteArray& out, std::uint32_t value) {
    char field[4];
    qToLittleEndian(value, field);
    out.append(field, 4);
}

QByteArray bmpFileHeader(qsizetype fileBytes, qsizetype pixelsAt) {
    QByteArray header("BM");
    put32(header, std::uint32_t(fileBytes));
    put32(header, 0);
    put32(header, std::uint32_t(pixelsAt));
    return header;
}

// A 32-bit icon's fourth byte is alpha, which a plain bitmap header leaves unused: the header Qt reads names it.
QByteArray alphaHeader(QByteArrayView icon, const DibLayout& dib) {
    QByteArray header;
    put32(header, kV4HeaderBytes);
    put32(header, std::uint32_t(dib.width));
    put32(header, std::uint32_t(dib.rows));
    header.append(icon.sliced(12, 4).toByteArray()); // planes and bits
    put32(header, 3);                                // the colour masks below
    header.append(icon.sliced(20, 20).toByteArray());
    const bool ownMasks = dib.compression == 3;
    for (qsizetype i = 0; i < 3; ++i)
        put32(header, ownMasks ? u32(icon, kInfoHeaderBytes + 4 * i).value_or(0) : 0x00FF0000u >> (8 * i));
    put32(header, 0xFF000000u);
    header.append(kV4HeaderBytes - header.size(), '\0');
    return header;
}

// An icon's bitmap as a BMP file of its colour rows: its own header with the mask rows left out of the height.
QByteArray iconAsBmp(QByteArrayView icon, const DibLayout& dib) {
    QByteArray info;
    if (dib.bitsPerPixel == 32) {
        info = alphaHeader(icon, dib);
    } else {
        info = icon.first(dib.pixelsAt).toByteArray();
        qToLittleEndian(std::uint32_t(dib.rows), info.data() + 8);
    }
    const QByteArrayView rows = icon.sliced(dib.pixelsAt, dib.maskAt - dib.pixelsAt);
    const qsizetype pixelsAt = kBmpFileHeaderBytes + info.size();
    return bmpFileHeader(pixelsAt + rows.size(), pixelsAt) + info + rows.toByteArray();
}

bool anyAlpha(const QImage& picture) {
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(line[x]) != 0)
                return true;
    }
    return false;
}

// Icons without real alpha take their transparency from the AND mask: a set bit is a transparent pixel.
void applyMask(QImage& picture, QByteArrayView icon, const DibLayout& dib) {
    const auto* bits = reinterpret_cast<const uchar*>(icon.data() + dib.maskAt);
    const QImage mask = QImage(bits, dib.width, dib.rows, qsizetype(rowBytes(dib.width, 1)), QImage::Format_Mono)
                            .mirrored(); // stored bottom-up
    for (int y = 0; y < dib.rows; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < dib.width; ++x)
            line[x] = mask.pixelIndex(x, y) ? qRgba(0, 0, 0, 0) : line[x] | 0xFF000000u;
    }
}

QImage decodeIconBitmap(QByteArrayView icon) {
    const auto dib = dibLayout(icon, 0, std::nullopt);
    if (!dib)
        return {};
    QImage picture = readWithQt(iconAsBmp(icon, *dib), "bmp");
    if (picture.isNull())
        return {};
    picture = picture.convertToFormat(QImage::Format_ARGB32);
    if (dib->bitsPerPixel != 32 || !anyAlpha(picture))
        applyMask(picture, icon, *dib);
    return picture;
}

// The first image of an icon file, at the size stored in it; nothing when the bytes are no icon file at all.
std::optional<QImage> decodeIcon(const QByteArray& bytes) {
    const auto reserved = u16(bytes, 0);
    const auto type = u16(bytes, 2);
    const auto count = u16(bytes, 4);
    if (!reserved || *reserved != 0 || !type || *type != 1 || !count || *count == 0)
        return std::nullopt;
    const qsizetype directoryEnd = 6 + qsizetype(*count) * 16;
    const auto size = u32(bytes, 6 + 8);
    const auto offset = u32(bytes, 6 + 12);
    if (!size || !offset || *offset < directoryEnd || std::int64_t(*offset) + *size > bytes.size())
        return QImage();
    const QByteArray entry = bytes.sliced(qsizetype(*offset), qsizetype(*size));
    if (entry.startsWith(kPngSignature))
        return decodePng(entry);
    return decodeIconBitmap(entry);
}

} // namespace

QImage decodeImageFile(const QByteArray& bytes) {
    if (bytes.size() > kMaxImageFileBytes)
        return {};
    if (bytes.startsWith("BM"))
        return decodeBmp(bytes);
    if (auto icon = decodeIcon(bytes))
        return *icon;
    if (bytes.startsWith(kPngSignature))
        return decodePng(bytes);
    return {};
}

} // namespace gui
