/*
 * Keeps fonts in a map keyed by number. loadFont builds a normal-weight, upright font that prefers
 * a sans-serif face and replaces any earlier font with that number. font() falls back to the
 * application's default font for a number that was never loaded or has been freed.
 */
#include "gui/fonts.h"

#include <QApplication>
#include <map>

namespace gui {
namespace {
std::map<FontId, QFont> fonts;
}

void loadFont(FontId id, const QString& face, int pointSize) {
    QFont loaded(face, pointSize, QFont::Normal, false);
    loaded.setStyleHint(QFont::SansSerif, QFont::PreferQuality);
    fonts[id] = loaded;
}

QFont font(FontId id) {
    const auto it = fonts.find(id);
    return it == fonts.end() ? QApplication::font() : it->second;
}

void freeAllFonts() {
    fonts.clear();
}

} // namespace gui
