// The model's defaults and the renderer's picture: size, background, colour
// and the release of everything it makes.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "graphics/binding.h"
#include "diagram/diagram_renderer.h"
#include "tests/diagram/diagram_test_support.h"

namespace {

using diagram::diagramBitmap;
using diagram::diagramParameters;
using diagram::renderDiagram;
using diagram_test::resetModel;
using test_image::alpha;
using test_image::blue;
using test_image::green;
using test_image::Pixels;
using test_image::pixelsOf;
using test_image::red;
using Shells = std::array<std::int32_t, diagram::kShellCount>;

// Registering at static initialisation sets up the globals and the graphics engine before any
// test, and disposes the picture before the engine stops. The pointer is kept only for that side
// effect.
[[maybe_unused]] ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(
    new diagram_test::DiagramEnvironment);

// Compares all four fields exactly. It is used inside EXPECT_TRUE, which is why those calls wrap
// the comparison in extra parentheses.
bool operator==(const graphics::FloatRect& a, const graphics::FloatRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

TEST(DiagramParameters, DefaultsAreTheFullSevenShellAtom) {
    // Both fields are set to odd values first. The defaults must then reset drawColor to 0 but
    // leave whiteBackground at 7.
    diagramParameters.whiteBackground = 7;
    diagramParameters.drawColor = 0x123456;
    diagram::setDefaultParameters();
    const diagram::DiagramParameters& p = diagramParameters;
    EXPECT_EQ(p.nuclearCharge, 118);
    EXPECT_EQ(p.shellCounts, (Shells{2, 8, 18, 32, 32, 18, 8}));
    EXPECT_EQ(p.drawColor, 0u);
    EXPECT_EQ(p.whiteBackground, 7) << "the flag is not the defaults' to set";
    EXPECT_TRUE((p.nucleusEllipse == graphics::FloatRect{10, 10, 100, 100}));
    EXPECT_TRUE((p.nucleusLabelBox == graphics::FloatRect{25, 40, 90, 90}));
    EXPECT_EQ(p.bitmapSize.x, 0);
    EXPECT_EQ(p.bitmapSize.y, 0);
    EXPECT_EQ(p.bitmapSize.height, 120);
    // The default shell label boxes start at x = 135 and step 50 per shell.
    const float xs[] = {135, 185, 235, 285, 335, 385, 435};
    for (int k = 1; k <= diagram::kShellCount; ++k) {
        EXPECT_TRUE((p.shellLabelBoxes[k - 1] == graphics::FloatRect{xs[k - 1], 40, 70, 70})) << "shell " << k;
    }

    // The label boxes are records of their own, not views of box 1.
    diagramParameters.shellLabelBoxes[0] = {1, 2, 3, 4};
    for (int k = 2; k <= diagram::kShellCount; ++k) {
        EXPECT_TRUE((p.shellLabelBoxes[k - 1] == graphics::FloatRect{xs[k - 1], 40, 70, 70})) << "shell " << k;
    }
    // This test has no fixture, so it restores the global model itself.
    resetModel();
}

// The table fits width = 130 + 50 × the outermost shell with a positive count, and never less than
// 180. So {2,8,1} gives 130 + 150 = 280, an empty or non-positive model gives 180, and INT32_MAX
// in shell 6 gives 430.
TEST(WidthForShells, FollowsTheOutermostOccupiedShellFromTwoOn) {
    const struct {
        Shells shells;
        int width;
    } cases[] = {
        {{0, 0, 0, 0, 0, 0, 0}, 180},         {{2, 0, 0, 0, 0, 0, 0}, 180},         {{99, 0, 0, 0, 0, 0, 0}, 180},
        {{2, 1, 0, 0, 0, 0, 0}, 230},         {{2, 8, 1, 0, 0, 0, 0}, 280},         {{2, 8, 14, 2, 0, 0, 0}, 330},
        {{2, 8, 18, 32, 1, 0, 0}, 380},       {{2, 8, 18, 32, 32, 1, 0}, 430},      {{2, 8, 18, 32, 32, 18, 8}, 480},
        {{0, 0, 0, 0, 0, 0, 1}, 480},         {{1, 1, 0, 1, 0, 0, 0}, 330},  // a gap at shell 3
        {{2, 8, 0, 0, 0, 0, 0}, 230},         {{2, 8, 0, 0, 0, 0, -1}, 230},        {{-5, -1, -1, -1, -1, -1, -1}, 180},
        {{0, 0, 0, INT32_MIN, 0, 0, 0}, 180}, {{0, 0, 0, 0, 0, INT32_MAX, 0}, 430},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(diagram::widthForShells(c.shells), c.width)
            << c.shells[0] << "," << c.shells[1] << "," << c.shells[2] << "," << c.shells[3] << "," << c.shells[4]
            << "," << c.shells[5] << "," << c.shells[6];
    }
}

// Resets the shared model before and after each test, so no test depends on another's changes.
class Renderer : public ::testing::Test {
protected:
    void SetUp() override { resetModel(); }
    void TearDown() override { resetModel(); }
};

// The bitmap's width follows the shells, its height is always 120, and bitmapSize.width is updated
// to match.
TEST_F(Renderer, PictureSizeFollowsTheShells) {
    const struct {
        Shells shells;
        int width;
    } cases[] = {
        {{2, 8, 18, 32, 32, 18, 8}, 480}, {{0, 0, 0, 0, 0, 0, 0}, 180}, {{2, 0, 0, 0, 0, 0, 0}, 180},
        {{0, 0, 0, 0, 0, 0, 8}, 480},     {{1, 1, 0, 1, 0, 0, 0}, 330}, {{2, 8, -3, 0, 0, 0, 0}, 230},
    };
    for (const auto& c : cases) {
        diagramParameters.shellCounts = c.shells;
        renderDiagram();
        ASSERT_TRUE(diagramBitmap->IsValid());
        EXPECT_EQ(diagramBitmap->GetImageWidth(), unsigned(c.width));
        EXPECT_EQ(diagramBitmap->GetImageHeight(), 120u);
        EXPECT_EQ(diagramParameters.bitmapSize.width, float(c.width));
    }
}

// Regions a diagram with the given shells may touch: the nucleus with its
// label, and each occupied shell's arcs and count, with a margin for the
// pen's width and anti-aliasing.
struct Box {
    int x, y, width, height;
    // Half-open on the right and bottom edges.
    bool contains(int px, int py) const { return px >= x && py >= y && px < x + width && py < y + height; }
};
// The regions are the nucleus circle and its label, and for each shell with a positive count, two
// arc boxes and a count box at x = 50k. For shell 1 the count box starts at 135, where
// shellLabelBoxes[0] starts.
std::vector<Box> drawnRegions(const Shells& shells) {
    std::vector<Box> regions = {{7, 7, 106, 106}, {25, 40, 90, 55}};
    for (int k = 1; k <= diagram::kShellCount; ++k) {
        if (shells[k - 1] <= 0) continue;
        const int x = 50 * k;
        regions.push_back({x + 77, 7, 27, 39});   // upper arc, -50..-10 degrees
        regions.push_back({x + 77, 75, 27, 39});  // lower arc, 10..50 degrees
        regions.push_back({x + 85, 40, 70, 55});  // the count
    }
    return regions;
}

TEST_F(Renderer, BackgroundStaysTransparentOutsideTheDrawing) {
    const Shells cases[] = {
        {2, 8, 18, 32, 32, 18, 8}, {2, 0, 0, 0, 0, 0, 0}, {1, 1, 0, 1, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}};
    for (const Shells& shells : cases) {
        diagramParameters.shellCounts = shells;
        renderDiagram();
        const Pixels image = pixelsOf(*diagramBitmap);
        ASSERT_FALSE(image.empty());
        const std::vector<Box> regions = drawnRegions(shells);
        // A stray pixel is any pixel with nonzero alpha that lies in no region. Drawn pixels must
        // number over 400 in every case, including the case with no shells.
        int stray = 0, drawn = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                if (alpha(image.at(x, y)) == 0) continue;
                ++drawn;
                bool inside = false;
                for (const Box& r : regions) inside = inside || r.contains(x, y);
                if (!inside) ++stray;
            }
        }
        // Also where a shell is left out: its place is in no region.
        EXPECT_EQ(stray, 0) << "pixels drawn outside the circle, arcs and texts";
        EXPECT_GT(drawn, 400) << "the nucleus and its label at least";
    }
}

// A flag of 1 fills the picture white and is cleared to 0 by the render. The next render is
// transparent again.
TEST_F(Renderer, WhiteBackgroundIsOneShot) {
    diagramParameters.shellCounts = {2, 8, 1, 0, 0, 0, 0};
    diagramParameters.whiteBackground = 1;
    renderDiagram();
    EXPECT_EQ(diagramParameters.whiteBackground, 0);
    Pixels image = pixelsOf(*diagramBitmap);
    ASSERT_EQ(image.width, 280);
    const struct { int x, y; } corners[] = {{1, 1}, {278, 1}, {1, 118}, {278, 118}, {60, 100}};
    // The corners and (60,100), inside the circle, are all pure white, while (10,60), on the
    // circle's left edge, is opaque black in the default colour.
    for (const auto p : corners) EXPECT_EQ(image.at(p.x, p.y), 0xFFFFFFFFu) << p.x << "," << p.y;
    EXPECT_EQ(image.at(10, 60), 0xFF000000u) << "the circle, black on white";

    renderDiagram();
    image = pixelsOf(*diagramBitmap);
    EXPECT_EQ(alpha(image.at(1, 1)), 0);
    EXPECT_EQ(alpha(image.at(60, 100)), 0);

    // Only exactly 1 asks for white.
    diagramParameters.whiteBackground = 2;
    renderDiagram();
    EXPECT_EQ(alpha(pixelsOf(*diagramBitmap).at(1, 1)), 0);
    EXPECT_EQ(diagramParameters.whiteBackground, 2);
}

// The white fill covers the picture to its edges: the clipboard copy must
// have no transparent rim.
TEST_F(Renderer, WhiteBackgroundCoversEveryPixel) {
    // Both a drawn model and one with no shells must come out fully opaque. The first see-through
    // pixel is recorded for the failure message.
    for (const Shells& shells : {Shells{2, 8, 1, 0, 0, 0, 0}, Shells{}}) {
        diagramParameters.shellCounts = shells;
        diagramParameters.whiteBackground = 1;
        renderDiagram();
        const Pixels image = pixelsOf(*diagramBitmap);
        ASSERT_FALSE(image.empty());
        int seeThrough = 0;
        int firstX = -1, firstY = -1;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                if (alpha(image.at(x, y)) == 255) continue;
                if (seeThrough++ == 0) firstX = x, firstY = y;
            }
        }
        EXPECT_EQ(seeThrough, 0) << "first at " << firstX << "," << firstY << " of " << image.width << "x"
                                 << image.height;
    }
}

// Toolkit red, 0x000000FF, must appear as ARGB 0xFFFF0000 on every visible pixel. Faint edges get
// a looser RGB tolerance, and over 300 pixels must be fully opaque.
TEST_F(Renderer, DrawColourIsOpaqueOnTheStrokes) {
    const struct {
        diagram::ToolkitColor color;
        std::uint32_t argb;
    } cases[] = {{0x000000FF, 0xFFFF0000}, {0x00FF0000, 0xFF0000FF}, {0x00000000, 0xFF000000}};
    for (const auto& c : cases) {
        diagramParameters.drawColor = c.color;
        renderDiagram();
        const Pixels image = pixelsOf(*diagramBitmap);
        ASSERT_FALSE(image.empty());
        int opaque = 0, wrongHue = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const std::uint32_t px = image.at(x, y);
                if (alpha(px) == 0) continue;
                if (alpha(px) == 255) ++opaque;
                // Anti-aliased edges shade off in alpha only; allow for the
                // rounding of the faintest ones.
                const int tolerance = alpha(px) >= 64 ? 2 : 40;
                if (std::abs(red(px) - red(c.argb)) > tolerance || std::abs(green(px) - green(c.argb)) > tolerance ||
                    std::abs(blue(px) - blue(c.argb)) > tolerance)
                    ++wrongHue;
            }
        }
        EXPECT_EQ(wrongHue, 0) << std::hex << c.argb;
        EXPECT_GT(opaque, 300) << std::hex << c.argb;
        // The leftmost and topmost points of the nucleus circle.
        EXPECT_EQ(image.at(10, 60), c.argb);
        EXPECT_EQ(image.at(60, 10), c.argb);
    }
}

TEST_F(Renderer, HoldsExactlyOnePictureAndReleasesEveryTool) {
    // The first render happens before the counts are reset, so a picture is already held when
    // counting starts.
    renderDiagram();  // diagramBitmap holds a picture from here on
    graphics::resetCallCounts();
    constexpr int kRenderings = 5;
    for (int i = 0; i < kRenderings; ++i) renderDiagram();

    using graphics::callCount;
    // Every picture made is released but the one diagramBitmap holds.
    EXPECT_EQ(callCount("GdipCreateBitmapFromScan0"), unsigned(kRenderings));
    EXPECT_EQ(callCount("GdipCloneImage"), unsigned(kRenderings));
    EXPECT_EQ(callCount("GdipDisposeImage"), 2u * kRenderings);
    EXPECT_TRUE(diagramBitmap->IsValid());
    // One context per local picture, none for the copy.
    EXPECT_EQ(callCount("GdipGetImageGraphicsContext"), unsigned(kRenderings));
    // Each context must be deleted at least once.
    EXPECT_GE(callCount("GdipDeleteGraphics"), unsigned(kRenderings));
    // Tools: each made once per rendering and deleted once.
    EXPECT_EQ(callCount("GdipCreatePen1"), unsigned(kRenderings));
    EXPECT_EQ(callCount("GdipDeletePen"), unsigned(kRenderings));
    EXPECT_EQ(callCount("GdipCreateFont"), unsigned(kRenderings));
    EXPECT_EQ(callCount("GdipDeleteFont"), unsigned(kRenderings));
    // Font families must balance, whatever their number.
    EXPECT_EQ(callCount("GdipCreateFontFamilyFromName"), callCount("GdipDeleteFontFamily"));
    EXPECT_EQ(callCount("GdipCreateSolidFill"), 2u * kRenderings);
    EXPECT_EQ(callCount("GdipDeleteBrush"), 2u * kRenderings);
    // The label format is never created: the engine's default applies.
    EXPECT_EQ(callCount("GdipCreateStringFormat"), 0u);
    // The default model fills all seven shells, so each render draws eight labels (the nucleus and
    // seven counts) and fourteen arcs (two per shell).
    EXPECT_EQ(callCount("GdipDrawString"), 8u * kRenderings);
    EXPECT_EQ(callCount("GdipDrawArc"), 14u * kRenderings);
}

TEST_F(Renderer, ChargeTextIsDrawnForZeroAndNegativeCharges) {
    // The label is drawn for every value; its pixels sit in the nucleus.
    for (const std::int32_t charge : {0, -3, 118, INT32_MIN}) {
        diagramParameters.nuclearCharge = charge;
        diagramParameters.shellCounts = {};
        renderDiagram();
        const Pixels image = pixelsOf(*diagramBitmap);
        int ink = 0;
        for (int y = 40; y < 100; ++y)
            for (int x = 25; x < 100; ++x) ink += alpha(image.at(x, y)) != 0;
        EXPECT_GT(ink, 50) << charge;
    }
}

}  // namespace
