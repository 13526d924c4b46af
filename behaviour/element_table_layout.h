// How the element table window looks, whatever toolkit draws it: the
// cells' size and spacing, their block colours and states, the texts
// inside a cell, the marks that point at the two series, and the order the
// keyboard visits the cells in.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "behaviour/view_types.h"

namespace behaviour {

constexpr int kCellSize = 42;
constexpr int kCellGap = 2;
// The height of grid row 7, the gap before the two series.
constexpr int kSeriesGap = 8;

// The top-left corner of grid cell (row, column) from the grid's corner.
struct CellCorner {
    int x = 0, y = 0;
};
CellCorner cellCorner(int row, int column);
// The grid's whole size.
constexpr int kGridWidth = 18 * (kCellSize + kCellGap) - kCellGap;
constexpr int kGridHeight = 9 * (kCellSize + kCellGap) + kSeriesGap;

enum class CellState { Normal, Hovered, Chosen };

// The cell's fill, frame and ink for element `atomicNumber`.
Rgb cellFill(int atomicNumber, CellState state);
Rgb cellFrame(CellState state);
Rgb cellInk(CellState state);

// The three texts inside a cell, in the cell's own pixels, with their font
// sizes in pixels.
struct CellText {
    Rect96 area;
    int pixelSize;
    bool bold;
};
constexpr CellText kCellNumber{{3, 1, kCellSize - 4, 10}, 8, false};
constexpr CellText kCellSymbol{{0, 8, kCellSize, 18}, 14, true};
constexpr CellText kCellName{{0, 25, kCellSize, 15}, 11, false};

// A mark in group 3 of periods 6 and 7 that points at its series below.
struct SeriesMark {
    int row, column;
    std::string_view text;  // two lines: the range, then the series' name
};
std::span<const SeriesMark> seriesMarks();
constexpr int kSeriesMarkPixelSize = 10;

// The colour of the search's "nothing found" message.
constexpr Rgb kSearchErrorColour{0xC0, 0x00, 0x00};

// The atomic numbers in the order Tab visits the cells.
std::vector<int> cellFocusOrder();

}  // namespace behaviour
