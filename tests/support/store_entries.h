#pragma once

#include "store/entry.h"

#include <QStringList>

// Between the program's entry type and the six texts of a stored row as the tests write and read them.
namespace testing_support {

// The entry with the six texts in column order (category … colour 3); missing texts stay empty.
store::Entry entryOf(const QStringList& texts);

// The six texts of an entry in column order.
QStringList textsOf(const store::Entry& entry);

} // namespace testing_support
