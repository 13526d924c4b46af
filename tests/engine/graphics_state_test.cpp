// The state of a graphics object: transforms and page units, the clip,
// saved states and containers, and the settings' ranges. Rectangles are
// filled crisply (no smoothing, half-pixel offset) so that the ink shows
// exactly where a transform or clip put them.
#include <functional>

#include "tests/engine/drawing_surface.h"

using namespace drawing_test;

namespace {

class StateTest : public ::testing::Test {
protected:
    void SetUp() override {
        startEngine();
        ASSERT_EQ(surface.create(160, 120), Ok);
        ASSERT_EQ(GdipCreateSolidFill(0xFF2060A0, &brush.brush), Ok);
        // With the half offset a rectangle with whole-number edges covers whole pixels only:
        // fill(0, 0, 10, 10) inks exactly columns and rows 0 to 9. Every expected QRect below
        // assumes this.
        ASSERT_EQ(GdipSetPixelOffsetMode(g(), PixelOffsetModeHalf), Ok);
    }
    GpGraphics* g() const { return surface.graphics; }
    // ASSERT_EQ inside this void helper only leaves the helper when it fails; the calling test
    // goes on, and its later EXPECTs still run.
    void fill(REAL x, REAL y, REAL w, REAL h) { ASSERT_EQ(GdipFillRectangle(g(), brush.get(), x, y, w, h), Ok); }
    // The world transform is reset first so that the 3000x3000 square, from -1000 to 2000, covers
    // the whole surface in device pixels whatever a case did to the transform. The clip is left
    // alone, so the ink that remains shows the clip alone.
    void fillEverything() {
        ASSERT_EQ(GdipResetWorldTransform(g()), Ok);
        fill(-1000, -1000, 3000, 3000);
    }

    Surface surface;
    Brush brush;
};

// One row of the transform table: setUp changes the graphics state, filled is the rectangle then
// drawn in world units, and ink is the device box it must cover.
struct TransformCase {
    const char* name;
    std::function<void(GpGraphics*)> setUp;
    GpRectF filled;
    QRect ink;
    // Lets gtest print a failing parameter by its name instead of as raw bytes.
    friend void PrintTo(const TransformCase& c, std::ostream* os) { *os << c.name; }
};

class TransformTest : public StateTest, public ::testing::WithParamInterface<TransformCase> {};

// setUp runs after the fixture's SetUp. The statuses of the calls inside each setUp are not
// checked, so a refused call shows up only as wrong ink.
TEST_P(TransformTest, MovesWhatIsDrawn) {
    GetParam().setUp(g());
    fill(GetParam().filled.X, GetParam().filled.Y, GetParam().filled.Width, GetParam().filled.Height);
    EXPECT_EQ(surface.inkBounds(128), GetParam().ink);
}

// The name generator returns each case's name, giving test names such as
// Transforms/TransformTest.MovesWhatIsDrawn/translate. gtest accepts only letters, digits and
// underscores there, hence the underscored names.
INSTANTIATE_TEST_SUITE_P(
    Transforms, TransformTest,
    ::testing::Values(TransformCase{"translate",
                                    [](GpGraphics* g) { GdipTranslateWorldTransform(g, 50, 20, MatrixOrderPrepend); },
                                    {0, 0, 10, 10},
                                    QRect(50, 20, 10, 10)},
                      TransformCase{"scale",
                                    [](GpGraphics* g) { GdipScaleWorldTransform(g, 2, 3, MatrixOrderPrepend); },
                                    {5, 5, 10, 10},
                                    QRect(10, 15, 20, 30)},
                      // Clockwise quarter turn, then moved right: (x, y) -> (100 - y, x).
                      TransformCase{"rotate_then_translate",
                                    [](GpGraphics* g) {
                                        // The rectangle spans x 10..40 and y 20..30. Through (x,
                                        // y) -> (100 - y, x) its x becomes 100 - 30 to 100 - 20,
                                        // which is 70..80, and its y becomes 10..40: QRect(70, 10,
                                        // 10, 30).
                                        GdipRotateWorldTransform(g, 90, MatrixOrderPrepend);
                                        // Appended, the translation acts after the rotation, so it
                                        // moves the turned shape right in device terms.
                                        GdipTranslateWorldTransform(g, 100, 0, MatrixOrderAppend);
                                    },
                                    {10, 20, 30, 10},
                                    QRect(70, 10, 10, 30)},
                      // Prepending acts first: scale, then the translation already there.
                      TransformCase{"prepend_order",
                                    [](GpGraphics* g) {
                                        GdipTranslateWorldTransform(g, 10, 0, MatrixOrderPrepend);
                                        // The 0..5 square is first scaled to 0..10 and then moved
                                        // by 10, so the ink spans 10..20.
                                        GdipScaleWorldTransform(g, 2, 2, MatrixOrderPrepend);
                                    },
                                    {0, 0, 5, 5},
                                    QRect(10, 0, 10, 10)},
                      TransformCase{"append_order",
                                    [](GpGraphics* g) {
                                        GdipTranslateWorldTransform(g, 10, 0, MatrixOrderPrepend);
                                        // Appended, the scale acts last and doubles the
                                        // translation too: 0..5 moves to 10..15 and is then scaled
                                        // to 20..30, giving QRect(20, 0, 10, 10).
                                        GdipScaleWorldTransform(g, 2, 2, MatrixOrderAppend);
                                    },
                                    {0, 0, 5, 5},
                                    QRect(20, 0, 10, 10)},
                      TransformCase{"inches_at_half_scale",
                                    [](GpGraphics* g) {
                                        // One inch at the surface's 96 dpi is 96 pixels, and the
                                        // page scale of 0.5 halves that, so the 1x1 rectangle inks
                                        // 48x48.
                                        GdipSetPageUnit(g, UnitInch);
                                        GdipSetPageScale(g, 0.5f);
                                    },
                                    {0, 0, 1, 1},
                                    QRect(0, 0, 48, 48)},
                      TransformCase{"points",
                                    [](GpGraphics* g) { GdipSetPageUnit(g, UnitPoint); },
                                    {0, 0, 72, 36},
                                    QRect(0, 0, 96, 48)},
                      TransformCase{"millimetres",
                                    [](GpGraphics* g) { GdipSetPageUnit(g, UnitMillimeter); },
                                    {0, 0, 25.4f, 12.7f},
                                    QRect(0, 0, 96, 48)},
                      TransformCase{"page_then_world",
                                    [](GpGraphics* g) {
                                        // Document units are 300 to the inch. The world
                                        // translation of 300 is in page units and applies before
                                        // the page conversion: 300 units is one inch, 96 pixels,
                                        // and the 150-unit square is half an inch, 48 pixels.
                                        GdipSetPageUnit(g, UnitDocument);
                                        GdipTranslateWorldTransform(g, 300, 0, MatrixOrderPrepend);
                                    },
                                    {0, 0, 150, 150},
                                    QRect(96, 0, 48, 48)},
                      TransformCase{"container",
                                    [](GpGraphics* g) {
                                        // The container maps src onto dst: 20 units onto 40 pixels
                                        // is a scale of 2 with the origin at (10, 10), so the
                                        // square 0..10 lands on 10..30.
                                        const GpRectF dst{10, 10, 40, 40}, src{0, 0, 20, 20};
                                        GraphicsContainer c;
                                        GdipBeginContainer(g, &dst, &src, UnitPixel, &c);
                                    },
                                    {0, 0, 10, 10},
                                    QRect(10, 10, 20, 20)},
                      TransformCase{"inside_container_world",
                                    [](GpGraphics* g) {
                                        // The outer translation by 100 still applies to what is
                                        // drawn inside the container, and the inner translation
                                        // adds to it, so the square lands at (100, 50).
                                        GdipTranslateWorldTransform(g, 100, 0, MatrixOrderPrepend);
                                        GraphicsContainer c;
                                        GdipBeginContainer2(g, &c);
                                        GdipTranslateWorldTransform(g, 0, 50, MatrixOrderPrepend);
                                    },
                                    {0, 0, 10, 10},
                                    QRect(100, 50, 10, 10)}),
    [](const auto& info) { return std::string(info.param.name); });

// One row of the clip table. No rectangle is given because every case fills the whole surface and
// only the clip decides the ink.
struct ClipCase {
    const char* name;
    std::function<void(GpGraphics*)> setUp;
    QRect ink;  // empty: nothing may be drawn
    friend void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }
};

class ClipTest : public StateTest, public ::testing::WithParamInterface<ClipCase> {};

// fillEverything resets only the world transform, so whatever clip setUp left stays in force for
// the fill.
TEST_P(ClipTest, LimitsWhatIsDrawn) {
    GetParam().setUp(g());
    fillEverything();
    EXPECT_EQ(surface.inkBounds(128), GetParam().ink);
}

INSTANTIATE_TEST_SUITE_P(
    Clips, ClipTest,
    ::testing::Values(
        ClipCase{"replace", [](GpGraphics* g) { GdipSetClipRectI(g, 10, 10, 50, 50, CombineModeReplace); },
                 QRect(10, 10, 50, 50)},
        ClipCase{"intersect",
                 [](GpGraphics* g) {
                     // Replace sets 10..60 on both axes; intersecting with 30..80 leaves 30..60, a
                     // 30x30 square at (30, 30).
                     GdipSetClipRectI(g, 10, 10, 50, 50, CombineModeReplace);
                     GdipSetClipRectI(g, 30, 30, 50, 50, CombineModeIntersect);
                 },
                 QRect(30, 30, 30, 30)},
        ClipCase{"exclude",
                 [](GpGraphics* g) {
                     // Excluding the band y 0..35 from the 10..60 square keeps y 35..60, 25 high,
                     // at its full width.
                     GdipSetClipRectI(g, 10, 10, 50, 50, CombineModeReplace);
                     GdipSetClipRectI(g, 0, 0, 100, 35, CombineModeExclude);
                 },
                 QRect(10, 35, 50, 25)},
        ClipCase{"union",
                 [](GpGraphics* g) {
                     // The union is two separate squares. inkBounds reports one box around both,
                     // from (10, 10) to (120, 70), so the gap between them is not checked.
                     GdipSetClipRectI(g, 10, 10, 20, 20, CombineModeReplace);
                     GdipSetClipRectI(g, 100, 50, 20, 20, CombineModeUnion);
                 },
                 QRect(10, 10, 110, 60)},
        ClipCase{"complement",
                 [](GpGraphics* g) {
                     // Complement keeps the new rectangle minus the current clip: x 40..60 without
                     // 0..50 leaves 50..60, on rows 0..10.
                     GdipSetClipRectI(g, 0, 0, 50, 120, CombineModeReplace);
                     GdipSetClipRectI(g, 40, 0, 20, 10, CombineModeComplement);
                 },
                 QRect(50, 0, 10, 10)},
        ClipCase{"xor",
                 [](GpGraphics* g) {
                     // Xor keeps what only one of the two covers: the 20x20 square minus its top
                     // half, which leaves rows 10..20.
                     GdipSetClipRectI(g, 0, 0, 20, 20, CombineModeReplace);
                     GdipSetClipRectI(g, 0, 0, 20, 10, CombineModeXor);
                 },
                 QRect(0, 10, 20, 10)},
        ClipCase{"intersect_with_infinite",
                 [](GpGraphics* g) { GdipSetClipRectI(g, 5, 6, 7, 8, CombineModeIntersect); }, QRect(5, 6, 7, 8)},
        ClipCase{"translated",
                 [](GpGraphics* g) {
                     // The clip moves in device pixels: 10 + 5 = 15 across and 10 - 5 = 5 down.
                     GdipSetClipRectI(g, 10, 10, 20, 20, CombineModeReplace);
                     GdipTranslateClipI(g, 5, -5);
                 },
                 QRect(15, 5, 20, 20)},
        // The clip stays where it was set when the transform changes later.
        ClipCase{"set_under_transform",
                 [](GpGraphics* g) {
                     // The clip rectangle is given in world units and goes through the transform
                     // in force when it is set, so it lands on device x 20..30. fillEverything's
                     // later reset of the transform leaves it there.
                     GdipTranslateWorldTransform(g, 20, 0, MatrixOrderPrepend);
                     GdipSetClipRectI(g, 0, 0, 10, 10, CombineModeReplace);
                 },
                 QRect(20, 0, 10, 10)},
        ClipCase{"empty", [](GpGraphics* g) { GdipSetClipRectI(g, 10, 10, 0, 0, CombineModeReplace); }, QRect()},
        ClipCase{"restored_by_saved_state",
                 [](GpGraphics* g) {
                     // Saving captures the clip with the rest of the state, so restoring undoes
                     // the later clip at (100, 100).
                     GdipSetClipRectI(g, 10, 10, 20, 20, CombineModeReplace);
                     GraphicsState s;
                     GdipSaveGraphics(g, &s);
                     GdipSetClipRectI(g, 100, 100, 5, 5, CombineModeReplace);
                     GdipRestoreGraphics(g, s);
                 },
                 QRect(10, 10, 20, 20)},
        ClipCase{"container_keeps_outer_clip",
                 [](GpGraphics* g) {
                     // Inside the container the new clip is limited by the outer one instead of
                     // replacing it: 10..30 with 0..20 leaves 10..20 on both axes.
                     GdipSetClipRectI(g, 10, 10, 20, 20, CombineModeReplace);
                     GraphicsContainer c;
                     GdipBeginContainer2(g, &c);
                     GdipSetClipRectI(g, 0, 0, 20, 20, CombineModeReplace);
                 },
                 QRect(10, 10, 10, 10)},
        ClipCase{"reset",
                 [](GpGraphics* g) {
                     // After a reset the clip is unbounded again, and the fill covers the whole
                     // 160x120 surface.
                     GdipSetClipRectI(g, 10, 10, 20, 20, CombineModeReplace);
                     GdipResetClip(g);
                 },
                 QRect(0, 0, 160, 120)}),
    [](const auto& info) { return std::string(info.param.name); });

// Clear fills only inside the clip and leaves the rest of the surface as it was.
TEST_F(StateTest, ClearStaysWithinTheClip) {
    ASSERT_EQ(GdipSetClipRectI(g(), 20, 20, 30, 30, CombineModeReplace), Ok);
    ASSERT_EQ(GdipGraphicsClear(g(), 0xFFFFFFFF), Ok);
    EXPECT_EQ(surface.inkBounds(), QRect(20, 20, 30, 30));
}

TEST_F(StateTest, ClipQueriesAnswerInWorldCoordinates) {
    // answer starts TRUE so that a query that wrote nothing would fail the check. The fresh clip
    // is unbounded, hence not empty.
    BOOL answer = TRUE;
    EXPECT_EQ(GdipIsClipEmpty(g(), &answer), Ok);
    EXPECT_FALSE(answer);
    // The clip is set under the identity transform, so it covers device x 10..50 and y 10..30. The
    // translation afterwards changes only how the queries see it.
    ASSERT_EQ(GdipSetClipRectI(g(), 10, 10, 40, 20, CombineModeReplace), Ok);
    ASSERT_EQ(GdipTranslateWorldTransform(g(), 10, 0, MatrixOrderPrepend), Ok);
    GpRectF bounds{};
    ASSERT_EQ(GdipGetClipBounds(g(), &bounds), Ok);
    EXPECT_FLOAT_EQ(bounds.X, 0);  // device 10 is world 0 now
    EXPECT_FLOAT_EQ(bounds.Width, 40);
    // World (5, 15) is device (15, 15), which is inside. World (45, 15) is device (55, 15), past
    // the clip's right edge at 50.
    EXPECT_EQ(GdipIsVisiblePoint(g(), 5, 15, &answer), Ok);
    EXPECT_TRUE(answer);
    EXPECT_EQ(GdipIsVisiblePointI(g(), 45, 15, &answer), Ok);
    EXPECT_FALSE(answer);
    // World x 35..55, y 25..45 is device x 45..65, y 25..45. That overlaps the clip only in x
    // 45..50, y 25..30, and a partial overlap is enough for true.
    EXPECT_EQ(GdipIsVisibleRect(g(), 35, 25, 20, 20, &answer), Ok);
    EXPECT_TRUE(answer);
    // The visible clip is also limited by the surface.
    ASSERT_EQ(GdipSetClipRectI(g(), 100, 100, 500, 500, CombineModeReplace), Ok);
    // Set under the translation, the clip covers device x 110..610 and y 100..600. The surface
    // cuts that to x 110..160 and y 100..120, which is reported back in world units as X 100,
    // width 50, height 20.
    GpRect visible{};
    ASSERT_EQ(GdipGetVisibleClipBoundsI(g(), &visible), Ok);
    EXPECT_EQ(visible.X, 100);
    EXPECT_EQ(visible.Width, 50);  // device 110..160
    EXPECT_EQ(visible.Height, 20);
    // World (500, 500) is device (510, 500), wholly off the 160x120 surface. The clip itself is
    // not empty; only its visible part is.
    ASSERT_EQ(GdipSetClipRectI(g(), 500, 500, 10, 10, CombineModeReplace), Ok);
    EXPECT_EQ(GdipIsClipEmpty(g(), &answer), Ok);
    EXPECT_FALSE(answer);
    EXPECT_EQ(GdipIsVisibleClipEmpty(g(), &answer), Ok);
    EXPECT_TRUE(answer);
}

TEST_F(StateTest, GetClipFillsTheCallersRegion) {
    // GetClip writes into this region, which the caller creates and deletes.
    GpRegion* region = nullptr;
    ASSERT_EQ(GdipCreateRegion(&region), Ok);
    BOOL infinite = FALSE;
    // With no clip set, the region comes back unbounded.
    ASSERT_EQ(GdipGetClip(g(), region), Ok);
    ASSERT_EQ(GdipIsInfiniteRegion(region, g(), &infinite), Ok);
    EXPECT_TRUE(infinite);
    // The clip covers device 10..40 by 20..60. After the scale by 2, GetClip reports it in world
    // units, halved to X 5, Y 10, width 15; height 20 is not checked.
    ASSERT_EQ(GdipSetClipRectI(g(), 10, 20, 30, 40, CombineModeReplace), Ok);
    ASSERT_EQ(GdipScaleWorldTransform(g(), 2, 2, MatrixOrderPrepend), Ok);
    ASSERT_EQ(GdipGetClip(g(), region), Ok);
    GpRectF bounds{};
    ASSERT_EQ(GdipGetRegionBounds(region, g(), &bounds), Ok);
    EXPECT_FLOAT_EQ(bounds.X, 5);
    EXPECT_FLOAT_EQ(bounds.Y, 10);
    EXPECT_FLOAT_EQ(bounds.Width, 15);
    // The region sets the clip of another graphics back where it was.
    ASSERT_EQ(GdipResetClip(g()), Ok);
    // SetClipRegion takes the region in world units under the current scale of 2, so 5, 10, 15, 20
    // becomes device 10, 20, 30, 40 again. fillEverything resets the transform only afterwards, so
    // the clip stays put.
    ASSERT_EQ(GdipSetClipRegion(g(), region, CombineModeReplace), Ok);
    fillEverything();
    EXPECT_EQ(surface.inkBounds(128), QRect(10, 20, 30, 40));
    GdipDeleteRegion(region);
}

// Each call names the destination space before the source space and transforms p in place, so the
// three calls chain: world to device, device to page, page to world.
TEST_F(StateTest, TransformPointsMapsBetweenSpaces) {
    ASSERT_EQ(GdipSetPageUnit(g(), UnitInch), Ok);
    ASSERT_EQ(GdipTranslateWorldTransform(g(), 1, 0, MatrixOrderPrepend), Ok);
    GpPointF p[] = {{0.5f, 0.25f}};
    // With inches as the page unit, the world translation of 1 is one inch. World (0.5, 0.25) is
    // page (1.5, 0.25) inches, which at 96 dpi is device (144, 24).
    ASSERT_EQ(GdipTransformPoints(g(), CoordinateSpaceDevice, CoordinateSpaceWorld, p, 1), Ok);
    EXPECT_FLOAT_EQ(p[0].X, 144);
    EXPECT_FLOAT_EQ(p[0].Y, 24);
    // From device back to page: 144 / 96 = 1.5 inches.
    ASSERT_EQ(GdipTransformPoints(g(), CoordinateSpacePage, CoordinateSpaceDevice, p, 1), Ok);
    EXPECT_FLOAT_EQ(p[0].X, 1.5f);
    // From page to world, undoing the translation of 1: 1.5 - 1 = 0.5.
    ASSERT_EQ(GdipTransformPoints(g(), CoordinateSpaceWorld, CoordinateSpacePage, p, 1), Ok);
    EXPECT_FLOAT_EQ(p[0].X, 0.5f);
    // 3 lies past CoordinateSpaceDevice, the last space, so it is refused; so is a count of 0 on
    // the next line.
    EXPECT_EQ(GdipTransformPoints(g(), 3, CoordinateSpaceWorld, p, 1), InvalidParameter);
    EXPECT_EQ(GdipTransformPoints(g(), CoordinateSpaceWorld, CoordinateSpacePage, p, 0), InvalidParameter);
}

TEST_F(StateTest, SavedStatesNest) {
    // outer records AntiAlias and inner records None.
    GraphicsState outer, inner;
    ASSERT_EQ(GdipSetSmoothingMode(g(), SmoothingModeAntiAlias), Ok);
    ASSERT_EQ(GdipSaveGraphics(g(), &outer), Ok);
    ASSERT_EQ(GdipSetSmoothingMode(g(), SmoothingModeNone), Ok);
    ASSERT_EQ(GdipSaveGraphics(g(), &inner), Ok);
    ASSERT_EQ(GdipSetSmoothingMode(g(), SmoothingModeHighSpeed), Ok);
    // Restoring the outer state drops the inner one too.
    ASSERT_EQ(GdipRestoreGraphics(g(), outer), Ok);
    // mode starts at -1 so that a get that writes nothing fails the check.
    SmoothingMode mode = -1;
    ASSERT_EQ(GdipGetSmoothingMode(g(), &mode), Ok);
    EXPECT_EQ(mode, SmoothingModeAntiAlias);
    ASSERT_EQ(GdipSetSmoothingMode(g(), SmoothingModeHighQuality), Ok);
    // The inner state was dropped by the earlier restore. Restoring it still returns Ok but
    // changes nothing, and HighQuality stays.
    ASSERT_EQ(GdipRestoreGraphics(g(), inner), Ok);
    ASSERT_EQ(GdipGetSmoothingMode(g(), &mode), Ok);
    EXPECT_EQ(mode, SmoothingModeHighQuality);
}

TEST_F(StateTest, SettingsKeepValidValuesAndRefuseOthers) {
    // One row per setting: its default, a value it must keep, and a value just outside its range
    // that it must refuse.
    struct Setting {
        const char* name;
        std::function<GpStatus(GpGraphics*, int)> set;
        std::function<GpStatus(GpGraphics*, int*)> get;
        int defaultValue, valid, invalid;
    };
    // Pixel offset reads Half first because the fixture's SetUp set it. Text contrast is a UINT,
    // so lambdas adapt its calls to the int signatures.
    const Setting settings[] = {
        {"compositing mode", GdipSetCompositingMode, GdipGetCompositingMode, 0, 1, 2},
        {"compositing quality", GdipSetCompositingQuality, GdipGetCompositingQuality, 0, 3, -1},
        {"smoothing", GdipSetSmoothingMode, GdipGetSmoothingMode, 0, 4, -1},
        {"pixel offset", GdipSetPixelOffsetMode, GdipGetPixelOffsetMode, PixelOffsetModeHalf, 3, 5},
        {"text hint", GdipSetTextRenderingHint, GdipGetTextRenderingHint, 0, 5, 6},
        {"interpolation", GdipSetInterpolationMode, GdipGetInterpolationMode, 0, 7, 8},
        {"page unit", GdipSetPageUnit, GdipGetPageUnit, UnitDisplay, UnitMillimeter, UnitWorld},
        {"text contrast", [](GpGraphics* g, int v) { return GdipSetTextContrast(g, UINT(v)); },
         [](GpGraphics* g, int* v) { return GdipGetTextContrast(g, reinterpret_cast<UINT*>(v)); }, 4, 12, 13},
    };
    // For each setting the loop reads the default, sets the valid value and tries the invalid one.
    // It then reads again to show that the refused set left the valid value in place, and finally
    // checks that a null out-pointer is refused.
    for (const Setting& s : settings) {
        // SCOPED_TRACE adds the setting's name to any failure in this pass of the loop.
        SCOPED_TRACE(s.name);
        // -99 matches no default, so a get that writes nothing fails.
        int value = -99;
        ASSERT_EQ(s.get(g(), &value), Ok);
        EXPECT_EQ(value, s.defaultValue);
        EXPECT_EQ(s.set(g(), s.valid), Ok);
        EXPECT_EQ(s.set(g(), s.invalid), InvalidParameter);
        ASSERT_EQ(s.get(g(), &value), Ok);
        EXPECT_EQ(value, s.valid);
        EXPECT_EQ(s.get(g(), nullptr), InvalidParameter);
    }
    REAL scale = 0, dpi = 0;
    // A page scale of 0 is refused, and the scale stays at its default of 1.
    EXPECT_EQ(GdipSetPageScale(g(), 0), InvalidParameter);
    EXPECT_EQ(GdipGetPageScale(g(), &scale), Ok);
    EXPECT_EQ(scale, 1);
    // 96 dpi is the figure the unit conversions in the transform cases rely on.
    EXPECT_EQ(GdipGetDpiX(g(), &dpi), Ok);
    EXPECT_EQ(dpi, 96);
    INT x = 0, y = 0;
    // The rendering origin accepts negative coordinates and returns them unchanged.
    EXPECT_EQ(GdipSetRenderingOrigin(g(), 3, -4), Ok);
    EXPECT_EQ(GdipGetRenderingOrigin(g(), &x, &y), Ok);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, -4);
    EXPECT_EQ(GdipFlush(g(), FlushIntentionSync), Ok);
    // The comment record is given the three bytes of "abc", without the terminator.
    EXPECT_EQ(GdipComment(g(), 3, reinterpret_cast<const BYTE*>("abc")), Ok);
}

TEST_F(StateTest, WorldTransformRoundTripsThroughMatrices) {
    GpMatrix* m = nullptr;
    // GdipCreateMatrix2 takes m11, m12, m21, m22, dx, dy, and GetMatrixElements returns them in
    // that order, so e[1] is m12 = 2 and e[5] is dy = 6.
    ASSERT_EQ(GdipCreateMatrix2(1, 2, 3, 4, 5, 6, &m), Ok);
    ASSERT_EQ(GdipSetWorldTransform(g(), m), Ok);
    GpMatrix* out = nullptr;
    // GetWorldTransform writes into a matrix the caller created, just as GetClip does with a
    // region.
    ASSERT_EQ(GdipCreateMatrix(&out), Ok);
    ASSERT_EQ(GdipGetWorldTransform(g(), out), Ok);
    REAL e[6] = {};
    ASSERT_EQ(GdipGetMatrixElements(out, e), Ok);
    EXPECT_EQ(e[1], 2);
    EXPECT_EQ(e[5], 6);
    GpMatrix* singular = nullptr;
    // Its determinant is 1 * 4 - 2 * 2 = 0, so it has no inverse, and SetWorldTransform refuses
    // it.
    ASSERT_EQ(GdipCreateMatrix2(1, 2, 2, 4, 0, 0, &singular), Ok);
    EXPECT_EQ(GdipSetWorldTransform(g(), singular), InvalidParameter);
    for (GpMatrix* x : {m, out, singular}) GdipDeleteMatrix(x);
}

TEST_F(StateTest, CompositingSourceCopyReplacesPixels) {
    // An opaque square of the fixture's 0xFF2060A0 brush lies under the half-transparent red.
    fill(0, 0, 20, 20);
    Brush half;
    ASSERT_EQ(GdipCreateSolidFill(0x80FF0000, &half.brush), Ok);
    // With SourceCopy the brush's colour, its alpha of 0x80 included, is written as it is instead
    // of being blended over what is there.
    ASSERT_EQ(GdipSetCompositingMode(g(), CompositingModeSourceCopy), Ok);
    ASSERT_EQ(GdipFillRectangleI(g(), half.get(), 0, 0, 10, 10), Ok);
    // (5, 5) lies inside both rectangles. Alpha must stay near 0x80 and red near 0xFF. Blue is 0
    // in the red brush but 0xA0 in the square below, so any blending would leave blue above 0.
    const ARGB c = surface.pixel(5, 5);
    EXPECT_NEAR(int(c >> 24), 0x80, 1);
    EXPECT_NEAR(int((c >> 16) & 0xFF), 0xFF, 2);
    EXPECT_EQ(c & 0xFF, 0u) << "blended with what was there";
}

}  // namespace
