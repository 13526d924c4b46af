#include "behaviour/element_table.h"

#include <cctype>

#include "diagram/species_parser.h"
#include "diagram/species_table.h"

namespace behaviour {

namespace {

// The first atomic number of each period, and one past the last.
constexpr int kPeriodStart[] = {1, 3, 11, 19, 37, 55, 87, 119};

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// "fe3+" and "FE3+" as "Fe3+": the letters at the front as a symbol is written.
std::string symbolCased(std::string_view text) {
    std::string cased(text);
    for (std::size_t i = 0; i < cased.size() && std::isalpha(static_cast<unsigned char>(cased[i])); ++i)
        cased[i] = char(i == 0 ? std::toupper(static_cast<unsigned char>(cased[i]))
                               : std::tolower(static_cast<unsigned char>(cased[i])));
    return cased;
}

std::optional<diagram::Species> byChineseName(std::string_view text) {
    for (const diagram::Element& element : diagram::elements) {
        const std::string name = element.chineseName;
        if (text == name || text == name + "原子") return diagram::makeSpecies(element, 0);
    }
    for (const diagram::CommonIon& ion : diagram::commonIons()) {
        if (text == ion.chineseName) {
            if (const diagram::Element* element = diagram::elementByNumber(ion.atomicNumber))
                return diagram::makeSpecies(*element, ion.charge);
        }
    }
    return std::nullopt;
}

}  // namespace

TableCell periodicTableCell(int atomicNumber) {
    if (atomicNumber < 1 || atomicNumber > diagram::kElementCount) return {};
    int period = 0;
    while (atomicNumber >= kPeriodStart[period + 1]) ++period;
    const int index = atomicNumber - kPeriodStart[period];  // place within the period
    const int length = kPeriodStart[period + 1] - kPeriodStart[period];
    switch (length) {
        case 2: return {period, index == 0 ? 0 : kTableColumns - 1};
        case 8: return {period, index < 2 ? index : index + 10};
        case 18: return {period, index};
        default: break;  // 32: the f-block goes to its own row
    }
    if (index < 2) return {period, index};
    if (index < 17) return {period == 5 ? kLanthanideRow : kActinideRow, index};
    return {period, index - 14};
}

char elementBlock(int atomicNumber) {
    const TableCell cell = periodicTableCell(atomicNumber);
    if (cell.row < 0) return 0;
    if (cell.row >= kLanthanideRow) return 'f';
    if (cell.column < 2 || atomicNumber == 2) return 's';
    if (cell.column < 12) return 'd';
    return 'p';
}

std::vector<SpeciesChoice> speciesChoices(int atomicNumber) {
    std::vector<SpeciesChoice> choices;
    const diagram::Element* element = diagram::elementByNumber(atomicNumber);
    if (!element) return choices;
    const auto offer = [&](int charge) {
        if (auto species = diagram::makeSpecies(*element, charge))
            choices.push_back({*species, diagram::speciesFormula(*element, charge),
                               diagram::speciesChineseName(*element, charge)});
    };
    offer(0);
    for (const diagram::CommonIon& ion : diagram::commonIonsOf(atomicNumber)) offer(ion.charge);
    return choices;
}

SpeciesSearch searchSpecies(std::string_view input) {
    const std::string_view text = trimmed(input);
    if (text.empty()) return {std::nullopt, "请输入元素符号、中文名或离子，例如 Fe、铁 或 Fe3+。"};
    if (auto species = byChineseName(text)) return {species, {}};
    if (auto species = diagram::parseSpecies(text)) return {species, {}};
    const std::string cased = symbolCased(text);
    if (auto species = diagram::parseSpecies(cased)) return {species, {}};

    const std::string quoted = "“" + std::string(text) + "”";
    std::size_t letters = 0;
    while (letters < cased.size() && std::isalpha(static_cast<unsigned char>(cased[letters]))) ++letters;
    if (letters > 0 && diagram::elementBySymbol(std::string_view(cased).substr(0, letters)))
        return {std::nullopt, quoted + "不是能画出的离子：电荷写作 3+、+3 或 ³⁺，且原子要有足够的电子可失去。"};
    return {std::nullopt, "找不到" + quoted + "：请输入元素符号、中文名或离子，例如 Fe、铁 或 Fe3+。"};
}

}  // namespace behaviour
