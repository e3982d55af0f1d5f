#include "app/windows/new_entry_window.h"

#include "app/entry_list.h"
#include "app/ids.h"
#include "app/windows/secondary_window.h"
#include "core/colour_db.h"
#include "core/entry_changes.h"
#include "core/notation.h"
#include "core/statements.h"
#include "gui/controls.h"
#include "gui/dialogs.h"
#include "gui/event_queue.h"
#include "gui/images.h"
#include "gui/list_view.h"
#include "gui/windows.h"

#include <array>

namespace app {
namespace {

constexpr int kWindowSide = 400;

struct ColourSlot {
    gui::ControlId button;
    gui::ControlId field;
    int previewLeft; // where the slot's 120 × 100 block starts in the new-entry preview image
};

constexpr std::array<ColourSlot, 3> kColourSlots{{
    {ids::kColour1Button, ids::kColour1Field, 0},
    {ids::kColour2Button, ids::kColour2Field, 120},
    {ids::kColour3Button, ids::kColour3Field, 240},
}};

// The six inputs in the order of an entry's texts.
constexpr std::array<gui::ControlId, core::kEntryTextCount> kInputControls{ids::kCategoryInput, ids::kPaletteInput,
                                                                           ids::kNameInput,     ids::kColour1Field,
                                                                           ids::kColour2Field,  ids::kColour3Field};

void createLabelledInput(gui::ControlId labelId, gui::ControlId inputId, int top, const QString& label, bool dropDown) {
    const auto w = ids::kNewEntryWindow;
    gui::createTextLabel(w, labelId, {20, top + 2, 100, 25}, label);
    if (dropDown)
        gui::createEditableDropDown(w, inputId, {110, top, 270, 23});
    else
        gui::createLineEdit(w, inputId, {110, top, 270, 23}, false);
    gui::setLabelFor(labelId, inputId);
}

void createColourRow(gui::ControlId labelId, const ColourSlot& slot, int top, const QString& label) {
    const auto w = ids::kNewEntryWindow;
    gui::createTextLabel(w, labelId, {20, top + 2, 100, 25}, label);
    gui::createLineEdit(w, slot.field, {110, top, 247, 23}, true);
    gui::setTextColours(slot.field, Qt::black, Qt::white);
    gui::createImageButton(w, slot.button, {358, top, 23, 23}, ids::kColourWheelIcon);
    gui::setLabelFor(labelId, slot.field);
    gui::setToolTip(slot.button, QStringLiteral("Farbe wählen"));
    gui::setAccessibleName(slot.button, label.chopped(1) + QStringLiteral(" wählen"));
}

void createControls() {
    const auto w = ids::kNewEntryWindow;
    createLabelledInput(ids::kCategoryLabel, ids::kCategoryInput, 8, QStringLiteral("Kategorie:"), true);
    createLabelledInput(ids::kPaletteLabel, ids::kPaletteInput, 48, QStringLiteral("Palette:"), true);
    createLabelledInput(ids::kNameLabel, ids::kNameInput, 88, QStringLiteral("Name:"), false);
    createColourRow(ids::kColour1Label, kColourSlots[0], 128, QStringLiteral("Farbe 1:"));
    createColourRow(ids::kColour2Label, kColourSlots[1], 168, QStringLiteral("Farbe 2:"));
    createColourRow(ids::kColour3Label, kColourSlots[2], 208, QStringLiteral("Farbe 3:"));
    const QSize client = gui::windowInnerSize(w);
    const int quarter = client.width() / 4;
    gui::createPushButton(w, ids::kNewEntryCancel, {quarter, client.height() - 40, quarter, 30},
                          QStringLiteral("Abbrechen"));
    gui::createPushButton(w, ids::kNewEntryOk, {quarter * 2, client.height() - 40, quarter, 30}, QStringLiteral("OK"));
    gui::createImageField(w, ids::kNewEntryPreview, {20, 250}, ids::kNewEntryPreviewImage);
    gui::setAccessibleName(ids::kNewEntryPreview, QStringLiteral("Vorschau der gewählten Farben"));
}

// Both boxes list what the collection already holds, read on one connection.
void fillChoices() {
    {
        const core::ScopedConnection connection;
        core::runQuery(core::categoryListQuery());
        while (core::nextRow())
            gui::appendDropDownItem(ids::kCategoryInput, core::columnText(0));
        core::runQuery(core::paletteListQuery());
        while (core::nextRow())
            gui::appendDropDownItem(ids::kPaletteInput, core::columnText(0));
    }
    gui::selectDropDownItem(ids::kCategoryInput, 0);
    gui::selectDropDownItem(ids::kPaletteInput, 0);
}

void pickColour(const ColourSlot& slot) {
    const std::int32_t chosen = gui::chooseColour(0);
    if (chosen < 0) {
        // A cancelled choice still fills the field, in red, and leaves the preview slot as it was.
        gui::setControlText(slot.field, QStringLiteral("255,255,255"));
        gui::setTextColours(slot.field, Qt::red, Qt::white);
        return;
    }
    gui::setControlText(slot.field, core::colourTextOf(chosen));
    gui::setTextColours(slot.field, Qt::black, Qt::white);
    gui::fillRect(ids::kNewEntryPreviewImage, {slot.previewLeft, 0, 120, 100}, chosen);
    gui::setImageFieldImage(ids::kNewEntryPreview, ids::kNewEntryPreviewImage);
}

// True when the window may close: the entry was stored. Missing input or a refused insert keep it open
// with everything the user typed.
bool confirm() {
    core::Entry input;
    for (std::size_t column = 0; column < core::kEntryTextCount; ++column) {
        QString& text = core::entryText(input, column);
        text = gui::controlText(kInputControls[column]);
        if (text.isEmpty()) {
            gui::showMessage(kInputErrorTitle, kInputErrorText);
            return false;
        }
    }
    if (!core::insertEntry(input).done) {
        gui::showMessage(kInsertErrorTitle, kInsertErrorText);
        return false;
    }
    return true;
}

} // namespace

void openNewEntryWindow() {
    gui::Placement placement{gui::Placement::CentredOverActive, {}, true};
    if (!gui::openWindow(ids::kNewEntryWindow, kNewEntryTitle, {kWindowSide, kWindowSide},
                         gui::WindowStyle::TitleBarOnly, placement, {ids::kMainWindow, ids::kNewEntryCancel}))
        return;
    createControls();
    fillChoices();
    for (;;) {
        const gui::Event event = gui::waitForControlEvent(
            {ids::kColour1Button, ids::kColour2Button, ids::kColour3Button, ids::kNewEntryOk, ids::kNewEntryCancel});
        for (const ColourSlot& slot : kColourSlots)
            if (event.control == slot.button)
                pickColour(slot);
        if (event.control == ids::kNewEntryOk && confirm()) {
            closeSecondaryWindow(ids::kNewEntryWindow, refillAllEntries);
            return;
        }
        if (event.control == ids::kNewEntryCancel) {
            closeSecondaryWindow(ids::kNewEntryWindow);
            return;
        }
    }
}

void deleteSelectedEntry() {
    const int row = gui::selectedListRow(ids::kEntryList);
    if (row < 0)
        return;
    // A stored text with a line feed shifts the list's cells, so the six texts shown are not the entry's own
    // and could name another entry: such a row is left alone, as if its delete had matched nothing.
    if (listRowIsWhole(row))
        core::deleteOneEntry(entryInListRow(row));
    refillAllEntries();
}

} // namespace app
