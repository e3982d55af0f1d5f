// How long a picture takes to become its palette: a generated 24-megapixel picture (a gradient under three large
// blocks, with noise, so the decoder and the clustering both have work) encoded as PNG and as JPEG in memory, then
// read as the collection tool reads a file. Usage: tessora_picture_bench [width height [colours]]
#include "palette/picture_format.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Draws a deterministic test picture: a linear congruential step with a fixed seed gives every run
// the same pixels. Above y = height / 4 each pixel is a gradient (red rising with x, green with y,
// blue at 128); below it, one of three flat colours chosen by x. Every channel then gets the same
// noise and is clamped to 0..255.
QImage generatedPicture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    std::uint32_t state = 2026;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            state = state * 1664525u + 1013904223u;
            // The top four bits of the state, 0..15, shifted to -8..7.
            const int noise = int(state >> 28) - 8;
            // Splits the width into thirds: with width 6000, x = 1999 gives 0, x = 2000 gives 1
            // and x = 5999 gives 2.
            const int block = x * 3 / width;
            const int base[3][3] = {{20, 140, 150}, {220, 190, 130}, {90, 30, 80}};
            const bool inBlock = y > height / 4;
            const int r = inBlock ? base[block][0] : x * 255 / width;
            const int g = inBlock ? base[block][1] : y * 255 / height;
            const int b = inBlock ? base[block][2] : 128;
            row[x] = qRgb(std::clamp(r + noise, 0, 255), std::clamp(g + noise, 0, 255), std::clamp(b + noise, 0, 255));
        }
    }
    return image;
}

QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // JPEG is saved at quality 90; every other format passes -1, Qt's default.
    image.save(&buffer, format, format == QByteArrayLiteral("jpeg") ? 90 : -1);
    return bytes;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    // Width and height are read only when both are given; a lone width is ignored and 6000 x 4000
    // is used.
    const int width = argc > 2 ? std::atoi(argv[1]) : 6000;
    const int height = argc > 2 ? std::atoi(argv[2]) : 4000;
    palette::ImportOptions options;
    options.fallbackPalette = QStringLiteral("bench");
    options.pictureColours = argc > 3 ? std::atoi(argv[3]) : 8;
    const QImage picture = generatedPicture(width, height);
    for (const char* format : {"png", "jpeg", "bmp"}) {
        const QByteArray bytes = encoded(picture, format);
        std::vector<qint64> times;
        int colours = 0;
        for (int run = 0; run < 3; ++run) {
            // Reset each run, so the count printed is the last run's.
            colours = 0;
            QElapsedTimer timer;
            timer.start();
            const palette::ReadResult result = palette::readPicture(bytes, options, [&](core::Entry&&) {
                ++colours;
                return true;
            });
            times.push_back(timer.elapsed());
            if (!result.ok)
                std::fprintf(stderr, "%s: %s\n", format, qPrintable(result.error));
        }
        std::sort(times.begin(), times.end());
        // With three sorted runs, times[1] is the median.
        std::printf("%-5s %d x %d (%.1f MB): %d colours, median %lld ms of 3 runs\n", format, width, height,
                    bytes.size() / 1e6, colours, static_cast<long long>(times[1]));
    }
    return 0;
}
