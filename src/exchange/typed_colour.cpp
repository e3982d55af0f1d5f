/*
 * Reads a typed colour by passing its UTF-8 bytes to colour::readColourText. When the reader
 * returns no colour, it builds one German sentence instead, from the reader's fault and the part
 * of the text it stopped at.
 */
#include "exchange/typed_colour.h"

#include "core/shown_text.h"

namespace exchange {
namespace {

// What the reader could not take, worded for the user.
QString faultText(colour::TextFault fault) {
    switch (fault) {
    case colour::TextFault::None:
        break;
    case colour::TextFault::Empty:
        return QStringLiteral("leer");
    case colour::TextFault::TooLong:
        return QStringLiteral("länger als %1 Bytes").arg(colour::kMaxColourTextBytes);
    case colour::TextFault::Transparent:
        return QStringLiteral("durchsichtig, keine Farbe, die sich speichern lässt");
    case colour::TextFault::UnknownName:
        return QStringLiteral("unbekannter Name");
    case colour::TextFault::BadHex:
        return QStringLiteral("nach # gehören 3, 4, 6 oder 8 Hexadezimalziffern");
    case colour::TextFault::OutOfRange:
        return QStringLiteral("Wert zu groß (r,g,b je höchstens 255, die Ganzzahl höchstens 16777215)");
    case colour::TextFault::NotFinite:
        return QStringLiteral("keine endliche Zahl");
    case colour::TextFault::ComponentCount:
        return QStringLiteral("zu wenige oder zu viele Werte");
    case colour::TextFault::WrongUnit:
        return QStringLiteral("falsche oder unbekannte Einheit");
    case colour::TextFault::BadSyntax:
        return QStringLiteral("Schreibweise nicht verstanden");
    }
    // TextFault::None breaks out of the switch to here and gets no wording.
    return QString();
}

QString refusalText(const QString& argument, const colour::TextReading& read) {
    QString text =
        QStringLiteral("„%1“ ist keine lesbare Farbe: %2").arg(core::shownText(argument), faultText(read.fault));
    const QString part = QString::fromUtf8(read.part.data(), qsizetype(read.part.size()));
    // The part is added only when it says more than the whole text. For the argument "  foo  "
    // with part "foo", trimming makes the two equal, so "foo" is not named twice.
    if (!part.isEmpty() && part != argument.trimmed())
        text += QStringLiteral(" („%1“)").arg(core::shownText(part));
    return text + u'.';
}

} // namespace

std::variant<colour::GivenColour, QString> readTypedColour(const QString& text) {
    // The reader works on bytes, so the text is encoded once; the view stays valid because utf8
    // lives until the function returns.
    const QByteArray utf8 = text.toUtf8();
    const colour::TextReading read =
        colour::readColourText(std::string_view(utf8.constData(), std::size_t(utf8.size())));
    if (!read.colour)
        return refusalText(text, read);
    return *read.colour;
}

} // namespace exchange
