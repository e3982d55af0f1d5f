#pragma once

#include "app/ids.h"

#include <QStringList>
#include <array>

// The new-entry window as a test sees it.
namespace testing_support {

// Whether the window is open (a UI script step: it waits for the window to appear).
bool newEntryWindowOpen();

// The six inputs of the window in column order: three editable drop-down boxes, then the three
// colour fields (filled by the colour chooser, or typed into).

inline constexpr std::array<gui::ControlId, 6> kNewEntryInputs{ids::kCategoryInput, ids::kPaletteInput,
                                                               ids::kNameInput,     ids::kColour1Field,
                                                               ids::kColour2Field,  ids::kColour3Field};
inline constexpr std::array<gui::ControlId, 3> kNewEntryColourFields{ids::kColour1Field, ids::kColour2Field,
                                                                     ids::kColour3Field};

// Types the first three texts into the boxes and sets the colour fields to the others.
void fillNewEntryInputs(const QStringList& texts);

// Replaces a colour field's text with real key presses, as a user types it.
void typeColour(gui::ControlId field, const QString& text);

// What the six inputs hold now.
QStringList newEntryInputTexts();

} // namespace testing_support
