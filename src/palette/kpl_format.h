#pragma once

#include "palette/palette.h"

// Krita palettes: a ZIP archive (a "mimetype" member "application/x-krita-palette", a "colorset.xml", and ICC
// profiles that are not read) whose colorset.xml holds
//   <ColorSet name="…" columns="…" version="…">
//     <ColorSetEntry name="…" spot="…" bitdepth="…"><RGB r="…" g="…" b="…" space="…"/></ColorSetEntry>
//     <Group name="…" rows="…"><ColorSetEntry …>…</ColorSetEntry></Group>
//   </ColorSet>
// A ColorSetEntry's colour is its first child among RGB, CMYK (c, m, y, k), Lab (L, a, b) and Gray (g): RGB,
// CMYK and Gray in 0…1, Lab L in 0…100 and a, b in −128…127; values beyond (float colour spaces) are clamped,
// with a warning. The named profile is not applied: the values are taken as sRGB, CMYK and Lab converted as in
// ASE (colour_conversion.h). An entry in another model (XYZ, YCbCr) is left out with a warning.
// Ungrouped entries get the set's name as palette, grouped ones "Set / Group"; an unnamed set stands for the file
// name. The archive is read from memory and colorset.xml inflated under kMaxColorsetBytes, then read through the one
// XML reading of the XML formats (xml_reader.h), which hands out start elements only: a Group or ColorSetEntry ends
// where the next element at its depth or above begins, or with the file.
//
// Each entry this program writes is a Group named "Kategorie / Palette / Name" (own_marks.h, groupText) holding
// three RGB entries "Name (1)" … "Name (3)", or one "Name" for an entry whose three colours are one (see
// swatchesOf); such a group comes back as the entry. Krita merges the groups of one name, so a group whose name
// an earlier one has gets a number as its fourth part, "Kategorie / Palette / Name / 2", and its swatches the
// same number, "Name 2 (1)" (unique_names.h).
namespace palette {

// A colorset.xml that inflates to more is refused, whatever size the archive declares.
constexpr std::int64_t kMaxColorsetBytes = 64 << 20;

ReadResult readKpl(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink);
// The inflated colorset.xml alone, its root's content parsed in pieces of about pieceBytes: for the tests of its
// rules and of reading it in any pieces. Refusals here lack readKpl's "colorset.xml, " before them.
ReadResult readColorsetInPieces(QByteArrayView xml, const ImportOptions& options, const EntrySink& sink,
                                qsizetype pieceBytes);
std::unique_ptr<Writer> makeKplWriter(ByteSink sink);

bool looksLikeKpl(QByteArrayView head);

} // namespace palette
