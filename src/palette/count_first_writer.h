#pragma once

#include "palette/palette.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

// The writer of a format whose header states how many colours (or blocks) follow: JASC, RIFF and ASE. Told the
// counts up front (WriteOptions), it writes the header at once and streams; else it holds what it writes until
// the end, where the count is known. Either way it checks that the entries and items written are the ones
// announced, so a header never states a count the file does not hold.
namespace palette {

class CountFirstWriter : public Writer {
public:
    using Writer::Writer;

    void begin(const WriteOptions& options) final;

protected:
    void addEntry(const core::Entry& entry) final;
    void finish() final;

    // The count the header states, from the counts in the options; -1 when one it needs is not known. The
    // colours (swatches) unless said otherwise.
    virtual std::int64_t announcedCount(const WriteOptions& options) const;
    // Appends the bytes of the entry, the number-th one written, to out and says how many items they count as;
    // fail() refuses it.
    virtual std::int64_t appendEntry(const core::Entry& entry, std::int64_t number, QByteArray& out) = 0;
    virtual QByteArray header(std::int64_t count) const = 0;
    // Whether the format's header can state that count; fail() says why not.
    virtual bool fits(std::int64_t /*count*/) { return true; }
    // What the items are called in the message about a wrong count: "Farben" unless said otherwise.
    virtual QString itemsName() const;

private:
    std::int64_t expectedEntries_ = -1;
    std::int64_t writtenEntries_ = 0;
    std::int64_t announced_ = -1; // items; -1 while holding
    std::int64_t written_ = 0;    // items
    QByteArray held_;
};

} // namespace palette
