#pragma once

#include <QFontMetrics>
#include <QRect>
#include <QString>

// The text of a message box as it is shown: one that fits on the screen. Qt sizes a message box by its text, so a
// text of a million characters would make a box tens of thousands of pixels tall with its button off screen, after
// a minute of laying the text out.
namespace gui {

// The text with a lone carriage return as a line break (the program's messages separate lines either way), its
// control characters shown as codes (core/shown_text.h), and cut with "…" where a box of the given font would no
// longer fit on the available part of the screen.
QString fittedMessage(const QString& text, const QFontMetrics& font, const QRect& screen);

} // namespace gui
