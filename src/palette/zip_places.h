#pragma once

#include <QByteArrayView>
#include <cstdint>

// Places in a ZIP archive, for messages about it: libzip reads the archive but names no byte offsets. Only the
// end record is read here, as the ZIP format describes it; nothing is checked beyond what a message needs.
namespace palette {

// Where the archive's directory begins, as its end record says; the file's size when there is no end record (the
// archive is cut off, or its end is damaged), the end record's own offset when the directory it names would lie
// outside the file.
std::int64_t zipDirectoryOffset(QByteArrayView archive);

} // namespace palette
