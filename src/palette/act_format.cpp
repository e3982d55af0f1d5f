/*
 * Reads and writes ACT colour tables. readAct accepts only 768 and 772 bytes, takes the colour
 * count and transparent index from the 772-byte tail and passes each colour in use to the
 * ImportMapper as an unnamed swatch. ActWriter appends each entry's painted colours to one table
 * while entries arrive and only in finish() pads it to 256 colours and adds the count and a "no
 * transparency" index, since the count is known only at the end.
 */
#include "palette/act_format.h"

#include "palette/byte_reader.h"
#include "palette/byte_writer.h"
#include "palette/import_mapping.h"
#include "palette/painted_swatches.h"
#include "palette/text_input.h"

namespace palette {
namespace {

constexpr qsizetype kTableColours = 256;
// 256 colours of three bytes make 768; the count and index add four more, making 772.
constexpr qsizetype kTableBytes = kTableColours * 3;
constexpr qsizetype kWithCountBytes = kTableBytes + 4;
constexpr std::uint16_t kNoTransparency = 0xFFFF;

} // namespace

ReadResult readAct(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink) {
    ReadResult result;
    const qsizetype size = bytes.size();
    // Each wrong size is reported at the first byte that breaks the layout; 770 bytes gives offset
    // 768 and "2 of 4 bytes".
    if (size < kTableBytes)
        return failOffset(result, size,
                          QStringLiteral("die Datei endet nach %1 Bytes, eine ACT-Datei hat 768 oder 772").arg(size));
    if (size > kTableBytes && size < kWithCountBytes)
        return failOffset(result, kTableBytes,
                          QStringLiteral("Farbanzahl und Transparenzindex sind unvollständig (%1 von 4 Bytes)")
                              .arg(size - kTableBytes));
    if (size > kWithCountBytes)
        return failOffset(result, kWithCountBytes,
                          QStringLiteral("%1 Bytes nach Farbanzahl und Transparenzindex").arg(size - kWithCountBytes));
    // A 768-byte file has no tail: all 256 colours are read and none is transparent.
    qsizetype count = kTableColours;
    std::uint16_t transparent = kNoTransparency;
    ByteReader counts(bytes, kTableBytes);
    if (size == kWithCountBytes) {
        // Both are there: the size was checked above.
        count = counts.u16be().value_or(0);
        transparent = counts.u16be().value_or(kNoTransparency);
        if (count > kTableColours)
            return failOffset(result, kTableBytes, QStringLiteral("Farbanzahl %1 größer als 256").arg(count));
        // An index at or past count is never met by the loop below, so nothing is left out for it.
        if (transparent != kNoTransparency && transparent >= count)
            result.warnings << QStringLiteral("Transparenzindex %1 zeigt auf keine der %2 Farben und wurde übergangen")
                                   .arg(transparent)
                                   .arg(count);
    }
    ImportMapper mapper(options, sink, result);
    // Limited to the 768 table bytes, so the loop can never read into the count.
    ByteReader table(bytes.first(kTableBytes));
    for (qsizetype index = 0; index < count; ++index) {
        // The table's 768 bytes are there, and count is at most 256.
        const Rgb rgb{table.u8().value_or(0), table.u8().value_or(0), table.u8().value_or(0)};
        // A colour whose index matches the valid transparent index is skipped with a warning and
        // never reaches the mapper.
        if (index == transparent) {
            result.warnings << QStringLiteral("Farbe %1 (%2) ist die transparente und wurde ausgelassen")
                                   .arg(index + 1)
                                   .arg(hexName(rgb));
            continue;
        }
        if (!mapper.addSwatch(Swatch{QString(), rgb, QString()}))
            return result;
    }
    mapper.finish();
    return result;
}

namespace {

class ActWriter : public Writer {
public:
    using Writer::Writer;

protected:
    void addEntry(const core::Entry& entry) override {
        // Entries and colours are still counted past 256 so finish() can report the full number;
        // the table itself stops growing.
        ++entries_;
        const PaintedSwatches painted(entry);
        colours_ += painted.size();
        if (colours_ > kTableColours)
            return; // refused in finish(), with the number the table would have needed
        for (const Rgb& rgb : painted)
            table_.append(reinterpret_cast<const char*>(rgb.data()), 3);
    }

    void finish() override {
        if (colours_ > kTableColours) {
            fail(QStringLiteral("eine Farbtabelle fasst 256 Farben, also höchstens 85 Einträge mit drei Farben; %1 "
                                "Einträge brauchen %2 Farben (erst filtern, etwa mit --palette)")
                     .arg(entries_)
                     .arg(colours_));
            return;
        }
        // At most 256 colours are kept, so the count fits 16 bits.
        const auto used = std::uint16_t(table_.size() / 3);
        // Unused table slots are padded with zero bytes up to 768.
        table_.resize(kTableBytes, '\0');
        putU16be(table_, used);
        putU16be(table_, kNoTransparency);
        put(QByteArrayView(table_));
    }

private:
    QByteArray table_;
    std::int64_t entries_ = 0;
    std::int64_t colours_ = 0;
};

} // namespace

std::unique_ptr<Writer> makeActWriter(ByteSink sink) {
    return std::make_unique<ActWriter>(std::move(sink));
}

} // namespace palette
