#pragma once

#include "colour/spaces.h"

#include <optional>
#include <span>
#include <string_view>

// The 148 named colours of CSS Color 4 ("red", "rebeccapurple", both spellings of every grey), in the order of
// their names. "transparent" and "currentcolor" name no stored colour and are not among them.
namespace colour {

struct NamedColour {
    std::string_view name; // lower case
    Rgb8 rgb;
};

std::span<const NamedColour> namedColours();

// The colour of a name in any letter case; nothing for a name not in the table.
std::optional<Rgb8> namedColour(std::string_view name);

} // namespace colour
