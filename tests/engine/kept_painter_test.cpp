// An image keeps one painter open across drawing calls: whatever reads or
// takes over its pixels in between sees every call finished, and each
// graphics object draws with its own state even when several share an image.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/engine/drawing_surface.h"
#include "gdiplus/flat.h"

namespace {

using drawing_test::Surface;

GpImage* I(GpBitmap* b) {
    return reinterpret_cast<GpImage*>(b);
}

ARGB pixelOf(GpBitmap* b, int x, int y) {
    ARGB c = 0;
    EXPECT_EQ(GdipBitmapGetPixel(b, x, y, &c), Ok);
    return c;
}

class KeptPainter : public ::testing::Test {
protected:
    static void SetUpTestSuite() { drawing_test::startEngine(); }
    void SetUp() override { ASSERT_EQ(GdipCreateSolidFill(0xFF0000FF, &brush), Ok); }
    void TearDown() override { GdipDeleteBrush(B()); }
    GpBrush* B() const { return reinterpret_cast<GpBrush*>(brush); }
    GpSolidFill* brush = nullptr;
};

TEST_F(KeptPainter, GraphicsSharingAnImageKeepTheirOwnState) {
    Surface surface;
    ASSERT_EQ(surface.create(20, 10), Ok);
    GpGraphics* moved = nullptr;
    ASSERT_EQ(GdipGetImageGraphicsContext(surface.image(), &moved), Ok);
    ASSERT_EQ(GdipTranslateWorldTransform(moved, 10, 0, MatrixOrderAppend), Ok);

    ASSERT_EQ(GdipFillRectangleI(surface.graphics, B(), 0, 0, 2, 2), Ok);
    ASSERT_EQ(GdipFillRectangleI(moved, B(), 0, 0, 2, 2), Ok);
    ASSERT_EQ(GdipFillRectangleI(surface.graphics, B(), 0, 5, 2, 2), Ok);
    EXPECT_EQ(surface.pixel(1, 1), 0xFF0000FFu);
    EXPECT_EQ(surface.pixel(11, 1), 0xFF0000FFu);
    EXPECT_EQ(surface.pixel(1, 6), 0xFF0000FFu);
    EXPECT_EQ(surface.pixel(11, 6), 0u);

    // A clip set between calls holds from the next call, and goes with a reset.
    ASSERT_EQ(GdipSetClipRectI(moved, 0, 0, 1, 10, CombineModeReplace), Ok);
    ASSERT_EQ(GdipFillRectangleI(moved, B(), 0, 8, 4, 2), Ok);
    EXPECT_EQ(surface.pixel(10, 9), 0xFF0000FFu);
    EXPECT_EQ(surface.pixel(11, 9), 0u);
    ASSERT_EQ(GdipResetClip(moved), Ok);
    ASSERT_EQ(GdipResetWorldTransform(moved), Ok);
    ASSERT_EQ(GdipFillRectangleI(moved, B(), 4, 8, 2, 2), Ok);
    EXPECT_EQ(surface.pixel(5, 9), 0xFF0000FFu);

    // Deleting one graphics leaves the other drawing.
    ASSERT_EQ(GdipDeleteGraphics(moved), Ok);
    ASSERT_EQ(GdipFillRectangleI(surface.graphics, B(), 18, 0, 2, 2), Ok);
    EXPECT_EQ(surface.pixel(19, 1), 0xFF0000FFu);
}

TEST_F(KeptPainter, CopiesTakeThePixelsAsDrawnSoFar) {
    Surface surface;
    ASSERT_EQ(surface.create(8, 8), Ok);
    ASSERT_EQ(GdipFillRectangleI(surface.graphics, B(), 0, 0, 4, 4), Ok);
    GpImage* clone = nullptr;
    ASSERT_EQ(GdipCloneImage(surface.image(), &clone), Ok);
    GpBitmap* area = nullptr;
    ASSERT_EQ(GdipCloneBitmapAreaI(0, 0, 8, 8, PixelFormat32bppARGB, surface.bitmap, &area), Ok);
    // Drawing goes on after the copies, and does not reach them.
    ASSERT_EQ(GdipFillRectangleI(surface.graphics, B(), 4, 4, 4, 4), Ok);
    for (GpBitmap* copy : {reinterpret_cast<GpBitmap*>(clone), area}) {
        EXPECT_EQ(pixelOf(copy, 1, 1), 0xFF0000FFu);
        EXPECT_EQ(pixelOf(copy, 6, 6), 0u);
    }
    // Another image drawn from sees what its own graphics drew.
    Surface target;
    ASSERT_EQ(target.create(8, 8), Ok);
    ASSERT_EQ(GdipDrawImageRectI(target.graphics, surface.image(), 0, 0, 8, 8), Ok);
    EXPECT_EQ(target.pixel(6, 6), 0xFF0000FFu);
    GdipDisposeImage(clone);
    GdipDisposeImage(I(area));

    // An image disposed under its graphics ends the painter with it.
    GpBitmap* doomed = nullptr;
    GpGraphics* orphan = nullptr;
    ASSERT_EQ(GdipCreateBitmapFromScan0(4, 4, 0, PixelFormat32bppARGB, nullptr, &doomed), Ok);
    ASSERT_EQ(GdipGetImageGraphicsContext(I(doomed), &orphan), Ok);
    ASSERT_EQ(GdipFillRectangleI(orphan, B(), 0, 0, 2, 2), Ok);
    ASSERT_EQ(GdipDisposeImage(I(doomed)), Ok);
    EXPECT_EQ(GdipFillRectangleI(orphan, B(), 0, 0, 2, 2), InvalidParameter);
    EXPECT_EQ(GdipDeleteGraphics(orphan), Ok);
}

TEST_F(KeptPainter, CallersRowsKeptAsACopySeeEveryDrawingCall) {
    // Bottom-up rows cannot be worked on in place: the bitmap keeps a copy
    // and writes it back after each call.
    std::vector<ARGB> memory(std::size_t{4} * 4, 0);
    GpBitmap* bitmap = nullptr;
    ASSERT_EQ(GdipCreateBitmapFromScan0(4, 4, -16, PixelFormat32bppARGB, reinterpret_cast<BYTE*>(memory.data() + 12),
                                        &bitmap),
              Ok);
    GpGraphics* graphics = nullptr;
    ASSERT_EQ(GdipGetImageGraphicsContext(I(bitmap), &graphics), Ok);
    ASSERT_EQ(GdipFillRectangleI(graphics, B(), 0, 0, 1, 1), Ok);
    EXPECT_EQ(memory[12], 0xFF0000FFu) << "top row, first pixel, is the last row in memory";
    GdipDeleteGraphics(graphics);
    GdipDisposeImage(I(bitmap));
}

}  // namespace
