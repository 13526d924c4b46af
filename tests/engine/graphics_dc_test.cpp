/*
 * Tests how graphics objects are made from the platform's device contexts and windows, and how
 * they lend a DC back out. The fixture fills a 5 x 3 image with black, wraps it as a paint
 * surface, and opens an image DC on it. It also registers two windows: one drawing on that surface
 * and one with no target. TearDown undoes these in reverse order. The tests read GpGraphics fields
 * directly to confirm drawing goes into the image's own memory. The lending tests follow one
 * cycle: a single loan at a time, returned with the same HDC, and ended by the engine when the
 * loan goes back or the graphics is deleted.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <functional>

#include "gdiplus/flat.h"
#include "platform/gdiplus/objects/graphics.h"
#include "platform/gdiplus/objects/image.h"
#include "frontends/qt/toolkit/image_surface.h"
#include "platform/win32/device_context.h"

namespace {

class GraphicsOnDevice : public ::testing::Test {
protected:
    // Only window has a drawing target; blank is registered without one, for the refusal tests.
    void SetUp() override {
        store.fill(Qt::black);
        surface = toolkit::surfaceOf(store);
        dc = createImageDC(&surface);
        window = registerWindow(&surface, nullptr, nullptr);
        blank = registerWindow(nullptr, nullptr, nullptr);
    }
    void TearDown() override {
        // Reversed from SetUp, so the windows and DC go while the surface and image members they
        // point at are still alive.
        unregisterWindow(blank);
        unregisterWindow(window);
        destroyImageDC(dc);
    }

    QImage store{5, 3, QImage::Format_RGB32};
    PaintSurface surface;
    HDC dc = nullptr;
    HWND window = nullptr;
    HWND blank = nullptr;
};

TEST_F(GraphicsOnDevice, EveryCreateDrawsOnTheTargetAt96Dpi) {
    // Each row has a name for messages, a creator, and the HDC the graphics should remember.
    // Graphics made from a window keep none. The HDC2 row passes a non-null second handle, which
    // must not change the outcome.
    const struct {
        const char* name;
        std::function<GpStatus(GpGraphics**)> create;
        HDC expectedDc;
    } cases[] = {
        {"HDC", [&](GpGraphics** g) { return GdipCreateFromHDC(dc, g); }, dc},
        {"HDC2", [&](GpGraphics** g) { return GdipCreateFromHDC2(dc, reinterpret_cast<HANDLE>(1), g); }, dc},
        {"HWND", [&](GpGraphics** g) { return GdipCreateFromHWND(window, g); }, nullptr},
        {"HWNDICM", [&](GpGraphics** g) { return GdipCreateFromHWNDICM(window, g); }, nullptr},
    };
    for (const auto& c : cases) {
        GpGraphics* g = nullptr;
        ASSERT_EQ(c.create(&g), Ok) << c.name;
        ASSERT_NE(g, nullptr) << c.name;
        // It draws on the store's own pixels, not a copy.
        EXPECT_EQ(g->device, &g->surfaceImage) << c.name;
        EXPECT_EQ(g->surfaceImage.constBits(), store.constBits()) << c.name;
        EXPECT_EQ(g->hdc, c.expectedDc) << c.name;
        REAL dpi = 0;
        EXPECT_EQ(GdipGetDpiX(g, &dpi), Ok);
        // Every creation route reports 96 dpi.
        EXPECT_EQ(dpi, 96.0f) << c.name;
        EXPECT_EQ(GdipDeleteGraphics(g), Ok) << c.name;
    }
}

TEST_F(GraphicsOnDevice, CreatesRefuseWhatHasNothingToDrawOn) {
    // A DC created and destroyed at once, so the tests have a handle that is no longer live.
    HDC dead = createImageDC(&surface);
    destroyImageDC(dead);
    HDC blankDc = GetDC(blank);  // null: the window has no target
    // A non-null marker that each failed create must leave in place, proving that refusals write
    // nothing to the output.
    auto* const untouched = reinterpret_cast<GpGraphics*>(0x1234);
    const struct {
        const char* name;
        std::function<GpStatus(GpGraphics**)> create;
    } cases[] = {
        {"null DC", [&](GpGraphics** g) { return GdipCreateFromHDC(nullptr, g); }},
        {"dead DC", [&](GpGraphics** g) { return GdipCreateFromHDC(dead, g); }},
        {"DC of a window without target", [&](GpGraphics** g) { return GdipCreateFromHDC(blankDc, g); }},
        {"dead DC, second form", [&](GpGraphics** g) { return GdipCreateFromHDC2(dead, nullptr, g); }},
        {"null window", [&](GpGraphics** g) { return GdipCreateFromHWND(nullptr, g); }},
        {"window without target", [&](GpGraphics** g) { return GdipCreateFromHWND(blank, g); }},
        {"window without target, ICM", [&](GpGraphics** g) { return GdipCreateFromHWNDICM(blank, g); }},
    };
    for (const auto& c : cases) {
        GpGraphics* g = untouched;
        EXPECT_EQ(c.create(&g), InvalidParameter) << c.name;
        EXPECT_EQ(g, untouched) << c.name;
    }
    // A missing output pointer is refused even for a DC and a window that work.
    EXPECT_EQ(GdipCreateFromHDC(dc, nullptr), InvalidParameter);
    EXPECT_EQ(GdipCreateFromHWND(window, nullptr), InvalidParameter);
}

TEST_F(GraphicsOnDevice, GetDCLendsTheDCTheGraphicsWasMadeOn) {
    GpGraphics* g = nullptr;
    ASSERT_EQ(GdipCreateFromHDC(dc, &g), Ok);
    HDC lent = nullptr;
    ASSERT_EQ(GdipGetDC(g, &lent), Ok);
    EXPECT_EQ(lent, dc);
    HDC again = nullptr;
    // Only one loan may be out at a time: a second request gets ObjectBusy and a null HDC.
    EXPECT_EQ(GdipGetDC(g, &again), ObjectBusy);
    EXPECT_EQ(again, nullptr);
    // Releasing needs the lent HDC; null is refused.
    EXPECT_EQ(GdipReleaseDC(g, nullptr), InvalidParameter);
    EXPECT_EQ(GdipReleaseDC(g, lent), Ok);
    EXPECT_EQ(GdipReleaseDC(g, lent), InvalidParameter);  // nothing lent now
    EXPECT_TRUE(deviceContextIsLive(dc));                 // still the caller's

    // Once the caller has ended its DC there is nothing to lend.
    HDC own = createImageDC(&surface);
    GpGraphics* orphan = nullptr;
    ASSERT_EQ(GdipCreateFromHDC(own, &orphan), Ok);
    // The graphics outlives the DC it was made on. Lending then fails with Win32Error, but
    // deleting the graphics still succeeds.
    destroyImageDC(own);
    EXPECT_EQ(GdipGetDC(orphan, &lent), Win32Error);
    EXPECT_EQ(GdipDeleteGraphics(orphan), Ok);
    EXPECT_EQ(GdipDeleteGraphics(g), Ok);
}

TEST_F(GraphicsOnDevice, GetDCOnAnImageGraphicsShowsWhatWasDrawnAndEndsWithTheLoan) {
    GpBitmap* bitmap = nullptr;
    // Stride 0 and null scan0 leave the pixel memory to the bitmap.
    ASSERT_EQ(GdipCreateBitmapFromScan0(4, 4, 0, PixelFormat32bppARGB, nullptr, &bitmap), Ok);
    GpGraphics* g = nullptr;
    ASSERT_EQ(GdipGetImageGraphicsContext(bitmap, &g), Ok);
    // Opaque ARGB 0xFF102030, which GetPixel below reads through the loan as RGB 0x10, 0x20, 0x30.
    ASSERT_EQ(GdipGraphicsClear(g, 0xFF102030), Ok);
    HDC lent = nullptr;
    ASSERT_EQ(GdipGetDC(g, &lent), Ok);
    EXPECT_EQ(GetPixel(lent, 3, 3), RGB(0x10, 0x20, 0x30));
    // GDI drawing through the loan lands in the image.
    SetPixel(lent, 0, 0, RGB(255, 0, 0));
    ASSERT_EQ(GdipReleaseDC(g, lent), Ok);
    // A DC made for an image graphics ends when it is returned. The caller's own DC in the
    // previous test, by contrast, stayed live.
    EXPECT_FALSE(deviceContextIsLive(lent));
    ARGB pixel = 0;
    EXPECT_EQ(GdipBitmapGetPixel(bitmap, 0, 0, &pixel), Ok);
    // Read back as opaque red, so the GDI write reached the bitmap's pixels.
    EXPECT_EQ(pixel, 0xFFFF0000u);

    // A loan still out when the graphics object goes ends with it.
    ASSERT_EQ(GdipGetDC(g, &lent), Ok);
    // Deleting the graphics is still Ok with the loan outstanding.
    EXPECT_EQ(GdipDeleteGraphics(g), Ok);
    EXPECT_FALSE(deviceContextIsLive(lent));
    GdipDisposeImage(bitmap);
}

TEST_F(GraphicsOnDevice, GetDCAndReleaseDCCheckTheirArguments) {
    GpGraphics* g = nullptr;
    ASSERT_EQ(GdipCreateFromHWND(window, &g), Ok);
    HDC lent = nullptr;
    EXPECT_EQ(GdipGetDC(nullptr, &lent), InvalidParameter);
    EXPECT_EQ(GdipGetDC(g, nullptr), InvalidParameter);
    EXPECT_EQ(GdipReleaseDC(nullptr, dc), InvalidParameter);
    // dc is live, but g was made from a window and did not lend it, so releasing it is refused.
    EXPECT_EQ(GdipReleaseDC(g, dc), InvalidParameter);  // not lent by g
    // A graphics on a window lends a DC over the window's target.
    ASSERT_EQ(GdipGetDC(g, &lent), Ok);
    ASSERT_NE(deviceContextTarget(lent), nullptr);
    // The lent DC writes to the same pixel memory the window's surface uses.
    EXPECT_EQ(deviceContextTarget(lent)->bits, surface.bits);
    EXPECT_EQ(GdipReleaseDC(g, lent), Ok);
    EXPECT_EQ(GdipDeleteGraphics(g), Ok);
}

}  // namespace
