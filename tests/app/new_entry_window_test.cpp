/*
 * Drives the new-entry window through the real dispatch with a UiScript that runs inside its loop.
 * It checks the layout and preselected choices, the input error for any empty field, the colour
 * chooser and its preview, the trimming and storage of what was typed, and the dropping of
 * main-window events while the window is open. A test with no collection checks that a failed
 * insert keeps the window and its input. The file ends with trimSpaces on its own and with
 * deleting from the main list, where only the selected row goes even when others hold the same
 * values.
 */
#include "app/dispatch.h"
#include "app/ids.h"
#include "app/windows/new_entry_window.h"
#include "core/entry_changes.h"
#include "gui/controls.h"
#include "gui/images.h"
#include "gui/list_view.h"
#include "gui/windows.h"
#include "window_support/event_printing.h"
#include "window_support/new_entry_window.h"
#include "window_support/program.h"
#include "window_support/ui_script.h"
#include "window_support/widgets.h"

#include <QColorDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// Natur and Ostsee each appear twice, so the three rows give two categories and two palettes for
// the drop-downs; the first row's category and palette are the ones preselected.
const std::vector<Entry> kCollection{
    entry("Natur", "Herbstwald", "Moosgrün", "85,107,47", "138,154,91", "60,80,40"),
    entry("Natur", "Ostsee", "Sandstrand", "238,214,175", "222,196,160", "194,168,130"),
    entry("Wohnen", "Ostsee", "Strandhaus", "245,243,236", "120,160,190", "60,90,120"),
};

// Picks a colour in the chooser opened by the given colour button (or cancels it with an invalid colour).
void pickColour(UiScript& script, gui::ControlId button, std::optional<QColor> colour) {
    script.thenDo([button] { clickControl(button); });
    // answerModal waits for the chooser opened by the click; accepting with a colour writes it
    // into the field, while rejecting is how nullopt cancels.
    script.then(answerModal<QColorDialog>([colour](QColorDialog* chooser) {
        if (colour) {
            chooser->setCurrentColor(*colour);
            chooser->accept();
        } else {
            chooser->reject();
        }
    }));
}

QRgb previewPixel(int x, int y) {
    return gui::image(ids::kNewEntryPreviewImage).pixel(x, y);
}

class NewEntryWindow : public ::testing::Test {
protected:
    Program program{kCollection};
    UiScript script;

    void SetUp() override { program.settle(); }

    // Opens the window through the real dispatch; the script runs inside its loop.
    void openAndRun() {
        // The script is started first because dispatchEvent returns only after the window has
        // closed, and by then the script must have finished.
        script.start();
        app::dispatchEvent(gui::commandEvent(ids::kCmdMenuNewEntry));
        EXPECT_TRUE(script.finished());
        EXPECT_FALSE(newEntryWindowOpen());
    }
};

TEST_F(NewEntryWindow, OpensWithItsControlsAndTheCollectionsChoices) {
    struct Place {
        gui::ControlId id;
        QRect rect;
    };
    // Each colour note lies 24 below its field (128 → 152, 172 → 196), and Cancel and OK, 100 wide
    // each, fill x 100 to 300, centred in the 400-wide window: (400 − 200) / 2 = 100.
    const Place places[] = {
        {ids::kCategoryLabel, {20, 10, 100, 25}},     {ids::kCategoryInput, {110, 8, 270, 23}},
        {ids::kPaletteLabel, {20, 50, 100, 25}},      {ids::kPaletteInput, {110, 48, 270, 23}},
        {ids::kNameLabel, {20, 90, 100, 25}},         {ids::kNameInput, {110, 88, 270, 23}},
        {ids::kColour1Label, {20, 130, 100, 25}},     {ids::kColour1Field, {110, 128, 247, 23}},
        {ids::kColour1Button, {358, 128, 23, 23}},    {ids::kColour1Note, {20, 152, 360, 17}},
        {ids::kColour2Field, {110, 172, 247, 23}},    {ids::kColour2Note, {20, 196, 360, 17}},
        {ids::kColour3Button, {358, 216, 23, 23}},    {ids::kColour3Note, {20, 240, 360, 17}},
        {ids::kNewEntryCancel, {100, 372, 100, 30}},  {ids::kNewEntryOk, {200, 372, 100, 30}},
        {ids::kNewEntryPreview, {20, 264, 360, 100}},
    };
    script.then(newEntryWindowOpen).thenDo([&] {
        QWidget* window = windowWidget(ids::kNewEntryWindow);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Tessora : Eintrag hinzufügen"));
        EXPECT_EQ(window->size(), QSize(400, 412));
        for (const Place& place : places)
            EXPECT_EQ(gui::controlGeometry(place.id), place.rect) << "control " << gui::idNumber(place.id);
        EXPECT_EQ(gui::dropDownItemCount(ids::kCategoryInput), 2);
        EXPECT_EQ(gui::dropDownItemCount(ids::kPaletteInput), 2);
        // The first stored row's values are preselected, while the name and colour fields start
        // empty.
        EXPECT_EQ(gui::controlText(ids::kCategoryInput), QStringLiteral("Natur"));
        EXPECT_EQ(gui::controlText(ids::kPaletteInput), QStringLiteral("Herbstwald"));
        EXPECT_EQ(gui::controlText(ids::kNameInput), QString());
        EXPECT_EQ(gui::controlText(ids::kColour1Field), QString());
        EXPECT_EQ(gui::controlText(ids::kColour1Note), QString());
        clickControl(ids::kNewEntryCancel);
    });
    openAndRun();
    program.settle();
    // After Cancel nothing is stored and the focus returns to the entry list.
    EXPECT_EQ(program.folder().storedRows().size(), kCollection.size());
    EXPECT_EQ(gui::focusedControl(), ids::kEntryList);
}

TEST_F(NewEntryWindow, AnyEmptyFieldShowsTheInputErrorAndKeepsEverything) {
    script.then(newEntryWindowOpen);
    // One round per input: that input alone is left empty while the others get valid text, and OK
    // must raise the same error box each time.
    for (std::size_t empty = 0; empty < kNewEntryInputs.size(); ++empty) {
        script.thenDo([empty] {
            QStringList texts{"x", "x", "x", "1,2,3", "1,2,3", "1,2,3"};
            // texts follows the order of kNewEntryInputs, so the index empty clears exactly the
            // input being tested.
            texts[qsizetype(empty)].clear();
            fillNewEntryInputs(texts);
            clickControl(ids::kNewEntryOk);
        });
        script.then(answerModal<QMessageBox>([empty](QMessageBox* box) {
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Tessora : Eingabefehler")) << "empty input " << empty;
            EXPECT_EQ(box->text(), QStringLiteral("Eine Eingabe fehlt!\nBitte die Daten ergänzen\nund noch mals "
                                                  "versuchen.\nDanke!"));
            box->accept();
        }));
        // A predicate that always returns true serves as a check step: after the box is accepted
        // the window must still be open with its input, so the name field is empty only in the
        // round that emptied it.
        script.then([empty] {
            EXPECT_TRUE(newEntryWindowOpen());
            EXPECT_EQ(gui::controlText(ids::kNameInput),
                      kNewEntryInputs[empty] == ids::kNameInput ? QString() : QStringLiteral("x"));
            return true;
        });
    }
    script.thenDo([] { clickControl(ids::kNewEntryCancel); });
    openAndRun();
    EXPECT_EQ(program.folder().storedRows().size(), kCollection.size());
}

TEST_F(NewEntryWindow, CancelledChooserWritesWhiteInRedAndKeepsThePreviewSlot) {
    script.then(newEntryWindowOpen);
    pickColour(script, ids::kColour2Button, QColor(255, 128, 0));
    script.thenDo([] {
        EXPECT_EQ(gui::controlText(ids::kColour2Field), QStringLiteral("255,128,0"));
        EXPECT_EQ(gui::textColour(ids::kColour2Field), QColor(Qt::black));
        // Slot 2 spans x 120 to 239 of the 360-pixel preview, a third each; both of its corners
        // are checked, and the pixels just outside, at 119 and 240, stay white.
        EXPECT_EQ(previewPixel(120, 0), qRgb(255, 128, 0));
        EXPECT_EQ(previewPixel(239, 99), qRgb(255, 128, 0));
        EXPECT_EQ(previewPixel(119, 50), qRgb(255, 255, 255)) << "slot 1 untouched";
        EXPECT_EQ(previewPixel(240, 50), qRgb(255, 255, 255)) << "slot 3 untouched";
    });
    // A cancelled chooser writes 255,255,255 in red into the field but leaves the slot showing the
    // last colour picked.
    pickColour(script, ids::kColour2Button, std::nullopt);
    script.thenDo([] {
        EXPECT_EQ(gui::controlText(ids::kColour2Field), QStringLiteral("255,255,255"));
        EXPECT_EQ(gui::textColour(ids::kColour2Field), QColor(Qt::red));
        EXPECT_EQ(previewPixel(180, 50), qRgb(255, 128, 0)) << "a cancel leaves the slot";
    });
    // A later pick turns the text black again.
    pickColour(script, ids::kColour2Button, QColor(0, 0, 255));
    script.thenDo([] {
        EXPECT_EQ(gui::controlText(ids::kColour2Field), QStringLiteral("0,0,255"));
        EXPECT_EQ(gui::textColour(ids::kColour2Field), QColor(Qt::black));
        clickControl(ids::kNewEntryCancel);
    });
    openAndRun();
}

TEST_F(NewEntryWindow, StoresTheTrimmedEntryAndShowsAllEntries) {
    script.then(newEntryWindowOpen).thenDo([] {
        typeInto(ids::kCategoryInput, QStringLiteral("  Neue Kategorie "));
        typeInto(ids::kPaletteInput, QStringLiteral("\tPalette  "));
        typeInto(ids::kNameInput, QStringLiteral(" Name mit  Lücke "));
    });
    pickColour(script, ids::kColour1Button, QColor(18, 52, 86));
    // Cancelling colour 2 stores white for it, as the stored row below shows.
    pickColour(script, ids::kColour2Button, std::nullopt);
    pickColour(script, ids::kColour3Button, QColor(0, 255, 0));
    script.thenDo([] { clickControl(ids::kNewEntryOk); });
    openAndRun();

    const auto rows = program.folder().storedRows();
    ASSERT_EQ(rows.size(), kCollection.size() + 1);
    // Only spaces are trimmed from the ends: the leading tab of the palette stays, and so do the
    // two inner spaces of the name.
    EXPECT_EQ(rows.back(),
              (QStringList{"Neue Kategorie", "\tPalette", "Name mit  Lücke", "18,52,86", "255,255,255", "0,255,0"}));
    program.settle();
    // The list is refilled with every entry, the new one included.
    EXPECT_EQ(gui::listRowCount(ids::kEntryList), int(kCollection.size()) + 1);
    EXPECT_EQ(gui::focusedControl(), ids::kEntryList);
}

// What is typed into the category and palette boxes, and what is stored for it.
struct TypedCase {
    const char* title;
    QString category, palette;
    QString storedCategory, storedPalette;
};

// gtest prints each case by its title in failure messages.
void PrintTo(const TypedCase& c, std::ostream* os) {
    *os << c.title;
}

// Combines the fixture with a parameter so that each case runs in its own new-entry window.
class TypedText : public NewEntryWindow, public ::testing::WithParamInterface<TypedCase> {};

// Types with real key presses into the box's field, then leaves it with Tab as a user would.
void typeIntoBox(gui::ControlId box, const QString& text) {
    auto* combo = qobject_cast<QComboBox*>(controlWidget(box));
    ASSERT_NE(combo, nullptr);
    QLineEdit* field = combo->lineEdit();
    field->setFocus();
    // Ctrl+A then Delete clears whatever the box shows, such as the preselected category, before
    // the text is typed key by key.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
    // Tab leaves the field as a user would, so any change made on leaving shows in the checks that
    // follow.
    QTest::keyClick(field, Qt::Key_Tab);
}

TEST_P(TypedText, IsStoredAsTypedWithoutCompletionOrCaseChange) {
    const TypedCase& c = GetParam();
    script.then(newEntryWindowOpen).thenDo([&c] {
        typeIntoBox(ids::kCategoryInput, c.category);
        typeIntoBox(ids::kPaletteInput, c.palette);
        typeInto(ids::kNameInput, QStringLiteral("Name"));
        for (gui::ControlId field : kNewEntryColourFields)
            gui::setControlText(field, QStringLiteral("1,2,3"));
        // The boxes must still show exactly what was typed before OK stores it.
        EXPECT_EQ(gui::controlText(ids::kCategoryInput), c.category);
        EXPECT_EQ(gui::controlText(ids::kPaletteInput), c.palette);
        clickControl(ids::kNewEntryOk);
    });
    openAndRun();
    const auto rows = program.folder().storedRows();
    ASSERT_EQ(rows.size(), kCollection.size() + 1);
    EXPECT_EQ(rows.back().mid(0, 2), (QStringList{c.storedCategory, c.storedPalette}));
}

// "natur" is not corrected to the listed Natur, "Nat" is not completed to it, upper case is kept,
// and only spaces are trimmed, so "  Natur " is stored as Natur.
INSTANTIATE_TEST_SUITE_P(Texts, TypedText,
                         ::testing::Values(TypedCase{"other_case", "natur", "ostsee", "natur", "ostsee"},
                                           TypedCase{"prefix", "Nat", "Herbst", "Nat", "Herbst"},
                                           TypedCase{"upper_case_prefix", "WOHN", "OST", "WOHN", "OST"},
                                           TypedCase{"spaces", "  Natur ", " Ostsee", "Natur", "Ostsee"},
                                           TypedCase{"listed", "Wohnen", "Herbstwald", "Wohnen", "Herbstwald"}),
                         [](const ::testing::TestParamInfo<TypedCase>& info) { return std::string(info.param.title); });

TEST_F(NewEntryWindow, EventsForTheMainWindowAreDroppedWhileItIsOpen) {
    script.then(newEntryWindowOpen).thenDo([] {
        // A close, two commands, a click and a size event for the main window, none of which may
        // take effect.
        gui::postEvent(gui::closeEvent(ids::kMainWindow));
        gui::postEvent(gui::commandEvent(ids::kCmdShowAll));
        gui::postEvent(gui::commandEvent(ids::kCmdDeleteEntry));
        gui::postEvent(gui::controlEvent(ids::kSearchButton, gui::EventType::Click));
        gui::postEvent(gui::sizeEvent(ids::kMainWindow));
    });
    // Cancel waits until the queue is empty, so every posted event has been dropped by the
    // window's loop first.
    script.then([] { return gui::queuedEventCount() == 0; }).thenDo([] { clickControl(ids::kNewEntryCancel); });
    openAndRun();
    program.settle();
    // Settling afterwards would run anything left over; there must be no quit request and no
    // deletion.
    EXPECT_FALSE(app::quitRequested());
    EXPECT_EQ(program.folder().storedRows().size(), kCollection.size()) << "the delete command was not carried out";
}

TEST(NewEntryWindowWithoutCollection, AFailedInsertKeepsTheWindowAndTheInput) {
    // The program starts with no entries, and as the last check shows no collection file is there,
    // so the insert fails.
    Program program({}, false);
    UiScript script;
    script.then(newEntryWindowOpen).thenDo([] {
        // With no collection the category box has nothing to offer.
        EXPECT_EQ(gui::dropDownItemCount(ids::kCategoryInput), 0);
        fillNewEntryInputs({"K", "P", "N", "1,2,3", "1,2,3", "1,2,3"});
        clickControl(ids::kNewEntryOk);
    });
    script.then(answerModal<QMessageBox>([](QMessageBox* box) {
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Error"));
        EXPECT_EQ(box->text(), QStringLiteral("Fehler beim Einfügen"));
        box->accept();
    }));
    script.thenDo([] {
        EXPECT_TRUE(newEntryWindowOpen());
        EXPECT_EQ(gui::controlText(ids::kNameInput), QStringLiteral("N"));
        EXPECT_EQ(gui::controlText(ids::kColour3Field), QStringLiteral("1,2,3"));
        clickControl(ids::kNewEntryCancel);
    });
    script.start();
    // This test opens the window through the main window's button instead of the menu command.
    app::dispatchEvent(gui::controlEvent(ids::kNewEntryButton, gui::EventType::Click));
    EXPECT_TRUE(script.finished());
    // The failed insert leaves no collection file behind.
    EXPECT_FALSE(QFile::exists(program.folder().filePath(QStringLiteral("colours.tsdb"))));
}

TEST(TrimSpaces, RemovesOnlyOuterSpaces) {
    EXPECT_EQ(core::trimSpaces(QStringLiteral("  a b  ")), QStringLiteral("a b"));
    // Tabs at the ends are kept, and so are no-break spaces once the outer spaces are gone; a text
    // of spaces only becomes empty.
    EXPECT_EQ(core::trimSpaces(QStringLiteral("\ta\t")), QStringLiteral("\ta\t"));
    EXPECT_EQ(core::trimSpaces(QStringLiteral("    ")), QString());
    EXPECT_EQ(core::trimSpaces(QStringLiteral(" \u00A0x\u00A0 ")), QStringLiteral("\u00A0x\u00A0"));
}

// Deleting -----------------------------------------------------------------------------------------------

class Deleting : public ::testing::Test {
protected:
    // Rows 0 and 2 are exact twins and row 1 shares their name, so deleting by value would take
    // more than one row.
    Program program{{
        entry("Natur", "Ostsee", "Welle", "1,1,1", "2,2,2", "3,3,3"),
        entry("Natur", "Ostsee", "Welle", "9,9,9", "2,2,2", "3,3,3"), // same name, other colour
        entry("Natur", "Ostsee", "Welle", "1,1,1", "2,2,2", "3,3,3"), // an exact twin of the first
        entry("Mode", "Neon", "Signal", "255,255,0", "0,0,0", "255,0,255"),
    }};
    void SetUp() override { program.settle(); }
};

TEST_F(Deleting, RemovesOnlyTheSelectedRowNotItsNamesakes) {
    gui::selectListRow(ids::kEntryList, 0);
    program.settle();
    app::dispatchEvent(gui::commandEvent(ids::kCmdDeleteEntry));
    program.settle();
    const auto rows = program.folder().storedRows();
    ASSERT_EQ(rows.size(), 3u);
    // After row 0 goes, the former rows 1 and 2 move up to 0 and 1, which shows that only the
    // selected row was removed.
    EXPECT_EQ(rows[0][3], QStringLiteral("9,9,9")) << "the namesake with other colours survives";
    EXPECT_EQ(rows[1][3], QStringLiteral("1,1,1")) << "the twin survives";
    EXPECT_EQ(gui::listRowCount(ids::kEntryList), 3);
    // The selection stays on row 0, which now holds the namesake.
    EXPECT_EQ(gui::selectedListRow(ids::kEntryList), 0);
}

TEST_F(Deleting, DoesNothingWithoutASelectedRow) {
    // A click into the empty part of the list leaves no row selected.
    QTableView* list = entryListView();
    ASSERT_NE(list, nullptr);
    // pointBelowLastRow finds a point in the viewport under the last row, and clicking there
    // clears the selection.
    QPoint below;
    ASSERT_TRUE(pointBelowLastRow(list, below));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, below);
    program.settle();
    ASSERT_EQ(gui::selectedListRow(ids::kEntryList), -1);
    app::dispatchEvent(gui::commandEvent(ids::kCmdDeleteEntry));
    EXPECT_EQ(program.folder().storedRows().size(), 4u);
    // With no row selected the delete changes nothing and queues no refill.
    EXPECT_EQ(gui::queuedEventCount(), 0) << "no refill followed";
}

TEST_F(Deleting, TheLastEntryLeavesAnEmptyListAndThePanelWithoutAnEntry) {
    // Removing the three Welle rows directly leaves Signal as the only entry once Show all refills
    // the list.
    program.folder().execute(QStringLiteral("DELETE FROM colours WHERE name = 'Welle'"));
    app::dispatchEvent(gui::commandEvent(ids::kCmdShowAll));
    program.settle();
    ASSERT_EQ(gui::listRowCount(ids::kEntryList), 1);
    const QString shown = gui::controlText(ids::kDetailText);
    // The panel's text starts with the shown entry's name followed by CR LF.
    ASSERT_TRUE(shown.startsWith(QStringLiteral("Signal\r\n")));
    app::dispatchEvent(gui::commandEvent(ids::kCmdDeleteEntry));
    program.settle();
    EXPECT_TRUE(program.folder().storedRows().empty());
    EXPECT_EQ(gui::listRowCount(ids::kEntryList), 0);
    // The deleted entry is gone from the panel too: it shows the column titles, as with no row selected.
    EXPECT_NE(gui::controlText(ids::kDetailText), shown);
    EXPECT_TRUE(gui::controlText(ids::kDetailText).startsWith(QStringLiteral("Name\r\n")));
}

} // namespace
