#include "core/database.h"

#include "core/statements.h"

#include "core/utf8_text.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <future>
#include <sqlite3.h>
#include <utility>

namespace core {

Failure failureOf(int resultCode) {
    switch (resultCode & 0xFF) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
        return Failure::None;
    case SQLITE_BUSY:
        return Failure::Busy;
    case SQLITE_LOCKED:
        return Failure::Locked;
    case SQLITE_READONLY:
        return Failure::ReadOnly;
    case SQLITE_CANTOPEN:
        return Failure::CantOpen;
    case SQLITE_NOTADB:
        return Failure::NotADatabase;
    case SQLITE_CORRUPT:
        return Failure::Corrupt;
    case SQLITE_FULL:
        return Failure::Full;
    case SQLITE_IOERR:
        return Failure::IoError;
    default:
        return Failure::Other;
    }
}

Statement::Statement(Statement&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), resultCode_(other.resultCode_),
      hasRow_(std::exchange(other.hasRow_, false)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(handle_);
        handle_ = std::exchange(other.handle_, nullptr);
        resultCode_ = other.resultCode_;
        hasRow_ = std::exchange(other.hasRow_, false);
    }
    return *this;
}

Statement::~Statement() {
    sqlite3_finalize(handle_); // harmless on nullptr
}

bool Statement::step() {
    if (!handle_)
        return hasRow_ = false;
    resultCode_ = sqlite3_step(handle_);
    hasRow_ = resultCode_ == SQLITE_ROW;
    return hasRow_;
}

bool Statement::finished() const {
    return handle_ && resultCode_ == SQLITE_DONE;
}

void Statement::reset() {
    if (!handle_)
        return;
    sqlite3_reset(handle_);
    sqlite3_clear_bindings(handle_);
    hasRow_ = false;
}

// A text bind binds a text, also for an empty view without data: SQLite would take a null pointer for NULL, and an
// empty filter or search term must match the empty text, never nothing.
void Statement::bindText(int parameter, QStringView text) {
    const char16_t* characters = text.isNull() ? u"" : text.utf16();
    // SQLITE_TRANSIENT: SQLite copies the text, so the caller's buffer may change before the step.
    resultCode_ = sqlite3_bind_text16(handle_, parameter, characters, int(text.size() * 2), SQLITE_TRANSIENT);
}

void Statement::bindUtf8InPlace(int parameter, QByteArrayView utf8) {
    resultCode_ =
        sqlite3_bind_text(handle_, parameter, utf8.isNull() ? "" : utf8.data(), int(utf8.size()), SQLITE_STATIC);
}

void Statement::bindInt64(int parameter, qint64 value) {
    resultCode_ = sqlite3_bind_int64(handle_, parameter, value);
}

int Statement::columnCount() const {
    return handle_ ? sqlite3_column_count(handle_) : 0;
}

bool Statement::isNull(int column) const {
    return !hasRow_ || column < 0 || column >= columnCount() || sqlite3_column_type(handle_, column) == SQLITE_NULL;
}

QString Statement::text(int column) const {
    QString text;
    appendText(column, text);
    return text;
}

void Statement::appendText(int column, QString& target) const {
    if (!hasRow_ || column < 0 || column >= columnCount())
        return;
    // SQLite keeps the texts as UTF-8 in a buffer it reuses from row to row, while its UTF-16 reading
    // allocates and frees a buffer for every value. Well-formed UTF-8 is therefore converted here; any value
    // SQLite would convert in its own way is left to SQLite's UTF-16 reading, so the text is the same.
    const unsigned char* utf8 = sqlite3_column_text(handle_, column);
    if (!utf8)
        return; // NULL
    if (appendWellFormedUtf8(target, utf8, sqlite3_column_bytes(handle_, column)))
        return;
    const void* utf16 = sqlite3_column_text16(handle_, column);
    if (!utf16)
        return;
    // The byte count keeps texts that hold a U+0000 whole instead of stopping at it.
    const int bytes = sqlite3_column_bytes16(handle_, column);
    target.append(QStringView(static_cast<const char16_t*>(utf16), bytes / 2));
}

bool Statement::appendCleanText(int column, QString& target) const {
    const std::optional<QByteArrayView> utf8 = storedText(column);
    return utf8 &&
           appendWellFormedUtf8(target, reinterpret_cast<const unsigned char*>(utf8->data()), int(utf8->size()));
}

// The row's values are read through sqlite3_column_value: each sqlite3_column_* call checks the statement, enters
// the connection's mutex and checks for a failed allocation on its way out, while the value's own readers do not,
// and a scan of a million rows calls them millions of times. SQLite calls such a value unprotected: it is safe
// wherever the connection is used by one thread at a time, which every connection here is (opened without a
// mutex), and it lives until the next step, like the bytes read from it.
sqlite3_value* Statement::columnValue(int column) const {
    if (!hasRow_ || column < 0 || column >= columnCount())
        return nullptr;
    return sqlite3_column_value(handle_, column);
}

QByteArrayView Statement::utf8(int column) const {
    sqlite3_value* value = columnValue(column);
    if (!value)
        return {};
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return bytes ? QByteArrayView(bytes, sqlite3_value_bytes(value)) : QByteArrayView();
}

namespace {

// A value's UTF-8 bytes when it is stored as text; a null view for anything else.
QByteArrayView storedTextOf(sqlite3_value* value) {
    if (sqlite3_value_type(value) != SQLITE_TEXT)
        return {};
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
    // SQLite gives no bytes for a text only when it could not allocate them.
    return bytes ? QByteArrayView(bytes, sqlite3_value_bytes(value)) : QByteArrayView();
}

} // namespace

std::optional<QByteArrayView> Statement::storedText(int column) const {
    sqlite3_value* value = columnValue(column);
    const QByteArrayView text = value ? storedTextOf(value) : QByteArrayView();
    if (text.isNull())
        return std::nullopt;
    return text;
}

std::size_t Statement::readColourRows(std::span<ColourRow> rows) {
    hasRow_ = false;
    if (!handle_)
        return 0;
    if (sqlite3_column_count(handle_) < 4) {
        resultCode_ = SQLITE_RANGE;
        return 0;
    }
    std::size_t filled = 0;
    while (filled < rows.size() && (resultCode_ = sqlite3_step(handle_)) == SQLITE_ROW) {
        ColourRow& row = rows[filled++];
        row.key = sqlite3_column_int64(handle_, 0);
        for (int i = 0; i < 3; ++i)
            row.colours[std::size_t(i)] = colourTextWords(storedTextOf(sqlite3_column_value(handle_, 1 + i)));
    }
    return filled;
}

bool Statement::isText(int column) const {
    sqlite3_value* value = columnValue(column);
    return value && sqlite3_value_type(value) == SQLITE_TEXT;
}

StoredValue::Type Statement::storedType(int column) const {
    sqlite3_value* value = columnValue(column);
    if (!value)
        return StoredValue::Type::Null;
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return StoredValue::Type::Integer;
    case SQLITE_FLOAT:
        return StoredValue::Type::Real;
    case SQLITE_TEXT:
        return StoredValue::Type::Text;
    case SQLITE_BLOB:
        return StoredValue::Type::Blob;
    default:
        return StoredValue::Type::Null;
    }
}

qint64 Statement::int64(int column) const {
    return hasRow_ ? sqlite3_column_int64(handle_, column) : 0;
}

StoredValue Statement::value(int column) const {
    StoredValue value;
    if (!hasRow_ || column < 0 || column >= columnCount())
        return value;
    const auto bytesOf = [&](const void* data) {
        return QByteArray(static_cast<const char*>(data), sqlite3_column_bytes(handle_, column));
    };
    switch (sqlite3_column_type(handle_, column)) {
    case SQLITE_INTEGER:
        value.type = StoredValue::Type::Integer;
        value.integer = sqlite3_column_int64(handle_, column);
        break;
    case SQLITE_FLOAT:
        value.type = StoredValue::Type::Real;
        value.real = sqlite3_column_double(handle_, column);
        break;
    case SQLITE_TEXT:
        value.type = StoredValue::Type::Text;
        value.bytes = bytesOf(sqlite3_column_text(handle_, column));
        break;
    case SQLITE_BLOB:
        value.type = StoredValue::Type::Blob;
        value.bytes = bytesOf(sqlite3_column_blob(handle_, column));
        break;
    default:
        break;
    }
    return value;
}

QString Statement::columnName(int column) const {
    const char* name = handle_ ? sqlite3_column_name(handle_, column) : nullptr;
    return name ? QString::fromUtf8(name) : QString();
}

void Statement::bindValue(int parameter, const StoredValue& value) {
    switch (value.type) {
    case StoredValue::Type::Null:
        resultCode_ = sqlite3_bind_null(handle_, parameter);
        break;
    case StoredValue::Type::Integer:
        resultCode_ = sqlite3_bind_int64(handle_, parameter, value.integer);
        break;
    case StoredValue::Type::Real:
        resultCode_ = sqlite3_bind_double(handle_, parameter, value.real);
        break;
    case StoredValue::Type::Text:
        resultCode_ = sqlite3_bind_text64(handle_, parameter, value.bytes.constData(), value.bytes.size(),
                                          SQLITE_TRANSIENT, SQLITE_UTF8);
        break;
    case StoredValue::Type::Blob:
        resultCode_ =
            sqlite3_bind_blob64(handle_, parameter, value.bytes.constData(), value.bytes.size(), SQLITE_TRANSIENT);
        break;
    }
}

Database::Database(const QString& path, OpenMode mode) {
    // Every connection is used by one thread only, so SQLite's own locking of it would be pure cost.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    if (mode == OpenMode::ReadOnly)
        flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX;
    else if (mode == OpenMode::CreateReadWrite)
        flags |= SQLITE_OPEN_CREATE;
    sqlite3* db = nullptr;
    resultCode_ = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    if (resultCode_ != SQLITE_OK) {
        openFailure_ = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(resultCode_));
        // SQLite hands out a handle even on failure; it must be closed all the same.
        sqlite3_close(db);
        return;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    handle_ = db;
}

Database::Database(Database&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), resultCode_(other.resultCode_),
      openFailure_(std::move(other.openFailure_)), pendingCachePages_(other.pendingCachePages_),
      busyWait_(std::move(other.busyWait_)), progressHook_(std::move(other.progressHook_)) {}

Database& Database::operator=(Database&& other) noexcept {
    if (this != &other) {
        close();
        handle_ = std::exchange(other.handle_, nullptr);
        resultCode_ = other.resultCode_;
        openFailure_ = std::move(other.openFailure_);
        busyWait_ = std::move(other.busyWait_);
        progressHook_ = std::move(other.progressHook_);
        pendingCachePages_ = other.pendingCachePages_;
    }
    return *this;
}

Database::~Database() {
    close();
}

void Database::close() {
    // Every statement is a Statement that finalises itself. Should one still live when its connection is closed,
    // the connection goes once that statement is finalised, instead of staying open for good.
    sqlite3_close_v2(handle_);
    handle_ = nullptr;
}

void Database::setBusyWait(void (*whileWaiting)()) {
    if (!handle_)
        return;
    busyWait_ = std::make_unique<BusyWait>(BusyWait{kBusyTimeoutMs, whileWaiting});
    sqlite3_busy_handler(handle_, &Database::waitForLock, busyWait_.get());
}

void Database::restoreBusyWait() {
    if (busyWait_)
        sqlite3_busy_handler(handle_, &Database::waitForLock, busyWait_.get());
    else
        sqlite3_busy_timeout(handle_, kBusyTimeoutMs);
}

void Database::setProgressHook(void (*whileRunning)()) {
    if (!handle_)
        return;
    // About a millisecond of SQLite's work between two calls; the hook itself reads the clock only now and then.
    constexpr int kInstructionsPerCall = 10000;
    progressHook_ = std::make_unique<ProgressHook>(ProgressHook{whileRunning});
    sqlite3_progress_handler(handle_, kInstructionsPerCall, &Database::reportProgress, progressHook_.get());
}

int Database::reportProgress(void* hook) {
    static_cast<const ProgressHook*>(hook)->whileRunning();
    return 0; // go on
}

int Database::waitForLock(void* data, int attempts) {
    const auto* wait = static_cast<const BusyWait*>(data);
    // The pauses of SQLite's own busy timeout: short ones first, for a lock that is about to go, then 100 ms.
    static constexpr std::array<int, 12> kPauses{1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    const auto pauseOf = [](int attempt) {
        return attempt < int(kPauses.size()) ? kPauses[std::size_t(attempt)] : 100;
    };
    int waited = 0;
    for (int attempt = 0; attempt < attempts; ++attempt)
        waited += pauseOf(attempt);
    if (waited >= wait->milliseconds)
        return 0; // give up: the statement fails with SQLITE_BUSY
    if (wait->whileWaiting)
        wait->whileWaiting();
    sqlite3_sleep(std::min(pauseOf(attempts), wait->milliseconds - waited));
    return 1;
}

Statement Database::prepare(QStringView sql) {
    if (!handle_) {
        resultCode_ = SQLITE_MISUSE;
        return {};
    }
    sqlite3_stmt* statement = nullptr;
    resultCode_ = sqlite3_prepare16_v2(handle_, sql.utf16(), int(sql.size() * 2), &statement, nullptr);
    if (resultCode_ != SQLITE_OK) {
        sqlite3_finalize(statement);
        return Statement(nullptr, resultCode_);
    }
    if (pendingCachePages_ > 0) {
        const int pages = std::exchange(pendingCachePages_, 0);
        const int compiled = resultCode_;
        execute(pageCacheStatement(pages));
        resultCode_ = compiled;
    }
    return Statement(statement, resultCode_);
}

Statement Database::prepare(const Sql& sql) {
    Statement statement = prepare(sql.text);
    if (statement.isValid())
        for (int i = 0; i < sql.values.size(); ++i)
            statement.bindText(i + 1, sql.values[i]);
    return statement;
}

bool Database::execute(QStringView sql) {
    if (!handle_) {
        resultCode_ = SQLITE_MISUSE;
        return false;
    }
    resultCode_ = sqlite3_exec(handle_, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    return resultCode_ == SQLITE_OK;
}

bool Database::commitWhile(const std::function<void()>& meanwhile, int intervalMs) {
    if (!meanwhile)
        return commit();
    // The connection is used by the worker alone until it has ended; this thread only calls 'meanwhile'.
    std::future<bool> committed = std::async(std::launch::async, [this] { return commit(); });
    while (committed.wait_for(std::chrono::milliseconds(intervalMs)) != std::future_status::ready)
        meanwhile();
    return committed.get();
}

QString Database::errorMessage() const {
    if (!handle_)
        return openFailure_.isEmpty() ? QString::fromUtf8(sqlite3_errstr(resultCode_)) : openFailure_;
    return QString::fromUtf8(sqlite3_errmsg(handle_));
}

int Database::systemErrorNumber() const {
    return handle_ ? sqlite3_system_errno(handle_) : 0;
}

qint64 Database::lastInsertRowId() const {
    return handle_ ? sqlite3_last_insert_rowid(handle_) : 0;
}

QString Database::declaredCollation(const char* table, const char* column) const {
    const char* collation = nullptr;
    if (!handle_ ||
        sqlite3_table_column_metadata(handle_, "main", table, column, nullptr, &collation, nullptr, nullptr, nullptr) !=
            SQLITE_OK ||
        !collation)
        return QString();
    return QString::fromUtf8(collation);
}

bool backupDatabase(Database& source, Database& target, int maxWaitMs) {
    constexpr int kRetryMs = 50;
    sqlite3_backup* backup = sqlite3_backup_init(target.handle_, "main", source.handle_, "main");
    if (!backup) {
        target.resultCode_ = sqlite3_errcode(target.handle_);
        return false;
    }
    // A step waits in the source's busy handler before it answers SQLITE_BUSY; both waits together are bounded.
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(maxWaitMs);
    int rc = SQLITE_OK;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        sqlite3_busy_timeout(source.handle_, int(std::max<decltype(left)>(left, 0)));
        rc = sqlite3_backup_step(backup, -1);
        if ((rc != SQLITE_BUSY && rc != SQLITE_LOCKED) || Clock::now() >= deadline)
            break;
        sqlite3_sleep(kRetryMs);
    }
    source.restoreBusyWait();
    const int finished = sqlite3_backup_finish(backup);
    target.resultCode_ = rc == SQLITE_DONE ? finished : rc;
    return rc == SQLITE_DONE && finished == SQLITE_OK;
}

} // namespace core
