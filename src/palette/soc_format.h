#pragma once

#include "palette/palette.h"
#include "palette/quick_xml.h"

#include <optional>

// LibreOffice's colour table: <ooo:color-table> with <draw:color draw:name="…" draw:color="#rrggbb"/> elements,
// in the office, draw, xlink, svg and ooo namespaces LibreOffice declares. Read as UTF-8 only.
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

// The quick reading where it can vouch for the file, else the guarded one (quick_xml.h).
ReadResult readSoc(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink);
// Its two ways on their own, for the tests and the fuzz target that compare them: the quick one gives nothing when
// it is not sure, after handing out the guarded one's first entries (see readQuickOrGuarded).
std::optional<ReadResult> readSocQuickly(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink,
                                         qsizetype pieceBytes = kQuickPieceBytes);
ReadResult readSocGuarded(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink);
std::unique_ptr<Writer> makeSocWriter(ByteSink sink);

bool looksLikeSoc(QByteArrayView head);

} // namespace palette
