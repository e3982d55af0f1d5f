#pragma once

#include "palette/palette.h"

// A list of hex colours (.hex): one RRGGBB a line, with or without a leading "#", in either case; blank lines are
// skipped. The format holds no names, so a written file carries each entry's three colours (one when they are
// one, see swatchesOf), upper case without "#", and nothing more; read back, a colour becomes a swatch named
// "#RRGGBB". Six hex digits prove nothing about a file, so it is recognised by its extension only.
namespace palette {

ReadResult readHex(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink);
std::unique_ptr<Writer> makeHexWriter(ByteSink sink);

} // namespace palette
