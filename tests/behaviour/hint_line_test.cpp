// The hint line's parts and colours; canvas_hint says what they read.
#include <gtest/gtest.h>

#include "behaviour/canvas_hint.h"
#include "behaviour/hint_line.h"

namespace {

diagram::DiagramParameters model(std::int32_t charge, std::array<std::int32_t, diagram::kShellCount> shells) {
    diagram::DiagramParameters p;
    p.nuclearCharge = charge;
    p.shellCounts = shells;
    return p;
}

TEST(HintLine, SpeciesInGreyThenTheWarningInRed) {
    const auto sodium = behaviour::hintLine(model(11, {2, 8, 1, 0, 0, 0, 0}));
    ASSERT_EQ(sodium.size(), 1u);
    EXPECT_EQ(sodium[0].text, behaviour::canvasHint(model(11, {2, 8, 1, 0, 0, 0, 0})).species);
    EXPECT_EQ(sodium[0].colour, (behaviour::Rgb{0x40, 0x40, 0x40}));
    EXPECT_FALSE(sodium[0].warning);

    const auto broken = behaviour::hintLine(model(11, {3, 8, 0, 0, 0, 0, 0}));
    ASSERT_EQ(broken.size(), 2u);
    EXPECT_TRUE(broken[1].warning);
    EXPECT_EQ(broken[1].colour, (behaviour::Rgb{0xD0, 0x00, 0x00}));

    // No element: only the warning, which says so.
    const auto none = behaviour::hintLine(model(200, {2, 0, 0, 0, 0, 0, 0}));
    ASSERT_EQ(none.size(), 1u);
    EXPECT_TRUE(none[0].warning);
    // Under the picture (120 high), inside the 536 × 192 canvas.
    EXPECT_GE(behaviour::kHintArea.y, 120);
    EXPECT_LE(behaviour::kHintArea.right(), 536);
    EXPECT_LE(behaviour::kHintArea.bottom(), 192);
}

}  // namespace
