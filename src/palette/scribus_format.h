#pragma once

#include "palette/palette.h"

// Scribus colour sets: <SCRIBUSCOLORS Name="…"> holding <COLOR NAME="…" …/> elements, each in one of the forms
//   RGB="#rrggbb"                       bytes
//   CMYK="#ccmmyykk"                    bytes, 0 no ink, ff full ink
//   SPACE="RGB" R="…" G="…" B="…"       0…255
//   SPACE="CMYK" C="…" M="…" Y="…" K="…" 0…100 per cent ink
//   SPACE="Lab" L="…" A="…" B="…"       L 0…100, a and b −128…127
// mixed in one file. A COLOR with SPACE="RGB" or "CMYK" that lacks any of its single channels is read from its
// RGB or CMYK attribute (Scribus writes both forms; some files carry only the combined one). A COLOR with both RGB
// and CMYK gives its RGB (what the screen shows). Spot="1" and
// Register="1" are read past: the colour keeps its name and values. CMYK and Lab become sRGB as in ASE
// (colour_conversion.h). A COLOR in an unknown SPACE is left out with a warning, so the rest of a newer file
// still comes in; a malformed value refuses the file with its line.
//
// Each entry this program writes is three COLOR elements "Name (1)" … "Name (3)" with RGB="#rrggbb" that carry
// two attributes Scribus does not know and passes over: TessoraEintrag (the entry's texts as in own_marks.h) and
// TessoraFarbe="1" to "3"; an entry whose three colours are one (see swatchesOf) is one COLOR "Name" with
// TessoraFarbe="1-3". Scribus keeps one colour per name, so names already given get a number, "Name 2 (1)"
// (unique_names.h). COLOR elements without them import by the plain rules, the palette being the set's Name
// (else the file name). Only COLOR elements just below the root are read. The file is read as UTF-8 only, through
// the one XML reading of the XML formats (xml_reader.h).
namespace palette {

ReadResult readScribus(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink);
// The same on the caller's thread, the root's content parsed in pieces of about pieceBytes: for the tests and the
// fuzz target that check a file reads the same in any pieces.
ReadResult readScribusInPieces(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink,
                               qsizetype pieceBytes);
std::unique_ptr<Writer> makeScribusWriter(ByteSink sink);

bool looksLikeScribus(QByteArrayView head);

} // namespace palette
