#pragma once

#include "core/entry.h"
#include "palette/import_mapping.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

// The colour lines that follow a mark of ours (own_marks.h) in a GPL or Paint.NET file: one line for an entry
// whose colours are one, else three, which give the entry its colours. Right after a mark only those lines may
// follow; the reader asks whether a mark is open before it reads anything else.
namespace palette {

class MarkedLines {
public:
    enum class Comment { Plain, Mark, DamagedMark };

    bool open() const { return entry_.has_value(); }
    // A comment's text (without the comment sign); a mark opens, at that line.
    Comment comment(QStringView text, std::int64_t line);
    // One colour line's colour while a mark is open; the entry once its last colour line is read.
    std::optional<core::Entry> take(const Rgb& rgb);
    // The message for a line that should have been a colour line of the open mark.
    QString notAColourLine(const QString& message) const;
    // For a file that ends while a mark is open: the mark's line and what is missing.
    std::int64_t markLine() const { return line_; }
    QString missingMessage() const;

private:
    std::optional<core::Entry> entry_;
    std::int64_t line_ = 0;
    int colours_ = 0;
    int swatches_ = 0; // how many colour lines the mark announced: 1 or 3
};

} // namespace palette
