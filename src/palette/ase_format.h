#pragma once

#include "palette/palette.h"

// Adobe Swatch Exchange, big-endian: "ASEF", version 1.0, a block count, then blocks of a 16-bit type, a 32-bit
// length and that many bytes: group start 0xC001 (name), group end 0xC002, colour 0x0001 (name, model "RGB ",
// "CMYK", "LAB " or "Gray", its float32 values, a 16-bit type 0 global, 1 spot, 2 normal). A name is a 16-bit count
// of UTF-16 units including the closing NUL, then the units. Bytes a block has beyond its content are skipped.
//
// Reading refuses, with the byte offset, anything that does not add up: a block or name reaching past its block
// or the file, fewer blocks than counted, a name that is not valid UTF-16 (an unpaired surrogate, a NUL before the
// end), an unknown model or colour type, values that are NaN, infinite or out of range. Conversions to sRGB are in
// colour_conversion.h; the result counts them.
//
// Each entry this program writes is a group named "Kategorie / Palette / Name" (own_marks.h, groupText) holding
// three RGB swatches "Name (1)" … "Name (3)", or one "Name" for an entry whose three colours are one (see
// swatchesOf). Adobe's programs keep one swatch per name, so an entry whose names an earlier one has gets a
// number: "Name 2 (1)", and the group name says it as a fourth part, "Kategorie / Palette / Name / 2"
// (unique_names.h). A group is taken as an entry only when its name splits into such parts and it holds exactly
// those RGB swatches; any other group's swatches import by the plain rules with the group name as their palette.
namespace palette {

ReadResult readAse(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink);
// The block count comes first: streams when WriteOptions gives both counts, else holds the blocks until the end.
std::unique_ptr<Writer> makeAseWriter(ByteSink sink);

bool looksLikeAse(QByteArrayView head);

} // namespace palette
