#pragma once

#include <QString>
#include <QStringView>

// Texts that come from a file (a swatch's name, a value, a token, a column's name, the file's own name) as the
// program's messages quote them, in both programs. Such a text may be millions of characters long, which freezes
// a window's text layout and floods a terminal, and it may hold control characters: an escape sequence that sets
// a terminal's title, a NUL, or a bidi override that shows the rest of the message reversed.
namespace core {

// How many characters of a quoted text a message shows: enough to recognise a name, few enough for one line.
constexpr qsizetype kShownTextChars = 40;

// The text with every control character shown as its code (U+001B as "\x1B", U+202E as "\u202E"), cut after
// 'maxChars' characters of that form with "…" in place of the rest. A cut never parts a surrogate pair or an
// escape, and only the shown part of the text is looked at.
QString shownText(QStringView text, qsizetype maxChars = kShownTextChars);

// The same escaping without any cut, for a file's name and for a whole message as it is finally printed or shown.
// Line feeds stay when 'keepLineFeeds' is set: a message's own lines are the program's, not the file's.
QString escapedText(QStringView text, bool keepLineFeeds = false);

} // namespace core
