#pragma once

#include "palette/palette.h"
#include "palette/unique_names.h"

#include <QBuffer>
#include <QXmlStreamWriter>

// What the SOC and Scribus writers share: a QXmlStreamWriter whose output goes to the sink after each entry, so
// the file is never held whole, and the names of each entry's swatches made unique in the file (their programs
// keep one colour per name, unique_names.h).
namespace palette {

class XmlStreamWriter : public Writer {
public:
    explicit XmlStreamWriter(ByteSink sink);

protected:
    // The names of the entry's swatches (one or three, as swatchesOf says), claimed for this file.
    QStringList claimSwatchNames(const core::Entry& entry, int swatches);
    // Hands what was written so far to the sink.
    void drain();
    void finish() override;

    QXmlStreamWriter xml_;

private:
    QBuffer chunk_;
    UniqueNames names_;
};

} // namespace palette
