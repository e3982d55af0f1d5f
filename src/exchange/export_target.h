#pragma once

#include <QString>

// Whether an export may write to a file. A palette written over the collection it reads, over one of SQLite's
// files beside it or beside any other database, or over any SQLite database, WAL or journal would destroy data no
// palette can give back: rows that live only in a WAL, or the old pages that undo an interrupted transaction.
namespace exchange {

// Empty when 'output' may be written; otherwise a German sentence saying why not. 'output' empty or "-" is
// standard output, checked as the file the shell opened it on. 'collection' is the file the export reads. A
// symlink is judged by the file it leads to, and one that leads nowhere is refused. Nothing is created or changed.
QString exportTargetProblem(const QString& output, const QString& collection);

} // namespace exchange
