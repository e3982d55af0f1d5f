#pragma once

#include "colour/colour_text.h"

#include <QString>
#include <variant>

// The colour a command is given on its command line, in every notation colour::readColourText reads ("r,g,b",
// #hex, the colour integer, CSS Color 4's functions and names). One function reads it for every command.
namespace cli {

// The colour as given; otherwise a German sentence that names the text and what is wrong with it.
std::variant<colour::GivenColour, QString> readColourArgument(const QString& text);

} // namespace cli
