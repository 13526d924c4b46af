// The default diagram drawn by hand through the wrapper classes, as the
// renderer draws it, compared with the renderer's reference picture of the
// default diagram (tests/diagram/data/default.png, made by the diagram's
// golden test; tests/support/golden_image.h has the tolerance).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "graphics/bitmap.h"
#include "graphics/font.h"
#include "graphics/graphics_session.h"
#include "graphics/pen.h"
#include "graphics/solid_brush.h"
#include "graphics/string_format.h"
#include "tests/support/golden_image.h"

namespace graphics {
namespace {

using test_image::alpha;
using test_image::Pixels;

constexpr int kWidth = 480, kHeight = 120;
constexpr const char* kCounts[] = {"2", "8", "18", "32", "32", "18", "8"};

// Draws the diagram and reads it back as straight ARGB.
Pixels drawDiagram() {
    Pen pen;
    Font font;
    SolidBrush textBrush;
    Bitmap picture;
    EXPECT_TRUE(pen.CreatePen1(0xFF000000, 2.0f, UnitWorld));
    EXPECT_TRUE(font.CreateFromFamilyName("Times New Roman", 36.0f, FontStyleRegular, UnitWorld));
    EXPECT_TRUE(textBrush.CreateSolidFill(0xFF000000));
    EXPECT_TRUE(picture.CreateFromScan0(kWidth, kHeight));
    EXPECT_TRUE(picture.SetSmoothingMode(SmoothingModeHighQuality));
    EXPECT_TRUE(picture.SetTextRenderingHint(TextRenderingHintAntiAliasGridFit));
    EXPECT_TRUE(picture.DrawEllipse(pen, 10, 10, 100, 100));
    {
        StringFormat format;  // never created: the default layout
        EXPECT_TRUE(picture.DrawString("+118", font, textBrush, FloatRect{25, 40, 90, 90}, format));
    }
    for (int k = 1; k <= 7; ++k) {
        const float x = 50.0f * k;
        EXPECT_TRUE(picture.DrawArc(pen, x, 0, 100, 100, -50, 40));
        EXPECT_TRUE(picture.DrawArc(pen, x, 20, 100, 100, 10, 40));
        StringFormat format;
        EXPECT_TRUE(
            picture.DrawString(kCounts[k - 1], font, textBrush, FloatRect{135.0f + 50 * (k - 1), 40, 70, 70}, format));
    }
    return test_image::pixelsOf(picture);
}

int alphaAt(const Pixels& image, double x, double y) {
    return alpha(image.at(int(std::lround(x)), int(std::lround(y))));
}

// The most alpha within `radius` pixels of (x, y).
int inkNear(const Pixels& image, double x, double y, int radius = 1) {
    int best = 0;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) best = std::max(best, alphaAt(image, x + dx, y + dy));
    return best;
}

class DiagramDrawingTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(GraphicsSession::Start()); }
};

TEST_F(DiagramDrawingTest, DrawsTheNucleusBracketsAndCounts) {
    const Pixels image = drawDiagram();
    ASSERT_EQ(image.width, kWidth);
    struct Point {
        int x, y;
    };
    // The nucleus outline at its four extremes; the charge inside it.
    for (const Point p : {Point{10, 60}, Point{110, 60}, Point{60, 10}, Point{60, 110}})
        EXPECT_GT(inkNear(image, p.x, p.y), 128) << p.x << "," << p.y;
    int chargeInk = 0;
    for (int y = 40; y < 100; ++y)
        for (int x = 25; x < 105; ++x) chargeInk += alpha(image.at(x, y)) > 128;
    EXPECT_GT(chargeInk, 200);
    for (int k = 1; k <= 7; ++k) {
        SCOPED_TRACE(k);
        const double dx = 50.0 * (k - 1);
        // Both arcs at their documented ends, the gap between them empty.
        EXPECT_GT(inkNear(image, 132.1 + dx, 11.7), 100);
        EXPECT_GT(inkNear(image, 149.2 + dx, 41.3), 100);
        EXPECT_GT(inkNear(image, 149.2 + dx, 78.7), 100);
        EXPECT_GT(inkNear(image, 132.1 + dx, 108.3), 100);
        // The count stands in the bracket's gap, across its right edge.
        int countInk = 0;
        for (int y = 48; y < 88; ++y)
            for (int x = int(135 + dx); x < int(185 + dx) && x < kWidth; ++x) countInk += alpha(image.at(x, y)) > 128;
        EXPECT_GT(countInk, 40);
    }
    // Transparent around the drawing.
    for (const Point p : {Point{0, 0}, Point{479, 0}, Point{0, 119}, Point{479, 119}, Point{470, 60}})
        EXPECT_EQ(alpha(image.at(p.x, p.y)), 0) << p.x << "," << p.y;
}

TEST_F(DiagramDrawingTest, MatchesTheRenderersReferencePicture) {
    EXPECT_TRUE(test_image::matchesGolden(drawDiagram(), ZELVARO_TEST_SOURCE "/diagram/data/default.png",
                                          ZELVARO_TEST_OUTPUT, test_image::Reference::Borrowed));
}

}  // namespace
}  // namespace graphics
