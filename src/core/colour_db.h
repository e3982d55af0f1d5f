#pragma once

#include "core/database.h"

// How the window program opens "colours.tsdb" in the working directory: read-write, never creating it, with a
// small page cache, for one action at a time and closed again when that action's Database goes. Callers decide
// what a failure means; nothing here shows anything.
namespace core {

inline const char* const kDatabaseFile = "colours.tsdb";

// The page cache of the window program's connections: every query reads the table once from start to end, so
// SQLite's default 2000 KiB buys nothing but memory to allocate; 64 pages still hold the tree's inner pages.
constexpr int kSmallPageCachePages = 64;

// Called while a statement waits for another program's lock (before each pause, up to the busy timeout), so the
// window can show that it waits. The window program sets it once at start-up.
void setLockWaitHook(void (*whileWaiting)());
// Called every so often while one statement runs long (Database::setProgressHook), for connections opened after.
void setProgressHook(void (*whileRunning)());

// On the window's thread the connection calls both hooks, which paint the windows; on any other thread it must
// not, and waits for a lock without them.
enum class Thread { Window, Other };

// Not open when the file is missing or cannot be opened (resultCode() says why); a file that is no database is
// only noticed by the first statement, which then fails.
Database openColourDb(Thread thread = Thread::Window);

} // namespace core
