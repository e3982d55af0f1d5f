/*
 * Collects XML output in an in-memory buffer, hands it to the sink on each drain, and ends the
 * document on finish.
 */
#include "palette/xml_stream_writer.h"

#include "palette/own_marks.h"

namespace palette {

XmlStreamWriter::XmlStreamWriter(ByteSink sink) : Writer(std::move(sink)) {
    chunk_.open(QIODevice::WriteOnly);
    xml_.setDevice(&chunk_);
}

QStringList XmlStreamWriter::claimSwatchNames(const core::Entry& entry, int swatches) {
    return names_.claim(entry.name, [&](int number) { return swatchNames(entry.name, swatches, number); }).names;
}

void XmlStreamWriter::drain() {
    put(QByteArrayView(chunk_.data()));
    chunk_.buffer().clear();
    // Rewinding after the clear keeps the next write at offset zero.
    chunk_.seek(0);
}

void XmlStreamWriter::finish() {
    xml_.writeEndDocument();
    drain();
}

} // namespace palette
