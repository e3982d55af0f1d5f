// Feeds arbitrary texts to the colour-text rules and checks the properties every colour text keeps.
#include "core/clean_colour_bytes.h"
#include "core/notation.h"

#include <cstdlib>

namespace {

void require(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    // Odd bytes become one more UTF-16 unit, so lone surrogates and every code unit are reachable.
    const QString text = QStringView(reinterpret_cast<const char16_t*>(data), qsizetype(size / 2)).toString();

    const std::int32_t integer = core::colourInteger(text);
    const QString hex = core::hexNotation(text);
    require(hex.size() == 6);
    for (QChar c : hex)
        require((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'));
    require(core::notationText(text, core::kDec) == QString::number(integer));
    require(core::notationText(text, core::kRgb) == text);

    // The colour text of any colour integer is in written form and reads back to the same low 24 bits.
    const QString written = core::colourTextOf(integer);
    require(core::colourInteger(written) == (integer & 0xFFFFFF));
    require(core::colourTextOf(core::colourInteger(written)) == written);

    // A number written in decimal reads back as itself.
    const std::int32_t number = core::readNumber(text);
    require(core::readNumber(core::decimalText(number)) == number);

    // The web colour is "#" and the painted bytes red first: read back as "$RR,$GG,$BB" it gives the low 24 bits.
    const QString web = core::notationText(text, core::kWeb);
    require(web.size() == 7 && web.front() == u'#');
    for (QChar c : web.sliced(1))
        require((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'));
    const QString webAsText = QStringLiteral("$%1,$%2,$%3").arg(web.sliced(1, 2), web.sliced(3, 2), web.sliced(5, 2));
    require(core::colourInteger(webAsText) == (integer & 0xFFFFFF));
    require(core::webNotation(written) == web);

    const QString all = core::allColoursText(text, text, text, core::kHex);
    require(all == hex + QStringLiteral(" | ") + hex + QStringLiteral(" | ") + hex);

    // The scans' reading of clean colour texts straight from UTF-8 bytes agrees with the rule on texts.
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString bytesAsText = QString::fromUtf8(bytes);
    const std::optional<std::uint32_t> packed = core::cleanColourOfUtf8(bytes);
    require(packed.has_value() == core::isCleanColourText(bytesAsText));
    if (packed)
        require(std::int32_t(*packed) == core::colourInteger(bytesAsText));
    return 0;
}
