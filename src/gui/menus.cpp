/*
 * Keeps each menu, by its id, as a root widget (a window's menu bar or an unparented pop-up) plus
 * a stack of sub-menus still being filled, and every item or shortcut added posts its command to
 * the event queue when used. Items always go into the innermost open sub-menu, so beginSubMenu and
 * endSubMenu calls must pair up in the order the menu is built. Pop-up menus have no parent widget
 * and are deleted here, while menu bars go with their windows.
 */
#include "gui/menus.h"

#include "gui/action_feedback.h"
#include "gui/event_queue.h"
#include "gui/images.h"
#include "gui/object_names.h"
#include "gui/registry.h"

#include <QCursor>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QShortcut>
#include <map>
#include <vector>

namespace gui {
namespace {

// Qt cycles between items that share a mnemonic without choosing one; here the first from the top wins
// and is carried out at once.
class MnemonicMenu : public QMenu {
public:
    using QMenu::QMenu;

protected:
    // Only a single printable, non-space character typed without Ctrl, Alt or Meta is looked up as
    // a mnemonic; anything else, or a letter no item marks, gets Qt's usual handling.
    void keyPressEvent(QKeyEvent* event) override {
        const QString typed = event->text();
        const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (plain && typed.size() == 1 && typed[0].isPrint() && !typed[0].isSpace()) {
            if (QAction* action = firstWithMnemonic(typed[0])) {
                // Return on the active item is Qt's own way to choose it and close the menus above it.
                setActiveAction(action);
                QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QMenu::keyPressEvent(&enter);
                return;
            }
        }
        QMenu::keyPressEvent(event);
    }

private:
    QAction* firstWithMnemonic(QChar typed) const {
        for (QAction* action : actions()) {
            if (action->isSeparator())
                continue;
            // Only the part before the tab is searched, so an "&" in the key hint is never taken
            // for a mnemonic.
            const QString label = action->text().section(u'\t', 0, 0);
            // A trailing "&" has no letter after it and is skipped. For "&&Copy &All", the "&&" is
            // passed over and "A" is found.
            for (qsizetype i = 0; i + 1 < label.size(); ++i) {
                if (label[i] != u'&')
                    continue;
                if (label[i + 1] == u'&') { // "&&" is a plain ampersand
                    ++i;
                    continue;
                }
                if (label[i + 1].toCaseFolded() == typed.toCaseFolded())
                    return action;
                // Only the first real marker of a label counts: if it is another letter, the
                // search moves on to the next item.
                break;
            }
        }
        return nullptr;
    }
};

struct MenuState {
    // Becomes null once the widget is destroyed, so every use checks it first.
    QPointer<QWidget> root;            // the QMenuBar or the pop-up QMenu
    std::vector<QPointer<QMenu>> open; // sub-menus being filled
};

std::map<MenuId, MenuState> menus;

// Where items go now: the innermost open sub-menu, else the root.
QWidget* target(MenuId menuId) {
    const auto it = menus.find(menuId);
    if (it == menus.end())
        return nullptr;
    if (!it->second.open.empty())
        return it->second.open.back();
    return it->second.root;
}

} // namespace

bool createMenuBar(WindowId window, MenuId menuId) {
    QWidget* host = detail::windowWidget(window);
    if (!host || !host->layout())
        return false;
    auto* bar = new QMenuBar(host);
    bar->setObjectName(objectName(menuId));
    host->layout()->setMenuBar(bar);
    // A later call with the same id replaces the entry, and any sub-menus still open are
    // forgotten.
    menus[menuId] = {bar, {}};
    return true;
}

bool createPopupMenu(MenuId menuId) {
    auto* menu = new MnemonicMenu();
    menu->setObjectName(objectName(menuId));
    // A pop-up made again under the same id replaces the earlier one, which is deleted first
    // because nothing else owns it.
    if (const auto it = menus.find(menuId); it != menus.end() && it->second.root)
        delete it->second.root;
    menus[menuId] = {menu, {}};
    return true;
}

void beginSubMenu(MenuId menuId, const QString& title) {
    QWidget* parent = target(menuId);
    if (!parent)
        return;
    auto* sub = new MnemonicMenu(title, parent);
    if (auto* bar = qobject_cast<QMenuBar*>(parent))
        bar->addMenu(sub);
    else if (auto* menu = qobject_cast<QMenu*>(parent))
        menu->addMenu(sub);
    // The entry exists here, since target found it.
    menus[menuId].open.emplace_back(sub);
}

void endSubMenu(MenuId menuId) {
    if (const auto it = menus.find(menuId); it != menus.end() && !it->second.open.empty())
        it->second.open.pop_back();
}

void addMenuItem(MenuId menuId, CommandId command, const QString& label, ImageId imageId) {
    QWidget* parent = target(menuId);
    if (!parent)
        return;
    auto* action = new QAction(label, parent);
    action->setObjectName(objectName(command));
    const QImage& icon = image(imageId);
    if (!icon.isNull())
        action->setIcon(QIcon(QPixmap::fromImage(icon.scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation))));
    QObject::connect(action, &QAction::triggered, [command] { postEvent(commandEvent(command)); });
    parent->addAction(action);
}

void addMenuSeparator(MenuId menuId) {
    // On a menu bar, with no sub-menu open, no separator is added.
    if (auto* menu = qobject_cast<QMenu*>(target(menuId)))
        menu->addSeparator();
}

void setMenuItemEnabled(MenuId menuId, CommandId command, bool enabled) {
    const auto it = menus.find(menuId);
    if (it == menus.end() || !it->second.root)
        return;
    // The search goes through all descendants, so every item of that command in every sub-menu
    // changes, and an unknown command changes none.
    for (QAction* action : it->second.root->findChildren<QAction*>(objectName(command)))
        action->setEnabled(enabled);
}

void showPopupMenu(MenuId menuId, QPoint topLeft) {
    const auto it = menus.find(menuId);
    if (it == menus.end())
        return;
    // A menu bar root is never shown here. exec returns only once the menu has closed.
    if (auto* menu = qobject_cast<QMenu*>(it->second.root.data())) {
        const detail::WaitingForUser waiting;
        menu->exec(topLeft);
    }
}

QPoint mousePosition() {
    return QCursor::pos();
}

void freeAllMenus() {
    for (auto& [id, state] : menus)
        if (qobject_cast<QMenu*>(state.root.data()))
            delete state.root;
    menus.clear();
}

namespace {

void addShortcutTo(QWidget* host, Qt::ShortcutContext context, int key, CommandId command) {
    if (!host)
        return;
    auto* shortcut = new QShortcut(QKeySequence(key), host);
    shortcut->setContext(context);
    // With auto-repeat off, holding the key down posts the command once.
    shortcut->setAutoRepeat(false);
    QObject::connect(shortcut, &QShortcut::activated, [command] { postEvent(commandEvent(command)); });
}

} // namespace

void addShortcut(WindowId window, int key, CommandId command) {
    addShortcutTo(detail::windowWidget(window), Qt::WindowShortcut, key, command);
}

void addControlShortcut(ControlId control, int key, CommandId command) {
    // WidgetShortcut makes the key fire only while this control has the focus, unlike the
    // window-wide context above.
    addShortcutTo(detail::controlWidget(control), Qt::WidgetShortcut, key, command);
}

} // namespace gui
