// The element table window without its widgets: where each element sits in
// the periodic table, the atom and ions an element offers to pick, and the
// search box's reading of what was typed. A pick is applied through
// MainWindowBehaviour::applySpecies, like a preset button.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "diagram/species.h"

namespace behaviour {

// The table's grid: 18 columns; rows 0 … 6 are the periods, row 7 is a gap,
// and rows 8 and 9 hold lanthanum … lutetium and actinium … lawrencium
// under groups 3 … 17 (columns 2 … 16).
constexpr int kTableColumns = 18;
constexpr int kTableRows = 10;
constexpr int kLanthanideRow = 8;
constexpr int kActinideRow = 9;

struct TableCell {
    int row = -1;
    int column = -1;
};

// The cell of element `atomicNumber` (1 … 118); row and column -1 outside.
TableCell periodicTableCell(int atomicNumber);

// The block a cell belongs to, for colouring: 's', 'p', 'd' or 'f' (helium
// counts as 's'); 0 outside 1 … 118.
char elementBlock(int atomicNumber);

// What a pick offers: the atom, then the element's common ions.
struct SpeciesChoice {
    diagram::Species species;
    std::string formula;  // "Fe³⁺"
    std::string name;     // "铁离子"
};
std::vector<SpeciesChoice> speciesChoices(int atomicNumber);

// The search box, read by the one species parser (species_parser.h): a
// symbol ("Fe", also "fe"), a Chinese name ("铁", "铁原子", "亚铁离子"), an
// atomic number or a species ("Fe3+", "Cl-", "O²⁻"). Either the species to
// apply, or `error` (Chinese) saying why nothing matched.
struct SpeciesSearch {
    std::optional<diagram::Species> species;
    std::string error;
};
SpeciesSearch searchSpecies(std::string_view text);

}  // namespace behaviour
