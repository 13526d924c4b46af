/*
 * Turns grid cells into pixel corners and picks a cell's colours from its element's block and its
 * state. Grid row 7 is only kSeriesGap high, so the rows below it move up. A chosen cell replaces
 * the block colour entirely; a hovered one darkens it.
 */
#include "behaviour/element_table_layout.h"

#include <array>

#include "behaviour/element_table.h"
#include "diagram/species_table.h"

namespace behaviour {

// Rows 8 and 9 move up by kCellSize − kSeriesGap = 34: row 8 starts at 352 − 34 = 318, which is
// row 7's top (308) plus its 8 plus the 2-pixel gap.
CellCorner cellCorner(int row, int column) {
    // Row 7 is only kSeriesGap high.
    const int y = row * (kCellSize + kCellGap) - (row > kLanthanideRow - 1 ? kCellSize - kSeriesGap : 0);
    return {column * (kCellSize + kCellGap), y};
}

Rgb cellFill(int atomicNumber, CellState state) {
    if (state == CellState::Chosen) return {0x2F, 0x6F, 0xC0};
    Rgb fill;
    switch (elementBlock(atomicNumber)) {
    case 's': fill = {0xFF, 0xE4, 0xCC}; break;
    case 'p': fill = {0xDD, 0xF0, 0xD0}; break;
    case 'd': fill = {0xD6, 0xE6, 0xF7}; break;
    // Covers 'f' and also 0, the block of a number outside the table.
    default: fill = {0xEE, 0xDD, 0xF2}; break;
    }
    if (state == CellState::Hovered) {
        // A tenth darker.
        fill = {std::uint8_t(fill.red * 100 / 110), std::uint8_t(fill.green * 100 / 110),
                std::uint8_t(fill.blue * 100 / 110)};
    }
    return fill;
}

Rgb cellFrame(CellState state) {
    return state == CellState::Chosen ? Rgb{0x1A, 0x3F, 0x70} : Rgb{0xA0, 0xA0, 0xA0};
}

Rgb cellInk(CellState state) {
    return state == CellState::Chosen ? Rgb{0xFF, 0xFF, 0xFF} : Rgb{0x00, 0x00, 0x00};
}

std::span<const SeriesMark> seriesMarks() {
    // Rows 5 and 6, column 2: group 3 of periods 6 and 7.
    static constexpr std::array<SeriesMark, 2> marks{{{5, 2, "57–71\n镧系"}, {6, 2, "89–103\n锕系"}}};
    return marks;
}

std::vector<int> cellFocusOrder() {
    std::vector<int> order;
    order.reserve(diagram::elements.size());
    // Tab follows the order of diagram::elements.
    for (const diagram::Element& element : diagram::elements) order.push_back(element.atomicNumber);
    return order;
}

}  // namespace behaviour
