/*
 * Hands out file-unique names per entry, counting numbers from 2 per base name.
 */
#include "palette/unique_names.h"

#include "palette/own_marks.h"
#include "palette/palette.h"

#include <algorithm>

namespace palette {

bool UniqueNames::allFree(const QStringList& names) const {
    // Names of one entry differ among themselves (their colour numbers), so they are only checked against others.
    return std::none_of(names.begin(), names.end(), [this](const QString& name) { return taken_.contains(key(name)); });
}

UniqueNames::Claimed UniqueNames::claim(const QString& base, const std::function<QStringList(int number)>& namesFor) {
    Claimed claimed{1, namesFor(1)};
    if (!allFree(claimed.names)) {
        // Starts at 2 and keeps rising across entries: three entries "Rot" claim 1, then 2, and
        // the third tries 1, then 3.
        int& next = nextNumber_[key(base)];
        next = std::max(next, 2);
        do {
            claimed.number = next++;
            claimed.names = namesFor(claimed.number);
        } while (!allFree(claimed.names));
    }
    // Every name is marked as taken only after the whole set is free, so a failed try leaves
    // nothing behind.
    for (const QString& name : claimed.names)
        taken_.insert(key(name));
    return claimed;
}

GroupedNames claimGroupedNames(UniqueNames& names, const core::Entry& entry) {
    const int swatches = swatchesOf(entry);
    GroupedNames grouped;
    grouped.swatches =
        names
            .claim(entry.name,
                   [&](int number) { return swatchNames(entry.name, swatches, number) << groupText(entry, number); })
            .names;
    // Splits the group text off again, leaving one or three swatch names.
    grouped.group = grouped.swatches.takeLast();
    return grouped;
}

} // namespace palette
