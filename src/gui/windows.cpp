#include "gui/windows.h"

#include "gui/event_queue.h"
#include "gui/object_names.h"
#include "gui/registry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMoveEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <map>
#include <vector>

namespace gui {
namespace {

// Centres the outer rectangle on the active window's outer rectangle, halves toward zero, never negative.
QPoint centredOver(const QRect& active, QSize outer) {
    const int left = active.left() + (active.width() - outer.width()) / 2;
    const int top = active.top() + (active.height() - outer.height()) / 2;
    return {std::max(left, 0), std::max(top, 0)};
}

// Where a window whose outer rectangle has the given size lies wholly in the area, moved as little as it can.
QPoint movedInto(const QRect& area, QPoint topLeft, QSize outer) {
    const int left = std::max(area.left(), std::min(topLeft.x(), area.right() + 1 - outer.width()));
    const int top = std::max(area.top(), std::min(topLeft.y(), area.bottom() + 1 - outer.height()));
    return {left, top};
}

QRect workAreaOf(QScreen* screen) {
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// A top-level window of the program. It never closes itself: its close box and Alt+F4 become close events
// (or, for a secondary window, a click of its closing button), and only closeWindow() takes it down.
class ProgramWindow : public QWidget {
public:
    ProgramWindow(WindowId id, QWidget* owner, ControlId closingButton)
        : QWidget(owner, Qt::Window), id_(id), closingButton_(closingButton) {
        setAttribute(Qt::WA_DeleteOnClose, false);
        setObjectName(gui::objectName(id));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto* client = new QWidget(this);
        client->setObjectName(QStringLiteral("client"));
        layout->addWidget(client, 1);
    }

protected:
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        if (closingButton_ != kNoControl)
            postEvent(controlEvent(closingButton_, EventType::Click));
        else
            postEvent(gui::closeEvent(id_));
    }

    // Escape, which no control of a secondary window takes for itself, closes it as its closing button does; Return
    // and Enter, which a text field passes on, press the window's default button, as in a dialog.
    void keyPressEvent(QKeyEvent* event) override {
        if (closingButton_ != kNoControl && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
            postEvent(controlEvent(closingButton_, EventType::Click));
            return;
        }
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier)
            for (QPushButton* button : findChildren<QPushButton*>())
                if (button->property(detail::kPressedByEnterProperty).toBool() && button->isEnabled() &&
                    button->isVisible()) {
                    button->click();
                    return;
                }
        QWidget::keyPressEvent(event);
    }

    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        if (!(windowState() & Qt::WindowMinimized))
            postEvent(sizeEvent(id_));
        fitFrameIntoWorkArea();
    }

    // Some window managers offer minimise whatever the window asks for; a secondary window comes straight
    // back, since the program waits for its buttons and the main window takes no input meanwhile.
    void changeEvent(QEvent* event) override {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::WindowStateChange && closingButton_ != kNoControl && isMinimized())
            QMetaObject::invokeMethod(
                this, [this] { showNormal(); }, Qt::QueuedConnection);
    }

    void moveEvent(QMoveEvent* event) override {
        QWidget::moveEvent(event);
        fitFrameIntoWorkArea();
    }

public:
    // For a window placed on the screen: a window manager adds its frame only once the window is shown, so
    // the first time the frame is known, a window whose frame reaches past the work area is cut down to it.
    void keepFrameInWorkArea(bool centreOnScreen) {
        fitFrame_ = true;
        centreOnScreen_ = centreOnScreen;
        fitFrameIntoWorkArea();
    }

private:
    void fitFrameIntoWorkArea() {
        if (!fitFrame_ || !isVisible() || frameGeometry() == geometry())
            return;
        fitFrame_ = false;
        const QRect workArea = screen()->availableGeometry();
        const QRect outer = frameGeometry();
        if (workArea.contains(outer))
            return;
        const QSize frame = outer.size() - size();
        const QSize inner = size().boundedTo(workArea.size() - frame);
        // A window of fixed size keeps it fixed, only smaller.
        if (minimumSize() == maximumSize())
            setFixedSize(inner);
        else
            resize(inner);
        move(centreOnScreen_ ? centredOver(workArea, inner + frame) : movedInto(workArea, pos(), inner + frame));
    }

    bool fitFrame_ = false;
    bool centreOnScreen_ = false;
    WindowId id_;
    ControlId closingButton_;
};

std::map<WindowId, ProgramWindow*> openWindows;

Qt::WindowFlags flagsFor(WindowStyle style, bool secondary) {
    if (style == WindowStyle::Sizable)
        return Qt::Window;
    // Without the minimise hint a window manager offers no minimise: a hidden secondary window would leave
    // the program waiting for a window the user cannot see.
    return (secondary ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
}

// The frame the window manager puts around the program's windows, as far as it is known before a window shows:
// that of the owner or of another window already on the screen (none before the first window has shown).
QSize knownFrame(QWidget* owner) {
    std::vector<QWidget*> shown{owner};
    for (const auto& [id, window] : openWindows)
        shown.push_back(window);
    for (QWidget* window : shown)
        if (window && window->isVisible() && window->frameGeometry() != window->geometry())
            return window->frameGeometry().size() - window->size();
    return {};
}

void place(QWidget* window, QSize inner, const Placement& placement, QSize frame) {
    const QRect available = workAreaOf(QGuiApplication::primaryScreen());
    QWidget* active = QApplication::activeWindow();
    if (placement.kind == Placement::CentredOverActive && active) {
        // Centred over the active window, but never reaching past the work area, its frame included.
        window->move(movedInto(available, centredOver(active->frameGeometry(), inner), inner + frame));
        return;
    }
    if (placement.kind == Placement::CentredOverActive && !placement.centreOnScreenWhenNoneActive) {
        window->move(placement.whenNoneActive);
        return;
    }
    // A window larger than the screen is cut down to it.
    const QSize size = inner.boundedTo(available.size());
    window->resize(size);
    window->move(centredOver(available, size));
}

} // namespace

bool openWindow(WindowId id, const QString& title, QSize innerSize, WindowStyle style, Placement placement,
                Secondary secondary) {
    closeWindow(id);
    QWidget* owner = detail::windowWidget(secondary.owner);
    auto* window = new ProgramWindow(id, owner, secondary.closingButton);
    window->setWindowFlags(flagsFor(style, owner != nullptr));
    if (owner && !secondary.ownerTakesInput)
        window->setWindowModality(Qt::ApplicationModal);

    window->setWindowTitle(title);
    // A window larger than the work area is cut down to it before it shows, by the frame the other windows have,
    // so that whoever lays out its controls from its inner size gets the size it shows with. Should its own frame
    // turn out larger once it has shown, it is cut down again then.
    const QSize frame = knownFrame(owner);
    const QSize inner = innerSize.boundedTo(workAreaOf(QGuiApplication::primaryScreen()).size() - frame);
    if (style == WindowStyle::TitleBarOnly)
        window->setFixedSize(inner);
    else
        window->resize(inner);
    place(window, inner, placement, frame);
    openWindows[id] = window;
    detail::registerWindow(id, window);
    window->show();
    window->keepFrameInWorkArea(placement.kind == Placement::CentredOnScreen);
    return true;
}

void closeWindow(WindowId id) {
    const auto it = openWindows.find(id);
    if (it == openWindows.end())
        return;
    ProgramWindow* window = it->second;
    openWindows.erase(it);
    detail::forgetWindow(id);
    window->hide();
    delete window;
}

void closeAllWindows() {
    // Newest numbers first: a secondary window goes before the main window that owns it.
    while (!openWindows.empty())
        closeWindow(std::prev(openWindows.end())->first);
}

bool windowExists(WindowId id) {
    return openWindows.count(id) != 0;
}

QSize windowInnerSize(WindowId id) {
    QWidget* window = detail::windowWidget(id);
    return window ? window->size() : QSize();
}

void setWindowInnerSize(WindowId id, QSize size) {
    if (QWidget* window = detail::windowWidget(id))
        window->resize(size);
}

QPoint windowPosition(WindowId id) {
    QWidget* window = detail::windowWidget(id);
    return window ? window->pos() : QPoint();
}

void activateWindow(WindowId id) {
    if (QWidget* window = detail::windowWidget(id)) {
        window->raise();
        window->activateWindow();
    }
}

bool isActiveWindow(WindowId id) {
    QWidget* window = detail::windowWidget(id);
    return window && window->isActiveWindow();
}

} // namespace gui
