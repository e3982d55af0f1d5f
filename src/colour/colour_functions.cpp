/*
 * Reads the text of one CSS colour function into a GivenColour. readColourFunction looks the name
 * up in kFunctions and splits what lies between the parentheses into component tokens and an
 * optional alpha. Commas split it in legacy syntax, which only rgb() and hsl() accept; otherwise
 * white space and "/" split it, and color()'s first token names its colour space.
 * colourOfArguments turns each token into a Component and a value by its slot from slotsOf, then
 * applies the legacy and alpha checks, and colourOf clamps the values and builds the colour. The
 * first fault found stops the reading and names the piece of text it is about, and the CSS white
 * space and word helpers at the end are shared with colour_text.cpp.
 */
#include "colour/colour_functions.h"

#include "colour/colour_components.h"
#include "colour/cylinder.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace colour::detail {

namespace {

enum class Form { Rgb, Hsl, Hwb, Lab, Lch, OkLab, OkLch, Color };

struct FunctionName {
    std::string_view name;
    Form form;
};

// rgba and hsla are the same forms as rgb and hsl, so both spellings accept an alpha or none.
constexpr std::array<FunctionName, 10> kFunctions{{
    {"rgb", Form::Rgb},
    {"rgba", Form::Rgb},
    {"hsl", Form::Hsl},
    {"hsla", Form::Hsl},
    {"hwb", Form::Hwb},
    {"lab", Form::Lab},
    {"lch", Form::Lch},
    {"oklab", Form::OkLab},
    {"oklch", Form::OkLch},
    {"color", Form::Color},
}};

// Letter case is ignored, so "RGBA" finds the rgb form; any name not listed, an empty one
// included, gives nullptr.
const FunctionName* functionNamed(std::string_view name) {
    const auto found = std::find_if(kFunctions.begin(), kFunctions.end(),
                                    [&](const FunctionName& known) { return equalsWord(name, known.name); });
    return found == kFunctions.end() ? nullptr : &*found;
}

enum class Space { Srgb, SrgbLinear, DisplayP3 };

struct SlotOf {
    Slot slot;
    double full; // the value of 100%
};

// The three components' slots, in CSS Color 4's reference ranges for percentages.
std::array<SlotOf, 3> slotsOf(Form form) {
    // A percentage is taken of the slot's full value: lab(50% 40% 0) reads a as 40% of 125 = 50,
    // and rgb(100% 0 0) reads red as 255.
    switch (form) {
    case Form::Rgb:
        return {{{Slot::Scaled, 255.0}, {Slot::Scaled, 255.0}, {Slot::Scaled, 255.0}}};
    case Form::Hsl:
    case Form::Hwb:
        return {{{Slot::Hue, 0.0}, {Slot::Percent, 100.0}, {Slot::Percent, 100.0}}};
    case Form::Lab:
        return {{{Slot::Scaled, 100.0}, {Slot::Scaled, 125.0}, {Slot::Scaled, 125.0}}};
    case Form::Lch:
        return {{{Slot::Scaled, 100.0}, {Slot::Scaled, 150.0}, {Slot::Hue, 0.0}}};
    case Form::OkLab:
        return {{{Slot::Scaled, 1.0}, {Slot::Scaled, 0.4}, {Slot::Scaled, 0.4}}};
    case Form::OkLch:
        return {{{Slot::Scaled, 1.0}, {Slot::Scaled, 0.4}, {Slot::Hue, 0.0}}};
    case Form::Color:
        break;
    }
    // color() reads 100% as 1 in every one of its spaces.
    return {{{Slot::Scaled, 1.0}, {Slot::Scaled, 1.0}, {Slot::Scaled, 1.0}}};
}

// The tokens of a function's arguments: the components, and the alpha after "/" or the fourth comma.
struct Arguments {
    // In modern syntax this also holds the leading tokens, so color()'s space name sits at index 0
    // and the three components follow it; legacy syntax holds exactly three.
    std::vector<std::string_view> components;
    std::optional<std::string_view> alpha;
    // Set only by legacyArguments; it switches on legacyRefusal and the refusal of "none" as
    // alpha.
    bool legacy = false;
};

// 'part' stays a view into the text being read, since every piece passed here is a substring of
// it.
TextReading refusal(TextFault fault, std::string_view part) {
    return {std::nullopt, fault, part};
}

// "1, 2, 3, 0.5": each piece one token; three or four of them.
std::variant<Arguments, TextReading> legacyArguments(std::string_view inside) {
    Arguments arguments;
    arguments.legacy = true;
    std::vector<std::string_view> pieces;
    // Once no comma is left, comma - start exceeds what remains and substr takes the rest. A
    // trailing or doubled comma gives an empty piece and is refused. Example: "255, 0 ,0, 50%"
    // gives four pieces, the last of them the alpha.
    for (std::size_t start = 0;;) {
        const std::size_t comma = inside.find(',', start);
        const std::string_view piece = trimmedCss(inside.substr(start, comma - start));
        // A blank or "/" inside a piece means commas are mixed with modern separators, as in "1 2,
        // 3".
        if (piece.empty() || std::any_of(piece.begin(), piece.end(), [](char c) { return isCssSpace(c) || c == '/'; }))
            return refusal(TextFault::BadSyntax, inside);
        pieces.push_back(piece);
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    if (pieces.size() != 3 && pieces.size() != 4)
        return refusal(TextFault::ComponentCount, inside);
    arguments.components.assign(pieces.begin(), pieces.begin() + 3);
    if (pieces.size() == 4)
        arguments.alpha = pieces[3];
    return arguments;
}

// Tokens split at white space, with "/" a token of its own even where no blank surrounds it.
std::vector<std::string_view> modernTokens(std::string_view inside) {
    std::vector<std::string_view> tokens;
    std::size_t at = 0;
    // Example: "1 2 3/.5" gives "1", "2", "3", "/", ".5"; runs of white space produce no empty
    // tokens.
    while (at < inside.size()) {
        if (isCssSpace(inside[at])) {
            ++at;
            continue;
        }
        std::size_t end = at + 1;
        if (inside[at] != '/')
            while (end < inside.size() && !isCssSpace(inside[end]) && inside[end] != '/')
                ++end;
        tokens.push_back(inside.substr(at, end - at));
        at = end;
    }
    return tokens;
}

// "1 2 3 / 0.5", with 'leading' tokens before the components (color()'s colour space).
std::variant<Arguments, TextReading> modernArguments(std::string_view inside, std::size_t leading) {
    std::vector<std::string_view> tokens = modernTokens(inside);
    const auto slash = std::find(tokens.begin(), tokens.end(), "/");
    // More than one "/" is refused before the alpha is taken, so the erase below drops only the
    // slash and its alpha.
    if (std::count(tokens.begin(), tokens.end(), "/") > 1)
        return refusal(TextFault::BadSyntax, inside);
    Arguments arguments;
    if (slash != tokens.end()) {
        // The slash must be followed by exactly one token: "1 2 3 /" and "1 2 3 / 0.5 x" are both
        // a wrong count.
        if (std::distance(slash, tokens.end()) != 2)
            return refusal(TextFault::ComponentCount, inside);
        arguments.alpha = *(slash + 1);
        tokens.erase(slash, tokens.end());
    }
    // Example: color(display-p3 1 0 0 / 0.5) leaves four tokens, the space and three components,
    // matching leading 1 + 3.
    if (tokens.size() != leading + 3)
        return refusal(TextFault::ComponentCount, inside);
    arguments.components = std::move(tokens);
    return arguments;
}

// Any letter case is accepted; any other word gives nullopt, which the caller reports as
// UnknownName.
std::optional<Space> spaceNamed(std::string_view name) {
    if (equalsWord(name, "srgb"))
        return Space::Srgb;
    if (equalsWord(name, "srgb-linear"))
        return Space::SrgbLinear;
    if (equalsWord(name, "display-p3"))
        return Space::DisplayP3;
    return std::nullopt;
}

// Legacy syntax knows no "none", gives rgb() numbers or percentages but not both, and hsl() percentages only.
std::optional<TextReading> legacyRefusal(Form form, const std::array<Component, 3>& components) {
    // Legacy syntax has no "none", so it is refused in any of the three components.
    for (const Component& component : components)
        if (component.kind == Component::Kind::None)
            return refusal(TextFault::BadSyntax, component.text);
    // The loop starts at 1 because rgb() compares channels 2 and 3 with the first: rgb(255, 50%,
    // 0) is WrongUnit at "50%". For hsl(), saturation and lightness must both be percentages, and
    // the hue is left to its slot.
    for (std::size_t i = 1; i < 3; ++i) {
        const bool mixed = form == Form::Rgb && components[i].kind != components[0].kind;
        const bool number = form == Form::Hsl && components[i].kind != Component::Kind::Percent;
        if (mixed || number)
            return refusal(TextFault::WrongUnit, components[i].text);
    }
    return std::nullopt;
}

using Values = std::array<double, 3>;

// Clamped where CSS Color 4 clamps at parse time: rgb() channels, percentages of hsl() and hwb(), lightness of
// the Lab forms and chroma below 0. color() keeps every value, which is how it reaches beyond sRGB.
GivenColour colourOf(Form form, Space space, Values v) {
    // Example: rgb(300 -5 128) clamps to 255, 0, 128 and becomes sRGB 1, 0, about 0.502.
    switch (form) {
    case Form::Rgb:
        return givenColour(Srgb{std::clamp(v[0], 0.0, 255.0) / 255.0, std::clamp(v[1], 0.0, 255.0) / 255.0,
                                std::clamp(v[2], 0.0, 255.0) / 255.0});
    case Form::Hsl:
        return givenColour(toSrgb(Hsl{v[0], std::clamp(v[1], 0.0, 100.0), std::clamp(v[2], 0.0, 100.0)}));
    case Form::Hwb:
        return givenColour(toSrgb(Hwb{v[0], std::clamp(v[1], 0.0, 100.0), std::clamp(v[2], 0.0, 100.0)}));
    case Form::Lab:
        return givenColour(Lab{std::clamp(v[0], 0.0, 100.0), v[1], v[2]});
    case Form::Lch:
        // A negative chroma becomes 0, which gives a = b = 0 whatever the hue.
        return givenColour(toLab(Lch{std::clamp(v[0], 0.0, 100.0), std::max(v[1], 0.0), v[2]}));
    case Form::OkLab:
        return givenColour(OkLab{std::clamp(v[0], 0.0, 1.0), v[1], v[2]});
    case Form::OkLch:
        return givenColour(toOkLab(OkLch{std::clamp(v[0], 0.0, 1.0), std::max(v[1], 0.0), v[2]}));
    case Form::Color:
        break;
    }
    // Values pass through unclamped, so color(srgb 1.2 0 0) keeps red at 1.2, and givenColour
    // marks it outside sRGB.
    if (space == Space::SrgbLinear)
        return givenColour(LinearRgb{v[0], v[1], v[2]});
    if (space == Space::DisplayP3)
        return givenColour(DisplayP3{v[0], v[1], v[2]});
    return givenColour(Srgb{v[0], v[1], v[2]});
}

// The alpha token is read and checked as a number or a percentage of 1, and its value is then
// dropped. nullopt means there was no alpha or it passed, and legacy syntax refuses "none" here
// too.
std::optional<TextReading> alphaRefusal(const std::optional<std::string_view>& alpha, bool legacy) {
    if (!alpha)
        return std::nullopt;
    const ComponentRead read = readComponent(*alpha);
    if (const auto* fault = std::get_if<ComponentFault>(&read))
        return refusal(fault->fault, fault->part);
    const Component& component = std::get<Component>(read);
    if (legacy && component.kind == Component::Kind::None)
        return refusal(TextFault::BadSyntax, component.text);
    const ValueRead value = slotValue(component, Slot::Alpha, 1.0);
    if (const auto* fault = std::get_if<ComponentFault>(&value))
        return refusal(fault->fault, fault->part);
    return std::nullopt;
}

// Components are read in order, and the first faulty one stops the reading. The legacy and alpha
// checks run only after all three are read, so a bad unit in the third component is reported
// before a mixed rgb() or a bad alpha.
TextReading colourOfArguments(Form form, Space space, const Arguments& arguments) {
    // This is 0 for every form but color(), whose space name comes first and is skipped by the
    // loop.
    const std::size_t leading = arguments.components.size() - 3;
    const std::array<SlotOf, 3> slots = slotsOf(form);
    std::array<Component, 3> components;
    Values values{};
    for (std::size_t i = 0; i < 3; ++i) {
        const ComponentRead read = readComponent(arguments.components[leading + i]);
        if (const auto* fault = std::get_if<ComponentFault>(&read))
            return refusal(fault->fault, fault->part);
        components[i] = std::get<Component>(read);
        const ValueRead value = slotValue(components[i], slots[i].slot, slots[i].full);
        if (const auto* fault = std::get_if<ComponentFault>(&value))
            return refusal(fault->fault, fault->part);
        values[i] = std::get<double>(value);
    }
    if (arguments.legacy)
        if (auto refused = legacyRefusal(form, components))
            return *refused;
    if (auto refused = alphaRefusal(arguments.alpha, arguments.legacy))
        return *refused;
    return {colourOf(form, space, values), TextFault::None, {}};
}

} // namespace

// An all-blank text comes back empty.
std::string_view trimmedCss(std::string_view text) {
    while (!text.empty() && isCssSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isCssSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

bool isCssSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// std::equal over both ranges also compares lengths, so "rgbx" does not match "rgb". Only the
// letters of 'text' are lowered, so a capital in 'lowerWord' never matches.
bool equalsWord(std::string_view text, std::string_view lowerWord) {
    return std::equal(text.begin(), text.end(), lowerWord.begin(), lowerWord.end(), [](char c, char word) {
        return (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) == word;
    });
}

// The name is everything before the first "(", and an unknown name is refused before the rest of
// the syntax is looked at.
TextReading readColourFunction(std::string_view text) {
    const std::size_t open = text.find('(');
    const std::string_view name = text.substr(0, open);
    const FunctionName* function = functionNamed(name);
    if (!function)
        return refusal(TextFault::UnknownName, name);
    // The closing parenthesis must be the last character; because the caller trims the text,
    // trailing blanks do not count against this.
    if (text.back() != ')')
        return refusal(TextFault::BadSyntax, text);
    // Example: "rgb(1 2 3)" has open at 3 and size 10, leaving the five characters "1 2 3".
    const std::string_view inside = text.substr(open + 1, text.size() - open - 2);
    // A nested function (var(), calc()) or a stray parenthesis names no colour by itself.
    if (inside.find_first_of("()") != std::string_view::npos)
        return refusal(TextFault::BadSyntax, inside);
    // One comma anywhere makes the whole list legacy, and only the rgb and hsl forms accept that.
    const bool legacy = inside.find(',') != std::string_view::npos;
    if (legacy && function->form != Form::Rgb && function->form != Form::Hsl)
        return refusal(TextFault::BadSyntax, inside);
    const std::size_t leading = function->form == Form::Color ? 1 : 0;
    auto split = legacy ? legacyArguments(inside) : modernArguments(inside, leading);
    if (auto* refused = std::get_if<TextReading>(&split))
        return *refused;
    const Arguments& arguments = std::get<Arguments>(split);
    Space space = Space::Srgb;
    // For color() the first token must name a space; other forms keep Srgb, which colourOf ignores
    // for them.
    if (leading == 1) {
        const std::optional<Space> named = spaceNamed(arguments.components[0]);
        if (!named)
            return refusal(TextFault::UnknownName, arguments.components[0]);
        space = *named;
    }
    return colourOfArguments(function->form, space, arguments);
}

} // namespace colour::detail

namespace colour {

// True for the ten names of kFunctions in any letter case; it says nothing about whether the
// arguments would read.
bool namesColourFunction(std::string_view name) {
    return detail::functionNamed(name) != nullptr;
}

} // namespace colour
