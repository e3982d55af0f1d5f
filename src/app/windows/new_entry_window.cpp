#include "app/windows/new_entry_window.h"

#include "app/entry_list.h"
#include "app/ids.h"
#include "app/listed_rows.h"
#include "app/undo_history.h"
#include "app/windows/colour_fields.h"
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
#include <optional>

namespace app {
namespace {

// The window is a little taller than wide: each colour field has a line for its note below it.
constexpr QSize kWindowSize{400, 412};
constexpr int kColourRowsTop = 128;
constexpr int kColourRowStep = 44;

// The window adds a new entry, or corrects the stored row of a listed one.
struct EntryWindowMode {
    const QString& title;
    const ListedRow* editing = nullptr; // the row being corrected; nullptr for a new entry
    // Refills the list once the window is closed, before the list takes the focus; gets the stored row's key.
    std::function<void(qint64)> afterStored;
};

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

void createColourRow(const ColourSlot& slot, int top, const QString& label) {
    const auto w = ids::kNewEntryWindow;
    gui::createTextLabel(w, slot.label, {20, top + 2, 100, 25}, label);
    gui::createLineEdit(w, slot.field, {110, top, 247, 23}, false);
    gui::postEditsAsChanges(slot.field);
    gui::setTextColours(slot.field, Qt::black, Qt::white);
    gui::createImageButton(w, slot.button, {358, top, 23, 23}, ids::kColourWheelIcon);
    // The note has the window's width: it quotes a text or names the r,g,b stored for it.
    gui::createTextLabel(w, slot.note, {20, top + 24, 360, 17}, QString());
    gui::setLabelFor(slot.label, slot.field);
    gui::setToolTip(slot.button, QStringLiteral("Farbe wählen"));
    gui::setAccessibleName(slot.button, label.chopped(1) + QStringLiteral(" wählen"));
    gui::setAccessibleName(slot.note, QStringLiteral("Hinweis zu ") + label.chopped(1));
}

void createControls() {
    const auto w = ids::kNewEntryWindow;
    createLabelledInput(ids::kCategoryLabel, ids::kCategoryInput, 8, QStringLiteral("Kategorie:"), true);
    createLabelledInput(ids::kPaletteLabel, ids::kPaletteInput, 48, QStringLiteral("Palette:"), true);
    createLabelledInput(ids::kNameLabel, ids::kNameInput, 88, QStringLiteral("Name:"), false);
    createColourRow(kColourSlots[0], kColourRowsTop, QStringLiteral("Farbe 1:"));
    createColourRow(kColourSlots[1], kColourRowsTop + kColourRowStep, QStringLiteral("Farbe 2:"));
    createColourRow(kColourSlots[2], kColourRowsTop + 2 * kColourRowStep, QStringLiteral("Farbe 3:"));
    const QSize client = gui::windowInnerSize(w);
    const int quarter = client.width() / 4;
    gui::createPushButton(w, ids::kNewEntryCancel, {quarter, client.height() - 40, quarter, 30},
                          QStringLiteral("Abbrechen"));
    gui::createPushButton(w, ids::kNewEntryOk, {quarter * 2, client.height() - 40, quarter, 30}, QStringLiteral("OK"));
    gui::createImageField(w, ids::kNewEntryPreview, {20, kColourRowsTop + 3 * kColourRowStep + 4},
                          ids::kNewEntryPreviewImage);
    gui::setAccessibleName(ids::kNewEntryPreview, QStringLiteral("Vorschau der gewählten Farben"));
}

// Both boxes list what the collection already holds, read on one connection.
void fillChoices() {
    {
        core::Database database = core::openColourDb();
        for (core::Statement categories = database.prepare(core::categoryListQuery()); categories.step();)
            gui::appendDropDownItem(ids::kCategoryInput, categories.text(0));
        for (core::Statement palettes = database.prepare(core::paletteListQuery()); palettes.step();)
            gui::appendDropDownItem(ids::kPaletteInput, palettes.text(0));
    }
    gui::selectDropDownItem(ids::kCategoryInput, 0);
    gui::selectDropDownItem(ids::kPaletteInput, 0);
}

// A new entry's chooser starts at black; a correction's at the colour the field holds, and cancelling it leaves
// the field as it was, so a correction never loses a colour the user did not mean to change.
void pickColour(const ColourSlot& slot, bool editing) {
    const QString current = gui::controlText(slot.field);
    const std::int32_t chosen = gui::chooseColour(editing ? core::colourInteger(current) & 0xFFFFFF : 0);
    if (chosen < 0 && editing)
        return;
    clearColourNote(slot);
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

// The six inputs, or nothing after the input-error message when one is empty.
std::optional<core::Entry> completeInput() {
    core::Entry input;
    for (std::size_t column = 0; column < core::kEntryTextCount; ++column) {
        QString& text = core::entryText(input, column);
        text = gui::controlText(kInputControls[column]);
        if (text.isEmpty()) {
            gui::showMessage(kInputErrorTitle, kInputErrorText);
            return std::nullopt;
        }
    }
    return input;
}

// Stores a new entry and remembers it, so it can be taken back; its key, or nothing when the insert failed.
std::optional<qint64> insertNewEntry(const core::Entry& input) {
    core::Database database = core::openColourDb();
    const core::ChangeResult result = core::insertEntry(database, input);
    if (!result.done) {
        gui::showMessage(kInsertErrorTitle, kInsertErrorText);
        return std::nullopt;
    }
    if (const core::RowKey key = core::findRowKey(database); key.found == core::RowKey::Found::Yes)
        if (core::FoundRow stored = core::readRow(database, key.expression, result.rowId); stored.row)
            recordChange({result.rowId, std::nullopt, std::move(stored.row)});
    return result.rowId;
}

// The stored row with the texts the user changed replaced (trimmed as a new entry's are); every value the user
// left as it was stays exactly as stored, a number as a number.
core::StoredRow corrected(const ListedRow& listed, const core::Entry& input, int listRow) {
    core::StoredRow row = listed.row;
    const core::Entry shown = entryInListRow(listRow);
    // The row's values are the leading column, then the six texts.
    for (std::size_t column = 0; column < core::kEntryTextCount && column + 1 < row.values.size(); ++column) {
        const QString& typed = core::entryText(input, column);
        if (typed == core::entryText(shown, column))
            continue;
        row.values[column + 1] = {core::StoredValue::Type::Text, 0, 0, core::trimSpaces(typed).toUtf8()};
    }
    return row;
}

// The corrected row's key once the window may close (also when the row changed meanwhile: the message said so);
// nothing while it stays open.
std::optional<qint64> saveCorrection(const ListedRow& listed, const core::Entry& input) {
    const int listRow = gui::selectedListRow(ids::kEntryList);
    const core::StoredRow after = corrected(listed, input, listRow);
    std::optional<core::Database> database = openForChange(kEditTitle);
    if (!database)
        return std::nullopt;
    const core::RowChange change = core::replaceRow(*database, listed.keyExpression, listed.row.key, listed.row, after);
    reportChange(change, kEditTitle);
    if (change == core::RowChange::Failed)
        return std::nullopt; // the window stays open with the input: the lock may pass
    if (change == core::RowChange::Done)
        recordChange({listed.row.key, listed.row, after});
    return listed.row.key;
}

// A correction's colour texts as the window was filled with them; nothing for a new entry.
using StoredColours = std::optional<std::array<QString, kColourSlotCount>>;

// The stored row's key when the window may close: the entry was stored. Missing input or a refused insert keep
// it open with everything the user typed.
// Colour texts that are no colour keep it open too.
std::optional<qint64> confirm(const EntryWindowMode& mode, const StoredColours& asStored) {
    std::optional<core::Entry> input = completeInput();
    if (!input)
        return std::nullopt;
    const std::optional<std::array<QString, kColourSlotCount>> colours = storedColourTexts(input->colours, asStored);
    if (!colours)
        return std::nullopt;
    input->colours = *colours;
    return mode.editing ? saveCorrection(*mode.editing, *input) : insertNewEntry(*input);
}

// A correction starts from the row's six texts, its colours painted in the preview; its colour texts.
StoredColours fillFromRow(int listRow) {
    const core::Entry shown = entryInListRow(listRow);
    for (std::size_t column = 0; column < core::kEntryTextCount; ++column)
        gui::setControlText(kInputControls[column], core::entryText(shown, column));
    for (std::size_t colour = 0; colour < kColourSlots.size(); ++colour)
        gui::fillRect(ids::kNewEntryPreviewImage, {kColourSlots[colour].previewLeft, 0, 120, 100},
                      core::colourInteger(shown.colours[colour]));
    gui::setImageFieldImage(ids::kNewEntryPreview, ids::kNewEntryPreviewImage);
    return shown.colours;
}

// A colour button picks, a change of a colour field's text is followed in its chip and note.
void answerColourSlot(const gui::Event& event, bool editing, const StoredColours& asStored) {
    for (std::size_t index = 0; index < kColourSlots.size(); ++index) {
        const ColourSlot& slot = kColourSlots[index];
        if (event.control == slot.button)
            pickColour(slot, editing);
        if (event.control == slot.field)
            followTypedColour(slot, asStored ? std::optional<QString>((*asStored)[index]) : std::nullopt);
    }
}

// Runs the window until it closes; true when it stored something.
bool runEntryWindow(const EntryWindowMode& mode) {
    gui::Placement placement{gui::Placement::CentredOverActive, {}, true};
    if (!gui::openWindow(ids::kNewEntryWindow, mode.title, kWindowSize, gui::WindowStyle::TitleBarOnly, placement,
                         {ids::kMainWindow, ids::kNewEntryCancel}))
        return false;
    createControls();
    fillChoices();
    // The preview image keeps each slot's last picked colour for the next new entry; a correction paints the
    // row's colours into it only while its window is open.
    const QImage newEntryColours = gui::image(ids::kNewEntryPreviewImage);
    const StoredColours asStored = mode.editing ? fillFromRow(gui::selectedListRow(ids::kEntryList)) : std::nullopt;
    for (;;) {
        const gui::Event event =
            gui::waitForControlEvent({ids::kColour1Button, ids::kColour2Button, ids::kColour3Button, ids::kColour1Field,
                                      ids::kColour2Field, ids::kColour3Field, ids::kNewEntryOk, ids::kNewEntryCancel});
        answerColourSlot(event, mode.editing != nullptr, asStored);
        const std::optional<qint64> stored =
            event.control == ids::kNewEntryOk ? confirm(mode, asStored) : std::optional<qint64>();
        if (stored || event.control == ids::kNewEntryCancel) {
            if (mode.editing)
                gui::replaceImage(ids::kNewEntryPreviewImage, newEntryColours);
            const std::function<void()> refill = [&mode, stored] {
                mode.afterStored(*stored);
            };
            closeSecondaryWindow(ids::kNewEntryWindow, stored ? refill : std::function<void()>());
            return stored.has_value();
        }
    }
}

} // namespace

void openNewEntryWindow() {
    // The new entry is selected and in view, wherever the list puts it.
    runEntryWindow({kNewEntryTitle, nullptr, refillSelectingKey});
}

void openEditWindow() {
    const int listRow = gui::selectedListRow(ids::kEntryList);
    if (listRow < 0)
        return;
    // A line feed in a stored text shifts the row's cells, so the window would show the texts in the wrong fields
    // and store them there.
    if (!listRowIsWhole(listRow)) {
        gui::showMessage(kEditTitle, QStringLiteral("Ein Text dieses Eintrags enthält einen Zeilenumbruch; im Fenster "
                                                    "lässt er sich nicht bearbeiten.\rLöschen und Rückgängig gehen."));
        return;
    }
    std::optional<ListedRow> listed;
    {
        std::optional<core::Database> database = openForChange(kEditTitle);
        if (!database)
            return;
        listed = findListedRow(*database, listRow, kEditTitle);
        if (!listed)
            return;
    }
    runEntryWindow({kEditTitle, &*listed, refillSelectingKey});
}

void deleteSelectedEntry() {
    const int listRow = gui::selectedListRow(ids::kEntryList);
    if (listRow < 0)
        return;
    std::optional<core::Database> database = openForChange(kDeleteTitle);
    if (!database)
        return;
    const std::optional<ListedRow> listed = findListedRow(*database, listRow, kDeleteTitle);
    if (!listed)
        return;
    const core::RowChange change =
        core::replaceRow(*database, listed->keyExpression, listed->row.key, listed->row, std::nullopt);
    reportChange(change, kDeleteTitle);
    if (change == core::RowChange::Done)
        recordChange({listed->row.key, listed->row, std::nullopt});
    // The row that took the deleted one's place is selected (the last row when it was the last), so a second
    // Delete takes the next entry, never the first of the list.
    refillSelecting(*database, listed->keyExpression, listed->row.key);
}

} // namespace app
