#pragma once

#include <QStringList>
#include <future>

// The two filter boxes' items, read on a connection and a thread of their own. Each list is a scan of the whole
// collection (two tenths of a second each for a million entries), so the reading runs beside the entry list's
// fill on the window's thread instead of after it.
namespace app {

struct FilterLists {
    QStringList categories;
    QStringList palettes;
};

class FilterListsReading {
public:
    // Starts reading at once.
    FilterListsReading();

    // Waits for the end of the reading while the windows go on being painted. A collection that cannot be read
    // gives what could be read, as the window's own queries would; the list's fill is what says so.
    FilterLists take();

private:
    // std::async's future waits for its thread when it goes, so a reading never outlives its owner.
    std::future<FilterLists> lists_;
};

} // namespace app
