/*
 * Checks the colour info window by driving the running program. The fixture builds a program over
 * a two-entry collection, settles it and confirms that the first row is selected. Each test then
 * opens the window by its command, by F9 or by the menu, and reads control texts, images and the
 * clipboard. The helpers below turn a colour, line or pair index into a control id, so tests
 * address controls by position. Expected values are either figures worked out by hand or are
 * recomputed with the same colour and exchange functions the window uses. Every selection or click
 * is followed by settle() so that queued events have run before anything is read.
 */
#include "app/dispatch.h"
#include "app/entry_list.h"
#include "app/ids.h"
#include "colour/srgb.h"
#include "colour/vision.h"
#include "exchange/colour_report.h"
#include "gui/clipboard.h"
#include "gui/controls.h"
#include "gui/images.h"
#include "gui/list_view.h"
#include "gui/windows.h"
#include "window_support/event_printing.h"
#include "window_support/program.h"
#include "window_support/queued_events.h"
#include "window_support/widgets.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTableView>
#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// Row 0 holds red, white and black, which give contrast extremes; row 1's second colour "abc" is
// no colour at all.
const std::vector<Entry> kCollection{
    entry("Natur", "Ostsee", "Welle", "200,30,30", "255,255,255", "0,0,0"),
    entry("Natur", "Ostsee", "Kaputt", "10,20,30", "abc", "40,50,60"),
};

gui::ControlId heading(int colour) {
    return ids::colourInfoControl(ids::kColourInfoHeadings, colour);
}
gui::ControlId values(int colour) {
    return ids::colourInfoControl(ids::kColourInfoValues, colour);
}
gui::ControlId copyButton(int colour, int line) {
    return ids::colourInfoControl(ids::kColourInfoCopyButtons, colour * ids::kColourInfoLineCount + line);
}
gui::ControlId contrastText(int pair) {
    return ids::colourInfoControl(ids::kContrastTexts, pair);
}

QStringList valueLines(int colour) {
    const QString text = gui::controlText(values(colour));
    // Splitting an empty string would give one empty element, so empty text is mapped to an empty
    // list; tests compare against that for colours that show no values.
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

// Builds the form the exchange functions take, so expected lines are computed the same way the
// tool computes them.
colour::GivenColour given(colour::Rgb8 rgb) {
    return colour::givenColour(colour::toSrgb(rgb));
}

QColor qColour(colour::Rgb8 rgb) {
    return QColor(rgb.red, rgb.green, rgb.blue);
}

class ColourInfoWindow : public ::testing::Test {
protected:
    // A fresh program is built for each test, so selection, clipboard use and open windows do not
    // carry over between tests.
    Program program{kCollection};

    void SetUp() override {
        program.settle();
        // The fixture relies on the list having filled and selected its first row once pending
        // events have run.
        ASSERT_EQ(gui::selectedListRow(ids::kEntryList), 0);
    }

    void open() {
        app::dispatchEvent(gui::commandEvent(ids::kCmdColourInfo));
        program.settle();
        ASSERT_TRUE(gui::windowExists(ids::kColourInfoWindow));
    }

    void selectRow(int row) {
        gui::selectListRow(ids::kEntryList, row);
        program.settle();
    }

    static void activate(gui::WindowId id) {
        gui::activateWindow(id);
        gui::processPendingToolkitEvents();
        // The offscreen platform has no window manager to hand out the activation.
        if (!gui::isActiveWindow(id))
            QApplication::setActiveWindow(windowWidget(id));
        // Holds whether activation came from the toolkit or from the fallback above.
        ASSERT_TRUE(gui::isActiveWindow(id));
    }
};

TEST_F(ColourInfoWindow, F9AndTheFunctionMenuOpenItWithItsTitle) {
    activate(ids::kMainWindow);
    // The key is sent through the window so that it travels the shortcut path a real key press
    // takes; the main window must be active for that.
    keyThroughWindow(windowWidget(ids::kMainWindow), Qt::Key_F9);
    program.settle();
    ASSERT_TRUE(gui::windowExists(ids::kColourInfoWindow)) << "F9 opened no window";
    EXPECT_EQ(windowWidget(ids::kColourInfoWindow)->windowTitle(), QStringLiteral("Tessora : Farbinfo"));
    // The close click is handled synchronously here, which is why the next check needs no settle.
    app::dispatchEvent(gui::controlEvent(ids::kColourInfoClose, gui::EventType::Click));
    ASSERT_FALSE(gui::windowExists(ids::kColourInfoWindow));

    // The item comes last in the function menu, after every item that was there before it.
    QMenu* menu = popupMenu(ids::kFunctionMenu);
    ASSERT_NE(menu, nullptr);
    // Taking the last action checks the item's position as well as its id.
    QAction* item = menu->actions().constLast();
    EXPECT_EQ(item, menuItem(menu, ids::kCmdColourInfo));
    // The text after the tab is the shortcut shown in the menu.
    EXPECT_EQ(item->text(), QStringLiteral("Farbinfo …\tF9"));
    item->trigger();
    program.settle();
    ASSERT_TRUE(gui::windowExists(ids::kColourInfoWindow)) << "the menu item opened no window";
    EXPECT_EQ(windowWidget(ids::kColourInfoWindow)->windowTitle(), QStringLiteral("Tessora : Farbinfo"));
}

TEST_F(ColourInfoWindow, FitsASmallScreenWithItsFrame) {
    open();
    const QSize inner = gui::windowInnerSize(ids::kColourInfoWindow);
    // A window manager's title bar and borders take some 30 pixels of height and 10 of width.
    EXPECT_LE(inner.width() + 10, 800);
    // Together with the frame estimate, the window must fit an 800 × 600 screen.
    EXPECT_LE(inner.height() + 30, 600);
    for (int id = gui::idNumber(ids::kColourInfoClose); id <= ids::kColourInfoLastControl; ++id) {
        // Not every number in the id range has a control, so gaps are skipped.
        if (!gui::controlExists(gui::ControlId{id}))
            continue;
        // Control geometry is in window coordinates, so it is compared with a rectangle at the
        // origin that has the inner size.
        EXPECT_TRUE(QRect(QPoint(), inner).contains(gui::controlGeometry(gui::ControlId{id})))
            << "control " << id << " reaches outside the window";
    }
}

TEST_F(ColourInfoWindow, ShowsEveryNotationOfEachColourAsTheToolPrintsIt) {
    open();
    EXPECT_EQ(gui::controlText(heading(0)), QStringLiteral("Farbe 1: 200,30,30"));
    const QStringList lines = valueLines(0);
    // Eleven lines, one for each label checked below.
    ASSERT_EQ(lines.size(), 11);
    // Figures worked out by hand: the bytes, 200 + 256 × 30 + 65536 × 30, and red's nearest named colour.
    EXPECT_EQ(lines[0], QStringLiteral("#C81E1E"));
    EXPECT_EQ(lines[1], QStringLiteral("200,30,30"));
    // 200 + 256 × 30 + 65536 × 30 = 200 + 7680 + 1966080 = 1973960.
    EXPECT_EQ(lines[2], QStringLiteral("1973960"));
    EXPECT_EQ(lines[3], QStringLiteral("rgb(200 30 30)"));
    EXPECT_TRUE(lines[10].startsWith(QStringLiteral("firebrick (ΔE2000 "))) << lines[10].toStdString();
    EXPECT_EQ(gui::controlText(ids::kColourInfoLabels),
              QStringLiteral("HEX\nRGB\nInteger\nrgb()\nhsl()\nhwb()\nlab()\nlch()\noklab()\noklch()\nName"));

    // Every line of every colour is the line tessora-db info prints for it.
    const colour::Rgb8 colours[] = {{200, 30, 30}, {255, 255, 255}, {0, 0, 0}};
    // The three colours of row 0, which the fixture keeps selected.
    for (int colour = 0; colour < 3; ++colour) {
        QStringList expected;
        for (const exchange::ReportLine& line : exchange::colourLines(given(colours[colour])))
            expected << line.value;
        EXPECT_EQ(valueLines(colour), expected) << "colour " << colour + 1;
    }
}

TEST_F(ColourInfoWindow, CopyButtonsPutTheirValueOnTheClipboard) {
    open();
    const struct {
        int colour;
        int line;
        QString value;
    } cases[] = {
        {0, 0, QStringLiteral("#C81E1E")},        {0, 2, QStringLiteral("1973960")},
        {0, 3, QStringLiteral("rgb(200 30 30)")}, {1, 0, QStringLiteral("#FFFFFF")},
        {2, 1, QStringLiteral("0,0,0")},          {2, 10, QStringLiteral("black (ΔE2000 0.00)")},
    };
    for (const auto& c : cases) {
        // The sentinel stays on the clipboard if a button copies nothing, so the comparison below
        // fails instead of reading a stale value.
        gui::setClipboardText(QStringLiteral("vorher"));
        clickControl(copyButton(c.colour, c.line));
        program.settle();
        EXPECT_EQ(gui::clipboardText(), c.value) << "colour " << c.colour + 1 << ", line " << c.line + 1;
    }
    // Every shown line's button copies exactly what the line shows.
    for (int line = 0; line < 11; ++line) {
        // Compares against the shown text itself, so the copy and the display cannot drift apart.
        clickControl(copyButton(0, line));
        program.settle();
        EXPECT_EQ(gui::clipboardText(), valueLines(0)[line]) << "line " << line + 1;
    }
}

TEST_F(ColourInfoWindow, WhiteOnBlackHasTheHighestContrastAndPassesEverything) {
    open();
    // Pair 2 is colour 2 on colour 3, white on black: (1 + 0.05) / (0 + 0.05) = 21, the largest
    // ratio WCAG allows.
    EXPECT_EQ(gui::controlText(contrastText(2)),
              QStringLiteral("Farbe 2 auf Farbe 3: 21.00:1 (AA: normaler Text ja, großer Text ja; AAA: normaler "
                             "Text ja, großer Text ja)"));
    // White on white gives (1.05) / (1.05) = 1, which fails every level.
    EXPECT_EQ(gui::controlText(contrastText(5)),
              QStringLiteral("Farbe 2 auf Weiß: 1.00:1 (AA: normaler Text nein, großer Text nein; AAA: normaler "
                             "Text nein, großer Text nein)"));
    // Red on white: 4.99:1 by hand from WCAG's luminance formula, short of AAA.
    EXPECT_TRUE(gui::controlText(contrastText(3)).startsWith(QStringLiteral("Farbe 1 auf Weiß: ")));
    // The rest of the text is recomputed by the exchange code, so the wording of the grades is
    // tested only through that code.
    EXPECT_EQ(gui::controlText(contrastText(3)),
              QStringLiteral("Farbe 1 auf Weiß: ") +
                  exchange::contrastText(exchange::pairContrast(given({200, 30, 30}), given({255, 255, 255}))));

    // The sample is white text on black: the corner is the background, and somewhere the text shows, smoothed
    // at its edges but light.
    const QImage sample = gui::image(gui::ImageId{ids::kContrastSampleImages + 2});
    ASSERT_FALSE(sample.isNull());
    EXPECT_EQ(sample.pixelColor(0, 0), QColor(Qt::black));
    bool textSeen = false;
    for (int y = 0; y < sample.height() && !textSeen; ++y)
        for (int x = 0; x < sample.width() && !textSeen; ++x)
            textSeen = sample.pixelColor(x, y).lightness() > 192;
    EXPECT_TRUE(textSeen) << "no text drawn on the sample";
}

TEST_F(ColourInfoWindow, ChipsShowTheColourAndItsSimulationsExactly) {
    open();
    const QImage chip = gui::image(gui::ImageId{ids::kColourInfoChipImages});
    ASSERT_FALSE(chip.isNull());
    // (32, 32) lies inside the large chip, which spans the first 64 pixels.
    EXPECT_EQ(chip.pixelColor(32, 32), QColor(200, 30, 30));
    const colour::Deficiency deficiencies[] = {colour::Deficiency::Protanopia, colour::Deficiency::Deuteranopia,
                                               colour::Deficiency::Tritanopia, colour::Deficiency::Achromatopsia};
    std::vector<QColor> seen;
    for (int k = 0; k < 4; ++k) {
        const colour::Rgb8 simulated =
            colour::toRgb8(colour::simulate(deficiencies[k], colour::Srgb{200 / 255.0, 30 / 255.0, 30 / 255.0}));
        // The small chips stand in a row right of the large one, 39 pixels apart.
        const QColor pixel = chip.pixelColor(64 + 8 + k * 39 + 18, 18);
        EXPECT_EQ(pixel, qColour(simulated)) << "deficiency " << k;
        seen.push_back(pixel);
    }
    // Without differing simulations, a chip showing the wrong deficiency would go unnoticed.
    EXPECT_NE(seen[0], seen[2]) << "protanopia and tritanopia see red alike";
}

TEST_F(ColourInfoWindow, AColourThatIsNoColourIsNamedAndTheRestStillShows) {
    open();
    // Row 1 holds "abc" as its second colour.
    selectRow(1);
    EXPECT_EQ(gui::controlText(heading(0)), QStringLiteral("Farbe 1: 10,20,30"));
    EXPECT_EQ(gui::controlText(heading(1)), QStringLiteral("Farbe 2 ist keine Farbe: „abc“"));
    EXPECT_EQ(gui::controlText(heading(2)), QStringLiteral("Farbe 3: 40,50,60"));
    EXPECT_EQ(valueLines(1), QStringList());
    EXPECT_EQ(valueLines(0).value(1), QStringLiteral("10,20,30"));
    EXPECT_EQ(valueLines(2).value(1), QStringLiteral("40,50,60"));
    // Visibility is judged relative to the window, since on the offscreen platform nothing is
    // visible on a screen.
    EXPECT_FALSE(controlWidget(copyButton(1, 0))->isVisibleTo(windowWidget(ids::kColourInfoWindow)));
    EXPECT_TRUE(controlWidget(copyButton(2, 0))->isVisibleTo(windowWidget(ids::kColourInfoWindow)));

    EXPECT_EQ(gui::controlText(contrastText(0)),
              QStringLiteral("Farbe 1 auf Farbe 2: nicht zu bestimmen, Farbe 2 ist keine Farbe"));
    EXPECT_EQ(gui::controlText(contrastText(5)),
              QStringLiteral("Farbe 2 auf Weiß: nicht zu bestimmen, Farbe 2 ist keine Farbe"));
    // Two dark colours give a ratio that only begins with "1."; the digits are not pinned.
    EXPECT_TRUE(gui::controlText(contrastText(1)).startsWith(QStringLiteral("Farbe 1 auf Farbe 3: 1.")))
        << gui::controlText(contrastText(1)).toStdString();

    // Its button copies nothing; the others still do.
    gui::setClipboardText(QStringLiteral("vorher"));
    // The button is hidden, so the click is dispatched as an event instead of going through the
    // widget.
    app::dispatchEvent(gui::controlEvent(copyButton(1, 0), gui::EventType::Click));
    EXPECT_EQ(gui::clipboardText(), QStringLiteral("vorher"));
    clickControl(copyButton(2, 0));
    program.settle();
    // 40,50,60 in hex is 28,32,3C.
    EXPECT_EQ(gui::clipboardText(), QStringLiteral("#28323C"));
}

TEST_F(ColourInfoWindow, FollowsTheSelectionOfTheMainList) {
    open();
    EXPECT_EQ(gui::controlText(heading(0)), QStringLiteral("Farbe 1: 200,30,30"));
    // The window leaves the main window its input: a click in the list selects another entry.
    QTableView* list = entryListView();
    // Clicking the list cell through the main window checks that the info window leaves input to
    // the main window.
    clickThroughWindow(list->viewport(), listCellCentre(list, 1, 1));
    program.settle();
    ASSERT_EQ(gui::selectedListRow(ids::kEntryList), 1);
    EXPECT_TRUE(gui::windowExists(ids::kColourInfoWindow));
    EXPECT_EQ(gui::controlText(heading(0)), QStringLiteral("Farbe 1: 10,20,30"));
    // 10,20,30 in hex is 0A,14,1E.
    EXPECT_EQ(valueLines(0).value(0), QStringLiteral("#0A141E"));

    // A copy takes the colour now shown, not the one the window opened with.
    clickControl(copyButton(0, 1));
    program.settle();
    EXPECT_EQ(gui::clipboardText(), QStringLiteral("10,20,30"));

    selectRow(0);
    EXPECT_EQ(gui::controlText(heading(0)), QStringLiteral("Farbe 1: 200,30,30"));
}

TEST_F(ColourInfoWindow, ShowsNoEntryWhileTheListSelectsNone) {
    open();
    // A search that matches no entry empties the list, which leaves no row selected.
    app::search(QStringLiteral("nirgends"));
    program.settle();
    ASSERT_EQ(gui::listRowCount(ids::kEntryList), 0);
    for (int colour = 0; colour < 3; ++colour) {
        EXPECT_EQ(gui::controlText(heading(colour)), QStringLiteral("Farbe %1: kein Eintrag gewählt").arg(colour + 1));
        EXPECT_EQ(valueLines(colour), QStringList());
    }
    EXPECT_EQ(gui::controlText(contrastText(0)), QStringLiteral("Farbe 1 auf Farbe 2: nicht zu bestimmen"));
    // The labels column empties along with the values.
    EXPECT_EQ(gui::controlText(ids::kColourInfoLabels), QString());
}

TEST_F(ColourInfoWindow, EscapeAndTheCloseBoxCloseIt) {
    open();
    activate(ids::kColourInfoWindow);
    keyThroughWindow(windowWidget(ids::kColourInfoWindow), Qt::Key_Escape);
    program.settle();
    EXPECT_FALSE(gui::windowExists(ids::kColourInfoWindow)) << "Escape left it open";
    // After Escape, focus goes back to the entry list.
    EXPECT_EQ(gui::focusedControl(), ids::kEntryList);

    open();
    closeBoxThroughWindow(windowWidget(ids::kColourInfoWindow));
    program.settle();
    EXPECT_FALSE(gui::windowExists(ids::kColourInfoWindow)) << "the close box left it open";
    // The close box closes only this window, never the program.
    EXPECT_FALSE(app::quitRequested());
}

TEST_F(ColourInfoWindow, EveryControlHasANameAScreenReaderAnnounces) {
    open();
    selectRow(1); // with a colour that is no colour, whose values are empty
    int named = 0;
    for (int id = gui::idNumber(ids::kColourInfoClose); id <= ids::kColourInfoLastControl; ++id) {
        QWidget* widget = controlWidget(gui::ControlId{id});
        // Only controls that do not exist are skipped; hidden ones, like colour 2's copy buttons,
        // are still counted and must have names.
        if (!widget)
            continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(accessible, nullptr);
        EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty()) << "control " << id << " has no name";
        ++named;
    }
    // The sum counts every kind of control in the window, so it must change whenever a control is
    // added or removed.
    EXPECT_EQ(named, 1 + 3 * 3 + 1 + 1 + 2 * 9 + 3 * ids::kColourInfoLineCount);
}

} // namespace
