/*
 * Places elements in an 18-column grid, offers an element's atom and common ions as picks, and
 * reads the search box through the species parser. periodicTableCell finds the period from
 * kPeriodStart, then chooses the column by the period's length. elementBlock derives the block
 * from that cell, so colouring always agrees with placement.
 */
#include "behaviour/element_table.h"

#include "diagram/species_parser.h"
#include "diagram/species_table.h"

namespace behaviour {

namespace {

// The first atomic number of each period, and one past the last.
constexpr int kPeriodStart[] = {1, 3, 11, 19, 37, 55, 87, 119};

}  // namespace

TableCell periodicTableCell(int atomicNumber) {
    if (atomicNumber < 1 || atomicNumber > diagram::kElementCount) return {};
    // period ends as the last index whose start is at or below the number: 26 stops at index 3
    // (start 19) with place 7, which is column 7 in an 18-long period.
    int period = 0;
    while (atomicNumber >= kPeriodStart[period + 1]) ++period;
    const int index = atomicNumber - kPeriodStart[period];  // place within the period
    const int length = kPeriodStart[period + 1] - kPeriodStart[period];
    switch (length) {
    // Two-element period: hydrogen in column 0, helium in the last column, 17.
    case 2: return {period, index == 0 ? 0 : kTableColumns - 1};
    // Eight-element periods skip the ten d columns: sodium (place 0) goes to column 0, aluminium
    // (place 2) to column 12.
    case 8: return {period, index < 2 ? index : index + 10};
    case 18: return {period, index};
    default: break;  // 32: the f-block goes to its own row
    }
    // In a 32-element period, places 2 … 16 go to the series row at columns 2 … 16; later places
    // move back 14, so hafnium (place 17) lands in column 3.
    if (index < 2) return {period, index};
    if (index < 17) return {period == 5 ? kLanthanideRow : kActinideRow, index};
    return {period, index - 14};
}

char elementBlock(int atomicNumber) {
    const TableCell cell = periodicTableCell(atomicNumber);
    if (cell.row < 0) return 0;
    if (cell.row >= kLanthanideRow) return 'f';
    // Helium sits in column 17 among the p elements, so it is recognised by its number.
    if (cell.column < 2 || atomicNumber == 2) return 's';
    if (cell.column < 12) return 'd';
    return 'p';
}

std::vector<SpeciesChoice> speciesChoices(int atomicNumber) {
    std::vector<SpeciesChoice> choices;
    const diagram::Element* element = diagram::elementByNumber(atomicNumber);
    if (!element) return choices;
    // A charge for which makeSpecies gives nothing is skipped, so the list may be shorter than the
    // ions listed. The atom always comes first.
    const auto offer = [&](int charge) {
        if (auto species = diagram::makeSpecies(*element, charge))
            choices.push_back(
                {*species, diagram::speciesFormula(*element, charge), diagram::speciesChineseName(*element, charge)});
    };
    offer(0);
    for (const diagram::CommonIon& ion : diagram::commonIonsOf(atomicNumber)) offer(ion.charge);
    return choices;
}

SpeciesSearch searchSpecies(std::string_view text) {
    SpeciesSearch search;
    search.species = diagram::parseSpecies(text, &search.error, diagram::MessageLanguage::Chinese);
    // A successful parse clears any text the parser left, so a found species never carries an
    // error.
    if (search.species) search.error.clear();
    return search;
}

}  // namespace behaviour
