#pragma once

#include "colour/spaces.h"
#include "core/database.h"

#include <QString>
#include <cstddef>
#include <vector>

// The entries whose colours come closest to a given colour by CIEDE2000 (kL = kC = kH = 1), for the tool's
// "similar" and, later, the window. Only clean "r,g,b" texts (core::isCleanColourText) take part: any other text
// reads as a colour only by forgiving rules the user never sees, so ranking it would rank a guess.
namespace exchange {

struct SimilarEntry {
    double deltaE = 0;
    qint64 key = 0; // the rowid
    QString category;
    QString palette;
    QString name;
    int colourNumber = 0; // 1, 2 or 3: the entry's colour that came closest
    colour::Rgb8 colour{};
};

struct SimilarResult {
    // Closest first; equal differences in key order.
    std::vector<SimilarEntry> entries;
    // Colour cells that are no clean "r,g,b": other texts, NULL, numbers, blobs.
    qint64 skippedColours = 0;
    bool ok = false;
    QString error; // German, when the read failed
};

// The 'count' entries of the collection closest to 'target'. An entry counts once, with the closest of its three
// colours (the lower colour number on a tie). The result is exactly that of computing every colour's difference
// and sorting by (difference, key); the shortcuts taken are only ones that cannot change it.
SimilarResult similarEntries(core::Database& database, const QString& path, colour::Lab target, std::size_t count);

} // namespace exchange
