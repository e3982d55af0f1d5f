/*
 * Opens the about window centred over the active window. It fills the window with a heading in a
 * larger font, a list of information lines and an OK button, then waits until OK is pressed and
 * closes the window again.
 */
#include "app/ids.h"
#include "app/windows/info_windows.h"
#include "app/windows/secondary_window.h"
#include "core/about_text.h"
#include "gui/controls.h"
#include "gui/event_queue.h"
#include "gui/fonts.h"
#include "gui/windows.h"

namespace app {

void showAbout() {
    const auto w = ids::kAboutWindow;
    gui::Placement placement{gui::Placement::CentredOverActive, {465, 200}, false};
    // When the window does not open, nothing is created and no wait begins.
    if (!gui::openWindow(w, core::kAboutTitle, {502, 502}, gui::WindowStyle::TitleBarOnly, placement,
                         {ids::kMainWindow, ids::kAboutOkButton}))
        return;
    gui::createPushButton(w, ids::kAboutOkButton, {207, 468, 88, 24}, QStringLiteral("&OK"), true);
    gui::createTextLabel(w, ids::kAboutHeading, {34, 8, 434, 40}, core::kAboutHeading, Qt::AlignHCenter);
    gui::createListBox(w, ids::kAboutLines, {8, 56, 484, 380}, core::aboutLines());
    gui::setAccessibleName(ids::kAboutLines, QStringLiteral("Informationen"));
    gui::loadFont(ids::kAboutHeadingFont, QStringLiteral("Sans Serif"), 14);
    gui::setControlFont(ids::kAboutHeading, ids::kAboutHeadingFont);
    gui::setFocus(ids::kAboutOkButton);

    // A blocking wait: an open about window costs no processor time.
    gui::waitForControlEvent({ids::kAboutOkButton});

    closeSecondaryWindow(w);
}

} // namespace app
