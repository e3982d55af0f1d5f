#include "palette/css_values.h"

#include "colour/colour_text.h"

#include <algorithm>
#include <string_view>

namespace palette {
namespace {

bool isHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool isNameChar(char c) {
    return isHex(c) || (c >= 'g' && c <= 'z') || (c >= 'G' && c <= 'Z') || c == '-' || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}

// Whether a name equals a lower-case ASCII word in any case, without the copy toLower() would make.
bool isWord(QByteArrayView name, QByteArrayView lowerWord) {
    if (name.size() != lowerWord.size())
        return false;
    for (qsizetype k = 0; k < name.size(); ++k) {
        const char c = name[k];
        if ((c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c) != lowerWord[k])
            return false;
    }
    return true;
}

colour::TextReading readText(QByteArrayView text) {
    return colour::readColourText(std::string_view(text.data(), static_cast<std::size_t>(text.size())));
}

void take(const colour::TextReading& read, std::vector<ValueColour>& colours) {
    if (!read.colour)
        return;
    const colour::Rgb8 bytes = read.colour->stored;
    colours.push_back({Rgb{bytes.red, bytes.green, bytes.blue}, read.colour->outsideSrgb});
}

// Colour names are letters only; a number or an identifier with digits is none, and is not read as the colour
// integer the reader would take it for.
bool isLetters(QByteArrayView word) {
    return std::all_of(word.begin(), word.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

// A colour name counts only as a word of its own: "$red" is a variable, ".red" a class, "red:" a map's key.
bool standsAlone(QByteArrayView value, qsizetype begin, qsizetype end) {
    const auto separates = [](char c) {
        return c == ' ' || c == ',' || c == '(' || c == ')' || c == '/' || c == '!';
    };
    return (begin == 0 || separates(value[begin - 1])) && (end == value.size() || separates(value[end]));
}

class ValueScanner {
public:
    explicit ValueScanner(QByteArrayView value) : value_(value) {}
    std::vector<ValueColour> run();

private:
    void hexColour();
    // Returns false where the rest of the value holds no colour (an unclosed parenthesis).
    bool word();

    QByteArrayView value_;
    qsizetype i_ = 0;
    std::vector<ValueColour> colours_;
};

std::vector<ValueColour> ValueScanner::run() {
    while (i_ < value_.size()) {
        const char c = value_[i_];
        if (c == '#')
            hexColour();
        else if (!isNameChar(c))
            ++i_;
        else if (!word())
            break;
    }
    return std::move(colours_);
}

void ValueScanner::hexColour() {
    qsizetype j = i_ + 1;
    while (j < value_.size() && isHex(value_[j]))
        ++j;
    if (j == value_.size() || !isNameChar(value_[j]))
        take(readText(value_.sliced(i_, j - i_)), colours_);
    i_ = j;
}

bool ValueScanner::word() {
    const qsizetype begin = i_;
    while (i_ < value_.size() && isNameChar(value_[i_]))
        ++i_;
    const QByteArrayView name = value_.sliced(begin, i_ - begin);
    if (i_ >= value_.size() || value_[i_] != '(') {
        if (isLetters(name) && standsAlone(value_, begin, i_))
            take(readText(name), colours_);
        return true;
    }
    const qsizetype close = value_.indexOf(')', i_);
    // An address names a resource, not a colour: "url(bild.svg#fff)" holds none.
    if (isWord(name, "url")) {
        i_ = close < 0 ? value_.size() : close + 1;
        return true;
    }
    // Another function (darken(), linear-gradient()) may hold colours among its arguments: they are read on.
    if (!colour::namesColourFunction(std::string_view(name.data(), static_cast<std::size_t>(name.size()))))
        return true;
    if (close < 0)
        return false;
    take(readText(value_.sliced(begin, close + 1 - begin)), colours_);
    i_ = close + 1;
    return true;
}

} // namespace

std::vector<ValueColour> coloursInValue(QByteArrayView value) {
    return ValueScanner(value).run();
}

} // namespace palette
