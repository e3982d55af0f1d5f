#include "gui/message_text.h"

#include "core/shown_text.h"

#include <QStringList>
#include <algorithm>

namespace gui {
namespace {

// More characters than any screen shows in a message box; the rest is not even looked at.
constexpr qsizetype kMostChars = 8000;
// What a box needs besides its text: the title bar, the margins and the row with the button.
constexpr int kRoomBesidesText = 160;

// The narrowest a message box wraps its text at: Qt widens a box up to half the screen (at most 500 pixels) before
// it wraps, less its margins. Counting rows at that width never counts too few.
int narrowestRowWidth(const QRect& screen) {
    return std::max(100, std::min(screen.width() / 2, 500) - 30);
}

// The widest a row may be with the box's margins still on the screen. A wider word would widen the box beyond it.
int widestRowWidth(const QRect& screen) {
    return std::max(100, screen.width() - 100);
}

// How many rows a line takes when wrapped at 'width'. A row ends at a word where it can, which leaves part of a
// word's width empty on each; a sixth of the row is counted for that.
int rowsOf(const QString& line, const QFontMetrics& font, int width) {
    const int usable = width * 5 / 6;
    return std::max(1, (font.horizontalAdvance(line) + usable - 1) / usable);
}

// The first 'count' units of the text, one less where that would part a surrogate pair.
QString cutAt(const QString& text, qsizetype count) {
    if (count > 0 && count < text.size() && text[count - 1].isHighSurrogate())
        --count;
    return text.first(count);
}

// The word in pieces no wider than 'width', one a row: Qt would otherwise widen the box for a long word, beyond
// the screen where the word is long enough.
QString brokenWord(const QString& word, const QFontMetrics& font, int width) {
    QString broken;
    int rowWidth = 0;
    for (qsizetype i = 0; i < word.size();) {
        const qsizetype length = word[i].isHighSurrogate() && i + 1 < word.size() ? 2 : 1;
        const int advance = font.horizontalAdvance(word.sliced(i, length));
        if (rowWidth > 0 && rowWidth + advance > width) {
            broken += u'\n';
            rowWidth = 0;
        }
        broken += word.sliced(i, length);
        rowWidth += advance;
        i += length;
    }
    return broken;
}

// The line with every word wider than a row broken into rows of its own.
QStringList rowsOfLongWords(const QString& line, const QFontMetrics& font, int width) {
    if (font.horizontalAdvance(line) <= width)
        return {line};
    QStringList words = line.split(u' ');
    for (QString& word : words)
        if (font.horizontalAdvance(word) > width)
            word = brokenWord(word, font, width);
    return words.join(u' ').split(u'\n');
}

// The start of the line that fits in 'rows' rows of 'width', with "…" for the rest.
QString lineCutTo(const QString& line, const QFontMetrics& font, int width, int rows) {
    qsizetype keep = line.size();
    while (keep > 0 && rowsOf(cutAt(line, keep) + u'…', font, width) > rows)
        keep = keep * 3 / 4;
    return cutAt(line, keep) + u'…';
}

} // namespace

QString fittedMessage(const QString& text, const QFontMetrics& font, const QRect& screen) {
    QString shown = text.size() > kMostChars ? cutAt(text, kMostChars) + u'…' : text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    shown = core::escapedText(shown, true);

    QStringList brokenLines;
    for (const QString& line : shown.split(u'\n'))
        brokenLines << rowsOfLongWords(line, font, widestRowWidth(screen));

    const int width = narrowestRowWidth(screen);
    int rowsLeft = std::max(3, (screen.height() - kRoomBesidesText) / font.lineSpacing());
    QStringList lines;
    for (const QString& line : std::as_const(brokenLines)) {
        const int rows = rowsOf(line, font, width);
        if (rows <= rowsLeft) {
            lines << line;
            rowsLeft -= rows;
            continue;
        }
        if (rowsLeft > 0)
            lines << lineCutTo(line, font, width, rowsLeft);
        else
            lines.last() += u'…';
        break;
    }
    return lines.join(u'\n');
}

} // namespace gui
