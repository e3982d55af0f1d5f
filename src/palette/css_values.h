#pragma once

#include "palette/import_mapping.h"

#include <QByteArrayView>
#include <vector>

// The colours in the value of one CSS or SCSS declaration, each read by the colour library's reader
// (colour/colour_text.h): #rgb, #rgba, #rrggbb, #rrggbbaa, the colour functions rgb(), rgba(), hsl(), hsla(), hwb(),
// lab(), lch(), oklab(), oklch() and color(), and the colour names, alpha ignored. rgb() components outside their
// range are clamped as CSS does; a colour outside sRGB is brought into it by CSS's gamut mapping and marked so. A
// function whose arguments are not plain numbers (var(), calc()) is skipped, since it names no colour by itself; so
// is everything inside url(), an address, and a name that is part of something else ("$red", ".red", "red:").
namespace palette {

struct ValueColour {
    Rgb rgb;
    bool outsideSrgb = false; // given outside sRGB and gamut-mapped
};

std::vector<ValueColour> coloursInValue(QByteArrayView value);

} // namespace palette
