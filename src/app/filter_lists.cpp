#include "app/filter_lists.h"

#include "core/colour_db.h"
#include "core/database.h"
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

// Runs on a reading's thread: nothing here may touch a window or the window's connection. The connection waits
// for another program's lock as the window's does, only without painting (the window's thread paints).
QStringList readFilterList(const QString& query) {
    core::Database database(QString::fromUtf8(core::kDatabaseFile), core::Database::OpenMode::ReadWrite);
    return database.isOpen() ? queryColumn(database, query) : QStringList();
}

std::future<QStringList> startReading(const QString& query) {
    return std::async(std::launch::async, &readFilterList, query);
}

} // namespace

FilterListsReading::FilterListsReading()
    : categories_(startReading(core::categoryListQuery())), palettes_(startReading(core::paletteListQuery())) {}

FilterLists FilterListsReading::take() {
    for (std::future<QStringList>* list : {&categories_, &palettes_})
        while (list->wait_for(kPaintInterval) != std::future_status::ready)
            gui::paintNow();
    return {categories_.get(), palettes_.get()};
}

} // namespace app
