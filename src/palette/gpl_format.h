#pragma once

#include "palette/palette.h"

// GIMP's palette text, also read by Inkscape and Krita:
//   GIMP Palette
//   Name: Tessora
//   Columns: 3
//   # comment
//   255   0   0	Name (1)
// Numbers right-aligned in width 3, a tab before the name. Each entry this program writes is a mark comment
// (own_marks.h) and its three colours as swatches "Name (1)" … "Name (3)", or, for an entry whose three colours
// are one (see swatchesOf), the one-colour mark and one swatch "Name". GIMP keeps every colour, names or not.
namespace palette {

ReadResult readGpl(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink);
std::unique_ptr<Writer> makeGplWriter(ByteSink sink);

bool looksLikeGpl(QByteArrayView head);

} // namespace palette
