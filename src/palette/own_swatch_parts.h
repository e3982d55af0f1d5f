#pragma once

#include "core/entry.h"
#include "palette/import_mapping.h"

#include <functional>
#include <optional>
#include <string_view>

// The program's own entries as the SOC and Scribus writers carry them: three swatches in a row marked "1", "2"
// and "3", or one marked "1-3" for an entry whose three colours are one (colourNumberUtf8), the first of them
// with the entry's texts. Both readers gather them here, so the rule is written once.
namespace palette {

class OwnSwatchParts {
public:
    enum class Took {
        Part,       // a colour of the open entry; more follow
        Entry,      // the entry is complete: take it with finished()
        OutOfOrder, // not the colour the open entry expects (expected() says which)
        Damaged,    // the first colour's texts could not be read
    };

    // Whether an entry is open: then every swatch must be its next colour, marked or not.
    bool open() const { return entry_.has_value(); }
    // The colour the open entry expects next, from 1.
    int expected() const { return colours_ + 1; }
    // A swatch marked 'part'; texts gives the entry's texts for its first swatch (nothing when damaged).
    Took take(std::string_view part, const Rgb& rgb, const std::function<std::optional<core::Entry>()>& texts);
    core::Entry finished();

private:
    std::optional<core::Entry> entry_;
    int colours_ = 0;
};

} // namespace palette
