#pragma once

#include <QString>

// The program measured in this process: its real start-up in a working folder, then single runs of its own
// procedures. Each timed call returns milliseconds and leaves the events it caused dispatched.
namespace bench {

// Dispatches queued events through the program's own dispatch until none is left.
void drainEvents();

// Changes into 'folder' and runs the program's start-up there.
void startProgram(const QString& folder);
void stopProgram();

// app::refillAllEntries() until the view has taken the rows; ends the run unless 'expectedRows' are listed.
double timeRefill(int expectedRows);

// The same refill watched from the screen: when its first rows were painted, and the longest stretch without
// a paint in the list's window (the rows, or the scroll bar that shows more of them) from its start until the
// view has taken every row (a refill that never paints shows
// the whole refill as one gap). Ends the run when the rows were never painted.
struct RefillPaints {
    double totalMs = 0;
    double firstRowsMs = -1;
    double longestGapMs = 0;
};
RefillPaints timeRefillPaints(int expectedRows);
// The same for ordering the listed rows: by Farbe 1's hue (Ansicht, Farbton), by name descending (its title
// clicked twice) or by closeness to the selected entry's Farbe 1 (F8), where the first rows painted are the first paint
// of the screen the order ends with (a paint of the rows before they were ordered does not count); the list goes back
// to the collection's order afterwards.
enum class ListOrderShown { ByHue, ByName, ByCloseness };
RefillPaints timeOrderPaints(int expectedRows, ListOrderShown order);

// The program's start-up in 'folder' watched from the screen, from the moment its main window is shown (the
// window system maps it then): when the window is first painted and when the list's first rows are, each while
// start-up still runs or, failing that, by the first toolkit pass after it. Ends the run unless 'expectedRows'
// are listed; the program is stopped again at the end.
struct StartupPaints {
    double firstPaintMs = -1;
    double firstRowsMs = -1;
};
StartupPaints timeStartupPaints(const QString& folder, int expectedRows);

// app::search(term) until the view has taken the result.
double timeSearch(const QString& term, int expectedRows);

// One app::refreshDetails() for the selected row.
double timeDetailRefresh();

// Selecting the last row and repainting the list, starting from the first row.
double timeScrollToEnd();

// Opening the Farbinfo window (F9) for the selected entry until it is shown and painted; closed again after.
double timeColourInfoOpen();

} // namespace bench
