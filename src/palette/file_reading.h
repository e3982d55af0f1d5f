#pragma once

#include "palette/import_mapping.h"
#include "palette/palette.h"
#include "palette/text_input.h"

#include <QString>

// What a reader of one whole file keeps: the result it gives back and the mapper that hands the entries out and
// counts them into that result. Not copied: the mapper counts into this very result.
namespace palette {

class FileReading {
public:
    FileReading(const FileReading&) = delete;
    FileReading& operator=(const FileReading&) = delete;

protected:
    FileReading(const ImportOptions& options, const EntrySink& sink) : mapper_(options, sink, result_) {}
    ~FileReading() = default;

    // Ends the reading with the error at a byte offset; false, which the caller passes on.
    bool failAt(qsizetype offset, const QString& message) {
        failOffset(result_, offset, message);
        return false;
    }

    ReadResult result_;
    ImportMapper mapper_;
};

// A text file read by Reader, a FileReading with run(); a text in UTF-16 is refused before it is read.
template <typename Reader>
ReadResult readText(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink) {
    if (auto refused = refusedAsUtf16(bytes))
        return *refused;
    return Reader(bytes, options, sink).run();
}

} // namespace palette
