// Images drawn onto a graphics object: scaled, mirrored onto a
// parallelogram, in part, at their physical size, and cached.
#include "tests/engine/drawing_surface.h"

using namespace drawing_test;

namespace {

// Opaque colours for the four source pixels.
constexpr ARGB kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;

// Each test starts the engine, makes a 100 x 80 target and fills a 2 x 2 source. Nearest-neighbour
// interpolation keeps every scaled pixel an exact source colour rather than a blend, which all the
// exact pixel checks rely on.
class ImagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        startEngine();
        ASSERT_EQ(surface.create(100, 80), Ok);
        // A 2 x 2 source: red, green / blue, white.
        ASSERT_EQ(source.create(2, 2), Ok);
        ASSERT_EQ(GdipBitmapSetPixel(source.bitmap, 0, 0, kRed), Ok);
        ASSERT_EQ(GdipBitmapSetPixel(source.bitmap, 1, 0, kGreen), Ok);
        ASSERT_EQ(GdipBitmapSetPixel(source.bitmap, 0, 1, kBlue), Ok);
        ASSERT_EQ(GdipBitmapSetPixel(source.bitmap, 1, 1, kWhite), Ok);
        ASSERT_EQ(GdipSetInterpolationMode(g(), InterpolationModeNearestNeighbor), Ok);
    }
    GpGraphics* g() const { return surface.graphics; }
    // The colours at the centres of the four quarters of (x, y, 2s, 2s).
    void expectQuarters(int x, int y, int s, ARGB tl, ARGB tr, ARGB bl, ARGB br) {
        // For x = 10, y = 20, s = 10 this samples (15, 25), (25, 25), (15, 35) and (25, 35).
        EXPECT_EQ(surface.pixel(x + s / 2, y + s / 2), tl);
        EXPECT_EQ(surface.pixel(x + s + s / 2, y + s / 2), tr);
        EXPECT_EQ(surface.pixel(x + s / 2, y + s + s / 2), bl);
        EXPECT_EQ(surface.pixel(x + s + s / 2, y + s + s / 2), br);
    }

    Surface surface, source;
};

TEST_F(ImagesTest, RectangleStretchesTheWholeImage) {
    // Each source pixel covers a 10 x 10 block, and nothing is inked outside the 20 x 20
    // destination.
    ASSERT_EQ(GdipDrawImageRectI(g(), source.image(), 10, 20, 20, 20), Ok);
    expectQuarters(10, 20, 10, kRed, kGreen, kBlue, kWhite);
    EXPECT_EQ(surface.inkBounds(), QRect(10, 20, 20, 20));
}

TEST_F(ImagesTest, ThreePointsMapOntoAParallelogram) {
    // Upper-left at the right, upper-right at the left: mirrored.
    const GpPointF mirrored[] = {{40, 10}, {20, 10}, {40, 30}};
    // The three points are the destination's upper-left, upper-right and lower-left. Here source x
    // runs from 40 back to 20, so the columns swap inside the box from (20, 10) to (40, 30).
    ASSERT_EQ(GdipDrawImagePoints(g(), source.image(), mirrored, 3), Ok);
    expectQuarters(20, 10, 10, kGreen, kRed, kWhite, kBlue);
    // A quarter turn clockwise: the top row runs down the right side.
    ASSERT_EQ(GdipGraphicsClear(g(), 0), Ok);
    // The source top row runs from (70, 10) down to (70, 30) and its left column runs leftward to
    // x = 50. That puts red at (65, 15), green at (65, 25), blue at (55, 15) and white at (55,
    // 25).
    const GpPoint turned[] = {{70, 10}, {70, 30}, {50, 10}};
    ASSERT_EQ(GdipDrawImagePointsI(g(), source.image(), turned, 3), Ok);
    expectQuarters(50, 10, 10, kBlue, kRed, kWhite, kGreen);
    // Two points are refused.
    EXPECT_EQ(GdipDrawImagePoints(g(), source.image(), mirrored, 2), InvalidParameter);
}

TEST_F(ImagesTest, SourceRectanglesPickAPart) {
    // Source rectangle (1, 0, 1, 2) is the right column, stretched over 10 x 10: green on top,
    // white below.
    ASSERT_EQ(GdipDrawImageRectRectI(g(), source.image(), 0, 0, 10, 10, 1, 0, 1, 2, UnitPixel, nullptr, nullptr,
                                     nullptr),
              Ok);
    EXPECT_EQ(surface.pixel(5, 2), kGreen);
    EXPECT_EQ(surface.pixel(5, 7), kWhite);
    // At a point, unscaled: one pixel per source pixel.
    ASSERT_EQ(GdipDrawImagePointRectI(g(), source.image(), 50, 50, 0, 1, 2, 1, UnitPixel), Ok);
    EXPECT_EQ(surface.pixel(50, 50), kBlue);
    EXPECT_EQ(surface.pixel(51, 50), kWhite);
    EXPECT_EQ(surface.alpha(50, 51), 0);
    // The source in inches: 1/96 inch is one pixel at 96 dpi.
    const GpPointF at[] = {{60, 60}, {70, 60}, {60, 70}};
    // A 1/96-inch square selects only the red pixel, which then fills the 10 x 10 square at (60,
    // 60).
    ASSERT_EQ(GdipDrawImagePointsRect(g(), source.image(), at, 3, 0, 0, 1.0f / 96, 1.0f / 96, UnitInch, nullptr,
                                      nullptr, nullptr),
              Ok);
    EXPECT_EQ(surface.pixel(65, 65), kRed);
}

TEST_F(ImagesTest, PointDrawsAtPhysicalSize) {
    // At 48 dpi the 2-pixel source is 1/24 inch wide, which is 4 pixels at 96 dpi.
    ASSERT_EQ(GdipBitmapSetResolution(source.bitmap, 48, 48), Ok);
    ASSERT_EQ(GdipDrawImageI(g(), source.image(), 10, 10), Ok);
    // 2 pixels at 48 dpi are 4 pixels at 96.
    EXPECT_EQ(surface.inkBounds(), QRect(10, 10, 4, 4));
}

TEST_F(ImagesTest, AbortingCallbackStopsTheDraw) {
    // The callback asks to abort on every call, so the draw reports Aborted and leaves no ink.
    auto abort = [](void*) -> BOOL { return TRUE; };
    EXPECT_EQ(GdipDrawImageRectRect(g(), source.image(), 0, 0, 10, 10, 0, 0, 2, 2, UnitPixel, nullptr, abort, nullptr),
              Aborted);
    EXPECT_TRUE(surface.inkBounds().isEmpty());
    // A source rectangle in world units is refused.
    EXPECT_EQ(GdipDrawImageRectRect(g(), source.image(), 0, 0, 10, 10, 0, 0, 2, 2, UnitWorld, nullptr, nullptr,
                                    nullptr),
              InvalidParameter);
}

TEST_F(ImagesTest, ImageDrawnOntoItselfReadsTheOldPixels) {
    ASSERT_EQ(GdipDrawImageRectI(g(), source.image(), 0, 0, 20, 20), Ok);
    // The target is copied onto itself at (20, 0). Its quarters there match the first draw, so the
    // copy reads the pixels as they were before it began.
    ASSERT_EQ(GdipDrawImageI(g(), surface.image(), 20, 0), Ok);
    expectQuarters(20, 0, 10, kRed, kGreen, kBlue, kWhite);
}

TEST_F(ImagesTest, CachedBitmapsDrawUnscaledAfterTranslation) {
    GpCachedBitmap* cached = nullptr;
    // The cache is tied to this graphics. Under a pure translation it draws one-to-one at (10 + 5,
    // 10 + 7).
    ASSERT_EQ(GdipCreateCachedBitmap(source.bitmap, g(), &cached), Ok);
    ASSERT_EQ(GdipTranslateWorldTransform(g(), 5, 7, MatrixOrderPrepend), Ok);
    ASSERT_EQ(GdipDrawCachedBitmap(g(), cached, 10, 10), Ok);
    EXPECT_EQ(surface.pixel(15, 17), kRed);
    EXPECT_EQ(surface.pixel(16, 18), kWhite);
    ASSERT_EQ(GdipScaleWorldTransform(g(), 2, 2, MatrixOrderPrepend), Ok);
    // Once the transform scales, the cached bitmap is refused with WrongState rather than drawn.
    EXPECT_EQ(GdipDrawCachedBitmap(g(), cached, 10, 10), WrongState);
    EXPECT_EQ(GdipDeleteCachedBitmap(cached), Ok);
    // A second delete of the same cached bitmap is refused.
    EXPECT_EQ(GdipDeleteCachedBitmap(cached), InvalidParameter);
}

TEST_F(ImagesTest, DisposedImageLeavesItsGraphicsHarmless) {
    Surface other;
    ASSERT_EQ(other.create(4, 4), Ok);
    ASSERT_EQ(GdipDisposeImage(other.image()), Ok);
    // Each handle is cleared after its manual release, so the Surface holds no freed handle.
    other.bitmap = nullptr;
    // The graphics outlives its image. Drawing is then refused, but deleting the graphics still
    // succeeds.
    EXPECT_EQ(GdipGraphicsClear(other.graphics, kRed), InvalidParameter);
    EXPECT_EQ(GdipDeleteGraphics(other.graphics), Ok);
    other.graphics = nullptr;
}

TEST_F(ImagesTest, MetafilePlaybackIsNotOffered) {
    const PointF at{0, 0};
    // Metafile playback reports NotImplemented.
    EXPECT_EQ(GdipEnumerateMetafileDestPoint(g(), nullptr, at, nullptr, nullptr, nullptr), NotImplemented);
}

}  // namespace
