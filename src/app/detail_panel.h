#pragma once

#include "core/entry.h"

// The detail panel below the entry list: the detail text and the colour preview of the selected entry.
namespace app {

// Rewrites the detail text and redraws the preview image from an entry (the column titles when no row is
// selected), then shows the preview at its full 530 × 150. An open Farbinfo window follows along.
void refreshDetails(const core::Entry& entry);

} // namespace app
