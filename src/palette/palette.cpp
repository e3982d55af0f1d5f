#include "palette/palette.h"

#include "palette/ase_format.h"
#include "palette/css_format.h"
#include "palette/csv_format.h"
#include "palette/gpl_format.h"
#include "palette/json_format.h"
#include "palette/soc_format.h"

namespace palette {

ReadResult readPalette(Format format, QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink) {
    switch (format) {
    case Format::Gpl:
        return readGpl(bytes, options, sink);
    case Format::Ase:
        return readAse(bytes, options, sink);
    case Format::Soc:
        return readSoc(bytes, options, sink);
    case Format::Css:
    case Format::Scss:
        return readCss(bytes, options, sink);
    case Format::Json:
        return readJson(bytes, options, sink);
    case Format::Csv:
        return readCsv(bytes, options, sink);
    }
    ReadResult result;
    result.ok = false;
    result.error = QStringLiteral("unbekanntes Format");
    return result;
}

std::unique_ptr<Writer> makeWriter(Format format, ByteSink sink) {
    switch (format) {
    case Format::Gpl:
        return makeGplWriter(std::move(sink));
    case Format::Ase:
        return makeAseWriter(std::move(sink));
    case Format::Soc:
        return makeSocWriter(std::move(sink));
    case Format::Css:
    case Format::Scss:
        return makeCssWriter(std::move(sink), format == Format::Scss);
    case Format::Json:
        return makeJsonWriter(std::move(sink));
    case Format::Csv:
        return makeCsvWriter(std::move(sink));
    }
    return nullptr;
}

Collected readAll(Format format, QByteArrayView bytes, const ImportOptions& options) {
    Collected collected;
    collected.result = readPalette(format, bytes, options, [&](store::Entry&& entry) {
        collected.entries.push_back(std::move(entry));
        return true;
    });
    return collected;
}

QByteArray writeAll(Format format, const std::vector<store::Entry>& entries, const WriteOptions& options) {
    QByteArray bytes;
    const auto writer = makeWriter(format, [&](QByteArrayView piece) {
        bytes.append(piece);
        return true;
    });
    WriteOptions counted = options;
    counted.entryCount = std::int64_t(entries.size());
    writer->begin(counted);
    for (const store::Entry& entry : entries)
        writer->add(entry);
    if (!writer->end().isEmpty())
        return {};
    return bytes;
}

} // namespace palette
