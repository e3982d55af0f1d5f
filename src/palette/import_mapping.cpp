#include "palette/import_mapping.h"

#include "core/colour_integer.h"
#include "core/entry_changes.h"
#include "core/notation.h"
#include "core/shown_text.h"

namespace palette {

ImportMapper::ImportMapper(const ImportOptions& options, const EntrySink& sink, ReadResult& result)
    : options_(options), sink_(sink), result_(result) {}

bool ImportMapper::handOut(core::Entry&& entry) {
    // An explicit category or palette replaces the file's, whatever value that was; trimmed as the entry window
    // trims what the user types, so the same text never comes in two ways.
    if (options_.category)
        core::setText(entry, 0, core::trimSpaces(*options_.category));
    if (options_.palette)
        core::setText(entry, 1, core::trimSpaces(*options_.palette));
    ++result_.entries;
    if (sink_(std::move(entry)))
        return true;
    result_.stopped = true;
    return false;
}

bool ImportMapper::addEntry(core::Entry&& entry) {
    // An own entry between third-party swatches closes an open tripel first, so the order of the file holds.
    return flushPending() && handOut(std::move(entry));
}

bool ImportMapper::addSwatch(const Swatch& swatch) {
    pending_[pendingCount_++] = swatch;
    if (options_.tripel && pendingCount_ < 3)
        return true;
    return flushPending();
}

bool ImportMapper::flushPending() {
    if (pendingCount_ == 0)
        return true;
    const Swatch& first = pending_[0];
    // A count not divisible by three is easily a wrong file or a wrong option; the user is told what became of it.
    if (options_.tripel && pendingCount_ < 3) {
        const QString name = first.name.isEmpty() ? hexName(first.rgb) : core::shownText(first.name);
        // One arg() call each, so a "%2" in the name stays as it is.
        result_.warnings << (pendingCount_ == 1
                                 ? QStringLiteral("--tripel: 1 Farbe blieb übrig (die Anzahl ist nicht durch drei "
                                                  "teilbar); ihr Eintrag „%1“ hat sie dreimal.")
                                       .arg(name)
                                 : QStringLiteral("--tripel: %2 Farben blieben übrig (die Anzahl ist nicht durch drei "
                                                  "teilbar); in ihrem Eintrag „%1“ wiederholt die dritte Farbe die "
                                                  "letzte.")
                                       .arg(name, QString::number(pendingCount_)));
    }
    // A third-party file's texts are trimmed as the entry window trims typed ones; an own entry keeps its texts.
    const QString palette = core::trimSpaces(first.palette);
    const QString name = core::trimSpaces(first.name);
    core::Entry entry;
    entry.category = kDefaultCategory;
    entry.palette = palette.isEmpty() ? core::trimSpaces(options_.fallbackPalette) : palette;
    entry.name = name.isEmpty() ? hexName(first.rgb) : name;
    for (int i = 0; i < 3; ++i)
        entry.colours[i] = colourText(pending_[std::min(i, pendingCount_ - 1)].rgb);
    pendingCount_ = 0;
    return handOut(std::move(entry));
}

bool ImportMapper::finish() {
    return flushPending();
}

// Both are written by hand into one buffer: an import builds millions of them, and QString::arg would cost
// a parse of its pattern and an allocation per number.
QString colourText(const Rgb& rgb) {
    char16_t text[11];
    qsizetype length = 0;
    for (std::size_t i = 0; i < rgb.size(); ++i) {
        if (i > 0)
            text[length++] = u',';
        const unsigned value = rgb[i];
        if (value >= 100)
            text[length++] = char16_t(u'0' + value / 100);
        if (value >= 10)
            text[length++] = char16_t(u'0' + value / 10 % 10);
        text[length++] = char16_t(u'0' + value % 10);
    }
    return QString(reinterpret_cast<const QChar*>(text), length);
}

QString hexName(const Rgb& rgb) {
    constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    char16_t text[7] = {u'#'};
    for (std::size_t i = 0; i < rgb.size(); ++i) {
        text[1 + 2 * i] = kDigits[rgb[i] >> 4];
        text[2 + 2 * i] = kDigits[rgb[i] & 0xF];
    }
    return QString(reinterpret_cast<const QChar*>(text), 7);
}

Rgb paintedRgb(QStringView colourText) {
    // The colour integer's byte layout is core's alone; its unpacked components are each 0-255.
    const core::ColourComponents painted = core::unpackColourInteger(core::colourInteger(colourText));
    return {static_cast<std::uint8_t>(painted.red), static_cast<std::uint8_t>(painted.green),
            static_cast<std::uint8_t>(painted.blue)};
}

} // namespace palette
