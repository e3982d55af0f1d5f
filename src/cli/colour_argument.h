#pragma once

#include "colour/spaces.h"

#include <QString>
#include <variant>

// The colour a command is given on its command line. One function reads it, so a wider reader can take its place
// without touching the commands.
namespace cli {

// Accepted: "r,g,b" (each 0-255, blanks around the numbers allowed), "#RRGGBB" and "#RGB" (either case), and the
// colour integer as Tessora copies it (decimal red + 256 × green + 65536 × blue, 0-16777215). Anything else gives
// a German sentence saying what was wrong.
std::variant<colour::Rgb8, QString> readColourArgument(const QString& text);

} // namespace cli
