#pragma once

#include "core/entry.h"

#include <QString>
#include <QStringList>
#include <optional>

// The one way tests write entries: entry("Natur", "Wald", "Grün", "0,128,0", …) gives a row that a collection
// file stores (createCollection) and that the palette formats read and write (as the program's entry type).
namespace testing_support {

// One stored row; std::nullopt stands for NULL. It reads as the program's entry type the way the program
// reads a stored row: a NULL is the empty text.
struct Entry {
    std::optional<QString> category, palette, name, colour1, colour2, colour3;

    operator core::Entry() const; // NOLINT(google-explicit-constructor): a row is an entry wherever one is taken
};

Entry entry(const QString& category, const QString& palette, const QString& name, const QString& colour1,
            const QString& colour2, const QString& colour3);

// The entry with the six texts in column order (category … colour 3); missing texts stay empty.
core::Entry entryOf(const QStringList& texts);

// The six texts of an entry in column order.
QStringList textsOf(const core::Entry& entry);

} // namespace testing_support
