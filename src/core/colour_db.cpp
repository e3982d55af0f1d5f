#include "core/colour_db.h"

namespace core {
namespace {

void (*lockWaitHook)() = nullptr;
void (*progressHook)() = nullptr;

} // namespace

void setLockWaitHook(void (*whileWaiting)()) {
    lockWaitHook = whileWaiting;
}

void setProgressHook(void (*whileRunning)()) {
    progressHook = whileRunning;
}

Database openColourDb(Thread thread) {
    Database database(QString::fromUtf8(kDatabaseFile), Database::OpenMode::ReadWrite);
    if (!database.isOpen())
        return database;
    // SQLite's default page cache is allocated page by page on every connection and given back when the action
    // closes it: with 100,000 entries that fresh memory took a third of a category-list query's 24 ms.
    database.setPageCachePages(kSmallPageCachePages);
    if (thread == Thread::Window && lockWaitHook)
        database.setBusyWait(lockWaitHook);
    if (thread == Thread::Window && progressHook)
        database.setProgressHook(progressHook);
    return database;
}

} // namespace core
