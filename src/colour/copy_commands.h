#pragma once

#include "store/entry.h"

#include <QString>

// Copying colours of an entry to the clipboard in one notation ("DEC", "HEX" or "RGB").
namespace colour {

// 'colour' counts from 0 (colour 1) to 2 (colour 3).
void copyOneColour(const store::Entry& entry, std::size_t colour, const QString& notation);
void copyAllColours(const store::Entry& entry, const QString& notation);

} // namespace colour
