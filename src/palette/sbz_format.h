#pragma once

#include "palette/palette.h"

// Scribus's zipped swatch sets (.sbz): a ZIP archive holding one or more Scribus colour sets (scribus_format.h),
// each read in the archive's order as if it were a file of its own; a set without a Name is named after its member
// ("Farben.xml" gives "Farben"). Members that are no colour set (folders, pictures, notes) are passed over, an
// XML member that is none with a warning; an archive without any colour set is refused. Each member is inflated
// under kMaxSwatchSetBytes. Read only: an export goes to a single Scribus colour set instead.
namespace palette {

// A member that inflates to more is refused, whatever size the archive declares.
constexpr std::int64_t kMaxSwatchSetBytes = 64 << 20;

ReadResult readSbz(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink);

// A ZIP archive whose first member is an XML file (a Krita palette begins with its mimetype instead).
bool looksLikeSbz(QByteArrayView head);

} // namespace palette
