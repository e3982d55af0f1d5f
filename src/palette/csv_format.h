#pragma once

#include "palette/palette.h"

// The tool's own table text after RFC 4180: the header line "kategorie,palette,name,farbe1,farbe2,farbe3", then
// one record of six fields per entry. A field is quoted when it holds a comma, a quote, CR or LF, or starts or ends
// with a space or tab; quotes inside are doubled. Written with CRLF; read with CRLF or LF, a leading UTF-8 byte
// order mark and empty lines allowed. The separator is the one the header line uses: the comma the tool writes,
// or the semicolon or tab of a spreadsheet saved in a German locale.
// No spreadsheet may run a text as a formula: a text starting with =, +, -, @, tab, CR or an apostrophe is written
// quoted with one apostrophe in front ("'=1+1", "''zitat"). Reading takes one apostrophe off a quoted field that
// starts with an apostrophe followed by one of those seven characters, and from no other field. Every other text
// passes through unchanged, colour texts included, so a written file reads back byte for byte.
// A stored value that is no clean text (NULL, a number, a blob, bytes that are not UTF-8) is written as a mark
// that starts with U+0010 (palette/value_marks.h), and read back as that value.
namespace palette {

ReadResult readCsv(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink);
std::unique_ptr<Writer> makeCsvWriter(ByteSink sink);

bool looksLikeCsv(QByteArrayView head); // the header line the tool writes

} // namespace palette
