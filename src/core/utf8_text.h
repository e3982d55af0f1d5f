#pragma once

#include <QString>

// Database texts arrive as UTF-8. Where that UTF-8 is well-formed in the strict sense below, converting it the
// textbook way gives exactly what SQLite's own UTF-16 reading gives; anything else SQLite converts in its own way.
namespace core {

// Appends UTF-8 bytes to 'target' as UTF-16 when they are well-formed UTF-8 that SQLite converts the textbook
// way, and returns true. Returns false and leaves 'target' as it was for anything else: malformed or overlong
// sequences, encoded surrogates, code points beyond U+10FFFF, and U+FFFE and U+FFFF, which SQLite turns into
// U+FFFD. The caller then lets SQLite convert the value, so a column reads the same either way.
bool appendWellFormedUtf8(QString& target, const unsigned char* bytes, int count);

// Whether appendWellFormedUtf8 would convert these bytes, without converting them. Runs of ASCII, most of a
// collection's texts, are skipped eight bytes at a time.
bool isWellFormedUtf8(const unsigned char* bytes, int count);

// The length of the well-formed sequence starting at bytes[i], in the same strict sense: 1 for ASCII, 2 to 4 for
// a longer one, 0 when none starts there.
int wellFormedSequenceAt(const unsigned char* bytes, int count, int i);

} // namespace core
