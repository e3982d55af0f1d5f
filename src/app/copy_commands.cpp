/*
 * Puts an entry's colours on the clipboard as core's notation functions write them, either one
 * colour by its index from 0 or all of them together.
 */
#include "app/copy_commands.h"

#include "core/notation.h"
#include "gui/clipboard.h"

namespace app {

void copyOneColour(const core::Entry& entry, std::size_t colour, const QString& notation) {
    gui::setClipboardText(core::notationText(entry.colours[colour], notation));
}

void copyAllColours(const core::Entry& entry, const QString& notation) {
    gui::setClipboardText(core::allColoursText(entry.colours[0], entry.colours[1], entry.colours[2], notation));
}

} // namespace app
