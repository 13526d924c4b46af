// The element table's looks: geometry, colours and marks.
#include <gtest/gtest.h>

#include <set>

#include "behaviour/element_table.h"
#include "behaviour/element_table_layout.h"

using behaviour::CellState;
using behaviour::Rgb;

namespace {

// The cell pitch is 44 in both directions, so column 17 starts at 748 and row 6 at 264.
TEST(ElementTableLayout, CellsTileTheGridWithTheSeriesGap) {
    EXPECT_EQ(behaviour::cellCorner(0, 0).x, 0);
    EXPECT_EQ(behaviour::cellCorner(0, 17).x, 17 * 44);
    EXPECT_EQ(behaviour::cellCorner(6, 0).y, 6 * 44);
    // Row 7 is the 8-pixel gap, with the usual 2 on either side of it.
    EXPECT_EQ(behaviour::cellCorner(8, 2).y, behaviour::cellCorner(6, 2).y + 42 + 2 + 8 + 2);
    EXPECT_EQ(behaviour::cellCorner(9, 2).y, behaviour::cellCorner(8, 2).y + 44);
    // The last row and column end exactly at the grid's size, with no trailing margin.
    EXPECT_EQ(behaviour::cellCorner(9, 0).y + behaviour::kCellSize, behaviour::kGridHeight);
    EXPECT_EQ(behaviour::cellCorner(0, 17).x + behaviour::kCellSize, behaviour::kGridWidth);
    // No two cells overlap.
    std::set<std::pair<int, int>> corners;
    // A corner that repeats makes set::insert return false in .second. That catches two elements
    // placed in one cell.
    for (int z = 1; z <= 118; ++z) {
        const behaviour::TableCell cell = behaviour::periodicTableCell(z);
        const auto at = behaviour::cellCorner(cell.row, cell.column);
        EXPECT_TRUE(corners.insert({at.x, at.y}).second) << z;
    }
}

// Elements 1 and 2 share one fill, and 57 and 92 share another. Chosen replaces the block colour
// with one blue for every element.
TEST(ElementTableLayout, BlockColoursAndStates) {
    const struct {
        int z;
        Rgb fill;
    } blocks[] = {{1, {0xFF, 0xE4, 0xCC}},  {2, {0xFF, 0xE4, 0xCC}},  {8, {0xDD, 0xF0, 0xD0}},
                  {26, {0xD6, 0xE6, 0xF7}}, {57, {0xEE, 0xDD, 0xF2}}, {92, {0xEE, 0xDD, 0xF2}}};
    for (const auto& b : blocks) {
        EXPECT_EQ(behaviour::cellFill(b.z, CellState::Normal), b.fill) << b.z;
        EXPECT_EQ(behaviour::cellFill(b.z, CellState::Chosen), (Rgb{0x2F, 0x6F, 0xC0})) << b.z;
    }
    EXPECT_EQ(behaviour::cellFill(1, CellState::Hovered), (Rgb{0xE7, 0xCF, 0xB9}));  // a tenth darker
    EXPECT_EQ(behaviour::cellInk(CellState::Chosen), (Rgb{0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(behaviour::cellInk(CellState::Hovered), (Rgb{0, 0, 0}));
    // Only inequality is required here, so the chosen frame's exact colour is free to change.
    EXPECT_NE(behaviour::cellFrame(CellState::Chosen), behaviour::cellFrame(CellState::Normal));
}

TEST(ElementTableLayout, MarksSitInTheEmptyGroup3CellsAndTabVisitsByNumber) {
    // No element may occupy a mark's cell, and each mark's text must contain a line break.
    for (const behaviour::SeriesMark& mark : behaviour::seriesMarks()) {
        for (int z = 1; z <= 118; ++z) {
            const behaviour::TableCell cell = behaviour::periodicTableCell(z);
            EXPECT_FALSE(cell.row == mark.row && cell.column == mark.column) << z;
        }
        EXPECT_NE(mark.text.find('\n'), std::string_view::npos);
    }
    ASSERT_EQ(behaviour::seriesMarks().size(), 2u);
    EXPECT_EQ(behaviour::seriesMarks()[0].text, "57–71\n镧系");
    EXPECT_EQ(behaviour::seriesMarks()[1].text, "89–103\n锕系");
    // Focus order follows atomic number from 1 to 118, not the cells' positions in the grid.
    const std::vector<int> order = behaviour::cellFocusOrder();
    ASSERT_EQ(order.size(), 118u);
    for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], int(i) + 1);
}

}  // namespace
