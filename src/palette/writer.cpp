#include "palette/palette.h"

#include "core/shown_text.h"
#include "palette/painted_swatches.h"

namespace palette {
namespace {

// Pieces are gathered so that the sink sees a few large writes, not one per field.
constexpr qsizetype kFlushBytes = 64 * 1024;

} // namespace

int swatchesOf(const core::Entry& entry) {
    return PaintedSwatches(entry).size();
}

Writer::Writer(ByteSink sink) : sink_(std::move(sink)) {
    buffer_.reserve(kFlushBytes + 1024);
}

Writer::~Writer() = default;

void Writer::begin(const WriteOptions& /*options*/) {}

void Writer::finish() {}

void Writer::add(const core::Entry& entry) {
    ++added_;
    if (failed())
        return;
    if (const std::optional<std::size_t> column = overlongText(entry)) {
        fail(overlongTextMessage(added_, entry, *column, QStringLiteral("geschrieben")));
        return;
    }
    addEntry(entry);
}

void Writer::put(QByteArrayView bytes) {
    if (failed())
        return;
    buffer_.append(bytes);
    if (buffer_.size() >= kFlushBytes)
        flush();
}

void Writer::put(const QString& text) {
    put(QByteArrayView(text.toUtf8()));
}

void Writer::fail(const QString& error) {
    if (error_.isEmpty())
        error_ = error;
}

void Writer::flush() {
    if (!buffer_.isEmpty() && !failed() && !sink_(QByteArrayView(buffer_)))
        fail(QStringLiteral("Schreiben fehlgeschlagen"));
    // resize(0) keeps the allocation; clear() would free it, and with it glibc gave the top of the heap back to
    // the system after every flush and took it again for the next one: page faults and TLB flushes that cost a
    // fifth of a million-entry JSON export.
    buffer_.resize(0);
}

QString Writer::end() {
    finish();
    flush();
    return error_;
}

} // namespace palette
