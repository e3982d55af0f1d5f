#pragma once

#include "palette/palette.h"

#include <cstdint>

// Pictures as a palette source, read only: PNG, JPEG, GIF and BMP, decoded by Qt's image readers. A picture with a
// colour table of its own (indexed PNG, GIF, 1- to 8-bit BMP) gives that table in its order, each colour once and
// only the colours some pixel uses; any other picture gives its ImportOptions::pictureColours dominant colours
// (dominant_colours.h), found on at most kPictureSamples pixels taken on a regular grid. Pixels with alpha below
// 128 do not count. Colours are converted to sRGB when the picture carries another colour space. Every colour is
// one entry named "#RRGGBB" in the palette named after the file.
namespace palette {

// A picture declaring more pixels than this is refused before it is decoded: a few hundred bytes of PNG can
// declare gigabytes of pixels.
constexpr std::int64_t kMaxPicturePixels = 100'000'000;
// Enough for a stable estimate of the colour shares; a 24-megapixel picture is sampled on every 10th row and column.
constexpr std::int64_t kPictureSamples = 250'000;
constexpr int kMaxPictureColours = 256;

ReadResult readPicture(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink);

bool looksLikePicture(QByteArrayView head);

} // namespace palette
