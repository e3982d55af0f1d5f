/*
 * Both are one-line formulas; for example, CMYK (0, 0, 0, 0.5) gives all three channels 0.5.
 */
#include "colour/device_colours.h"

namespace colour {

Srgb fromNaiveCmyk(double cyan, double magenta, double yellow, double black) {
    return {(1 - cyan) * (1 - black), (1 - magenta) * (1 - black), (1 - yellow) * (1 - black)};
}

Srgb fromGrey(double value) {
    return {value, value, value};
}

} // namespace colour
