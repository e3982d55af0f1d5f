/*
 * Puts the text of one colour, or all three of an entry's colours, on the clipboard, written by
 * notationText or allColoursText in the given notation.
 */
#include "colour/copy_commands.h"

#include "colour/notation.h"
#include "gui/clipboard.h"

namespace colour {

void copyOneColour(const store::Entry& entry, std::size_t colour, const QString& notation) {
    gui::setClipboardText(notationText(entry.colours[colour], notation));
}

void copyAllColours(const store::Entry& entry, const QString& notation) {
    gui::setClipboardText(allColoursText(entry.colours[0], entry.colours[1], entry.colours[2], notation));
}

} // namespace colour
