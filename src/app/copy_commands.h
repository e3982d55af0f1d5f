#pragma once

#include "core/entry.h"

#include <QString>

// Copying colours of an entry to the clipboard in one notation ("DEC", "HEX" or "RGB").
namespace app {

// 'colour' counts from 0 (colour 1) to 2 (colour 3).
void copyOneColour(const core::Entry& entry, std::size_t colour, const QString& notation);
void copyAllColours(const core::Entry& entry, const QString& notation);

} // namespace app
