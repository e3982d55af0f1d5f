#pragma once

#include "palette/palette.h"

// Adobe Color Swatch, big-endian: a section of version 1 (a 16-bit version 1, a 16-bit count, then per colour a
// 16-bit colour space and four 16-bit values), usually followed by a section of version 2 with the same colours,
// each followed by its name: a 32-bit count of UTF-16 units including the closing NUL, then the units. A file may
// also hold the version 2 section alone. When both are there, the colours are read from version 2, which has
// the names; version 1 is still checked whole.
//
// Colour spaces read (the values are 0…65535 unless said otherwise; the fourth value is unused except in CMYK):
//   0 RGB   r = 255 · R / 65535
//   1 HSB   hue 0…65535 for 0…360°, saturation and brightness 0…65535
//   2 CMYK  0 is full ink, 65535 none: C = 1 − value / 65535, then as in colour_conversion.h
//   7 Lab   L 0…10000 (L · 100), a and b signed −12800…12700 (a · 100, b · 100), D50 as in ASE
//   8 Gray  0…10000, read as ink coverage: 0 white, 10000 black
// The colour book spaces (3 to 6, 10, 11) and Wide CMYK (9) name colours the file holds no values for; such a
// colour is left out with a warning. Any other space, a Lab or Gray value out of range, a section or name reaching
// past the end, a name that is not valid UTF-16 (an unpaired surrogate, a NUL before the end), a second section
// that is not version 2 and bytes after the last section are refused with their byte offset.
//
// Each entry this program writes is three RGB colours named "Kategorie / Palette / Name (1)" to "(3)" (each text
// percent-escaped with "/" added, see escapeField), in both sections; an entry whose three colours are one (see
// swatchesOf) is one colour "Kategorie / Palette / Name (1-3)". Three consecutive RGB colours named so, or one
// named "… (1-3)", are taken as one entry; any other colour imports by the plain rules. ACO counts colours in 16
// bits, so a file holds at most 65535 colours (21845 entries of three).
namespace palette {

ReadResult readAco(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink);
std::unique_ptr<Writer> makeAcoWriter(ByteSink sink);

// Sections of version 1 and 2 whose colours have known colour spaces, as far as the head shows them; a head
// shorter than kSniffBytes is the whole file and must hold every colour it counts.
bool looksLikeAco(QByteArrayView head);

} // namespace palette
