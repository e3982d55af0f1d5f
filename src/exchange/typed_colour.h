#pragma once

#include "colour/colour_text.h"

#include <QString>
#include <variant>

// A colour a person types: a command-line argument of tessora-db or a colour field of the window program, in every
// notation colour::readColourText reads ("r,g,b", #hex, the colour integer, CSS Color 4's functions and names).
// One function reads it for both programs, so both take and refuse exactly the same texts with the same words.
namespace exchange {

// The colour as given; otherwise a German sentence that names the text and what is wrong with it.
std::variant<colour::GivenColour, QString> readTypedColour(const QString& text);

} // namespace exchange
