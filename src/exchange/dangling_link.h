#pragma once

#include <QString>

// A symlink whose file is missing, as a target to write: writing creates the file it points at, wherever that is
// (beside a database, as its journal), and a rename over the link would replace only the link. Backup and export
// both refuse such a target.
namespace exchange {

// Why 'target' is not written, or empty when it is no symlink to a missing file.
QString danglingLinkRefusal(const QString& target);

} // namespace exchange
