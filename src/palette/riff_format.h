#pragma once

#include "palette/palette.h"

// The binary RIFF palette (.pal), little-endian:
//   "RIFF" u32 size "PAL "   size counts the bytes after itself
//   "data" u32 size          the chunk holding the palette
//     u16 version 0x0300, u16 count, count × (r, g, b, flags)
// Other chunks are skipped by their size (padded to an even length). The format holds no names, so a written
// file carries each entry's three colours (one when they are one, see swatchesOf) and nothing more; read back, a
// colour becomes a swatch "#RRGGBB". Its count is 16 bits wide: at most 65535 colours.
namespace palette {

ReadResult readRiff(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink);
// Streams when WriteOptions::swatchCount is given (the sizes come first), else holds the colours until the end.
std::unique_ptr<Writer> makeRiffWriter(ByteSink sink);

bool looksLikeRiff(QByteArrayView head);

} // namespace palette
