#include "app/detail_panel.h"

#include "app/ids.h"
#include "app/windows/colour_info_window.h"
#include "core/detail_text.h"
#include "core/notation.h"
#include "gui/controls.h"
#include "gui/images.h"

namespace app {

void refreshDetails(const core::Entry& entry) {
    gui::setControlText(ids::kDetailText, detailText(entry));

    for (std::size_t i = 0; i < core::kColourCount; ++i)
        gui::fillRect(ids::kPreviewImage, core::kPreviewRects[i], core::colourInteger(entry.colours[i]));
    // The labels go on last so they stay readable on any colour, white included.
    for (std::size_t i = 0; i < core::kColourCount; ++i)
        gui::drawText(ids::kPreviewImage, core::kPreviewLabelCorners[i], QString::number(i + 1));

    gui::setImageFieldImage(ids::kColourPreview, ids::kPreviewImage);
    // An open Farbinfo window follows the selection as the panel does.
    refreshColourInfo();
}

} // namespace app
