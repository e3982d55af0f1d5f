/*
 * Refuses a target that is a symlink to a missing file, naming the link and where it points; any
 * other path gives an empty string.
 */
#include "exchange/dangling_link.h"

#include "exchange/shown_path.h"

#include <QFileInfo>

namespace exchange {

QString danglingLinkRefusal(const QString& target) {
    const QFileInfo info(target);
    if (info.isSymLink() && !info.exists())
        return QStringLiteral("%1 ist ein Verweis auf „%2“, das es nicht gibt; er wird nicht überschrieben.")
            .arg(shownPath(target), shownPath(info.symLinkTarget()));
    return QString();
}

} // namespace exchange
