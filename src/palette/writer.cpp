#include "palette/palette.h"

namespace palette {
namespace {

// Pieces are gathered so that the sink sees a few large writes, not one per field.
constexpr qsizetype kFlushBytes = 64 * 1024;

} // namespace

Writer::Writer(ByteSink sink) : sink_(std::move(sink)) {
    buffer_.reserve(kFlushBytes + 1024);
}

Writer::~Writer() = default;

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
    buffer_.clear();
}

QString Writer::end() {
    finish();
    flush();
    return error_;
}

} // namespace palette
