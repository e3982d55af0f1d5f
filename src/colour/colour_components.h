#pragma once

#include "colour/colour_text.h"

#include <string_view>
#include <variant>

// The components inside a CSS colour function, one token at a time: a number, a percentage, an angle or "none",
// and what each component of a function makes of it.
namespace colour::detail {

struct Component {
    enum class Kind { Number, Percent, Angle, None };
    Kind kind = Kind::Number;
    double value = 0.0; // an angle in degrees
    std::string_view text;
};

struct ComponentFault {
    TextFault fault;
    std::string_view part;
};

using ComponentRead = std::variant<Component, ComponentFault>;
using ValueRead = std::variant<double, ComponentFault>;

// One token: "12", "-1.5e2", ".5%", "90deg", "0.25turn", "NONE".
ComponentRead readComponent(std::string_view token);

// What a component stands for, and how a percentage of it scales: 'full' is the value of 100%.
enum class Slot {
    Scaled,  // a number, or a percentage of 'full'
    Hue,     // a number of degrees or an angle; none is a powerless hue (NaN)
    Percent, // a percentage, or (modern syntax) a number meaning the same
    Alpha    // a number or a percentage of 1; only checked
};

// The component's value in its slot; 'none' reads 0 (NaN for a hue). A unit the slot does not take is refused.
ValueRead slotValue(const Component& component, Slot slot, double full);

} // namespace colour::detail
