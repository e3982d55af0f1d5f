#pragma once

#include "store/entry.h"

// The detail panel below the entry list: the detail text and the colour preview of the selected entry.
namespace colour {

// Rewrites the detail text and redraws the preview image from an entry (the column titles when no row is
// selected), then shows the preview at its full 530 × 150.
void refreshDetails(const store::Entry& entry);

} // namespace colour
