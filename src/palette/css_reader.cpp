#include "palette/css_format.h"

#include "palette/css_values.h"
#include "palette/import_mapping.h"
#include "palette/own_marks.h"
#include "palette/text_input.h"

#include <QRegularExpression>

namespace palette {
namespace {

// Bytes a well-formed UTF-8 sequence at p takes, 0 when it is malformed (overlong, surrogate, beyond U+10FFFF).
int utf8Length(const unsigned char* p, const unsigned char* end) {
    const unsigned lead = p[0];
    int length = lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
    if (length == 0 || end - p < length)
        return 0;
    for (int i = 1; i < length; ++i)
        if ((p[i] & 0xC0) != 0x80)
            return 0;
    if ((lead == 0xE0 && p[1] < 0xA0) || (lead == 0xED && p[1] >= 0xA0) || (lead == 0xF0 && p[1] < 0x90) ||
        (lead == 0xF4 && p[1] >= 0x90))
        return 0;
    return length;
}

// A byte step() copies into the declaration as it is: printable ASCII that neither counts, ends, quotes nor
// opens a comment.
bool isOrdinary(char c) {
    return c >= 0x20 && c < 0x7F && c != '/' && c != ';' && c != '{' && c != '}' && c != '"' && c != '\'' && c != '(' &&
           c != ')';
}

bool isPlainName(QByteArrayView name) {
    if (name.isEmpty() || (name[0] >= '0' && name[0] <= '9'))
        return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
            return false;
    return true;
}

class CssReader {
public:
    CssReader(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink)
        : bytes_(withoutBom(bytes)), mapper_(options, sink, result_) {}
    ReadResult run();

private:
    bool step();
    bool skipComment();
    void skipString();
    // Ends the declaration gathered so far (at ";", "}" or the file's end).
    bool endSegment();
    QString swatchName(QByteArrayView property) const;
    bool declaration(QByteArrayView name, QByteArrayView value);
    // The next colour of the entry a Tessora mark announced.
    bool ownColour(const std::vector<ValueColour>& colours);
    bool fail(std::int64_t line, const QString& message) {
        failLine(result_, line, message);
        return false;
    }

    QByteArrayView bytes_;
    qsizetype position_ = 0;
    std::int64_t line_ = 1;
    ReadResult result_;
    ImportMapper mapper_;
    QByteArray segment_;
    std::int64_t segmentLine_ = 0;
    int parens_ = 0;
    std::vector<QByteArray> selectors_; // of the blocks the reader is in, innermost last
    std::optional<core::Entry> own_;
    std::int64_t ownLine_ = 0;
    int ownColours_ = 0;
    int ownSwatches_ = 0; // how many declarations the mark announced: 1 or 3
};

ReadResult CssReader::run() {
    while (position_ < bytes_.size())
        if (!step())
            return result_;
    if (!endSegment())
        return result_;
    if (own_)
        fail(ownLine_, missingColoursMessage(ownSwatches_, ColourUnit::Declaration));
    else
        mapper_.finish();
    return result_;
}

bool CssReader::step() {
    if (segment_.size() > kMaxLineBytes)
        return fail(segmentLine_, tooLongMessage());
    const char c = bytes_[position_];
    const char next = position_ + 1 < bytes_.size() ? bytes_[position_ + 1] : '\0';
    if (c == '/' && next == '*')
        return skipComment();
    if (c == '/' && next == '/' && parens_ == 0) {
        const qsizetype end = bytes_.indexOf('\n', position_);
        position_ = end < 0 ? bytes_.size() : end;
        return true;
    }
    if (static_cast<unsigned char>(c) >= 0x80) {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data() + position_);
        const int length = utf8Length(p, p + (bytes_.size() - position_));
        if (length == 0)
            return fail(line_, invalidUtf8Message());
        segment_.append(bytes_.sliced(position_, length));
        position_ += length;
        return true;
    }
    if ((c == ';' || c == '{' || c == '}') && parens_ == 0) {
        ++position_;
        if (c == '{') {
            selectors_.push_back(segment_.simplified());
            segment_.resize(0);
            segmentLine_ = 0;
            return true;
        }
        const bool going = endSegment();
        if (c == '}' && !selectors_.empty())
            selectors_.pop_back();
        return going;
    }
    if (c == '"' || c == '\'') {
        skipString();
        return true;
    }
    // A run of ordinary characters inside a declaration is copied at once, up to one byte past the bound so that
    // the check above refuses it exactly as if it had been copied byte by byte.
    if (segmentLine_ != 0 && isOrdinary(c)) {
        const qsizetype room = kMaxLineBytes + 1 - segment_.size();
        const qsizetype limit = position_ + std::min(room, bytes_.size() - position_);
        qsizetype end = position_ + 1;
        while (end < limit && isOrdinary(bytes_[end]))
            ++end;
        segment_.append(bytes_.sliced(position_, end - position_));
        position_ = end;
        return true;
    }
    parens_ += c == '(' ? 1 : c == ')' && parens_ > 0 ? -1 : 0;
    line_ += c == '\n' ? 1 : 0;
    if (segmentLine_ == 0 && c != ' ' && c != '\t' && c != '\n' && c != '\r')
        segmentLine_ = line_;
    segment_.append(c == '\n' || c == '\r' || c == '\t' ? ' ' : c);
    ++position_;
    return true;
}

bool CssReader::skipComment() {
    const std::int64_t line = line_;
    const qsizetype end = bytes_.indexOf("*/", position_ + 2);
    if (end < 0)
        return fail(line, QStringLiteral("Kommentar nicht geschlossen"));
    const QByteArrayView body = bytes_.sliced(position_ + 2, end - position_ - 2);
    line_ += body.count('\n');
    position_ = end + 2;
    const QByteArrayView trimmed = body.trimmed();
    static const QByteArray markPrefix = kMarkPrefix.toUtf8();
    static const QByteArray oneSwatchMarkPrefix = kOneSwatchMarkPrefix.toUtf8();
    if (!trimmed.startsWith(markPrefix) && !trimmed.startsWith(oneSwatchMarkPrefix))
        return true; // only scanned, never copied: a comment of any size costs no memory
    // A mark is decoded into memory, so it has the bound of a declaration; the writers never write a longer one.
    if (trimmed.size() > kMaxLineBytes)
        return fail(line, tooLongMessage());
    const auto text = decodeUtf8(trimmed);
    const MarkStart mark = text ? markStart(*text) : MarkStart{};
    own_ = mark.swatches > 0 ? parseMark(mark.fields) : std::nullopt;
    if (!own_)
        return fail(line, QStringLiteral("beschädigter Tessora-Eintragskommentar"));
    ownLine_ = line;
    ownColours_ = 0;
    ownSwatches_ = mark.swatches;
    return true;
}

void CssReader::skipString() {
    const char quote = bytes_[position_++];
    // A string ends at its quote or, unclosed, at the line end, which is left for the line count.
    while (position_ < bytes_.size() && bytes_[position_] != quote && bytes_[position_] != '\n') {
        const bool escape = bytes_[position_] == '\\' && position_ + 1 < bytes_.size() && bytes_[position_ + 1] != '\n';
        position_ += escape ? 2 : 1;
    }
    if (position_ < bytes_.size() && bytes_[position_] == quote)
        ++position_;
    segment_.append("\"\"");
}

bool CssReader::endSegment() {
    // The buffer keeps its capacity for the next declaration; what is kept of this one is copied out of it.
    const QByteArrayView segment = segment_;
    parens_ = 0;
    const qsizetype colon = segment.indexOf(':');
    bool going = true;
    if (colon > 0)
        going = declaration(segment.first(colon).trimmed(), segment.sliced(colon + 1));
    segment_.resize(0);
    segmentLine_ = 0;
    return going;
}

// A variable names its colour itself; a property like "color" says nothing without the rule it is in, so the
// swatch is named after both: ".btn-primary background-color".
QString CssReader::swatchName(QByteArrayView property) const {
    if (selectors_.empty() || selectors_.back().isEmpty())
        return QString::fromUtf8(property);
    return QString::fromUtf8(selectors_.back()) + u' ' + QString::fromUtf8(property);
}

bool CssReader::declaration(QByteArrayView name, QByteArrayView value) {
    const bool variable = name.startsWith("--") || name.startsWith("$");
    if (variable) {
        name = name.sliced(name.startsWith("$") ? 1 : 2);
        if (name.isEmpty() || name.contains(' '))
            return true;
    } else if (!isPlainName(name)) {
        return true;
    }
    const std::vector<ValueColour> colours = coloursInValue(value);
    if (own_)
        return ownColour(colours);
    const QString swatch = variable ? QString::fromUtf8(name) : swatchName(name);
    for (const ValueColour& colour : colours) {
        result_.outsideSrgb += colour.outsideSrgb ? 1 : 0;
        if (!mapper_.addSwatch(Swatch{swatch, colour.rgb, QString()}))
            return false;
    }
    return true;
}

bool CssReader::ownColour(const std::vector<ValueColour>& colours) {
    if (colours.size() != 1)
        return fail(segmentLine_, QStringLiteral("eine Farbe zum Eintrag aus Zeile %1 erwartet").arg(ownLine_));
    result_.outsideSrgb += colours[0].outsideSrgb ? 1 : 0;
    if (ownSwatches_ == 1) {
        // An entry's only swatch is all three of its colours.
        own_->colours.fill(colourText(colours[0].rgb));
        ownColours_ = 3;
    } else {
        own_->colours[ownColours_++] = colourText(colours[0].rgb);
    }
    if (ownColours_ < 3)
        return true;
    core::Entry entry = std::move(*own_);
    own_.reset();
    return mapper_.addEntry(std::move(entry));
}

} // namespace

ReadResult readCss(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink) {
    if (auto refused = refusedAsUtf16(bytes))
        return *refused;
    return CssReader(bytes, options, sink).run();
}

bool looksLikeScss(QByteArrayView head) {
    static const QRegularExpression variable(QStringLiteral("(^|[;\\n])\\s*\\$[\\w-]+\\s*:"));
    return QString::fromUtf8(withoutBom(head).trimmed()).contains(variable);
}

bool looksLikeCss(QByteArrayView head) {
    static const QRegularExpression declaration(QStringLiteral("(^|[;{\\n])\\s*-?-?[\\w-]+\\s*:[^;{}]*[#(]"));
    return QString::fromUtf8(withoutBom(head).trimmed()).contains(declaration);
}

} // namespace palette
