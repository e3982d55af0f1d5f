#pragma once

#include "palette/palette.h"

// Adobe Color Table: 256 colours of three bytes (red, green, blue), 768 bytes in all, optionally followed by a
// 16-bit big-endian count of the colours in use and a 16-bit index of the transparent colour (0xFFFF: none),
// 772 bytes in all. Without the count all 256 colours are read, as the file gives them. The transparent colour
// stands for no colour at all and is left out with a warning; an index that points past the colours in use marks
// nothing and is passed over with a warning. Any other file size and a count above 256 are refused with their
// byte offset.
//
// The file has no names and no room for any: each colour read becomes an entry named "#RRGGBB" in the fallback
// palette (or three make one with the option tripel). Written, each entry gives its three colours as painted (one
// when they are one, see swatchesOf), in the 772-byte form with the count and no transparent colour; a table
// holds 256 colours, so more are refused (never cut short).
namespace palette {

ReadResult readAct(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink);
std::unique_ptr<Writer> makeActWriter(ByteSink sink);

} // namespace palette
