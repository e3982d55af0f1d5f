/*
 * Asks for one colour and reorders the entry list by closeness to it. The colour can be typed as
 * text or picked in the chooser. readField is the single path from the field to the screen. It
 * parses the text; a refusal goes into the note and its tooltip, and an accepted colour is painted
 * in the chip with its text in the note. The loop sends typing, picking, cancelling and OK through
 * it. OK closes the window only when the text reads as a colour.
 */
#include "app/windows/similar_to_window.h"

#include "app/ids.h"
#include "app/list_order.h"
#include "app/windows/secondary_window.h"
#include "colour/colour_text.h"
#include "core/colour_integer.h"
#include "core/notation.h"
#include "exchange/typed_colour.h"
#include "gui/controls.h"
#include "gui/dialogs.h"
#include "gui/event_queue.h"
#include "gui/images.h"
#include "gui/windows.h"

#include <optional>
#include <variant>

namespace app {
namespace {

const QString kWindowTitle = QStringLiteral("Tessora : Ähnliche Farben");
// The chip is square, and each reading repaints all of it.
constexpr int kChipSide = 48;

void createControls() {
    const auto w = ids::kSimilarToWindow;
    gui::createTextLabel(w, ids::kSimilarToLabel, {12, 14, 60, 23}, QStringLiteral("Farbe:"));
    gui::createLineEdit(w, ids::kSimilarToInput, {70, 12, 240, 23}, false);
    // Change events from this field reach the loop below, so the chip follows each keystroke.
    gui::postEditsAsChanges(ids::kSimilarToInput);
    gui::setLabelFor(ids::kSimilarToLabel, ids::kSimilarToInput);
    gui::createImageButton(w, ids::kSimilarToPick, {314, 12, 23, 23}, ids::kColourWheelIcon);
    gui::setToolTip(ids::kSimilarToPick, QStringLiteral("Farbe wählen"));
    gui::setAccessibleName(ids::kSimilarToPick, QStringLiteral("Farbe wählen"));
    gui::createImage(ids::kSimilarToChipImage, kChipSide, kChipSide);
    // The chip is white until a text is accepted.
    gui::fillRect(ids::kSimilarToChipImage, {0, 0, kChipSide, kChipSide}, 0xFFFFFF);
    gui::createImageField(w, ids::kSimilarToChip, {70, 44}, ids::kSimilarToChipImage);
    gui::setAccessibleName(ids::kSimilarToChip, QStringLiteral("Die gewählte Farbe"));
    // The note has the window's width: a refusal names the text and what is wrong with it.
    gui::createTextLabel(w, ids::kSimilarToNote, {12, 98, 326, 23}, QStringLiteral("z. B. #C81E1E oder firebrick"));
    gui::setAccessibleName(ids::kSimilarToNote, QStringLiteral("Hinweis zur Farbe"));
    gui::createPushButton(w, ids::kSimilarToCancel, {70, 130, 100, 28}, QStringLiteral("Abbrechen"));
    gui::createPushButton(w, ids::kSimilarToOk, {180, 130, 100, 28}, QStringLiteral("OK"), true);
}

// The colour the field holds, or nothing after the note says why not.
std::optional<colour::GivenColour> readField() {
    const std::variant<colour::GivenColour, QString> reading =
        exchange::readTypedColour(gui::controlText(ids::kSimilarToInput));
    // After a refusal, the chip keeps the last accepted colour.
    if (const QString* refusal = std::get_if<QString>(&reading)) {
        gui::setControlText(ids::kSimilarToNote, *refusal);
        gui::setToolTip(ids::kSimilarToNote, *refusal);
        return std::nullopt;
    }
    const colour::GivenColour given = std::get<colour::GivenColour>(reading);
    // The chip and note use the stored r,g,b values. For a colour outside sRGB, these are not the
    // typed colour, and the note says so.
    const std::int32_t stored = core::packColourInteger({given.stored.red, given.stored.green, given.stored.blue});
    gui::fillRect(ids::kSimilarToChipImage, {0, 0, kChipSide, kChipSide}, stored);
    gui::setImageFieldImage(ids::kSimilarToChip, ids::kSimilarToChipImage);
    // Clears a refusal's tooltip left from earlier typing.
    gui::setToolTip(ids::kSimilarToNote, QString());
    gui::setControlText(ids::kSimilarToNote,
                        given.outsideSrgb
                            ? QStringLiteral("außerhalb von sRGB; der Chip zeigt %1").arg(core::colourTextOf(stored))
                            : core::colourTextOf(stored));
    return given;
}

void pickColour() {
    const std::optional<colour::GivenColour> current = readField();
    // The chooser starts at the field's colour, or at black when the text is refused. That refusal
    // is already in the note.
    const std::int32_t initial =
        current ? core::packColourInteger({current->stored.red, current->stored.green, current->stored.blue}) : 0;
    const std::int32_t chosen = gui::chooseColour(initial);
    // A negative result leaves the field, chip and note as readField just set them.
    if (chosen < 0)
        return;
    // The picked colour is written as text and read back, so it takes the same path as typed
    // input.
    gui::setControlText(ids::kSimilarToInput, core::colourTextOf(chosen));
    readField();
}

} // namespace

void openSimilarToWindow() {
    gui::Placement placement{gui::Placement::CentredOverActive, {}, true};
    if (!gui::openWindow(ids::kSimilarToWindow, kWindowTitle, {350, 170}, gui::WindowStyle::TitleBarOnly, placement,
                         {ids::kMainWindow, ids::kSimilarToCancel}))
        return;
    createControls();
    gui::setFocus(ids::kSimilarToInput);
    for (;;) {
        const gui::Event event = gui::waitForControlEvent(
            {ids::kSimilarToInput, ids::kSimilarToPick, ids::kSimilarToOk, ids::kSimilarToCancel});
        // The chip follows the text as it is typed.
        if (event.control == ids::kSimilarToInput) {
            readField();
            continue;
        }
        if (event.control == ids::kSimilarToPick) {
            pickColour();
            continue;
        }
        if (event.control == ids::kSimilarToCancel) {
            closeSecondaryWindow(ids::kSimilarToWindow);
            return;
        }
        // Only OK reaches here. A refused text keeps the window open, with the reason in the note.
        if (const std::optional<colour::GivenColour> given = readField()) {
            const colour::Lab target = given->lab;
            // The reordering runs after the main window is active and before the list takes the
            // focus, so the focus lands on the new order.
            closeSecondaryWindow(ids::kSimilarToWindow, [target] { orderByClosenessTo(target); });
            return;
        }
    }
}

} // namespace app
