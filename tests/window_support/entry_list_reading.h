#pragma once

#include <QStringList>
#include <vector>

// What the main window's entry list shows, read through the toolkit layer, and what it must show for stored
// rows.
namespace testing_support {

// The six cells of a list row; row -1 gives the column titles.
QStringList listRow(int row);
std::vector<QStringList> listRows();
// One column of every row.
QStringList listColumn(int column);

// What the list shows for a stored row (six texts, NULL as kNullMark): the texts joined by line feeds and
// split at every line feed again, so a text holding one pushes the later texts one column on.
QStringList shownCells(const QStringList& stored);
std::vector<QStringList> shownRows(const std::vector<QStringList>& stored);

} // namespace testing_support
