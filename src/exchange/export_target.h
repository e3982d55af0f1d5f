#pragma once

#include <QString>

// Whether an export may write to a file. A palette written over the collection it reads, over one of SQLite's
// files beside it, or over any other SQLite database would destroy data no palette can give back.
namespace exchange {

// Empty when 'output' may be written; otherwise a German sentence saying why not. 'collection' is the file the
// export reads. Nothing is created or changed.
QString exportTargetProblem(const QString& output, const QString& collection);

} // namespace exchange
