#include "app/dispatch.h"
#include "app/entry_list.h"
#include "app/ids.h"
#include "colour/colour_text.h"
#include "exchange/similar_entries.h"
#include "gui/controls.h"
#include "gui/event_queue.h"
#include "gui/list_view.h"
#include "gui/windows.h"
#include "window_support/message_boxes.h"
#include "window_support/new_entry_window.h"
#include "window_support/program.h"
#include "window_support/ui_script.h"
#include "window_support/widgets.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

// The entry list's orders besides the collection's: by a column (its title clicked or the Ansicht menu), by
// Farbe 1's look, and by closeness to a colour, each staying through refills and leaving every action on the
// row the user selected.
namespace {

using testing_support::entry;
using testing_support::Entry;
using testing_support::Program;

// Names tell the rows apart; categories test the German order, colours the hue order.
const std::vector<Entry> kCollection{
    entry("Zürich", "P", "z", "0,0,255", "1,1,1", "1,1,1"),         // 1 blue
    entry("Datei 10", "P", "d10", "255,255,255", "1,1,1", "1,1,1"), // 2 white
    entry("Äpfel", "P", "ae", "255,0,0", "1,1,1", "1,1,1"),         // 3 red
    entry("Birne", "Q", "b", "abc", "200,30,30", "1,1,1"),          // 4 Farbe 1 unreadable
    entry("Datei 9", "Q", "d9", "0,0,0", "1,1,1", "1,1,1"),         // 5 black
    entry("Apfel", "Q", "a", "0,128,0", "1,1,1", "1,1,1"),          // 6 green
    entry("Erde", "Q", "e", "201,30,30", "1,1,1", "255,255,0"),     // 7 near red
};

QTableView* listView() {
    return qobject_cast<QTableView*>(testing_support::controlWidget(ids::kEntryList));
}

// One column as the list shows it, top to bottom.
QStringList shownColumn(int column) {
    QTableView* view = listView();
    QStringList texts;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        texts << view->model()->index(row, column).data().toString();
    return texts;
}

QStringList shownNames() {
    return shownColumn(2);
}

void run(Program& program, gui::CommandId command) {
    app::dispatchEvent(gui::commandEvent(command));
    program.settle();
}

void clickTitle(Program& program, int column) {
    run(program, gui::CommandId{gui::idNumber(ids::kCmdSortByTitle0) + column});
}

// The sort mark of the title row: its column, or -1 when none shows.
int markedColumn() {
    const QHeaderView* header = listView()->horizontalHeader();
    return header->isSortIndicatorShown() ? header->sortIndicatorSection() : -1;
}

TEST(ListOrder, ATitleSortsAsAGermanReaderExpectsThenReversesThenRestores) {
    Program program(kCollection);
    const QStringList collectionOrder{"z", "d10", "ae", "b", "d9", "a", "e"};
    ASSERT_EQ(shownNames(), collectionOrder);

    clickTitle(program, 0);
    // Umlauts with their base letters (Äpfel beside Apfel, not after Zürich), numbers by value (9 before 10).
    EXPECT_EQ(shownColumn(0), (QStringList{"Apfel", "Äpfel", "Birne", "Datei 9", "Datei 10", "Erde", "Zürich"}));
    EXPECT_EQ(markedColumn(), 0);
    EXPECT_EQ(listView()->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);

    clickTitle(program, 0);
    EXPECT_EQ(shownColumn(0), (QStringList{"Zürich", "Erde", "Datei 10", "Datei 9", "Birne", "Äpfel", "Apfel"}));
    EXPECT_EQ(listView()->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);

    clickTitle(program, 0);
    EXPECT_EQ(shownNames(), collectionOrder);
    EXPECT_EQ(markedColumn(), -1);
}

TEST(ListOrder, HueShowsGreysFirstThenTheHuesAndUnreadableColoursLast) {
    Program program(kCollection);
    listView()->selectRow(1); // "d10"
    program.settle();
    run(program, ids::kCmdSortHue);
    // Black, white; the darker red (27°) and red (29°), green (142°), blue (264°); "abc" last.
    EXPECT_EQ(shownNames(), (QStringList{"d9", "d10", "e", "ae", "a", "z", "b"}));
    EXPECT_EQ(markedColumn(), 3);
    // The entry selected before stays selected wherever the order put it.
    EXPECT_EQ(app::selectedEntry().name, QStringLiteral("d10"));
    EXPECT_EQ(listView()->selectionModel()->selectedRows().value(0).row(), 1);
    run(program, ids::kCmdSortLightness);
    EXPECT_EQ(app::selectedEntry().name, QStringLiteral("d10"));
    EXPECT_EQ(shownNames().front(), QStringLiteral("d9"));
    EXPECT_EQ(shownNames().back(), QStringLiteral("b"));
    run(program, ids::kCmdSortCollection);
    EXPECT_EQ(shownNames(), (QStringList{"z", "d10", "ae", "b", "d9", "a", "e"}));
}

// The order stays through a search and "Alle anzeigen", and the selected row is the one actions take.
TEST(ListOrder, StaysThroughRefillsAndActionsTakeTheSelectedRow) {
    Program program(kCollection);
    run(program, ids::kCmdSortName);
    EXPECT_EQ(shownNames(), (QStringList{"a", "ae", "b", "d9", "d10", "e", "z"}));
    app::search(QStringLiteral("Datei"));
    program.settle();
    EXPECT_EQ(shownNames(), (QStringList{"d9", "d10"}));
    // The top row is selected, whatever the collection's order puts first.
    EXPECT_EQ(app::selectedEntry().name, QStringLiteral("d9"));
    run(program, ids::kCmdShowAll);
    EXPECT_EQ(shownNames(), (QStringList{"a", "ae", "b", "d9", "d10", "e", "z"}));

    // Delete the third row shown: "b", stored fourth.
    listView()->selectRow(2);
    program.settle();
    ASSERT_EQ(app::selectedEntry().name, QStringLiteral("b"));
    run(program, ids::kCmdDeleteEntry);
    EXPECT_EQ(shownNames(), (QStringList{"a", "ae", "d9", "d10", "e", "z"}));
    for (const QStringList& row : program.folder().storedRows())
        EXPECT_NE(row[2], QStringLiteral("b"));
}

// F8 orders by closeness to the selected entry's Farbe 1, exactly as tessora-db similar ranks; F6 ends it.
TEST(ListOrder, SimilarColoursFollowTheToolsRankingAndShowTheDifference) {
    Program program(kCollection);
    listView()->selectRow(2); // "ae", 255,0,0
    program.settle();
    run(program, ids::kCmdSimilar);
    const QStringList names = shownNames();
    EXPECT_EQ(names.front(), QStringLiteral("ae")); // the entry itself, ΔE 0
    EXPECT_EQ(shownColumn(6).front(), QStringLiteral("0.00"));
    EXPECT_EQ(markedColumn(), 6);

    core::Database database(QStringLiteral("colours.tsdb"), core::Database::OpenMode::ReadOnly);
    const exchange::SimilarResult ranked = exchange::similarEntries(
        database, QStringLiteral("colours.tsdb"), colour::readColourText("255,0,0").colour->lab, kCollection.size());
    ASSERT_TRUE(ranked.ok);
    ASSERT_EQ(ranked.entries.size(), kCollection.size());
    const QStringList differences = shownColumn(6);
    for (std::size_t i = 0; i < ranked.entries.size(); ++i) {
        EXPECT_EQ(names[qsizetype(i)], ranked.entries[i].name) << "place " << i;
        EXPECT_EQ(differences[qsizetype(i)], QString::number(ranked.entries[i].deltaE, 'f', 2)) << "place " << i;
    }

    run(program, ids::kCmdShowAll);
    EXPECT_EQ(shownNames(), (QStringList{"z", "d10", "ae", "b", "d9", "a", "e"}));
    EXPECT_EQ(listView()->model()->columnCount(), 6);
}

TEST(ListOrder, AFirstColourThatIsNoColourIsToldAndChangesNothing) {
    Program program(kCollection);
    listView()->selectRow(3); // "b", Farbe 1 "abc"
    program.settle();
    testing_support::MessageBoxAnswerer boxes;
    run(program, ids::kCmdSimilar);
    EXPECT_EQ(boxes.seen(),
              QStringList{QStringLiteral("Ähnliche Farben/Farbe 1 dieses Eintrags ist keine Farbe: „abc“.")});
    EXPECT_EQ(shownNames(), (QStringList{"z", "d10", "ae", "b", "d9", "a", "e"}));
}

// Ctrl+F8: a colour in any notation, refused with the reason while it is none, then the list ordered by it.
TEST(ListOrder, SimilarToAColourTypedInTheWindow) {
    Program program(kCollection);
    testing_support::UiScript script;
    script.then([] { return gui::windowExists(ids::kSimilarToWindow); }).thenDo([] {
        testing_support::typeColour(ids::kSimilarToInput, QStringLiteral("oklch(0.6 0.2"));
    });
    script.then([] { return gui::controlText(ids::kSimilarToNote).contains(QStringLiteral("oklch(0.6 0.2")); })
        .thenDo([] {
            testing_support::clickControl(ids::kSimilarToOk); // refused: the window stays
        });
    script.then([] { return gui::windowExists(ids::kSimilarToWindow); }).thenDo([] {
        testing_support::typeColour(ids::kSimilarToInput, QStringLiteral("Yellow"));
    });
    // Return in the field presses OK, the window's default button.
    script.then([] { return gui::controlText(ids::kSimilarToNote) == QStringLiteral("255,255,0"); }).thenDo([] {
        testing_support::keyThroughWindow(testing_support::windowWidget(ids::kSimilarToWindow), Qt::Key_Return);
    });
    script.start();
    app::dispatchEvent(gui::commandEvent(ids::kCmdSimilarTo));
    program.settle();
    EXPECT_TRUE(script.finished());
    EXPECT_FALSE(gui::windowExists(ids::kSimilarToWindow));
    // Entry "e" holds yellow as its Farbe 3: it comes first, with no difference, and is selected (the list
    // selected "z" before).
    EXPECT_EQ(shownNames().front(), QStringLiteral("e"));
    EXPECT_EQ(shownColumn(6).front(), QStringLiteral("0.00"));
    EXPECT_EQ(gui::selectedListRow(ids::kEntryList), 6);
}

} // namespace
