// What the windows tell assistive technology, and the keys that work from
// every control: the names as data, the shortcut rules, the element table's
// arrow-key moves.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "behaviour/accessible_names.h"
#include "behaviour/element_table.h"
#include "behaviour/keyboard_access.h"
#include "diagram/diagram_parameters.h"
#include "diagram/species_table.h"

using namespace behaviour;

namespace {

int z(const char* symbol) {
    return diagram::elementBySymbol(symbol)->atomicNumber;
}

}  // namespace

TEST(AccessibleNames, EditBoxesByTheirCaptions) {
    const char* expected[] = {"核电荷", "第1层", "第2层", "第3层", "第4层", "第5层", "第6层", "第7层"};
    for (int box = 0; box < 8; ++box) EXPECT_EQ(fieldName(box), expected[box]) << box;
    EXPECT_EQ(fieldName(-1), "");
    EXPECT_EQ(fieldName(8), "");
}

// Each of the 38 presets says which species it enters, and no two agree.
TEST(AccessibleNames, PresetsBySpecies) {
    std::set<std::string> names;
    for (const diagram::ElementPreset& preset : diagram::elementPresets) {
        const std::string name = presetName(preset);
        EXPECT_FALSE(name.empty()) << preset.buttonName;
        names.insert(name);
    }
    EXPECT_EQ(names.size(), diagram::elementPresets.size());
    EXPECT_EQ(presetName(*diagram::findPreset("Fe3")), "Fe³⁺ 铁离子");
    EXPECT_EQ(presetName(*diagram::findPreset("Fe2")), "Fe²⁺ 亚铁离子");
    EXPECT_EQ(presetName(*diagram::findPreset("H2")), "H⁻ 氢负离子");
    EXPECT_EQ(presetName(*diagram::findPreset("Na")), "Na 钠原子");
    EXPECT_EQ(presetName(*diagram::findPreset("N1")), "N³⁻ 氮离子");
}

TEST(AccessibleNames, Colours) {
    EXPECT_EQ(colourName(0x000000), "黑色");
    EXPECT_EQ(colourName(0xFF0000), "红色");
    EXPECT_EQ(colourName(0x0000FF), "蓝色");
    // Bits above the colour are not part of it.
    EXPECT_EQ(colourName(0xFF00FF00), "鲜绿");
    EXPECT_EQ(colourName(0x123456), "红 18 绿 52 蓝 86");
    EXPECT_EQ(colourPickerName(0xFFFFFF), "绘图颜色：白色");
}

TEST(AccessibleNames, CanvasFollowsTheHintLine) {
    diagram::DiagramParameters p;
    p.nuclearCharge = 11;
    p.shellCounts = {2, 8, 0, 0, 0, 0, 0};
    const CanvasText sodiumIon = canvasText(p);
    EXPECT_NE(sodiumIon.name.find("Na⁺ 钠离子"), std::string::npos) << sodiumIon.name;
    EXPECT_EQ(sodiumIon.description, sodiumIon.name);  // no rule broken

    // A broken rule is part of the description, not of the name.
    p.shellCounts = {2, 9, 0, 0, 0, 0, 0};
    const CanvasText broken = canvasText(p);
    EXPECT_NE(broken.name, sodiumIon.name);
    EXPECT_GT(broken.description.size(), broken.name.size());
    EXPECT_EQ(broken.description.rfind(broken.name, 0), 0u);

    // No element: the name still says what is wrong.
    p.nuclearCharge = 0;
    EXPECT_FALSE(canvasText(p).name.empty());
}

TEST(AccessibleNames, ElementCells) {
    EXPECT_EQ(elementCellName(26), "铁 Fe");
    EXPECT_EQ(elementCellDescription(26), "26 号元素");
    EXPECT_EQ(elementCellName(0), "");
    EXPECT_EQ(elementCellName(119), "");
}

TEST(KeyboardAccess, EditBoxKeepsOnlyCopyWithASelection) {
    std::set<std::string> keys;
    for (const WindowShortcut& shortcut : kWindowShortcuts) {
        keys.insert(shortcut.keys);
        EXPECT_FALSE(editBoxKeepsShortcut(shortcut.command, false)) << shortcut.keys;
        EXPECT_EQ(editBoxKeepsShortcut(shortcut.command, true), shortcut.command == WindowCommand::copyPicture)
            << shortcut.keys;
    }
    EXPECT_EQ(keys, (std::set<std::string>{"Ctrl+C", "Ctrl+S", "Ctrl+E", "Ctrl+W"}));
}

// Arrows move in the table's layout, over its gaps, and stop at its edges.
TEST(KeyboardAccess, ArrowsInTheElementTable) {
    struct Move {
        const char* from;
        Direction direction;
        const char* to;
    };
    const Move moves[] = {
        {"Fe", Direction::right, "Co"}, {"Fe", Direction::left, "Mn"}, {"Fe", Direction::up, "Fe"},
        {"Fe", Direction::down, "Ru"},  {"H", Direction::right, "He"}, {"He", Direction::left, "H"},
        {"B", Direction::left, "Be"},   {"Be", Direction::right, "B"}, {"H", Direction::down, "Li"},
        {"H", Direction::up, "H"},      {"H", Direction::left, "H"},   {"Og", Direction::right, "Og"},
        {"Y", Direction::down, "La"},   {"La", Direction::up, "Y"},    {"Lu", Direction::down, "Lr"},
        {"Fr", Direction::down, "Fr"},  {"Ne", Direction::up, "He"},   {"Al", Direction::up, "B"},
    };
    for (const Move& m : moves)
        EXPECT_EQ(neighbourElement(z(m.from), m.direction), z(m.to)) << m.from << " " << int(m.direction);
    EXPECT_EQ(neighbourElement(0, Direction::right), 0);
}

// Every element can be reached from hydrogen with the arrow keys alone.
TEST(KeyboardAccess, ArrowsReachEveryElement) {
    std::set<int> seen{1};
    std::vector<int> todo{1};
    while (!todo.empty()) {
        const int at = todo.back();
        todo.pop_back();
        for (Direction d : {Direction::left, Direction::right, Direction::up, Direction::down})
            if (const int next = neighbourElement(at, d); seen.insert(next).second) todo.push_back(next);
    }
    EXPECT_EQ(seen.size(), std::size_t(diagram::kElementCount));
}
