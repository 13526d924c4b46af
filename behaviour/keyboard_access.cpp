/*
 * Decides when an edit box keeps a window shortcut for itself. It also finds an element's
 * neighbour for the arrow keys by stepping cell by cell across the table's layout until a cell
 * holds an element.
 */
#include "behaviour/keyboard_access.h"

#include "behaviour/element_table.h"
#include "diagram/species_table.h"

namespace behaviour {

bool editBoxKeepsShortcut(WindowCommand command, bool hasSelectedText) {
    return command == WindowCommand::copyPicture && hasSelectedText;
}

namespace {

// Searches every element's cell; 0, which no atomic number uses, means the cell is a gap.
int elementAt(int row, int column) {
    for (int z = 1; z <= diagram::kElementCount; ++z) {
        const TableCell cell = periodicTableCell(z);
        if (cell.row == row && cell.column == column) return z;
    }
    return 0;
}

}  // namespace

int neighbourElement(int atomicNumber, Direction direction) {
    const TableCell from = periodicTableCell(atomicNumber);
    // With a negative row there is no cell to step from, so the element is returned unchanged.
    if (from.row < 0) return atomicNumber;
    int dRow = 0, dColumn = 0;
    switch (direction) {
    case Direction::left: dColumn = -1; break;
    case Direction::right: dColumn = 1; break;
    case Direction::up: dRow = -1; break;
    case Direction::down: dRow = 1; break;
    }
    for (int row = from.row + dRow, column = from.column + dColumn;
         row >= 0 && row < kTableRows && column >= 0 && column < kTableColumns; row += dRow, column += dColumn) {
        if (const int z = elementAt(row, column)) return z;
    }
    return atomicNumber;
}

}  // namespace behaviour
