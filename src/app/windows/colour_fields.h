#pragma once

#include "gui/id_types.h"

#include <QString>
#include <array>
#include <optional>

// The three colour fields of the new-entry and edit window. A field takes a colour picked in the chooser, or typed
// or pasted in any notation tessora-db reads (exchange::readTypedColour); the slot's preview chip follows the
// typing, a note under the field says what the text is, and "OK" stores every colour as "r,g,b".
namespace app {

struct ColourSlot {
    gui::ControlId label;
    gui::ControlId button;
    gui::ControlId field;
    gui::ControlId note;
    int previewLeft; // where the slot's 120 × 100 block starts in the new-entry preview image
};

inline constexpr std::size_t kColourSlotCount = 3;
extern const std::array<ColourSlot, kColourSlotCount> kColourSlots;

// After the user changed the field: the slot's chip shows the colour when the text is one, and the note says
// what the text is. 'asStored' is the correction's stored text of the field; typed back to it, the field is the
// row's again and needs no note.
void followTypedColour(const ColourSlot& slot, const std::optional<QString>& asStored);

// The note under the field empty again: the chooser filled it with a plain r,g,b.
void clearColourNote(const ColourSlot& slot);

// The three colour texts to store, each as "r,g,b"; a text equal to its 'asStored' (a correction's untouched
// field) stays exactly as it is. Nothing, after a message naming the field and its text, when a text is no colour.
std::optional<std::array<QString, kColourSlotCount>>
storedColourTexts(const std::array<QString, kColourSlotCount>& typed,
                  const std::optional<std::array<QString, kColourSlotCount>>& asStored);

} // namespace app
