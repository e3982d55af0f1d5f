#pragma once

#include "palette/palette.h"

// LibreOffice's colour table: <ooo:color-table> with <draw:color draw:name="…" draw:color="#rrggbb"/> elements,
// in the office, draw, xlink, svg and ooo namespaces LibreOffice declares. Read as UTF-8 only, through the one XML
// reading of the XML formats (xml_reader.h); colour elements in the drawing namespace of OpenOffice.org 1.x are
// read too, those in any other namespace passed over (a table of nothing else is warned about).
//
// Each entry this program writes is three draw:color elements named "Name (1)" … "Name (3)" that carry, in the
// program's own namespace (kTessoraNamespace, which LibreOffice ignores), tessora:kategorie, tessora:palette and
// tessora:name (percent-escaped, see escapeField) and tessora:farbe="1" to "3". An element with tessora:farbe="1"
// starts an entry and the next two draw:color elements must be its colours 2 and 3; one with tessora:farbe="1-3"
// is an entry whose three colours are one (see swatchesOf), named "Name". LibreOffice keeps one colour per name,
// so names already given get a number, "Name 2 (1)" (unique_names.h). Elements without these attributes import
// by the plain rules; the palette is then the file name.
namespace palette {

inline const QString kTessoraNamespace = QStringLiteral("urn:x-tessora:farbfundus:1");

ReadResult readSoc(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink);
// The same on the caller's thread, the root's content parsed in pieces of about pieceBytes: for the tests and the
// fuzz target that check a file reads the same in any pieces.
ReadResult readSocInPieces(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink,
                           qsizetype pieceBytes);
std::unique_ptr<Writer> makeSocWriter(ByteSink sink);

bool looksLikeSoc(QByteArrayView head);

} // namespace palette
