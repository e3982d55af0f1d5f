#include "app/windows/colour_fields.h"

#include "app/ids.h"
#include "app/windows/new_entry_window.h"
#include "colour/colour_text.h"
#include "core/colour_integer.h"
#include "core/notation.h"
#include "core/shown_text.h"
#include "exchange/typed_colour.h"
#include "gui/controls.h"
#include "gui/dialogs.h"
#include "gui/images.h"

#include <variant>

namespace app {

const std::array<ColourSlot, kColourSlotCount> kColourSlots{{
    {ids::kColour1Label, ids::kColour1Button, ids::kColour1Field, ids::kColour1Note, 0},
    {ids::kColour2Label, ids::kColour2Button, ids::kColour2Field, ids::kColour2Note, 120},
    {ids::kColour3Label, ids::kColour3Button, ids::kColour3Field, ids::kColour3Note, 240},
}};

namespace {

// The note quotes only the start of a long text: it has one short line under the field.
constexpr qsizetype kNoteQuoteChars = 20;

std::int32_t storedInteger(const colour::GivenColour& given) {
    return core::packColourInteger({given.stored.red, given.stored.green, given.stored.blue});
}

// What the note under a field says for the text typed into it and its reading: nothing for a plain r,g,b (the
// text is stored as it is), the r,g,b a colour in any other notation is stored as, the r,g,b approximating a
// colour outside sRGB, or that the text is no colour.
QString colourNote(const QString& typed, const std::variant<colour::GivenColour, QString>& read) {
    const auto* given = std::get_if<colour::GivenColour>(&read);
    if (!given)
        return QStringLiteral("Keine Farbe: „%1“").arg(core::shownText(typed.trimmed(), kNoteQuoteChars));
    const QString stored = core::colourTextOf(storedInteger(*given));
    if (given->outsideSrgb)
        return QStringLiteral("außerhalb von sRGB, angenähert gespeichert als %1").arg(stored);
    if (core::isCleanColourText(typed))
        return QString();
    return QStringLiteral("gespeichert als %1").arg(stored);
}

} // namespace

void followTypedColour(const ColourSlot& slot, const std::optional<QString>& asStored) {
    const QString typed = gui::controlText(slot.field);
    // A typed colour is the user's own: the red of a cancelled choice goes.
    gui::setTextColours(slot.field, Qt::black, Qt::white);
    if (asStored && typed == *asStored) {
        clearColourNote(slot);
        return;
    }
    const std::variant<colour::GivenColour, QString> read = exchange::readTypedColour(typed);
    const QString note = typed.isEmpty() ? QString() : colourNote(typed, read);
    gui::setControlText(slot.note, note);
    gui::setAccessibleDescription(slot.note, note);
    // The whole reason a text is refused, where the note has room only for its start.
    const QString* refusal = std::get_if<QString>(&read);
    gui::setToolTip(slot.note, refusal && !typed.isEmpty() ? *refusal : QString());
    if (const auto* given = std::get_if<colour::GivenColour>(&read)) {
        gui::fillRect(ids::kNewEntryPreviewImage, {slot.previewLeft, 0, 120, 100}, storedInteger(*given));
        gui::setImageFieldImage(ids::kNewEntryPreview, ids::kNewEntryPreviewImage);
    }
}

void clearColourNote(const ColourSlot& slot) {
    gui::setControlText(slot.note, QString());
    gui::setAccessibleDescription(slot.note, QString());
    gui::setToolTip(slot.note, QString());
}

std::optional<std::array<QString, kColourSlotCount>>
storedColourTexts(const std::array<QString, kColourSlotCount>& typed,
                  const std::optional<std::array<QString, kColourSlotCount>>& asStored) {
    std::array<QString, kColourSlotCount> stored = typed;
    for (std::size_t slot = 0; slot < kColourSlotCount; ++slot) {
        if (asStored && typed[slot] == (*asStored)[slot])
            continue;
        const std::variant<colour::GivenColour, QString> read = exchange::readTypedColour(typed[slot]);
        if (const QString* refusal = std::get_if<QString>(&read)) {
            gui::showMessage(kInputErrorTitle, gui::controlText(kColourSlots[slot].label) + u' ' + *refusal);
            return std::nullopt;
        }
        stored[slot] = core::colourTextOf(storedInteger(std::get<colour::GivenColour>(read)));
    }
    return stored;
}

} // namespace app
