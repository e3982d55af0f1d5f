/*
 * Runs a second SQLite connection to colours.tsdb in the current directory on a thread of its own.
 * The thread takes the exclusive lock, writes one row, and reports BEGIN's result through locked_.
 * It then blocks on ending_ until end() says how to finish, and reports the COMMIT or ROLLBACK
 * result through ended_.
 */
#include "support/lock_holder.h"

#include <sqlite3.h>

namespace testing_support {

LockHolder::LockHolder() {
    // The future is taken before the thread starts and moved into the lambda, so end() can set the
    // promise at any later time.
    thread_ = std::thread([this, ending = ending_.get_future()]() mutable {
        sqlite3* db = nullptr;
        sqlite3_open_v2("colours.tsdb", &db, SQLITE_OPEN_READWRITE, nullptr);
        const int begin = sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "INSERT INTO colours(kategorie, palette, name) VALUES('H', 'H', 'Halter')", nullptr, nullptr,
                     nullptr);
        locked_.set_value(begin);
        const Ending how = ending.get();
        std::this_thread::sleep_for(how.delay);
        ended_.set_value(sqlite3_exec(db, how.commit ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr));
        sqlite3_close(db);
    });
}

LockHolder::~LockHolder() {
    // Without an ending, the thread would block forever in ending.get() and join() would never
    // return.
    if (!endingSet_)
        end({false, std::chrono::milliseconds(0)});
    thread_.join();
}

int LockHolder::lockResult() {
    return lockedResult_.get();
}

void LockHolder::commitAfter(std::chrono::milliseconds delay) {
    end({true, delay});
}

int LockHolder::commitResult() {
    return endedResult_.get();
}

void LockHolder::rollBack() {
    end({false, std::chrono::milliseconds(0)});
    endedResult_.wait();
}

void LockHolder::end(Ending ending) {
    // A promise takes one value only, and a second set_value would throw.
    if (endingSet_)
        return;
    endingSet_ = true;
    ending_.set_value(ending);
}

} // namespace testing_support
