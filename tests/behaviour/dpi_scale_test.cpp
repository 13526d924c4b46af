// Scaling the 96-dpi layout to a screen's resolution.
#include <gtest/gtest.h>

#include "behaviour/dpi_scale.h"
#include "behaviour/main_window_layout.h"

using behaviour::DpiScale;
using behaviour::Rect96;

TEST(DpiScale, RoundsLengthsToTheNearestPixel) {
    struct Case {
        int dpi, length, expected;
    } cases[] = {
        {96, 23, 23}, {120, 23, 29}, {144, 23, 35}, {192, 23, 46},    {120, 2, 3},  // 2.5 rounds up
        {144, 1, 2},  {144, -3, -5}, {120, 0, 0},   {168, 920, 1610},
    };
    for (const Case& c : cases) EXPECT_EQ(DpiScale{c.dpi}.px(c.length), c.expected) << c.dpi << " " << c.length;
}

TEST(DpiScale, NeighboursThatTouchKeepTouchingAtEveryScale) {
    // The edit boxes stand 23 pixels apart, 20 high; the canvas ends where
    // the group box begins less a gap. Scaled by edges, no gap opens or closes.
    for (int dpi : {96, 120, 144, 192, 240}) {
        const DpiScale scale{dpi};
        const Rect96 left{0, 0, 37, 10}, right{37, 0, 41, 10};
        EXPECT_EQ(scale.rect(left).right(), scale.rect(right).x) << dpi;
        for (int box = 0; box + 1 < 8; ++box) {
            const Rect96 a = scale.rect(behaviour::fieldLayout(box)), b = scale.rect(behaviour::fieldLayout(box + 1));
            EXPECT_NEAR(b.y - a.y, 23.0 * dpi / 96, 1.0) << dpi;
        }
        const Rect96 client = scale.rect({0, 0, behaviour::kMainClientWidth, behaviour::kMainClientHeight});
        EXPECT_NEAR(client.width, 920.0 * dpi / 96, 0.5) << dpi;
    }
    EXPECT_EQ(DpiScale{}.rect({3, 5, 7, 11}), (Rect96{3, 5, 7, 11}));
}

TEST(DpiScale, OnlyPlausibleResolutionsAreUsed) {
    for (int reported : {0, -96, 72, 95, 10000}) EXPECT_EQ(behaviour::usableDpi(reported), 96) << reported;
    for (int reported : {96, 120, 144, 192, 288}) EXPECT_EQ(behaviour::usableDpi(reported), reported);
}
