#include "palette/csv_format.h"

#include "palette/file_reading.h"
#include "palette/import_mapping.h"
#include "palette/text_input.h"
#include "palette/value_marks.h"

#include <array>

namespace palette {
namespace {

constexpr QByteArrayView kHeader = "kategorie,palette,name,farbe1,farbe2,farbe3";

// A spreadsheet evaluates a cell that starts with one of these as a formula (a tab or CR is dropped before one);
// the writer puts an apostrophe in front, which spreadsheets show as a plain text mark. A text that starts with
// an apostrophe itself gets one too, so the reader can take off exactly one and nothing else.
bool needsFormulaGuard(QByteArrayView text) {
    if (text.isEmpty())
        return false;
    switch (text.front()) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r':
    case '\'':
        return true;
    default:
        return false;
    }
}

// The separator the header line uses: a German spreadsheet writes ";", others a tab. Whatever follows the first
// column's name, quoted or not, decides; a header without one of the three is left to the header check.
char separatorOf(QByteArrayView bytes) {
    const QByteArrayView first = core::kEntryColumns[0];
    qsizetype after = bytes.startsWith(first) ? first.size() : -1;
    if (bytes.startsWith('"') && bytes.sliced(1).startsWith(first) && bytes.size() > first.size() + 1 &&
        bytes[first.size() + 1] == '"')
        after = first.size() + 2;
    if (after >= 0 && after < bytes.size() && (bytes[after] == ';' || bytes[after] == '\t'))
        return bytes[after];
    return ',';
}

class CsvReader : FileReading {
public:
    CsvReader(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink)
        : FileReading(options, sink), bytes_(withoutBom(bytes)), separator_(separatorOf(bytes_)) {}
    ReadResult run();

private:
    enum class Ending { Comma, Record, File };
    // One field from position_; the view points into the file, or into scratch when quotes were doubled.
    bool readField(QByteArray& scratch, QByteArrayView& field, Ending& ending);
    bool readRecord(std::array<QByteArrayView, 6>& fields, int& count);
    bool endOfLine(Ending& ending);
    bool fail(std::int64_t line, const QString& message) {
        failLine(result_, line, message);
        return false;
    }

    QByteArrayView bytes_;
    const char separator_;
    qsizetype position_ = 0;
    qsizetype limit_ = 0; // where the current record grows too long
    std::int64_t line_ = 1;
    std::array<QByteArray, 6> scratch_;
};

bool CsvReader::endOfLine(Ending& ending) {
    const char c = bytes_[position_];
    if (c == separator_) {
        ++position_;
        ending = Ending::Comma;
        return true;
    }
    if (c == '\n' || (c == '\r' && position_ + 1 < bytes_.size() && bytes_[position_ + 1] == '\n')) {
        position_ += c == '\n' ? 1 : 2;
        ++line_;
        ending = Ending::Record;
        return true;
    }
    return fail(line_, separator_ == ','   ? QStringLiteral("Komma oder Zeilenende erwartet")
                       : separator_ == ';' ? QStringLiteral("Semikolon oder Zeilenende erwartet")
                                           : QStringLiteral("Tabulator oder Zeilenende erwartet"));
}

bool CsvReader::readField(QByteArray& scratch, QByteArrayView& field, Ending& ending) {
    const qsizetype end = std::min(bytes_.size(), limit_);
    const char* data = bytes_.data();
    if (position_ < end && data[position_] == '"') {
        const std::int64_t startLine = line_;
        const qsizetype start = ++position_;
        bool doubled = false;
        for (;; ++position_) {
            if (position_ >= end)
                return fail(startLine, end < bytes_.size() ? tooLongMessage()
                                                           : QStringLiteral("Anführungszeichen nicht geschlossen"));
            const char c = data[position_];
            if (c == '\n')
                ++line_;
            if (c != '"')
                continue;
            if (position_ + 1 < bytes_.size() && data[position_ + 1] == '"') {
                doubled = true;
                ++position_;
                continue;
            }
            break;
        }
        field = QByteArrayView(data + start, position_ - start);
        ++position_;
        if (doubled) {
            scratch = field.toByteArray().replace("\"\"", "\"");
            field = QByteArrayView(scratch);
        }
        // Only the writer's guard is taken off: a quoted field, an apostrophe, then a character it guards.
        if (field.size() >= 2 && field.front() == '\'' && needsFormulaGuard(field.sliced(1)))
            field = field.sliced(1);
        if (position_ >= bytes_.size()) {
            ending = Ending::File;
            return true;
        }
        return endOfLine(ending);
    }
    const qsizetype start = position_;
    while (position_ < end && data[position_] != separator_ && data[position_] != '\n' && data[position_] != '"')
        ++position_;
    if (position_ >= end && end < bytes_.size())
        return fail(line_, tooLongMessage());
    if (position_ < end && data[position_] == '"')
        return fail(line_, QStringLiteral("Anführungszeichen in einem Feld ohne Anführungszeichen"));
    field = QByteArrayView(data + start, position_ - start);
    if (position_ >= bytes_.size()) {
        ending = Ending::File;
        return true;
    }
    if (data[position_] == '\n' && !field.isEmpty() && field.back() == '\r')
        field.chop(1);
    ending = data[position_] == separator_ ? Ending::Comma : Ending::Record;
    ++position_;
    line_ += ending == Ending::Record ? 1 : 0;
    return true;
}

bool CsvReader::readRecord(std::array<QByteArrayView, 6>& fields, int& count) {
    limit_ = position_ + kMaxLineBytes + 2;
    const std::int64_t line = line_;
    count = 0;
    Ending ending = Ending::Comma;
    while (ending == Ending::Comma) {
        QByteArrayView field;
        if (!readField(scratch_[std::min(count, 5)], field, ending))
            return false;
        if (count == 6)
            return fail(line, QStringLiteral("mehr als sechs Felder"));
        fields[count++] = field;
    }
    return true;
}

ReadResult CsvReader::run() {
    std::array<QByteArrayView, 6> fields;
    int count = 0;
    bool header = true;
    while (position_ < bytes_.size()) {
        // Empty lines carry nothing: an entry of six empty texts is written as ",,,,,".
        if (bytes_[position_] == '\n' || (bytes_[position_] == '\r' && bytes_.sliced(position_).startsWith("\r\n"))) {
            position_ += bytes_[position_] == '\n' ? 1 : 2;
            ++line_;
            continue;
        }
        const std::int64_t line = line_;
        if (!readRecord(fields, count))
            return result_;
        if (count != 6)
            return failLine(result_, line, QStringLiteral("sechs Felder erwartet, %1 gefunden").arg(count));
        if (header) {
            header = false;
            for (int i = 0; i < 6; ++i)
                if (fields[i] != QByteArrayView(core::kEntryColumns[i]))
                    return failLine(result_, line, QStringLiteral("Kopfzeile „%1“ erwartet").arg(kHeader.data()));
            continue;
        }
        core::Entry entry;
        for (std::size_t i = 0; i < core::kEntryTextCount; ++i) {
            const QByteArrayView field = fields[i];
            if (const QByteArrayView keyword = csvMarkKeyword(field); !keyword.isEmpty()) {
                std::optional<core::StoredValue> value = csvMarkValue(field);
                if (!value)
                    return failLine(result_, line, invalidMarkMessage(i, keyword));
                core::setStoredValue(entry, i, std::move(*value));
                continue;
            }
            auto text = decodeUtf8(field);
            if (!text)
                return failLine(result_, line, invalidUtf8Message());
            core::entryText(entry, i) = std::move(*text);
        }
        if (!mapper_.addEntry(std::move(entry)))
            return result_;
    }
    if (header)
        return failLine(result_, 1, QStringLiteral("Kopfzeile „%1“ fehlt").arg(kHeader.data()));
    return result_;
}

bool needsQuotes(QByteArrayView text) {
    if (text.isEmpty())
        return false;
    const auto edge = [](char c) {
        return c == ' ' || c == '\t';
    };
    if (edge(text.front()) || edge(text.back()))
        return true;
    for (char c : text)
        if (c == ',' || c == '"' || c == '\r' || c == '\n')
            return true;
    return false;
}

// The field's bytes before quoting: a clean text as its UTF-8, any other stored value as its mark. A clean text
// that would read as a mark goes into a text mark too, so that it reads back as the text it is.
QByteArray fieldOf(const core::Entry& entry, std::size_t column) {
    if (const core::StoredValue* value = core::exactValue(entry, column)) // an empty list for nearly every entry
        return csvMarkOf(*value);
    QByteArray text = core::entryText(entry, column).toUtf8();
    if (!csvMarkKeyword(text).isEmpty())
        return csvMarkOf(core::StoredValue{core::StoredValue::Type::Text, 0, 0, std::move(text)});
    return text;
}

class CsvWriter : public Writer {
public:
    using Writer::Writer;

    void begin(const WriteOptions&) override {
        put(kHeader);
        put(QByteArrayView("\r\n"));
    }

    void addEntry(const core::Entry& entry) override {
        for (std::size_t i = 0; i < core::kEntryTextCount; ++i) {
            if (i > 0)
                put(QByteArrayView(","));
            const QByteArray text = fieldOf(entry, i);
            const bool guarded = needsFormulaGuard(text);
            if (!guarded && !needsQuotes(text)) {
                put(QByteArrayView(text));
                continue;
            }
            put(QByteArrayView(guarded ? "\"'" : "\""));
            put(QByteArrayView(QByteArray(text).replace("\"", "\"\"")));
            put(QByteArrayView("\""));
        }
        put(QByteArrayView("\r\n"));
    }
};

} // namespace

ReadResult readCsv(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink) {
    return readText<CsvReader>(bytes, options, sink);
}

std::unique_ptr<Writer> makeCsvWriter(ByteSink sink) {
    return std::make_unique<CsvWriter>(std::move(sink));
}

bool looksLikeCsv(QByteArrayView head) {
    head = withoutBom(head);
    for (const char separator : {',', ';', '\t'}) {
        QByteArray plain = "kategorie,palette,name,farbe1,farbe2,farbe3";
        QByteArray quoted = "\"kategorie\",\"palette\",\"name\"";
        if (head.startsWith(plain.replace(',', separator)) || head.startsWith(quoted.replace(',', separator)))
            return true;
    }
    return false;
}

} // namespace palette
