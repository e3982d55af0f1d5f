#include "colour/detail_panel.h"

#include "colour/detail_text.h"
#include "colour/notation.h"
#include "gui/controls.h"
#include "gui/images.h"
#include "ids/ids.h"

namespace colour {

void refreshDetails(const store::Entry& entry) {
    gui::setControlText(ids::kDetailText, detailText(entry));

    for (std::size_t i = 0; i < store::kColourCount; ++i)
        gui::fillRect(ids::kPreviewImage, kPreviewRects[i], colourInteger(entry.colours[i]));
    // The labels go on last so they stay readable on any colour, white included.
    for (std::size_t i = 0; i < store::kColourCount; ++i)
        gui::drawText(ids::kPreviewImage, kPreviewLabelCorners[i], QString::number(i + 1));

    gui::setImageFieldImage(ids::kColourPreview, ids::kPreviewImage);
}

} // namespace colour
