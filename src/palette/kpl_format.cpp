/*
 * Reads and writes Krita palettes (KPL), a ZIP archive holding colorset.xml. readKpl inflates that
 * member, and KplReader walks its start elements, turning each ColorSetEntry's first colour in a
 * known model into a swatch for the ImportMapper. A Group whose name parses as one of this
 * program's entries is held back swatch by swatch and, if its swatches match in full, handed out
 * as that entry; otherwise its swatches go out plainly. KplWriter writes every entry as one Group
 * into an in-memory XML buffer and at finish zips it behind a stored mimetype member, putting the
 * whole archive out at once.
 */
#include "palette/kpl_format.h"

#include "core/shown_text.h"
#include "palette/colour_conversion.h"
#include "palette/import_mapping.h"
#include "palette/own_marks.h"
#include "palette/text_input.h"
#include "palette/unique_names.h"
#include "palette/xml_reader.h"
#include "palette/zip_members.h"
#include "palette/zip_places.h"

#include <QBuffer>
#include <QXmlStreamWriter>
#include <cmath>

namespace palette {
namespace {

// As the content of the first, stored member it also lies uncompressed among the archive's first
// bytes, which looksLikeKpl searches.
constexpr QByteArrayView kMimeType("application/x-krita-palette");
constexpr const char* kColorsetName = "colorset.xml";
// A fixed member time, so that the same entries always give the same archive.
constexpr time_t kMemberTime = 946684800; // 2000-01-01
const QString kGroupSeparator = QStringLiteral(" / ");

// The inflated colorset.xml; nothing with the result refused.
std::optional<QByteArray> inflateColorset(QByteArrayView bytes, ReadResult& result) {
    // Every failure here leaves its message in result, prefixed with the text saying the file is
    // no KPL.
    const ZipArchive archive = openZip(bytes, QStringLiteral("keine KPL-Datei: "), result);
    if (!archive)
        return std::nullopt;
    // The member is found by its exact name; a missing one is reported at the offset of the ZIP's
    // central directory.
    const zip_int64_t index = zip_name_locate(archive.get(), kColorsetName, 0);
    if (index < 0) {
        failOffset(result, zipDirectoryOffset(bytes), QStringLiteral("keine KPL-Datei: colorset.xml fehlt im Archiv"));
        return std::nullopt;
    }
    // Inflation is capped at kMaxColorsetBytes, the same cap KplWriter keeps, so a file this
    // program writes fits here.
    return inflateMember(archive.get(), zip_uint64_t(index), kMaxColorsetBytes, result);
}

// A swatch held back while its group may still prove to be one of this program's entries.
struct Held {
    QString name;
    Rgb rgb{};
};

// The entry being read: its colour comes from its first child in a known model.
struct OpenEntry {
    // depth is the ColorSetEntry's own depth, line its place for warnings, converted set when the
    // colour came from a model other than RGB, and unknownModel the first child model that gave no
    // colour.
    int depth = 0;
    QString name;
    std::int64_t line = 0;
    std::optional<Rgb> rgb;
    bool converted = false;
    QString unknownModel;
};

// colorset.xml's start elements in document order. A Group or ColorSetEntry ends where the next element at its
// depth or above begins, or with the file: the reading hands out start elements only.
class KplReader {
public:
    KplReader(const ImportOptions& options, const EntrySink& sink)
        : options_(options), mapper_(options, sink, result_) {}
    ReadResult run(QByteArrayView xml, qsizetype pieceBytes);

private:
    XmlStep onStart(const XmlElement& element);
    void openGroup(const XmlElement& element);
    void readColour(const XmlElement& element);
    bool number(const XmlElement& element, const char* attribute, double low, double high, double& value);
    bool finishEntry();
    bool takeColour(const QString& name, const Rgb& rgb, bool converted);
    bool closeGroup();

    // Declared before mapper_, which is constructed with a reference to it, so it exists first.
    ReadResult result_;
    const ImportOptions& options_;
    ImportMapper mapper_;
    bool sawRoot_ = false;
    QString set_;
    QString palette_; // of the swatches read now: the set's, or "Set / Group"
    bool groupOpen_ = false;
    std::optional<OwnGroup> candidate_; // the group may be one of ours
    std::array<Held, 3> held_;
    int heldCount_ = 0;
    bool heldWhole_ = false; // the one held colour is named as an entry's only swatch
    // Set by the first clamped value, so a file gives at most one such warning.
    bool clamped_ = false;
    std::optional<OpenEntry> entry_;
};

ReadResult KplReader::run(QByteArrayView xml, qsizetype pieceBytes) {
    const XmlRead read = readXml(
        xml, result_, [this](const XmlElement& element) { return onStart(element); }, pieceBytes);
    // Only a walk that ran to its end closes the last entry and group and hands out a leftover
    // tripel; each step is skipped once the sink asked to stop.
    if (read.step == XmlStep::Next && finishEntry() && closeGroup())
        mapper_.finish();
    return result_;
}

XmlStep KplReader::onStart(const XmlElement& element) {
    if (!sawRoot_) {
        sawRoot_ = true;
        // The root's name is compared without regard to case; any other first element refuses the
        // file.
        if (QString::fromUtf8(element.localName).compare(QLatin1String("ColorSet"), Qt::CaseInsensitive) != 0)
            return refuseAt(result_, element, QStringLiteral("keine Krita-Palette (ColorSet fehlt)"));
        set_ = textOfUtf8(element.value("name"));
        palette_ = set_;
        return XmlStep::Next;
    }
    // Elements below the open entry only feed its colour: direct children are read until one gives
    // a colour, deeper ones are passed over.
    if (entry_ && element.depth > entry_->depth) {
        if (element.depth == entry_->depth + 1 && !entry_->rgb)
            readColour(element);
        return result_.ok ? XmlStep::Next : XmlStep::Refused;
    }
    // Any element at or above the entry's depth ends it, and one at depth 2 or less also ends an
    // open group, whose held swatches go out then.
    if (!finishEntry() || (groupOpen_ && element.depth <= 2 && !closeGroup()))
        return XmlStep::Stop;
    if (element.localName == "Group" && element.depth == 2)
        openGroup(element);
    else if (element.localName == "ColorSetEntry" && element.depth <= 3)
        entry_ = OpenEntry{element.depth, textOfUtf8(element.value("name")), element.line, {}, false, {}};
    return XmlStep::Next;
}

void KplReader::openGroup(const XmlElement& element) {
    const QString name = textOfUtf8(element.value("name"));
    const QString set = set_.isEmpty() ? options_.fallbackPalette : set_;
    // The fallback palette stands in for an empty set name only when the group has a name; an
    // unnamed group keeps the set's palette as it is.
    palette_ = name.isEmpty() ? set_ : set + kGroupSeparator + name;
    // parseGroupText tells whether the name encodes an entry of this program; the group's swatches
    // then decide whether it is taken whole.
    candidate_ = parseGroupText(name);
    heldCount_ = 0;
    heldWhole_ = false;
    groupOpen_ = true;
}

bool KplReader::number(const XmlElement& element, const char* attribute, double low, double high, double& value) {
    const QString text = textOfUtf8(element.value(attribute));
    bool ok = false;
    // Blanks around the number are allowed; infinity and NaN refuse the file like any non-number.
    value = QStringView(text).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        refuseAt(result_, element,
                 QStringLiteral("%1=\"%2\" ist keine Zahl").arg(QLatin1String(attribute), core::shownText(text)));
        return false;
    }
    // An out-of-range value is clamped, so r="1.2" becomes 1.0; only the first clamp in the file
    // is warned about.
    if (value < low || value > high) {
        if (!clamped_)
            result_.warnings << QStringLiteral("Zeile %1: Farbwerte außerhalb des Bereichs (hier %2=%3) wurden "
                                               "auf den Bereich begrenzt")
                                    .arg(QString::number(element.line), QLatin1String(attribute),
                                         core::shownText(text));
        clamped_ = true;
        value = std::clamp(value, low, high);
    }
    return true;
}

// A child of the open entry: its colour when the element is one of the known models (a malformed value refuses
// the file), else the model is remembered for the warning.
void KplReader::readColour(const XmlElement& element) {
    const std::string_view model = element.localName;
    double v[4] = {};
    std::optional<Rgb> rgb;
    // Each && chain stops at the first bad attribute, which has already refused the file.
    if (model == "RGB") {
        if (number(element, "r", 0, 1, v[0]) && number(element, "g", 0, 1, v[1]) && number(element, "b", 0, 1, v[2]))
            rgb = rgbFromUnit(v[0], v[1], v[2]);
    } else if (model == "CMYK") {
        if (number(element, "c", 0, 1, v[0]) && number(element, "m", 0, 1, v[1]) && number(element, "y", 0, 1, v[2]) &&
            number(element, "k", 0, 1, v[3]))
            rgb = rgbFromCmyk(v[0], v[1], v[2], v[3]);
    } else if (model == "Lab") {
        if (number(element, "L", 0, 100, v[0]) && number(element, "a", -128, 127, v[1]) &&
            number(element, "b", -128, 127, v[2]))
            rgb = rgbFromLab(v[0] / 100, v[1], v[2]);
    } else if (model == "Gray") {
        if (number(element, "g", 0, 1, v[0]))
            rgb = rgbFromGray(v[0]);
    }
    if (rgb) {
        entry_->rgb = rgb;
        // A converted colour ends the candidate in takeColour, since only RGB swatches are held as
        // one of this program's own.
        entry_->converted = model != "RGB";
    } else if (model != "Position" && entry_->unknownModel.isEmpty()) {
        entry_->unknownModel = textOfUtf8(model);
    }
}

// The open entry, if any, goes out, or is warned about when it has no colour; false when the sink stopped.
bool KplReader::finishEntry() {
    if (!entry_)
        return true;
    // The entry is moved out and reset before it goes on, so no later call finds it still open.
    const OpenEntry entry = std::move(*entry_);
    entry_.reset();
    if (!entry.rgb) {
        result_.warnings << (entry.unknownModel.isEmpty()
                                 ? QStringLiteral("Zeile %1: Farbe „%2“ ohne Farbwert übergangen")
                                       .arg(QString::number(entry.line), core::shownText(entry.name))
                                 : QStringLiteral("Zeile %1: Farbe „%2“ im Farbmodell %3 übergangen")
                                       .arg(QString::number(entry.line), core::shownText(entry.name),
                                            core::shownText(entry.unknownModel)));
        return true;
    }
    return takeColour(entry.name, *entry.rgb, entry.converted);
}

bool KplReader::takeColour(const QString& name, const Rgb& rgb, bool converted) {
    // While the group may be ours, an RGB swatch is held only under its expected name: the
    // only-swatch name when nothing is held yet, else swatch 1, 2 or 3 in turn. A fourth swatch,
    // or any after an only swatch, fails this and releases everything.
    if (candidate_ && !converted && !heldWhole_) {
        const QString& entryName = candidate_->entry.name;
        const int number = candidate_->number;
        heldWhole_ = heldCount_ == 0 && isSwatchName(name, entryName, kOnlySwatch, number);
        if (heldWhole_ || (heldCount_ < 3 && isSwatchName(name, entryName, heldCount_ + 1, number))) {
            held_[heldCount_++] = Held{name, rgb};
            return true;
        }
    }
    // Not one of ours after all: what was held goes out as the plain swatches it is.
    candidate_.reset();
    for (int i = 0; i < heldCount_; ++i)
        if (!mapper_.addSwatch(Swatch{held_[i].name, held_[i].rgb, palette_}))
            return false;
    heldCount_ = 0;
    heldWhole_ = false;
    // Held swatches are only RGB ones, so only the swatch at hand can add to the converted count.
    result_.converted += converted ? 1 : 0;
    return mapper_.addSwatch(Swatch{name, rgb, palette_});
}

bool KplReader::closeGroup() {
    bool going = true;
    // A candidate goes out as an entry only when complete, with three numbered swatches or one
    // only swatch; one or two numbered swatches go out as plain swatches.
    if (candidate_ && (heldCount_ == 3 || (heldWhole_ && heldCount_ == 1))) {
        core::Entry& entry = candidate_->entry;
        // An entry's only swatch is all three of its colours.
        for (int i = 0; i < 3; ++i)
            entry.colours[i] = colourText(held_[heldWhole_ ? 0 : i].rgb);
        going = mapper_.addEntry(std::move(entry));
    } else {
        for (int i = 0; i < heldCount_ && going; ++i)
            going = mapper_.addSwatch(Swatch{held_[i].name, held_[i].rgb, palette_});
    }
    candidate_.reset();
    heldCount_ = 0;
    heldWhole_ = false;
    groupOpen_ = false;
    // Swatches after the group, outside any group, belong to the set again.
    palette_ = set_;
    return going;
}

class KplWriter : public Writer {
public:
    // Everything written goes into buffer_; the sink sees nothing before finish.
    explicit KplWriter(ByteSink sink) : Writer(std::move(sink)) {
        buffer_.open(QIODevice::WriteOnly);
        xml_.setDevice(&buffer_);
    }

    void begin(const WriteOptions& options) override {
        xml_.setAutoFormatting(true);
        xml_.writeStartDocument();
        xml_.writeStartElement(QStringLiteral("ColorSet"));
        xml_.writeAttribute(QStringLiteral("version"), QStringLiteral("2.0"));
        xml_.writeAttribute(QStringLiteral("name"), escapeField(options.paletteName, {}));
        // Three columns, one per colour of an entry; each entry's group is one row.
        xml_.writeAttribute(QStringLiteral("columns"), QStringLiteral("3"));
        xml_.writeAttribute(QStringLiteral("rows"), QStringLiteral("0"));
        xml_.writeAttribute(QStringLiteral("readonly"), QStringLiteral("false"));
    }

    // Krita merges the groups of one name into one, where the swatches of one place overwrite each other: every
    // group gets a name of its own (unique_names.h), and its swatches the same number.
    void addEntry(const core::Entry& entry) override {
        const GroupedNames grouped = claimGroupedNames(names_, entry);
        const QStringList& names = grouped.swatches;
        // The swatch count follows the names claimGroupedNames gives, and swatch i takes the
        // entry's colour i.
        const int swatches = int(names.size());
        xml_.writeStartElement(QStringLiteral("Group"));
        xml_.writeAttribute(QStringLiteral("name"), grouped.group);
        xml_.writeAttribute(QStringLiteral("rows"), QStringLiteral("1"));
        for (int i = 0; i < swatches; ++i) {
            xml_.writeStartElement(QStringLiteral("ColorSetEntry"));
            xml_.writeAttribute(QStringLiteral("name"), names[i]);
            xml_.writeAttribute(QStringLiteral("spot"), QStringLiteral("false"));
            xml_.writeAttribute(QStringLiteral("bitdepth"), QStringLiteral("U8"));
            xml_.writeEmptyElement(QStringLiteral("RGB"));
            const Rgb rgb = paintedRgb(entry.colours[i]);
            for (int c = 0; c < 3; ++c)
                xml_.writeAttribute(QString(QLatin1Char("rgb"[c])),
                                    QString::number(rgb[std::size_t(c)] / 255.0, 'g', 9));
            xml_.writeEmptyElement(QStringLiteral("Position"));
            // Swatch i sits in column i of row 0.
            xml_.writeAttribute(QStringLiteral("column"), QString::number(i));
            xml_.writeAttribute(QStringLiteral("row"), QStringLiteral("0"));
            // Closes the ColorSetEntry; the two empty elements close themselves.
            xml_.writeEndElement();
        }
        xml_.writeEndElement();
    }

protected:
    // ZIP needs its directory at the end, so the archive is made whole once every entry is in.
    void finish() override {
        xml_.writeEndDocument();
        // A file this program could not read back is not written.
        if (buffer_.size() > kMaxColorsetBytes) {
            fail(QStringLiteral("zu viele Einträge für eine KPL-Datei (colorset.xml über %1 Bytes); bitte nach "
                                "Palette oder Kategorie aufteilen")
                     .arg(kMaxColorsetBytes));
            return;
        }
        const QByteArray archive = zipped(buffer_.data());
        if (archive.isEmpty())
            fail(QStringLiteral("KPL-Archiv konnte nicht erstellt werden"));
        else
            put(QByteArrayView(archive));
    }

private:
    static bool addMember(zip_t* archive, const char* name, QByteArrayView data, zip_int32_t method) {
        // With freep 0 the source neither copies nor frees data, so it must outlive zip_close:
        // kMimeType is static and the colorset view points into buffer_.
        zip_source_t* source = zip_source_buffer(archive, data.data(), zip_uint64_t(data.size()), 0);
        const zip_int64_t index = source ? zip_file_add(archive, name, source, ZIP_FL_ENC_UTF_8) : -1;
        // When zip_file_add fails the source still belongs to the caller and is freed here.
        if (index < 0) {
            zip_source_free(source);
            return false;
        }
        return zip_set_file_compression(archive, zip_uint64_t(index), method, 0) == 0 &&
               zip_file_set_mtime(archive, zip_uint64_t(index), kMemberTime, 0) == 0;
    }

    // The mimetype member first and stored, so the archive is known by its first bytes; empty on failure.
    static QByteArray zipped(QByteArrayView colorset) {
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* output = zip_source_buffer_create(nullptr, 0, 0, &error);
        zip_error_fini(&error);
        if (!output)
            return {};
        // The extra reference keeps the output source alive past zip_close, so the finished
        // archive can be read back from it.
        zip_source_keep(output);
        zip_t* archive = zip_open_from_source(output, ZIP_TRUNCATE, nullptr);
        if (!archive) {
            zip_source_free(output);
            zip_source_free(output);
            return {};
        }
        const bool added = addMember(archive, "mimetype", kMimeType, ZIP_CM_STORE) &&
                           addMember(archive, kColorsetName, colorset, ZIP_CM_DEFLATE);
        if (!added || zip_close(archive) != 0) {
            zip_discard(archive);
            zip_source_free(output);
            return {};
        }
        QByteArray bytes;
        zip_stat_t stat;
        zip_stat_init(&stat);
        // The archive is read whole from the source; a short read leaves bytes empty, which finish
        // reports as a failure.
        if (zip_source_stat(output, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) && zip_source_open(output) == 0) {
            bytes.resize(qsizetype(stat.size));
            if (zip_source_read(output, bytes.data(), stat.size) != zip_int64_t(stat.size))
                bytes.clear();
            zip_source_close(output);
        }
        zip_source_free(output);
        return bytes;
    }

    QBuffer buffer_;
    QXmlStreamWriter xml_;
    UniqueNames names_;
};

} // namespace

ReadResult readKpl(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink) {
    ReadResult refused;
    const auto xml = inflateColorset(bytes, refused);
    if (!xml)
        return refused;
    ReadResult result = readColorsetInPieces(*xml, options, sink, kXmlPieceBytes);
    if (!result.ok) // every refusal here is one of colorset.xml's
        result.error = QStringLiteral("colorset.xml, ") + result.error;
    return result;
}

ReadResult readColorsetInPieces(QByteArrayView xml, const ImportOptions& options, const EntrySink& sink,
                                qsizetype pieceBytes) {
    // pieceBytes is handed on to readXml; readKpl passes kXmlPieceBytes.
    return KplReader(options, sink).run(xml, pieceBytes);
}

std::unique_ptr<Writer> makeKplWriter(ByteSink sink) {
    return std::make_unique<KplWriter>(std::move(sink));
}

bool looksLikeKpl(QByteArrayView head) {
    // The ZIP magic at the start and the mimetype text anywhere in the head; in an archive
    // KplWriter makes, that text is the first member's stored content.
    return head.startsWith(kZipMagic) && head.contains(kMimeType);
}

} // namespace palette
