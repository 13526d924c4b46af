// The main window's 96-dpi layout.
#include <gtest/gtest.h>

#include "behaviour/main_window_layout.h"
#include "diagram/element_presets.h"

using behaviour::ControlId;
using behaviour::Rect96;

namespace {

// True when inner lies wholly within outer; shared edges still count as inside, because right()
// and bottom() are compared with <=.
bool inside(const Rect96& inner, const Rect96& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() &&
           inner.bottom() <= outer.bottom();
}
// Strict comparisons, so two rectangles that only touch along an edge, one ending at x 100 and the
// next starting there, do not overlap.
bool overlap(const Rect96& a, const Rect96& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

TEST(MainWindowLayout, ControlsFitTheClientAreaWithoutOverlapping) {
    const Rect96 client{0, 0, behaviour::kMainClientWidth, behaviour::kMainClientHeight};
    std::vector<Rect96> top;
    // Walks the ids by integer value from Canvas to PresetGroup, so it relies on those enumerators
    // being consecutive; each placement is checked against every earlier one.
    for (int id = int(ControlId::Canvas); id <= int(ControlId::PresetGroup); ++id) {
        const Rect96 place = behaviour::layoutOf(ControlId(id));
        EXPECT_GT(place.width, 0) << id;
        EXPECT_TRUE(inside(place, client)) << id;
        for (const Rect96& other : top) EXPECT_FALSE(overlap(place, other)) << id;
        top.push_back(place);
    }
    // Field1 must agree with fieldLayout(0), and Field8's rectangle is pinned to exact 96-dpi
    // coordinates.
    EXPECT_EQ(behaviour::layoutOf(ControlId::Field1), behaviour::fieldLayout(0));
    EXPECT_EQ(behaviour::layoutOf(ControlId::Field8), (Rect96{594, 169, 80, 20}));
}

TEST(MainWindowLayout, EveryPresetHasItsOwnPlaceInTheGroup) {
    const Rect96 group = behaviour::layoutOf(ControlId::PresetGroup);
    // Preset places are relative to the group, so the group's own origin is dropped.
    const Rect96 inGroup{0, 0, group.width, group.height};
    // MoreElements is placed first, so no preset may cover that button either.
    std::vector<Rect96> placed{behaviour::layoutOf(ControlId::MoreElements)};
    for (const diagram::ElementPreset& preset : diagram::elementPresets) {
        const auto place = behaviour::presetLayout(diagram::presetShortName(preset));
        ASSERT_TRUE(place) << preset.buttonName;
        EXPECT_TRUE(inside(*place, inGroup)) << preset.buttonName;
        for (const Rect96& other : placed) EXPECT_FALSE(overlap(*place, other)) << preset.buttonName;
        placed.push_back(*place);
    }
    // An unknown short name gives an empty result instead of a place.
    EXPECT_FALSE(behaviour::presetLayout("Xx"));
    EXPECT_EQ(behaviour::presetLayout("Na"), (Rect96{8, 104, 32, 32}));
}

}  // namespace
