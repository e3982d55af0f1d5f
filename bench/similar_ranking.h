#pragma once

#include "colour/spaces.h"

#include <QString>
#include <cstddef>

// tessora-db similar on a generated collection: its ranking measured in this process (the collection opened as
// the tool opens it, then every entry ranked), and the whole tool as a user runs it.
namespace bench {

// The colour the figures look for, as the tool is given it and as the ranking takes it; the generator's colours
// are spread over all of sRGB.
constexpr const char* kSimilarColour = "200,30,30";
constexpr colour::Rgb8 kSimilarTarget{200, 30, 30};

// Opens 'file' read-only with the tool's checks and ranks its entries against kSimilarColour; ends the run unless
// 'count' entries come back.
double timeSimilarRanking(const QString& file, std::size_t count);

// tessora-db similar kSimilarColour --db 'file' as a process, start-up included; ends the run when it fails or
// prints other than 'count' lines.
double timeSimilarTool(const QString& file, std::size_t count);

} // namespace bench
