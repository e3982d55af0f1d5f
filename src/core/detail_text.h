#pragma once

#include "core/entry.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <array>

// What the detail panel shows for one entry, kept apart from the screen so it can be checked exactly.
namespace core {

// The panel shows at most this much of each text (then "…"): laying out a text of millions of characters froze the
// window for seconds at every selection, and no panel line shows more than a few hundred anyway. The entry itself,
// and what the copy commands take from it, stay whole.
constexpr qsizetype kMaxShownTextChars = 1000;

// The text as the panel shows it: whole up to kMaxShownTextChars, else its start (never half a surrogate pair)
// and "…".
QString panelText(const QString& text);

// Six lines joined by "\r\n", none after the last, each text as panelText gives it.
QString detailText(const core::Entry& entry);

// The preview is 530 × 150; colour 1 fills the left block, colours 2 and 3 the upper and lower right halves.
// Rectangle 2 and 3 are asked for 430 wide and clipped at the image's edge, so together they cover every
// pixel exactly once.
constexpr int kPreviewWidth = 530;
constexpr int kPreviewHeight = 150;
inline constexpr QSize kPreviewSize{kPreviewWidth, kPreviewHeight};
inline constexpr std::array<QRect, 3> kPreviewRects{QRect(0, 0, 200, 150), QRect(200, 0, 430, 75),
                                                    QRect(200, 75, 430, 75)};
inline constexpr std::array<QPoint, 3> kPreviewLabelCorners{QPoint(0, 0), QPoint(200, 0), QPoint(200, 75)};

} // namespace core
