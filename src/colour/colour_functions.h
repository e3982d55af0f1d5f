#pragma once

#include "colour/colour_text.h"

#include <string_view>

// CSS Color 4's colour functions for readColourText: rgb(), rgba(), hsl(), hsla() in modern and legacy (comma)
// syntax, hwb(), lab(), lch(), oklab(), oklch() and color() in srgb, srgb-linear and display-p3.
namespace colour::detail {

// 'text' is trimmed and starts with a function's name and "(".
TextReading readColourFunction(std::string_view text);

// CSS's white space: blank, tab, line feed, carriage return, form feed.
bool isCssSpace(char c);
// The text without CSS white space at either end.
std::string_view trimmedCss(std::string_view text);

// Whether 'text' equals a lower-case ASCII word in any letter case.
bool equalsWord(std::string_view text, std::string_view lowerWord);

} // namespace colour::detail
