#pragma once

#include "palette/palette.h"

// The Paint.NET palette text (.txt): lines starting with ";" are comments, every other line one colour as eight
// hex digits AARRGGBB; blank lines are skipped.
//   ; paint.net Palette File
//   FFFF0000
// The format has no names; its comments carry this program's marks (own_marks.h), so each entry written here is a
// mark comment and its three colours (the one-colour mark and one colour when they are one, see swatchesOf),
// opaque, and comes back whole. Transparency is not kept: a colour's alpha is
// read over and said once in a warning.
namespace palette {

ReadResult readPaintNet(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink);
std::unique_ptr<Writer> makePaintNetWriter(ByteSink sink);

// ".txt" says nothing, so only content tells: a first line "; paint.net Palette File", or comment lines at the
// top followed by a first colour line of eight hex digits.
bool looksLikePaintNet(QByteArrayView head);

} // namespace palette
