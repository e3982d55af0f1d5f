#pragma once

#include "palette/palette.h"

// Colour declarations in CSS and SCSS. Reading takes every declaration "name: value" whose name is a custom
// property ("--brand-red" → "brand-red"), an SCSS variable ("$accent" → "accent") or a plain property, and makes a
// swatch of each colour in its value (css_values.h). Comments /* */ and // are skipped; selectors and at-rules are
// not declarations. A declaration longer than kMaxLineBytes is refused.
//
// Writing: CSS as custom properties in ":root { … }", SCSS as $variables. Each entry is a mark comment (own_marks.h)
// and three declarations "<name>-1" … "<name>-3" with "#rrggbb" values, or for an entry of one colour the
// one-colour mark and one declaration "<name>"; the name keeps letters, digits, "-", "_" and every non-ASCII
// character, turns runs of anything else into one "-", and gets "farbe-" in front when it would be empty or start
// with a digit or "-". Only the last definition of a name counts, so names already given get a number,
// "<name>-2-1" (unique_names.h); SCSS compares them as Sass does, "_" and "-" alike. The mark tells the entries
// apart.
namespace palette {

ReadResult readCss(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink);
std::unique_ptr<Writer> makeCssWriter(ByteSink sink);
std::unique_ptr<Writer> makeScssWriter(ByteSink sink);
// A "$name:" variable anywhere in the head (checked before CSS, whose declarations SCSS also has).
bool looksLikeScss(QByteArrayView head);
// A declaration whose value holds a "#" or a function call.
bool looksLikeCss(QByteArrayView head);
// The identifier an entry name is written under, without "--" or "$".
QString cssIdentifier(const QString& name);

} // namespace palette
