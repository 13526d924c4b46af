/*
 * Turns one typed species, or a separated list of them, into Species values, and refuses what it
 * cannot read with an English or Chinese message. Input is folded from full-width and typographic
 * forms to ASCII and trimmed, then routed by its first character: a digit means an atomic number,
 * an ASCII letter means a symbol or English name with an optional charge, and anything else means
 * a Chinese element or ion name. Each refusal goes through a Refusal, which stores one of two
 * prepared messages. Charged ions end in ionOf, which rejects impossible electron counts before
 * makeSpecies runs.
 */
#include "diagram/species_parser.h"

#include <cstdint>
#include <cstdlib>

#include "diagram/species_table.h"

namespace diagram {

namespace {

// The most characters quotedForMessage copies, counted in code points, before it cuts off with an
// ellipsis.
constexpr std::size_t kQuotedCharacters = 40;
constexpr int kMaxElectrons = 118;  // what seven shells hold

// The code point at the front of `text` and its length in bytes; length 1
// and code point -1 for a byte that does not start well-formed UTF-8.
std::pair<long, std::size_t> decode(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return {lead, 1};
    // Takes the sequence length from the lead byte: F0..F4 give four, other bytes from E0 up give
    // three, C2..DF give two. Stray continuation bytes and the leads C0 and C1 get 0 and are
    // rejected, as is a sequence cut short by the end of text.
    std::size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
    if (length == 0 || text.size() < length) return {-1, 1};
    // Keeps the payload bits of the lead byte: for length 2 the mask is 0x7F >> 2 = 0x1F, for 3 it
    // is 0x0F, for 4 it is 0x07.
    long code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return {-1, 1};
        code = code << 6 | (byte(i) & 0x3F);
    }
    const long smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // Rejects overlong encodings, values above U+10FFFF and surrogate code points; each failure
    // consumes a single byte, so callers always move forward.
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {-1, 1};
    return {code, length};
}

// Full-width letters, digits and signs as ASCII, the ideographic space as a
// space, dashes and typographic minus signs as "-"; everything else as it is.
std::string folded(std::string_view text) {
    std::string out;
    while (!text.empty()) {
        const auto [code, length] = decode(text);
        // Full-width forms U+FF01..U+FF5E sit 0xFEE0 above ASCII: Ｆ (U+FF26) becomes F (0x46), and
        // ３ becomes 3.
        if (code >= 0xFF01 && code <= 0xFF5E) {
            out += char(code - 0xFEE0);
        } else if (code == 0x3000) {
            out += ' ';
        } else if ((code >= 0x2010 && code <= 0x2014) || code == 0x2212 || code == 0xFE63) {
            out += '-';
        } else if (code == 0xFE62) {
            out += '+';
        } else {
            // Unmapped characters and undecodable bytes are copied as they are, so invalid UTF-8
            // passes through unchanged.
            out.append(text.substr(0, length));
        }
        text.remove_prefix(length);
    }
    return out;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The element a run of letters names: its symbol in any case, or its
// English name.
const Element* elementByLetters(std::string_view letters) {
    // A case-exact symbol wins first. Otherwise the first element in atomic-number order whose
    // symbol or English name matches without regard to case is used, so "fe", "FE" and "iron" all
    // give Fe.
    if (const Element* exact = elementBySymbol(letters)) return exact;
    for (const Element& element : elements) {
        if (equalsIgnoringCase(letters, element.symbol) || equalsIgnoringCase(letters, element.englishName))
            return &element;
    }
    return nullptr;
}

// Ion names also read with ASCII Roman numerals: 钴(III)离子.
std::string asciiRoman(std::string_view name) {
    static constexpr std::pair<std::string_view, std::string_view> kNumerals[] = {
        {"Ⅰ", "I"}, {"Ⅱ", "II"}, {"Ⅲ", "III"}, {"Ⅳ", "IV"}, {"Ⅴ", "V"}, {"Ⅵ", "VI"}, {"Ⅶ", "VII"},
    };
    std::string out;
    while (!name.empty()) {
        bool replaced = false;
        for (const auto& [numeral, ascii] : kNumerals) {
            if (name.starts_with(numeral)) {
                out += ascii;
                name.remove_prefix(numeral.size());
                replaced = true;
                break;
            }
        }
        // Anything that is not one of the listed numerals is copied one byte at a time, which
        // leaves multibyte Chinese characters intact.
        if (!replaced) {
            out += name.front();
            name.remove_prefix(1);
        }
    }
    return out;
}

// One character of the charge: a digit or a sign, plain or superscript.
struct ChargeMark {
    bool digit;
    int value;  // the digit, or +1 / -1 for a sign
};

std::optional<ChargeMark> readMark(std::string_view& text) {
    static constexpr std::pair<std::string_view, ChargeMark> kSuperscripts[] = {
        {"⁺", {false, +1}}, {"⁻", {false, -1}}, {"⁰", {true, 0}}, {"¹", {true, 1}}, {"²", {true, 2}}, {"³", {true, 3}},
        {"⁴", {true, 4}},   {"⁵", {true, 5}},   {"⁶", {true, 6}}, {"⁷", {true, 7}}, {"⁸", {true, 8}}, {"⁹", {true, 9}},
    };
    // Consumes exactly one mark and advances text; on failure text is left untouched, so the
    // caller can quote what was not understood.
    if (text.empty()) return std::nullopt;
    const char c = text.front();
    if ((c >= '0' && c <= '9') || c == '+' || c == '-') {
        text.remove_prefix(1);
        if (c == '+' || c == '-') return ChargeMark{false, c == '+' ? +1 : -1};
        return ChargeMark{true, c - '0'};
    }
    for (const auto& [form, mark] : kSuperscripts) {
        if (text.starts_with(form)) {
            text.remove_prefix(form.size());
            return mark;
        }
    }
    return std::nullopt;
}

class Refusal {
public:
    Refusal(MessageLanguage language, std::string* error) : language_(language), error_(error) {}
    std::optional<Species> operator()(const std::string& english, const std::string& chinese) const {
        // Callers build both messages; only the one in the chosen language is stored, and nothing
        // is stored when no error string was given.
        if (error_) *error_ = language_ == MessageLanguage::Chinese ? chinese : english;
        return std::nullopt;
    }

private:
    MessageLanguage language_;
    std::string* error_;
};

std::string zhQuoted(std::string_view text) {
    const std::string quoted = quotedForMessage(text);
    // Drops the ASCII single quotes that quotedForMessage adds and wraps the same escaped,
    // length-limited text in Chinese quotation marks.
    return "“" + quoted.substr(1, quoted.size() - 2) + "”";
}

// The ion `charge` of `element`, or the refusal saying why it cannot be drawn.
std::optional<Species> ionOf(const Element& element, long charge, const Refusal& refuse) {
    const std::string formula = speciesFormula(element, int(charge));
    // This is checked before makeSpecies so the refusal can state the numbers in both languages:
    // Na with charge 12 has only 11 electrons.
    if (charge > element.atomicNumber) {
        return refuse(std::string(element.symbol) + " has only " + std::to_string(element.atomicNumber) +
                          " electrons to lose, not " + std::to_string(charge),
                      std::string(element.symbol) + " 只有 " + std::to_string(element.atomicNumber) +
                          " 个电子，失不去 " + std::to_string(charge) + " 个");
    }
    // An anion's electron count is atomicNumber - charge; for example, Og with charge -1 would
    // need 119, more than the 118 that seven shells hold.
    if (element.atomicNumber - charge > kMaxElectrons) {
        return refuse(std::string(element.symbol) + " cannot take " + std::to_string(-charge) +
                          " more electrons in seven shells (" + formula + " would have " +
                          std::to_string(element.atomicNumber - charge) + "; seven shells hold 118)",
                      formula + " 要有 " + std::to_string(element.atomicNumber - charge) +
                          " 个电子，七个电子层最多容纳 118 个");
    }
    std::string why;
    std::optional<Species> species = makeSpecies(element, int(charge), &why);
    // makeSpecies supplies a single reason string, and it is used for both languages.
    if (!species) return refuse(why, why);
    return species;
}

const char* const kExamplesEnglish =
    "write a symbol such as Na or Fe3+, a name such as 铁 or 亚铁离子, or an atomic number";
const char* const kExamplesChinese = "请输入元素符号、中文名、离子或原子序数，例如 Fe、铁、Fe3+ 或 26。";

std::optional<Species> byChineseName(std::string_view text, const Refusal& refuse, bool& matched) {
    // matched tells the caller whether the text was taken as a Chinese name at all. It stays true
    // for a refusal about an unclear ion name and is cleared only when no pattern applies.
    matched = true;
    // Lets 钴(III)离子, typed with ASCII letters, match the table's 钴(Ⅲ)离子.
    const std::string ascii = asciiRoman(text);
    for (const Element& element : elements) {
        const std::string name = element.chineseName;
        // Element names are checked first and give the atom, with or without the 原子 suffix.
        if (text == name || text == name + "原子") return makeSpecies(element, 0);
    }
    for (const CommonIon& ion : namedIons()) {
        if (text == ion.chineseName || ascii == asciiRoman(ion.chineseName))
            return makeSpecies(*elementByNumber(ion.atomicNumber), ion.charge);
    }
    // 锰离子 when manganese has two named ions, 氦离子 when it has none.
    for (const Element& element : elements) {
        const std::string name = element.chineseName;
        // Only 某离子 or 亚某离子 forms that matched no named ion reach this point, such as 锰离子, whose
        // ions are named 锰(Ⅱ)离子 and 锰(Ⅲ)离子.
        if (text != name + "离子" && text != "亚" + name + "离子") continue;
        std::string english, chinese;
        for (const CommonIon& ion : namedIons()) {
            if (ion.atomicNumber != element.atomicNumber) continue;
            // Writes each candidate as the user should type it, with no digit for ±1 (Mn2+, Cu+,
            // Cl-). namedIons is sorted by charge, so the suggestion reads Mn2+ or Mn3+.
            const std::string typed = element.symbol +
                                      (ion.charge == 1 || ion.charge == -1 ? std::string()
                                                                           : std::to_string(std::abs(ion.charge))) +
                                      (ion.charge > 0 ? "+" : "-");
            english += (english.empty() ? "" : " or ") + typed;
            chinese += (chinese.empty() ? "" : "、") + std::string(ion.chineseName) + " " + typed;
        }
        const std::string quoted = quotedForMessage(text);
        // When the element has no named ion, as with 氦离子, the message suggests its symbol with a
        // charge instead.
        if (english.empty()) {
            return refuse(quoted + " names no common ion: write " + element.symbol + " with its charge, like " +
                              element.symbol + "2+",
                          zhQuoted(text) + "不是常见离子的名称：请写元素符号和电荷，例如 " + element.symbol + "2+。");
        }
        return refuse(quoted + " does not say which ion: write " + english,
                      zhQuoted(text) + "不能确定是哪种离子：请写 " + chinese + "。");
    }
    matched = false;
    return std::nullopt;
}

}  // namespace

std::string quotedForMessage(std::string_view text) {
    std::string out = "'";
    std::size_t characters = 0;
    while (!text.empty()) {
        // The limit counts characters (code points or single undecodable bytes), not bytes, so a
        // Chinese name is cut after 40 ideographs.
        if (characters == kQuotedCharacters) {
            out += "…";
            break;
        }
        const auto [code, length] = decode(text);
        // C0 controls, DEL, C1 controls and undecodable bytes (code -1) are escaped byte by byte;
        // for example, a lone byte 0xFF becomes \xff.
        if (code < 0x20 || code == 0x7F || (code >= 0x80 && code < 0xA0)) {
            static constexpr char kHex[] = "0123456789abcdef";
            for (std::size_t i = 0; i < length; ++i) {
                const auto b = static_cast<unsigned char>(text[i]);
                out += "\\x";
                out += kHex[b >> 4];
                out += kHex[b & 15];
            }
        } else {
            out.append(text.substr(0, length));
        }
        text.remove_prefix(length);
        ++characters;
    }
    return out + "'";
}

std::optional<Species> parseSpecies(std::string_view input, std::string* error, MessageLanguage language) {
    const Refusal refuse(language, error);
    // Folding happens before trimming, so an ideographic space at either end is trimmed like an
    // ASCII space.
    const std::string fold = folded(input);
    const std::string_view text = trimmed(fold);
    const std::string quoted = quotedForMessage(text);
    if (text.empty()) return refuse(std::string("empty species: ") + kExamplesEnglish, kExamplesChinese);

    // An atomic number.
    if (text.front() >= '0' && text.front() <= '9') {
        std::size_t digits = 0;
        long number = 0;
        while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
            // Accumulation stops once the value reaches 1000 or more, so a long digit string
            // cannot overflow and still falls outside 1..118: "99999" stops at 9999.
            if (number < 1000) number = number * 10 + (text[digits] - '0');
            ++digits;
        }
        // A string of only digits gives the atom of that number. The Chinese refusal shows at most
        // six bytes of it, and here all of them are ASCII digits.
        if (digits == text.size()) {
            if (const Element* element = elementByNumber(int(number))) return makeSpecies(*element, 0);
            return refuse(quoted + ": no element has this atomic number (1 to 118)",
                          "没有原子序数为 " + std::string(text.substr(0, 6)) + (text.size() > 6 ? "…" : "") +
                              " 的元素：原子序数是 1 到 118。");
        }
        // "26 3+": the number names the element; the charge goes with its symbol.
        const Element* element = isBlank(text[digits]) ? elementByNumber(int(number)) : nullptr;
        // "26 3+" is refused with a suggestion built from the symbol and what followed the blank:
        // Fe3+.
        if (element) {
            const std::string_view charge = trimmed(text.substr(digits));
            return refuse(quoted +
                              ": an atomic number stands for the atom; for an ion write the symbol and charge, like " +
                              element->symbol + std::string(charge),
                          zhQuoted(text) + "：原子序数只表示原子；离子请写元素符号和电荷，例如 " + element->symbol +
                              std::string(charge) + "。");
        }
        // This handles digits followed directly by other text, such as "26Fe", and a blank after a
        // number that no element has.
        return refuse(quoted + ": no element symbol at the start; " + kExamplesEnglish,
                      "找不到" + zhQuoted(text) + "：开头没有元素符号。" + kExamplesChinese);
    }

    // Any other first character, including a leading sign as in "+3", goes to the Chinese-name
    // lookup; matched separates its own refusals from a plain miss.
    if (!isAsciiLetter(text.front())) {
        bool matched = false;
        std::optional<Species> named = byChineseName(text, refuse, matched);
        if (matched) return named;
        return refuse(quoted + " is neither an element symbol nor a name the program knows: " + kExamplesEnglish,
                      "找不到" + zhQuoted(text) + "：" + kExamplesChinese);
    }

    std::size_t letters = 0;
    while (letters < text.size() && isAsciiLetter(text[letters])) ++letters;
    // The letter run is taken whole: in "iron3+" it is "iron", while "NaCl" stays "NaCl", which
    // names no element.
    const std::string_view symbol = text.substr(0, letters);
    const Element* element = elementByLetters(symbol);
    if (!element) {
        return refuse(quotedForMessage(symbol) + " is not an element symbol: " + kExamplesEnglish,
                      "找不到" + zhQuoted(symbol) + "：它不是元素符号。" + kExamplesChinese);
    }

    // Blanks between the symbol and the charge are skipped, so "Fe 3+" reads like "Fe3+".
    std::string_view rest = text.substr(letters);
    while (!rest.empty() && isBlank(rest.front())) rest.remove_prefix(1);
    // A copy of the charge text is kept for messages, because rest is consumed mark by mark.
    const std::string chargeText(rest);
    std::vector<ChargeMark> marks;
    while (!rest.empty()) {
        const std::string_view before = rest;
        const std::optional<ChargeMark> mark = readMark(rest);
        // A separator where a charge should be means a list was typed; full-width ， and ； arrive
        // here as ASCII after folding.
        if (!mark && (before.starts_with(",") || before.starts_with(";") || before.starts_with("、"))) {
            return refuse(quoted + " holds more than one species: give one here (a list goes to --sheet)",
                          zhQuoted(text) + "里有不止一种粒子：一次请只输入一种。");
        }
        if (!mark) {
            return refuse(quotedForMessage(before) + " after " + element->symbol +
                              " is not a charge (write it like 3+, +3 or ³⁺)",
                          zhQuoted(before) + "不是电荷：电荷写作 3+、+3 或 ³⁺，例如 " + element->symbol + "2+。");
        }
        marks.push_back(*mark);
    }
    if (marks.empty()) return makeSpecies(*element, 0);

    const std::string chargeQuoted = quotedForMessage(chargeText);
    const auto badCharge = [&](const std::string& english, const std::string& chinese) {
        return refuse(quoted + ": charge " + chargeQuoted + " " + english,
                      zhQuoted(text) + "：电荷" + zhQuoted(chargeText) + chinese);
    };
    // Tallies the marks: digits build the magnitude in order, signs are counted, and a sign that
    // is neither the first nor the last mark is flagged. "3+" and "+3" give sign +1 and magnitude
    // 3, while "3+3" flags an inner sign.
    int signs = 0, sign = 0, digits = 0;
    long magnitude = 0;
    bool signInside = false, mixedSigns = false;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const ChargeMark& m = marks[i];
        if (m.digit) {
            ++digits;
            // Uses the same 1000 cap as the atomic number, so a magnitude over 999 is refused
            // below instead of overflowing.
            if (magnitude < 1000) magnitude = magnitude * 10 + m.value;
        } else {
            if (signs > 0 && m.value != sign) mixedSigns = true;
            ++signs;
            sign = m.value;
            if (i != 0 && i != marks.size() - 1) signInside = true;
        }
    }
    const std::string atom = element->symbol;
    if (signs == 0) {
        if (magnitude == 0) {
            return badCharge("is zero: write " + atom + " for the atom", "为 0：原子直接写 " + atom + "。");
        }
        const std::string n = std::to_string(magnitude);
        return badCharge("has no sign: write " + atom + n + "+ or " + atom + n + "-",
                         "缺少正负号：请写 " + atom + n + "+ 或 " + atom + n + "-。");
    }
    if (signs > 1 || signInside) {
        // For signs only, all alike, as in "Fe++", the message suggests the count as the charge:
        // Fe2+.
        if (digits == 0 && !mixedSigns) {
            const std::string typed = atom + std::to_string(signs) + (sign > 0 ? "+" : "-");
            return badCharge("has more than one sign: write " + typed, "有多个正负号：请写 " + typed + "。");
        }
        return badCharge("needs exactly one sign, at one end (write it like 3+, +3 or ³⁺)",
                         "只能有一个正负号，写在数字的一端，例如 3+ 或 +3。");
    }
    // A lone sign means charge 1, so "Cl-" gives -1.
    if (digits == 0) magnitude = 1;
    if (magnitude == 0) return badCharge("is zero: write " + atom + " for the atom", "为 0：原子直接写 " + atom + "。");
    if (magnitude > 999) return badCharge("is too large", "太大了。");
    // The signed charge, for example -2 for "O2-" or "O²⁻".
    return ionOf(*element, sign * magnitude, refuse);
}

std::optional<std::vector<Species>> parseSpeciesList(std::string_view input, std::string* error,
                                                     MessageLanguage language) {
    static constexpr std::string_view kSeparators[] = {",", "，", "、", ";", "；"};
    std::vector<Species> list;
    std::size_t item = 0;
    while (true) {
        // Finds the earliest of the five separators; width is its length in bytes, 1 for ASCII and
        // 3 for the others, so "Na，Cl" splits at byte 2 and resumes at byte 5.
        std::size_t end = std::string_view::npos, width = 0;
        for (std::string_view separator : kSeparators) {
            const std::size_t at = input.find(separator);
            if (at < end) {
                end = at;
                width = separator.size();
            }
        }
        const std::string_view text = input.substr(0, end);
        // item counts empty pieces too, so a message's position matches what was typed: in
        // "Na,,Xx" the bad item is item 3.
        ++item;
        std::string why;
        const std::string position = std::to_string(item);
        // An empty item (a doubled or trailing separator) is passed over.
        if (!trimmed(folded(text)).empty()) {
            std::optional<Species> species = parseSpecies(text, &why, language);
            if (!species) {
                if (error) {
                    *error = language == MessageLanguage::Chinese ? "第 " + position + " 项：" + why
                                                                  : "item " + position + " of the list: " + why;
                }
                return std::nullopt;
            }
            list.push_back(*species);
        }
        if (end == std::string_view::npos) break;
        input.remove_prefix(end + width);
    }
    return list;
}

}  // namespace diagram
