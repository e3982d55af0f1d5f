/*
 * Gathers an entry's swatches in order: take checks each swatch's marker against the next colour
 * expected, asks texts only for the first swatch, and reports Entry once three colours are set;
 * finished then hands the entry out and resets for the next one.
 */
#include "palette/own_swatch_parts.h"

#include "palette/own_marks.h"

namespace palette {

OwnSwatchParts::Took OwnSwatchParts::take(std::string_view part, const Rgb& rgb,
                                          const std::function<std::optional<core::Entry>()>& texts) {
    // An entry's only swatch ("1-3") is all three of its colours.
    const bool whole = colours_ == 0 && part == colourNumberUtf8(kOnlySwatch);
    // After colour 1 only "2" passes; "1-3" is accepted only as an entry's first swatch.
    if (!whole && part != colourNumberUtf8(colours_ + 1))
        return Took::OutOfOrder;
    if (colours_ == 0) {
        entry_ = texts();
        if (!entry_)
            return Took::Damaged;
    }
    if (whole) {
        entry_->colours.fill(colourText(rgb));
        colours_ = 3;
    } else {
        entry_->colours[std::size_t(colours_++)] = colourText(rgb);
    }
    return colours_ < 3 ? Took::Part : Took::Entry;
}

core::Entry OwnSwatchParts::finished() {
    core::Entry entry = std::move(*entry_);
    entry_.reset();
    colours_ = 0;
    return entry;
}

} // namespace palette
