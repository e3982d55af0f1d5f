#pragma once

#include "palette/palette.h"

#include <QString>

// What the import tells about a palette file that was read without an error but not as it stands: every warning
// of its reader, and a file that gave no colour at all, which would otherwise pass as a silent success.
namespace cli {

// Prints each warning of 'result' with the file's name in front.
void printReadWarnings(const QString& path, const palette::ReadResult& result);

} // namespace cli
