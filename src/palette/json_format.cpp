/*
 * Reads and writes the tool's JSON entries. readJson runs RapidJSON's SAX reader over a
 * LimitedStream, and EntryHandler turns each closed entry object into a core::Entry for the
 * ImportMapper; depth, seen keys and the open mark are state shared across its callbacks. A
 * refusal by the handler leaves its text in problem, which readJson reports with the failing
 * offset and line. JsonWriter builds each entry as one line in a reused buffer and puts it out at
 * once, with begin and finish writing the brackets.
 */
#include "palette/json_format.h"

#include "core/shown_text.h"
#include "palette/import_mapping.h"
#include "palette/text_input.h"
#include "palette/value_marks.h"

#include <rapidjson/error/error.h>
#include <rapidjson/reader.h>

#include <bitset>

namespace palette {
namespace {

// A RapidJSON input stream over the byte view that reads as ended at the current limit, which the handler moves
// forward at every value.
struct LimitedStream {
    using Ch = char;
    // begin is only the origin for Tell's offsets; end is one past the last byte of the view, and
    // limit, never past end, is where Peek and Take report '\0', so RapidJSON treats the bytes
    // beyond it as missing.
    const char* begin;
    const char* current;
    const char* end;
    const char* limit;

    Ch Peek() const { return current < limit ? *current : '\0'; }
    Ch Take() { return current < limit ? *current++ : '\0'; }
    size_t Tell() const { return size_t(current - begin); }
    // Moves limit to kMaxLineBytes past current, or to end when less remains, so each value gets a
    // fresh budget; a value longer than that runs into limit mid-token and fails as a parse error,
    // which readJson then reports as too long.
    void renew() { limit = end - current > kMaxLineBytes ? current + kMaxLineBytes : end; }
    // Only needed for in-place parsing, which is not used.
    Ch* PutBegin() { return nullptr; }
    void Put(Ch) {}
    void Flush() {}
    size_t PutEnd(Ch*) { return 0; }
};

// Every callback returns false to stop the parse; depth_ counts the open arrays and objects, so a
// member's value of an entry stands at depth 2 inside the entries' array and at depth 1 for a
// single object at the root.
class EntryHandler : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, EntryHandler> {
public:
    EntryHandler(LimitedStream& stream, const ImportOptions& options, const EntrySink& sink, ReadResult& result)
        : stream_(stream), mapper_(options, sink, result) {}

    QString problem; // set when the handler refused something

    // RapidJSON's base handler routes numbers and booleans here, so they are refused like any
    // other value that is not a text.
    bool Default() { return refuse(QStringLiteral("nur Texte als Werte erwartet")); }
    // A NULL stored in the column (the mark null).
    bool Null() {
        // A null anywhere but in a member's place, including inside a mark, is refused.
        if (!atValue())
            return Default();
        core::setStoredValue(entry_, std::size_t(key_), core::StoredValue());
        return true;
    }
    bool StartArray() {
        stream_.renew();
        // One array, at the top only: a second array, or an array as a member's value, is refused.
        if (depth_ != 0 || sawArray_)
            return refuse(QStringLiteral("ein Array von Objekten erwartet"));
        sawArray_ = true;
        ++depth_;
        return true;
    }
    bool EndArray(rapidjson::SizeType) {
        --depth_;
        return true;
    }
    bool StartObject() {
        stream_.renew();
        // An object in a member's place opens a mark; it counts as depth, and inMark_ keeps
        // atValue false until it closes.
        if (atValue()) { // a mark: {"zahl": "12"}
            ++depth_;
            inMark_ = true;
            markMembers_ = 0;
            return true;
        }
        // An entry object stands in the top array or alone at the root; anything deeper, such as
        // an object inside a mark, is refused.
        if (depth_ != (sawArray_ ? 1 : 0))
            return refuse(QStringLiteral("Objekte dürfen nicht geschachtelt sein"));
        ++depth_;
        // Each entry starts empty with no key seen, so nothing carries over from the previous
        // object.
        entry_ = core::Entry();
        seen_.reset();
        return true;
    }
    bool Key(const char* text, rapidjson::SizeType length, bool) {
        stream_.renew();
        const QByteArrayView key(text, length);
        if (inMark_) {
            if (!isMarkKeyword(key))
                return refuse(QStringLiteral("unbekannte Markierung „%1“").arg(QString::fromUtf8(key)));
            ++markMembers_;
            // Every key of a mark is counted but only the last keyword is kept; endMark refuses
            // any count other than one.
            markKeyword_ = key.toByteArray();
            return true;
        }
        key_ = -1;
        // The key's index among the entry columns; it stays set while the value arrives, and a
        // mark's value is stored under it when the mark closes.
        for (std::size_t i = 0; i < core::kEntryTextCount; ++i)
            if (key == QByteArrayView(core::kEntryColumns[i]))
                key_ = int(i);
        if (key_ < 0)
            return refuse(QStringLiteral("unbekannter Schlüssel „%1“").arg(core::shownText(QString::fromUtf8(key))));
        if (seen_.test(std::size_t(key_)))
            return refuse(QStringLiteral("Schlüssel „%1“ doppelt").arg(core::shownText(QString::fromUtf8(key))));
        seen_.set(std::size_t(key_));
        return true;
    }
    bool String(const char* text, rapidjson::SizeType length, bool) {
        stream_.renew();
        if (inMark_) {
            markPayload_ = QByteArray(text, length);
            return true;
        }
        if (!atValue())
            return Default();
        // A text that decodeUtf8 refuses stops the file with the same message as RapidJSON's own
        // encoding errors.
        auto decoded = decodeUtf8(QByteArrayView(text, length));
        if (!decoded)
            return refuse(QStringLiteral("ungültiger Unicode-Text"));
        core::entryText(entry_, std::size_t(key_)) = std::move(*decoded);
        return true;
    }
    bool EndObject(rapidjson::SizeType) {
        stream_.renew();
        // The depth drops first, so once a mark closes atValue holds again for the next member.
        --depth_;
        if (inMark_)
            return endMark();
        // Together with the duplicate check in Key, this makes an object's keys exactly the entry
        // columns, each once.
        for (std::size_t i = 0; i < core::kEntryTextCount; ++i)
            if (!seen_.test(i))
                return refuse(QStringLiteral("Schlüssel „%1“ fehlt").arg(QLatin1String(core::kEntryColumns[i])));
        // When the sink asks to stop, this false ends the parse.
        return mapper_.addEntry(std::move(entry_));
    }

private:
    bool refuse(const QString& message) {
        problem = message;
        return false;
    }

    // Where a member's value of an entry stands.
    bool atValue() const { return !inMark_ && depth_ == (sawArray_ ? 2 : 1); }

    // A mark has exactly one member, a keyword with a text.
    bool endMark() {
        inMark_ = false;
        if (markMembers_ != 1)
            return refuse(QStringLiteral("eine Markierung hat genau einen Schlüssel"));
        // A keyword whose payload it does not accept gives no value; the message names the column
        // and the keyword.
        std::optional<core::StoredValue> value = valueOfMark(markKeyword_, markPayload_);
        if (!value)
            return refuse(invalidMarkMessage(std::size_t(key_), markKeyword_));
        core::setStoredValue(entry_, std::size_t(key_), std::move(*value));
        return true;
    }

    LimitedStream& stream_;
    ImportMapper mapper_;
    core::Entry entry_;
    std::bitset<core::kEntryTextCount> seen_;
    int key_ = -1;
    int depth_ = 0;
    bool sawArray_ = false;
    bool inMark_ = false;
    int markMembers_ = 0;
    QByteArray markKeyword_;
    QByteArray markPayload_;
};

QString syntaxMessage(rapidjson::ParseErrorCode code) {
    switch (code) {
    case rapidjson::kParseErrorDocumentEmpty:
        return QStringLiteral("leere Datei");
    case rapidjson::kParseErrorDocumentRootNotSingular:
        return QStringLiteral("Zeichen nach dem Ende der Daten");
    case rapidjson::kParseErrorStringInvalidEncoding:
    case rapidjson::kParseErrorStringUnicodeSurrogateInvalid:
    case rapidjson::kParseErrorStringUnicodeEscapeInvalidHex:
        return QStringLiteral("ungültiger Unicode-Text");
    case rapidjson::kParseErrorStringMissQuotationMark:
        return QStringLiteral("Text nicht geschlossen");
    default:
        return QStringLiteral("kein gültiges JSON (Fehler %1)").arg(int(code));
    }
}

} // namespace

ReadResult readJson(QByteArrayView raw, const ImportOptions& options, const EntrySink& sink) {
    if (auto refused = refusedAsUtf16(raw))
        return *refused;
    const QByteArrayView bytes = withoutBom(raw);
    ReadResult result;
    // limit starts empty; renew sets the first budget before the parse begins.
    LimitedStream stream{bytes.data(), bytes.data(), bytes.data() + bytes.size(), nullptr};
    stream.renew();
    EntryHandler handler(stream, options, sink, result);
    rapidjson::Reader reader;
    const rapidjson::ParseResult parsed = reader.Parse<rapidjson::kParseValidateEncodingFlag>(stream, handler);
    // A parse ended while the result is stopped is the sink's own stop and gets no error added.
    if (!parsed.IsError() || result.stopped)
        return result;
    const auto offset = std::int64_t(parsed.Offset());
    QString message = handler.problem;
    if (message.isEmpty())
        message = stream.limit < stream.end && stream.current == stream.limit ? tooLongMessage()
                                                                              : syntaxMessage(parsed.Code());
    // The offset counts from after the BOM, and the line is found in the same bytes.
    failLine(result, lineOfOffset(bytes, offset), message);
    result.offset = offset;
    return result;
}

namespace {

// UTF-8 as a JSON string. Runs of bytes that need no escape are copied at once: byte by byte, the appends took
// a third of a million-entry export.
void appendEscaped(QByteArray& out, QByteArrayView utf8) {
    out += '"';
    const char* run = utf8.data();
    const char* const end = run + utf8.size();
    for (const char* at = run; at != end; ++at) {
        const auto byte = static_cast<unsigned char>(*at);
        // Bytes from 0x80 up pass unchanged, so UTF-8 sequences stay whole; only control bytes,
        // quote and backslash end a run.
        if (byte >= 0x20 && byte != '"' && byte != '\\')
            continue;
        out.append(run, at - run);
        run = at + 1;
        switch (byte) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += "\\u00";
            out += "0123456789abcdef"[byte >> 4];
            out += "0123456789abcdef"[byte & 0xF];
        }
    }
    out.append(run, end - run);
    out += '"';
}

// A stored value that is no clean text: null, or its mark as an object of one member.
void appendMark(QByteArray& out, const core::StoredValue& value) {
    if (value.type == core::StoredValue::Type::Null) {
        out += "null";
        return;
    }
    // Any other stored value goes out as an object of one member, the form EntryHandler reads back
    // as a mark.
    const ValueMark mark = markOf(value);
    out += "{\"";
    out += mark.keyword;
    out += "\": ";
    appendEscaped(out, mark.payload);
    out += '}';
}

class JsonWriter : public Writer {
public:
    using Writer::Writer;

    void begin(const WriteOptions&) override { put(QByteArrayView("[")); }

    void addEntry(const core::Entry& entry) override {
        line_.resize(0); // keeps its allocation from entry to entry
        line_ += first_ ? "\n  {" : ",\n  {";
        first_ = false;
        // Every column is written in kEntryColumns order, so the reader finds each key exactly
        // once.
        for (std::size_t i = 0; i < core::kEntryTextCount; ++i) {
            line_ += i == 0 ? "\"" : ", \"";
            line_ += core::kEntryColumns[i];
            line_ += "\": ";
            if (const core::StoredValue* value = core::exactValue(entry, i)) // none for nearly every entry
                appendMark(line_, *value);
            else
                appendEscaped(line_, core::entryText(entry, i).toUtf8());
        }
        line_ += '}';
        put(QByteArrayView(line_));
    }

protected:
    // No entries give "[]\n"; two give "[", "\n  {…}", ",\n  {…}" and "\n]\n", one entry a line.
    void finish() override { put(QByteArrayView(first_ ? "]\n" : "\n]\n")); }

private:
    QByteArray line_;
    bool first_ = true;
};

} // namespace

std::unique_ptr<Writer> makeJsonWriter(ByteSink sink) {
    return std::make_unique<JsonWriter>(std::move(sink));
}

bool looksLikeJson(QByteArrayView head) {
    // Only the first significant character is checked, an array or a single object; everything
    // else is left to readJson.
    const QByteArrayView text = withoutBom(head).trimmed();
    return text.startsWith("[") || text.startsWith("{");
}

} // namespace palette
