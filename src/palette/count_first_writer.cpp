/*
 * Chooses at begin between streaming, when the header's count is known and put at once, and
 * holding each entry's bytes until finish puts a header with the items actually written in front
 * of them. finish then checks the entries against the announced entry count and, when streaming,
 * the items against the announced item count.
 */
#include "palette/count_first_writer.h"

namespace palette {

void CountFirstWriter::begin(const WriteOptions& options) {
    expectedEntries_ = options.entryCount;
    announced_ = announcedCount(options);
    if (announced_ >= 0 && fits(announced_))
        put(QByteArrayView(header(announced_)));
}

void CountFirstWriter::addEntry(const core::Entry& entry) {
    // Counted before appendEntry, so the first entry is number 1.
    ++writtenEntries_;
    QByteArray bytes;
    const std::int64_t items = appendEntry(entry, writtenEntries_, bytes);
    if (failed())
        return;
    written_ += items;
    if (announced_ >= 0)
        put(QByteArrayView(bytes));
    else if (fits(written_)) // checked as it grows, so that no more is held than the header could count
        held_ += bytes;
}

void CountFirstWriter::finish() {
    if (expectedEntries_ >= 0 && writtenEntries_ != expectedEntries_) {
        fail(QStringLiteral("%1 Einträge angekündigt, %2 geschrieben").arg(expectedEntries_).arg(writtenEntries_));
        return;
    }
    if (announced_ < 0) {
        put(QByteArrayView(header(written_)));
        put(QByteArrayView(held_));
    } else if (written_ != announced_) {
        fail(QStringLiteral("%1 %2 angekündigt, %3 geschrieben")
                 .arg(QString::number(announced_), itemsName(), QString::number(written_)));
    }
}

std::int64_t CountFirstWriter::announcedCount(const WriteOptions& options) const {
    return options.swatchCount;
}

QString CountFirstWriter::itemsName() const {
    return QStringLiteral("Farben");
}

} // namespace palette
