/*
 * Shows the help page in its own window over the main window and blocks until its close button is
 * pressed. The page address is built when the window opens, and the view and button are laid out
 * from the window's inner size. The function returns early without creating anything when the
 * window does not open.
 */
#include "app/ids.h"
#include "app/windows/info_windows.h"
#include "app/windows/secondary_window.h"
#include "core/help_layout.h"
#include "core/help_url.h"
#include "gui/controls.h"
#include "gui/event_queue.h"
#include "gui/html_view.h"
#include "gui/windows.h"

namespace app {

void showHelp() {
    const auto w = ids::kHelpWindow;
    // Built anew at each opening, so a changed working directory counts.
    const QString url = core::helpUrlForWorkingDirectory();
    gui::Placement placement{gui::Placement::CentredOverActive, {0, 0}, false};
    // When opening fails, no controls are made and nothing waits.
    if (!gui::openWindow(w, QStringLiteral("Tessora Hilfe"), {850, 680}, gui::WindowStyle::TitleBarOnly, placement,
                         {ids::kMainWindow, ids::kHelpCloseButton}))
        return;
    // Layout uses the inner area, not the 850 by 680 outer size.
    const QSize client = gui::windowInnerSize(w);
    gui::createHtmlView(w, ids::kHelpView, core::helpViewRect(client), url);
    gui::createImageButton(w, ids::kHelpCloseButton, core::helpCloseButtonRect(client), ids::kExitIcon);
    gui::setToolTip(ids::kHelpCloseButton, QStringLiteral("Schließen"));
    gui::setAccessibleName(ids::kHelpCloseButton, QStringLiteral("Schließen"));
    gui::setAccessibleName(ids::kHelpView, QStringLiteral("Hilfe"));
    gui::setFocus(ids::kHelpView);

    // The close button is the only control this waits for.
    gui::waitForControlEvent({ids::kHelpCloseButton});

    closeSecondaryWindow(w);
}

} // namespace app
