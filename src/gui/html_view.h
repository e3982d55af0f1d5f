#pragma once

#include "gui/id_types.h"

#include <QRect>
#include <QString>

namespace gui {

// A read-only HTML view showing a local file given as a "file://" URL. A missing file shows an empty page.
bool createHtmlView(WindowId window, ControlId id, QRect place, const QString& url);

// The page the view was pointed at, as a local file path.
QString htmlViewFile(ControlId id);

} // namespace gui
