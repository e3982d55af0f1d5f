#include "gui/html_view.h"

#include "gui/registry.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>

namespace gui {
namespace {
const char* const kPointedAtProperty = "tessora_pointed_at";
}

bool createHtmlView(WindowId window, ControlId id, QRect where, const QString& url) {
    QWidget* parent = detail::clientArea(window);
    if (!parent)
        return false;
    auto* view = new QTextBrowser(parent);
    view->setOpenExternalLinks(true);
    // Everything after "file://" is taken as a path, so folder names with "#", "%" or spaces stay intact.
    const QString prefix = QStringLiteral("file://");
    const QUrl source = url.startsWith(prefix) ? QUrl::fromLocalFile(url.mid(prefix.size())) : QUrl(url);
    view->setProperty(kPointedAtProperty, source);
    // A missing file shows the empty page without Qt's "No document for" warning on stderr.
    if (!source.isLocalFile() || QFileInfo::exists(source.toLocalFile()))
        view->setSource(source);
    detail::placeControl(id, where, view);
    return true;
}

QString htmlViewFile(ControlId id) {
    auto* view = detail::controlAs<QTextBrowser>(id);
    return view ? view->property(kPointedAtProperty).toUrl().toLocalFile() : QString();
}

} // namespace gui
