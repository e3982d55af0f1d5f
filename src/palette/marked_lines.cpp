/*
 * Turns a comment into an open mark and collects the colour lines after it: comment parses the
 * mark and resets the count, and take fills the colours one by one until all three are set, then
 * hands back the entry.
 */
#include "palette/marked_lines.h"

#include "palette/own_marks.h"

namespace palette {

MarkedLines::Comment MarkedLines::comment(QStringView text, std::int64_t line) {
    const MarkStart mark = markStart(text);
    if (mark.swatches == 0)
        return Comment::Plain;
    entry_ = parseMark(mark.fields);
    // A damaged mark leaves entry_ empty, so no mark stays open after it.
    if (!entry_)
        return Comment::DamagedMark;
    line_ = line;
    colours_ = 0;
    swatches_ = mark.swatches;
    return Comment::Mark;
}

std::optional<core::Entry> MarkedLines::take(const Rgb& rgb) {
    if (!entry_)
        return std::nullopt;
    if (swatches_ == 1) {
        // An entry's only swatch is all three of its colours.
        entry_->colours.fill(colourText(rgb));
        colours_ = 3;
    } else {
        entry_->colours[std::size_t(colours_++)] = colourText(rgb);
    }
    if (colours_ < 3)
        return std::nullopt;
    // Moving out of an optional leaves it holding a moved-from entry, so the reset is what closes
    // the mark.
    std::optional<core::Entry> done = std::move(entry_);
    entry_.reset();
    return done;
}

QString MarkedLines::notAColourLine(const QString& message) const {
    return QStringLiteral("Farbzeile zum Eintrag aus Zeile %1 erwartet: %2").arg(line_).arg(message);
}

QString MarkedLines::missingMessage() const {
    return missingColoursMessage(swatches_, ColourUnit::Line);
}

} // namespace palette
