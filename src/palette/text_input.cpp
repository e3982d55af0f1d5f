#include "palette/text_input.h"

#include <QStringDecoder>
#include <algorithm>
#include <cstring>

namespace palette {

QByteArrayView withoutBom(QByteArrayView bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return bytes.sliced(3);
    return bytes;
}

LineReader::Status LineReader::next(QByteArrayView& line) {
    if (position_ >= bytes_.size())
        return Status::End;
    ++lineNumber_;
    const qsizetype remaining = bytes_.size() - position_;
    // One byte more than the limit so that a line of exactly the limit plus its CR still fits.
    const qsizetype window = std::min<qsizetype>(remaining, kMaxLineBytes + 2);
    const char* start = bytes_.data() + position_;
    const auto* end = static_cast<const char*>(std::memchr(start, '\n', static_cast<std::size_t>(window)));
    qsizetype length = end ? end - start : window;
    if (!end && window < remaining)
        return Status::TooLong;
    position_ += end ? length + 1 : length;
    if (end && length > 0 && start[length - 1] == '\r')
        --length;
    if (length > kMaxLineBytes)
        return Status::TooLong;
    line = QByteArrayView(start, length);
    return Status::Line;
}

std::optional<QString> decodeUtf8(QByteArrayView bytes) {
    // Qt's decoders drop a leading U+FEFF as a byte order mark; inside a file it is a character of the text.
    qsizetype leadingFeff = 0;
    QByteArrayView rest = bytes;
    for (; rest.startsWith("\xEF\xBB\xBF"); ++leadingFeff)
        rest = rest.sliced(3);
    // Qt's decoder turns every malformed sequence into U+FFFD; only when one shows up is the strict check needed.
    QString text = QString::fromUtf8(rest);
    if (text.contains(QChar::ReplacementCharacter)) {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = decoder.decode(rest);
        if (decoder.hasError())
            return std::nullopt;
    }
    if (leadingFeff > 0)
        text.prepend(QString(leadingFeff, QChar(0xFEFF)));
    return text;
}

QString textOfUtf8(std::string_view bytes) {
    const QByteArrayView view(bytes.data(), qsizetype(bytes.size()));
    if (!view.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(view);
    return QChar(0xFEFF) + textOfUtf8(bytes.substr(3));
}

ReadResult& failLine(ReadResult& result, std::int64_t line, const QString& message) {
    result.ok = false;
    result.line = line;
    result.error = QStringLiteral("Zeile %1: %2").arg(line).arg(message);
    return result;
}

ReadResult& failOffset(ReadResult& result, std::int64_t offset, const QString& message) {
    result.ok = false;
    result.offset = offset;
    result.error = QStringLiteral("Byte %1: %2").arg(offset).arg(message);
    return result;
}

QString tooLongMessage() {
    return QStringLiteral("Zeile länger als %1 Bytes, die Datei wird nicht gelesen").arg(kMaxLineBytes);
}

QString invalidUtf8Message() {
    return QStringLiteral("ungültiges UTF-8");
}

namespace {

// Enough characters to tell UTF-16 from UTF-8 text, which holds no NUL at all.
constexpr qsizetype kUtf16SampleBytes = 1024;

bool startsWithUtf16Bom(QByteArrayView bytes) {
    return bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
}

// At least every other pair of bytes has a NUL on one side, and hardly any on the other: little- or big-endian
// UTF-16 of Latin text.
bool hasUtf16Nuls(QByteArrayView bytes) {
    const qsizetype sample = std::min(bytes.size(), kUtf16SampleBytes) / 2 * 2;
    std::array<qsizetype, 2> nuls{};
    for (qsizetype i = 0; i < sample; ++i)
        if (bytes[i] == '\0')
            ++nuls[std::size_t(i % 2)];
    const qsizetype pairs = sample / 2;
    const qsizetype more = std::max(nuls[0], nuls[1]);
    const qsizetype fewer = std::min(nuls[0], nuls[1]);
    return pairs > 0 && 2 * more >= pairs && 8 * fewer <= more;
}

} // namespace

std::optional<ReadResult> refusedAsUtf16(QByteArrayView bytes) {
    if (!startsWithUtf16Bom(bytes) && !hasUtf16Nuls(bytes))
        return std::nullopt;
    ReadResult result;
    result.ok = false;
    result.error = QStringLiteral("UTF-16: bitte als UTF-8 speichern");
    return result;
}

std::int64_t lineOfOffset(QByteArrayView bytes, std::int64_t offset) {
    const auto end = std::min<qsizetype>(bytes.size(), static_cast<qsizetype>(std::max<std::int64_t>(offset, 0)));
    return 1 + bytes.first(end).count('\n');
}

namespace {

bool needsEscape(QChar c, QStringView extra) {
    return c == u'%' || c.unicode() < 0x20 || c.unicode() == 0x7F || extra.contains(c);
}

int hexValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

} // namespace

QString escapeField(QStringView text, QStringView extra) {
    qsizetype lead = 0;
    while (lead < text.size() && text[lead] == u' ')
        ++lead;
    qsizetype trail = text.size();
    while (trail > lead && text[trail - 1] == u' ')
        --trail;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (needsEscape(c, extra) || (c == u' ' && (i < lead || i >= trail)))
            out += QStringLiteral("%%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
        else
            out += c;
    }
    return out;
}

std::optional<QString> unescapeField(QStringView text) {
    // Most texts hold no escape at all: one copy then, not one append per character.
    if (!text.contains(u'%'))
        return text.toString();
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size())
            return std::nullopt;
        const int high = hexValue(text[i + 1]);
        const int low = hexValue(text[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        out += QChar(char16_t(high * 16 + low));
        i += 2;
    }
    return out;
}

std::optional<QString> unescapeUtf8Field(std::string_view text) {
    // "%" is ASCII, so a text without one decodes to itself.
    if (text.find('%') == std::string_view::npos)
        return textOfUtf8(text);
    return unescapeField(textOfUtf8(text));
}

namespace {

// "#" and exactly 2 x count hex digits, in UTF-8 bytes or UTF-16 units alike: no sign, no "0x", no spaces, which
// a number conversion would let through.
QChar unitAt(std::string_view text, std::size_t i) {
    return QChar::fromLatin1(text[i]);
}

QChar unitAt(QStringView text, std::size_t i) {
    return text[qsizetype(i)];
}

template <typename Text> std::optional<std::array<std::uint8_t, 4>> hexBytesOf(Text text, int count) {
    const auto digits = std::size_t(count) * 2;
    if (count > 4 || std::size_t(text.size()) != 1 + digits || unitAt(text, 0) != u'#')
        return std::nullopt;
    std::array<std::uint8_t, 4> bytes{};
    for (std::size_t i = 0; i < digits; i += 2) {
        const int high = hexValue(unitAt(text, 1 + i));
        const int low = hexValue(unitAt(text, 2 + i));
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes[i / 2] = std::uint8_t(high * 16 + low);
    }
    return bytes;
}

} // namespace

std::optional<std::array<std::uint8_t, 4>> plainHexBytes(std::string_view text, int count) {
    return hexBytesOf(text, count);
}

std::optional<std::array<std::uint8_t, 4>> plainHexBytes(QStringView text, int count) {
    return hexBytesOf(text, count);
}

} // namespace palette
