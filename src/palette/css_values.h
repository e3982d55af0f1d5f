#pragma once

#include "palette/import_mapping.h"

#include <QByteArrayView>
#include <vector>

// The colours in the value of one CSS or SCSS declaration: #rgb, #rgba, #rrggbb, #rrggbbaa, rgb()/rgba() with
// numbers or percentages, hsl()/hsla() with an optional angle unit, comma or space syntax, alpha ignored.
// Components outside their range are clamped as CSS does; a function whose arguments are not plain numbers
// (var(), calc()) is skipped, since it names no colour by itself; so is everything inside url(), an address.
namespace palette {

std::vector<Rgb> coloursInValue(QByteArrayView value);

} // namespace palette
