#pragma once

#include "palette/palette.h"

// The JASC palette text (.pal): three header lines and one colour a line, nothing else.
//   JASC-PAL
//   0100
//   2
//   255 0 0
//   0 128 255
// The third line counts the colour lines. The format holds no names and no comments, so a written file carries
// each entry's three colours (one when they are one, see swatchesOf) and nothing more; read back, a colour
// becomes a swatch named "#RRGGBB".
namespace palette {

ReadResult readJasc(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink);
// Streams when WriteOptions::swatchCount is given (the count line comes first), else holds the colour lines until
// the end.
std::unique_ptr<Writer> makeJascWriter(ByteSink sink);

bool looksLikeJasc(QByteArrayView head);

} // namespace palette
