#pragma once

#include "core/entry.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

// Names in a written file whose program keeps one colour per name: LibreOffice keeps one swatch per name, Scribus
// one colour per name, Adobe's swatch panels one swatch per name, Krita merges the groups of one name, and in CSS
// and Sass only the last definition of a name counts. Entries that share a name (every import of unnamed
// swatches makes many) would lose colours there, so each entry gets names no earlier entry of the file has.
// An entry keeps the names its own name gives; only where one of them is taken, a number from 2 on sets it apart
// (2, 3, … for each further entry of that name), so names stay stable from one export to the next. Where the
// reader takes the entry's name from the swatch names, the file's mark says which number the writer added.
namespace palette {

class UniqueNames {
public:
    // How the program compares two names (Sass takes "_" and "-" for the same character); nullptr: as they are.
    using Fold = QString (*)(const QString& name);
    explicit UniqueNames(Fold fold = nullptr) : fold_(fold) {}

    struct Claimed {
        int number = 1; // 1 when the entry's own names were free
        QStringList names;
    };
    // The names namesFor(number) gives for the first number (1, else from 2 on) where none of them is taken; they
    // are taken from then on. base is what the numbers are counted for: the entry's name as the file shows it.
    Claimed claim(const QString& base, const std::function<QStringList(int number)>& namesFor);

private:
    // A name's hash stands for the name: a million swatches cost a million numbers, not a million strings. Two
    // names of one hash make the later one count as taken, which only gives it a number it did not need.
    std::size_t key(const QString& name) const { return qHash(fold_ ? fold_(name) : name, 0); }
    bool allFree(const QStringList& names) const;

    Fold fold_;
    QSet<std::size_t> taken_;
    // Per base: the number to try next, so that a thousand entries of one name cost no thousand tries each.
    QHash<std::size_t, int> nextNumber_;
};

// An entry's swatch names and its group name as ASE and KPL write them (own_marks.h, groupText), claimed under
// one number, so the group and its swatches always say the same.
struct GroupedNames {
    QStringList swatches; // one or three, as swatchesOf(entry) says
    QString group;
};
GroupedNames claimGroupedNames(UniqueNames& names, const core::Entry& entry);

} // namespace palette
