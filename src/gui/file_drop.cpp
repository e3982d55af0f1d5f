/*
 * Lets a window accept drops of local files. An event filter installed on the window's widget
 * accepts a drag only when every URL it carries is a local file. On a drop it stores those paths
 * in a single module-wide pending list and posts the given command to the event queue. Whatever
 * handles the command calls takeDroppedFiles, which returns the list once and leaves it empty. A
 * newer drop replaces a list that has not yet been taken.
 */
#include "gui/file_drop.h"

#include "gui/event_queue.h"
#include "gui/registry.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace gui {
namespace {

QStringList pendingDrop;

// The local files a drop carries; empty when it carries anything else as well.
QStringList localFilesOf(const QMimeData* data) {
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls()) {
        // A single non-local URL refuses the whole drop, so a mix of files and web links gives an
        // empty list.
        if (!url.isLocalFile())
            return {};
        files << url.toLocalFile();
    }
    return files;
}

class DropFilter : public QObject {
public:
    DropFilter(QObject* parent, CommandId command) : QObject(parent), command_(command) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (localFilesOf(drag->mimeData()).isEmpty())
                drag->ignore();
            else
                drag->acceptProposedAction();
            // Returning true consumes the event, so the widget itself never sees drags.
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const QStringList files = localFilesOf(drop->mimeData());
            if (files.isEmpty()) {
                drop->ignore();
                return true;
            }
            drop->acceptProposedAction();
            pendingDrop = files;
            // postEvent skips an event equal to the newest queued one, so two quick drops queue
            // the command once, and the store then holds only the second drop's files.
            postEvent(commandEvent(command_));
            return true;
        }
        default:
            return QObject::eventFilter(watched, event);
        }
    }

private:
    CommandId command_;
};

} // namespace

void acceptFileDrops(WindowId window, CommandId command) {
    QWidget* widget = detail::windowWidget(window);
    if (!widget)
        return;
    widget->setAcceptDrops(true);
    // The filter is parented to the widget and is destroyed with it.
    widget->installEventFilter(new DropFilter(widget, command));
}

QStringList takeDroppedFiles() {
    return std::exchange(pendingDrop, {});
}

} // namespace gui
