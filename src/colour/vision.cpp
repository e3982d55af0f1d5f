#include "colour/vision.h"

#include "colour/matrix.h"
#include "colour/srgb.h"

#include <algorithm>

namespace colour {

namespace {

// Machado, Oliveira and Fernandes 2009, severity 1.0, as the paper prints them (six decimals).
constexpr detail::Matrix3 kProtanopia = {{
    {0.152286, 1.052583, -0.204868},
    {0.114503, 0.786281, 0.099216},
    {-0.003882, -0.048116, 1.051998},
}};
constexpr detail::Matrix3 kDeuteranopia = {{
    {0.367322, 0.860646, -0.227968},
    {0.280085, 0.672501, 0.047413},
    {-0.011820, 0.042940, 0.968881},
}};
constexpr detail::Matrix3 kTritanopia = {{
    {1.255528, -0.076749, -0.178779},
    {-0.078411, 0.930809, 0.147602},
    {0.004733, 0.691367, 0.303900},
}};

// Each row adds up to 1 within the printed digits, so a grey may come out a millionth above 1.
double unit(double value) {
    return std::clamp(value, 0.0, 1.0);
}

LinearRgb applied(const detail::Matrix3& matrix, LinearRgb linear) {
    const auto rgb = detail::multiply(matrix, {linear.red, linear.green, linear.blue});
    return {unit(rgb[0]), unit(rgb[1]), unit(rgb[2])};
}

} // namespace

LinearRgb simulate(Deficiency deficiency, LinearRgb linear) {
    switch (deficiency) {
    case Deficiency::Protanopia:
        return applied(kProtanopia, linear);
    case Deficiency::Deuteranopia:
        return applied(kDeuteranopia, linear);
    case Deficiency::Tritanopia:
        return applied(kTritanopia, linear);
    case Deficiency::Achromatopsia:
        break;
    }
    const double luminance = toXyz(linear).y;
    return {luminance, luminance, luminance};
}

Srgb simulate(Deficiency deficiency, Srgb srgb) {
    return toSrgb(simulate(deficiency, toLinearRgb(srgb)));
}

} // namespace colour
