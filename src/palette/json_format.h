#pragma once

#include "palette/palette.h"

// The tool's own JSON: an array of objects with the six string members kategorie, palette, name, farbe1, farbe2,
// farbe3 (a single such object alone is one entry). Texts pass through unchanged, colour texts included. A stored
// value that is no clean text stands as null or as a mark object, {"blob": "00FF"} (palette/value_marks.h).
//
// Read with RapidJSON's SAX reader: it walks the mapped bytes as they are and hands out one value at a time, so an
// entry is passed on as soon as its object closes and memory stays flat however large the file. (A whole-document
// parser would want a padded copy of the file and an index several times its size.) Anything more than
// kMaxLineBytes between two values is refused before RapidJSON has to hold it.
namespace palette {

ReadResult readJson(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink);
std::unique_ptr<Writer> makeJsonWriter(ByteSink sink);

bool looksLikeJson(QByteArrayView head);

} // namespace palette
