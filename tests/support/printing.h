#pragma once

#include <QString>
#include <ostream>

// Readable failure messages (GoogleTest finds these by argument-dependent lookup).

// Texts as text instead of bytes, line breaks and tabs escaped, cut short after 120 characters: some values
// in the tests are a megabyte long.
void PrintTo(const QString& text, std::ostream* out);
