#include "diagram/species_parser.h"

#include <cctype>
#include <vector>

#include "diagram/species_table.h"

namespace diagram {

namespace {

// One character of the charge: a digit or a sign, plain or superscript.
struct ChargeMark {
    bool digit;
    int value;  // the digit, or +1 / -1 for a sign
    bool superscript;
};

// Reads one character of the charge from the front of `text`; nullopt when it
// is none of the accepted ones.
std::optional<ChargeMark> readMark(std::string_view& text) {
    struct Form {
        std::string_view utf8;
        ChargeMark mark;
    };
    static const Form kForms[] = {
        {"+", {false, +1, false}}, {"-", {false, -1, false}}, {"−", {false, -1, false}},
        {"⁺", {false, +1, true}},  {"⁻", {false, -1, true}},  {"⁰", {true, 0, true}},
        {"¹", {true, 1, true}},    {"²", {true, 2, true}},    {"³", {true, 3, true}},
        {"⁴", {true, 4, true}},    {"⁵", {true, 5, true}},    {"⁶", {true, 6, true}},
        {"⁷", {true, 7, true}},    {"⁸", {true, 8, true}},    {"⁹", {true, 9, true}},
    };
    if (!text.empty() && text.front() >= '0' && text.front() <= '9') {
        const int digit = text.front() - '0';
        text.remove_prefix(1);
        return ChargeMark{true, digit, false};
    }
    for (const Form& form : kForms) {
        if (text.starts_with(form.utf8)) {
            text.remove_prefix(form.utf8.size());
            return form.mark;
        }
    }
    return std::nullopt;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<Species> parseSpecies(std::string_view input, std::string* error) {
    const auto fail = [&](std::string why) -> std::optional<Species> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    const std::string_view text = trimmed(input);
    const std::string quoted = std::string("'").append(text).append("'");
    if (text.empty()) return fail("empty species: expected an element symbol such as Na or Fe3+");

    std::size_t letters = 0;
    while (letters < text.size() && std::isalpha(static_cast<unsigned char>(text[letters]))) ++letters;
    const std::string_view symbol = text.substr(0, letters);
    if (symbol.empty()) return fail(quoted + ": no element symbol at the start");

    const Element* element = elementBySymbol(symbol);
    if (!element) {
        for (const Element& candidate : elements) {
            if (equalsIgnoringCase(symbol, candidate.symbol)) {
                return fail(quoted + ": '" + std::string(symbol) + "' is not an element symbol (did you mean " +
                            candidate.symbol + "?)");
            }
        }
        return fail(quoted + ": '" + std::string(symbol) + "' is not an element symbol");
    }

    // The charge: a run of digits and one sign, before or after them.
    std::string_view rest = text.substr(letters);
    const std::string chargeText(rest);
    std::vector<ChargeMark> marks;
    while (!rest.empty()) {
        const std::string_view before = rest;
        const std::optional<ChargeMark> mark = readMark(rest);
        if (!mark) {
            return fail(quoted + ": '" + std::string(before) + "' after " + std::string(symbol) +
                        " is not a charge (write it like 3+, +3 or ³⁺)");
        }
        marks.push_back(*mark);
    }
    if (marks.empty()) return makeSpecies(*element, 0, error);

    const auto badCharge = [&](const char* why) {
        return fail(quoted + ": charge '" + chargeText + "' " + why + " (write it like 3+, +3 or ³⁺)");
    };
    const bool superscript = marks.front().superscript;
    int signs = 0, sign = 0, magnitude = 0, digits = 0;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const ChargeMark& m = marks[i];
        if (m.superscript != superscript) return badCharge("mixes superscript and plain characters");
        if (m.digit) {
            if (++digits > 3) return badCharge("is too large");
            magnitude = magnitude * 10 + m.value;
        } else {
            // One sign, at either end of the digits.
            if (++signs > 1 || (i != 0 && i != marks.size() - 1)) return badCharge("needs exactly one sign, at one end");
            sign = m.value;
        }
    }
    if (signs == 0) return badCharge("has no sign");
    if (digits == 0) magnitude = 1;
    if (magnitude == 0) return badCharge("is zero; write the atom without a charge");
    return makeSpecies(*element, sign * magnitude, error);
}

std::optional<std::vector<Species>> parseSpeciesList(std::string_view text, std::string* error) {
    static constexpr std::string_view kSeparators[] = {",", "，", "、", ";", "；"};
    std::vector<Species> list;
    int item = 0;
    while (true) {
        std::size_t end = text.size(), length = 0;
        for (const std::string_view separator : kSeparators) {
            const std::size_t at = text.find(separator);
            if (at < end) end = at, length = separator.size();
        }
        const std::string_view piece = text.substr(0, end);
        ++item;
        if (piece.find_first_not_of(" \t\r\n") != std::string_view::npos) {
            std::string why;
            std::optional<Species> species = parseSpecies(piece, &why);
            if (!species) {
                if (error) *error = "item " + std::to_string(item) + ": " + why;
                return std::nullopt;
            }
            list.push_back(*species);
        }
        if (end == text.size()) break;
        text.remove_prefix(end + length);
    }
    return list;
}

}  // namespace diagram
