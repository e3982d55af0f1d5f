/*
 * Builds each Qt object name from a fixed prefix and the id's number: a window whose number is 3
 * is named "window_3".
 */
#include "gui/object_names.h"

namespace gui {

QString objectName(WindowId id) {
    return QStringLiteral("window_%1").arg(idNumber(id));
}

QString objectName(ControlId id) {
    return QStringLiteral("control_%1").arg(idNumber(id));
}

QString objectName(MenuId id) {
    return QStringLiteral("menu_%1").arg(idNumber(id));
}

QString objectName(CommandId id) {
    return QStringLiteral("command_%1").arg(idNumber(id));
}

} // namespace gui
