#include "app/filter_lists.h"

#include "core/colour_db.h"
#include "core/statements.h"
#include "gui/action_feedback.h"

#include <chrono>

namespace app {
namespace {

// How often the windows are painted while the window's thread waits for the reading.
constexpr std::chrono::milliseconds kPaintInterval{40};

// Column 0 of every row of a list query, each text as the window's own connection reads it.
QStringList queryColumn(core::Database& database, const QString& query) {
    core::Statement statement = database.prepare(query);
    QStringList texts;
    while (statement.step())
        texts << statement.text(0);
    return texts;
}

// Runs on the reading's thread: nothing here may touch a window or the window's connection. The connection waits
// for another program's lock as the window's does, only without painting (the window's thread paints).
FilterLists readFilterLists() {
    core::Database database = core::openColourDb(core::Thread::Other);
    FilterLists lists;
    if (!database.isOpen())
        return lists;
    lists.categories = queryColumn(database, core::categoryListQuery());
    lists.palettes = queryColumn(database, core::paletteListQuery());
    return lists;
}

} // namespace

FilterListsReading::FilterListsReading() : lists_(std::async(std::launch::async, &readFilterLists)) {}

FilterLists FilterListsReading::take() {
    while (lists_.wait_for(kPaintInterval) != std::future_status::ready)
        gui::paintNow();
    return lists_.get();
}

} // namespace app
