#include "app/startup.h"

#include "app/dispatch.h"
#include "app/entry_list.h"
#include "app/main_window.h"
#include "core/colour_db.h"
#include "gui/action_feedback.h"
#include "gui/fonts.h"
#include "gui/images.h"
#include "gui/menus.h"
#include "gui/toolkit.h"
#include "gui/windows.h"

#include <QDir>

namespace app {

void startUp() {
    gui::setUpToolkit();
    resetQuitFlag();
    core::setLockWaitHook(&gui::noteWaiting);
    core::setProgressHook(&gui::noteLongWork);
    const QString graphicsFolder = QStringLiteral("gfx") + QDir::separator();
    loadIconSet(graphicsFolder);
    createOffscreenImages();
    openMainWindow();
    // The list's fill paints the window that has just appeared, with its first rows, while the filter boxes'
    // items are read beside it.
    app::fillListAndFilterBoxes();
}

void shutDown() {
    gui::freeAllImages();
    gui::closeAllWindows();
    gui::freeAllMenus();
    gui::freeAllFonts();
}

} // namespace app
