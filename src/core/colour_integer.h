#pragma once

#include <cstdint>

// How a colour travels between the program and its drawing and colour chooser: one signed 32-bit colour
// integer, red in the lowest byte, green in the next, blue in the third. The byte layout is written here
// and nowhere else; the header needs nothing but the standard library, so the pure colour rules use it too.
namespace core {

// The three components as a colour text gives them. They are wider than a byte on purpose: a component above 255
// carries into the next byte when packed, so this is not a plain three-byte colour.
struct ColourComponents {
    std::uint32_t red;
    std::uint32_t green;
    std::uint32_t blue;
};

// Components are neither clamped nor masked: one above 255 carries into the next byte, as stored colour texts
// such as "300,0,0" have always done.
constexpr std::int32_t packColourInteger(ColourComponents rgb) {
    return static_cast<std::int32_t>(rgb.red + rgb.green * 256u + rgb.blue * 65536u);
}

// The low three bytes, each 0-255; bits above them are ignored.
constexpr ColourComponents unpackColourInteger(std::int32_t colourInteger) {
    const auto value = static_cast<std::uint32_t>(colourInteger);
    return {value & 0xFFu, (value >> 8) & 0xFFu, (value >> 16) & 0xFFu};
}

} // namespace core
