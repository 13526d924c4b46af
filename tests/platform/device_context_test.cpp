/*
 * Tests the device-context layer against QImage-backed surfaces: which surfaces get an image DC,
 * how a window DC follows its window's paint target and resolution and goes back through
 * ReleaseDC, pixel reads and writes in COLORREF byte order, and the BitBlt, StretchBlt, AlphaBlend
 * and TransparentBlt blits. Each test paints into small images, made by ImageDC or by hand, and
 * reads the pixels back through QImage. Window tests call registerWindow before GetDC and
 * unregisterWindow at the end. A DC taken from a window stays live until ReleaseDC, even after the
 * window is gone.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <cstdint>

#include "frontends/qt/toolkit/image_surface.h"
#include "platform/win32/device_context.h"

namespace {

// An image DC that ends with the test.
struct ImageDC {
    // Builds and fills the image, then takes its surface and makes a DC on it. The DC keeps the
    // address of the `surface` field, as the first test checks with deviceContextTarget, so an
    // ImageDC must stay where it was built. The default fill of 0 leaves every pixel transparent
    // black.
    explicit ImageDC(int w, int h, QImage::Format format = QImage::Format_ARGB32_Premultiplied, QRgb fill = 0)
        : image(w, h, format) {
        image.fill(fill);
        surface = toolkit::surfaceOf(image);
        dc = createImageDC(&surface);
    }
    // Members are destroyed after this body runs, so the DC goes before the image and surface it
    // paints on.
    ~ImageDC() { destroyImageDC(dc); }
    QRgb at(int x, int y) const { return image.pixel(x, y); }

    QImage image;
    PaintSurface surface;
    HDC dc = nullptr;
};

TEST(ImageDCTest, OnlyValidThirtyTwoBitSurfacesGetADC) {
    std::uint32_t pixels[4] = {};
    PaintSurface null;
    // A 4-byte stride holds only one 32-bit pixel, fewer than the two each row needs.
    PaintSurface narrow{pixels, 2, 2, 4, SurfaceFormat::Rgb32};  // rows overlap
    // Refused even though its stride of 8 fits two 32-bit pixels, so the format alone decides.
    PaintSurface unknown{pixels, 2, 2, 8, static_cast<SurfaceFormat>(7)};
    EXPECT_EQ(createImageDC(nullptr), nullptr);
    for (PaintSurface* bad : {&null, &narrow, &unknown}) EXPECT_EQ(createImageDC(bad), nullptr);
    // 24-bit, 8-bit indexed and byte-ordered RGBA images are all refused; only the three 32-bit
    // layouts in the next loop get a DC.
    for (auto format : {QImage::Format_RGB888, QImage::Format_Indexed8, QImage::Format_RGBA8888}) {
        QImage image(2, 2, format);
        PaintSurface surface = toolkit::surfaceOf(image);
        EXPECT_EQ(createImageDC(&surface), nullptr) << format;
    }
    for (auto format : {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied}) {
        QImage image(2, 2, format);
        PaintSurface surface = toolkit::surfaceOf(image);
        HDC dc = createImageDC(&surface);
        ASSERT_NE(dc, nullptr) << format;
        EXPECT_TRUE(deviceContextIsLive(dc));
        EXPECT_EQ(deviceContextTarget(dc), &surface);
        // The first destroy returns true and ends the DC's life; a second destroy of the same
        // handle returns false.
        EXPECT_TRUE(destroyImageDC(dc));
        EXPECT_FALSE(deviceContextIsLive(dc));
        EXPECT_FALSE(destroyImageDC(dc));
    }
}

TEST(WindowDCTest, GetDCPaintsOnTheWindowsCurrentTarget) {
    EXPECT_EQ(GetDC(nullptr), nullptr);
    int drawn = 0;
    HWND window = registerWindow(
        nullptr, [](void* n) { ++*static_cast<int*>(n); }, &drawn);
    EXPECT_TRUE(IsWindow(window));
    EXPECT_EQ(GetDC(window), nullptr);  // nothing to paint on yet

    QImage first(4, 4, QImage::Format_RGB32), second(4, 4, QImage::Format_RGB32);
    first.fill(Qt::black);
    second.fill(Qt::black);
    PaintSurface firstSurface = toolkit::surfaceOf(first), secondSurface = toolkit::surfaceOf(second);
    ASSERT_TRUE(setWindowPaintTarget(window, &firstSurface));
    HDC dc = GetDC(window);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(WindowFromDC(dc), window);
    EXPECT_FALSE(destroyImageDC(dc));  // window DCs go back with ReleaseDC
    // RGB puts red in the low byte, the reverse of QRgb, yet this lands as qRgb(255, 0, 0) in the
    // image.
    SetPixel(dc, 1, 1, RGB(255, 0, 0));
    EXPECT_EQ(first.pixel(1, 1), qRgb(255, 0, 0));

    // The DC follows the window to its new target.
    setWindowPaintTarget(window, &secondSurface);
    EXPECT_EQ(deviceContextTarget(dc), &secondSurface);
    SetPixel(dc, 2, 2, RGB(0, 0, 255));
    EXPECT_EQ(second.pixel(2, 2), qRgb(0, 0, 255));

    // A second window on the same surface: handing the DC to it returns 0 and does not run the
    // first window's callback.
    HWND other = registerWindow(&firstSurface, nullptr, nullptr);
    EXPECT_EQ(ReleaseDC(other, dc), 0);
    EXPECT_EQ(drawn, 0);
    EXPECT_EQ(ReleaseDC(window, dc), 1);
    EXPECT_EQ(drawn, 1);
    // A DC goes back only once; the second release returns 0.
    EXPECT_EQ(ReleaseDC(window, dc), 0);
    EXPECT_TRUE(unregisterWindow(other));
    EXPECT_TRUE(unregisterWindow(window));
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(unregisterWindow(window));
}

TEST(WindowDCTest, ADCOutlivingItsWindowPaintsNowhereAndStillGoesBack) {
    QImage store(2, 2, QImage::Format_RGB32);
    store.fill(Qt::white);
    PaintSurface surface = toolkit::surfaceOf(store);
    HWND window = registerWindow(&surface, nullptr, nullptr);
    HDC dc = GetDC(window);
    ASSERT_NE(dc, nullptr);
    // The DC stays live but has no target and no window, so pixel reads and writes return
    // CLR_INVALID and the store stays white.
    unregisterWindow(window);
    EXPECT_TRUE(deviceContextIsLive(dc));
    EXPECT_EQ(deviceContextTarget(dc), nullptr);
    EXPECT_EQ(WindowFromDC(dc), nullptr);
    EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
    EXPECT_EQ(SetPixel(dc, 0, 0, 0), CLR_INVALID);
    EXPECT_EQ(store.pixel(0, 0), qRgb(255, 255, 255));
    // ReleaseDC still takes it back under the old handle and returns 1.
    EXPECT_EQ(ReleaseDC(window, dc), 1);
    EXPECT_FALSE(deviceContextIsLive(dc));
}

// A window's DCs report the resolution its widget set (96 until then, and
// again once the window is gone); image DCs always 96.
TEST(WindowDCTest, DeviceCapsReportTheWindowsResolution) {
    ImageDC target(4, 4);
    HWND window = registerWindow(&target.surface, nullptr, nullptr);
    HDC dc = GetDC(window);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 96);
    EXPECT_TRUE(setWindowDpi(window, 144));
    // A resolution of 0 is refused, and 144 stays in force.
    EXPECT_FALSE(setWindowDpi(window, 0));
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 144) << "a DC taken before follows its window";
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 144);
    EXPECT_EQ(GetDeviceCaps(dc, 8), 0) << "an index this layer does not answer";
    EXPECT_EQ(GetDeviceCaps(target.dc, LOGPIXELSX), 96);
    unregisterWindow(window);
    EXPECT_FALSE(setWindowDpi(window, 120));
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 96);
    ReleaseDC(window, dc);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 0) << "released";
}

TEST(PixelTest, GetPixelReadsColoursAndRefusesOutside) {
    ImageDC target(3, 2, QImage::Format_ARGB32_Premultiplied, 0);
    // COLORREF keeps red in the low byte, so (0x12, 0x34, 0x56) reads back as 0x00563412.
    target.image.setPixel(0, 0, qRgb(0x12, 0x34, 0x56));
    // Premultiplying (200, 100, 50) at alpha 128 gives about (100, 50, 25). GetPixel returns that
    // without undoing the premultiply.
    target.image.setPixel(1, 0, qPremultiply(qRgba(200, 100, 50, 128)));  // read over black
    // Bounds are exclusive: x of -1 or 3 and y of -1 or 2 are outside a 3 x 2 image and give
    // CLR_INVALID.
    const struct {
        int x, y;
        COLORREF expected;
    } cases[] = {
        {0, 0, 0x00563412},   {1, 0, RGB(100, 50, 25)}, {2, 1, 0},           {-1, 0, CLR_INVALID},
        {0, -1, CLR_INVALID}, {3, 0, CLR_INVALID},      {0, 2, CLR_INVALID},
    };
    for (const auto& c : cases) EXPECT_EQ(GetPixel(target.dc, c.x, c.y), c.expected) << c.x << "," << c.y;
    EXPECT_EQ(GetPixel(nullptr, 0, 0), CLR_INVALID);
    // A DC that has been destroyed reads as CLR_INVALID, the same as a null DC.
    HDC dead = createImageDC(&target.surface);
    destroyImageDC(dead);
    EXPECT_EQ(GetPixel(dead, 0, 0), CLR_INVALID);
}

TEST(PixelTest, SetPixelWritesOpaqueInEveryFormat) {
    for (auto format : {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied}) {
        ImageDC target(2, 2, format, 0);
        // The top byte of the COLORREF is dropped, and SetPixel returns the colour it wrote,
        // 0x00102030. The stored QRgb has red 0x30 and blue 0x10, and it is opaque in all three
        // formats.
        EXPECT_EQ(SetPixel(target.dc, 1, 0, 0xAA102030), 0x00102030u) << format;
        EXPECT_EQ(target.at(1, 0), qRgb(0x30, 0x20, 0x10)) << format;
        EXPECT_EQ(GetPixel(target.dc, 1, 0), 0x00102030u) << format;
    }
}

constexpr QRgb kSrc = 0xFF3C5A96;   // opaque (60, 90, 150)
constexpr QRgb kDest = 0xFFF0A00F;  // opaque (240, 160, 15)

// Every raster operation on one source pixel over one destination pixel;
// the pattern is the DC's white brush.
TEST(BitBltTest, RasterOperationsCombinePatternSourceAndDestination) {
    // Bitwise operations also change the alpha byte, so results that invert or OR are expected
    // with alpha forced back to 0xFF. SRCAND keeps 0xFF because both inputs are opaque. With a
    // white pattern, PATINVERT equals DSTINVERT and MERGECOPY equals SRCCOPY. A raster code of 0
    // gives black, and NOMIRRORBITMAP and CAPTUREBLT leave SRCCOPY unchanged.
    const struct {
        const char* name;
        DWORD rop;
        QRgb expected;
    } cases[] = {
        {"SRCCOPY", SRCCOPY, kSrc},
        {"SRCPAINT", SRCPAINT, 0xFF000000 | (kSrc | kDest)},
        {"SRCAND", SRCAND, kSrc & kDest},
        {"SRCINVERT", SRCINVERT, 0xFF000000 | (kSrc ^ kDest)},
        {"SRCERASE", SRCERASE, 0xFF000000 | (kSrc & ~kDest)},
        {"NOTSRCCOPY", NOTSRCCOPY, 0xFF000000 | ~kSrc},
        {"NOTSRCERASE", NOTSRCERASE, 0xFF000000 | ~(kSrc | kDest)},
        {"MERGECOPY", MERGECOPY, kSrc},  // source AND white
        {"MERGEPAINT", MERGEPAINT, 0xFF000000 | (~kSrc | kDest)},
        {"PATCOPY", PATCOPY, 0xFFFFFFFF},
        {"PATINVERT", PATINVERT, 0xFF000000 | ~kDest},
        {"DSTINVERT", DSTINVERT, 0xFF000000 | ~kDest},
        {"BLACKNESS", BLACKNESS, 0xFF000000},
        {"WHITENESS", WHITENESS, 0xFFFFFFFF},
        {"zero is the all-zero table", 0, 0xFF000000},
        {"flags are ignored", SRCCOPY | NOMIRRORBITMAP | CAPTUREBLT, kSrc},
    };
    // Fresh 1 x 1 images for each case, so every operation starts from kSrc over kDest.
    for (const auto& c : cases) {
        ImageDC src(1, 1, QImage::Format_RGB32, kSrc);
        ImageDC dest(1, 1, QImage::Format_RGB32, kDest);
        EXPECT_TRUE(BitBlt(dest.dc, 0, 0, 1, 1, src.dc, 0, 0, c.rop)) << c.name;
        EXPECT_EQ(dest.at(0, 0), c.expected) << c.name;
    }
}

TEST(BitBltTest, CopyKeepsAlphaOtherOperationsGiveOpaqueColour) {
    // Premultiplied, about (100, 50, 25, 128).
    const QRgb half = qPremultiply(qRgba(200, 100, 50, 128));
    ImageDC src(1, 1, QImage::Format_ARGB32_Premultiplied, half);
    ImageDC dest(1, 1, QImage::Format_ARGB32_Premultiplied, 0);
    ASSERT_TRUE(BitBlt(dest.dc, 0, 0, 1, 1, src.dc, 0, 0, SRCCOPY));
    // SRCCOPY keeps the premultiplied pixel exactly, alpha 128 included.
    EXPECT_EQ(dest.at(0, 0), half);
    ASSERT_TRUE(BitBlt(dest.dc, 0, 0, 1, 1, src.dc, 0, 0, SRCPAINT));
    // Any other operation makes the pixel opaque.
    EXPECT_EQ(qAlpha(dest.at(0, 0)), 255);
    // Into a window-like store without alpha the pixel shows over black.
    ImageDC opaque(1, 1, QImage::Format_RGB32, 0xFFFFFFFF);
    // SRCCOPY into RGB32 overwrites the white instead of blending with it.
    ASSERT_TRUE(BitBlt(opaque.dc, 0, 0, 1, 1, src.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(opaque.at(0, 0), qRgb(100, 50, 25));
}

// A 4 x 1 source numbered by x; the result lists the destination's blue
// channel per pixel (0 where nothing was written).
std::vector<int> blitRow(int destX, int w, int srcX, int srcW, bool stretch) {
    // Source blues are 10 + x, so the destination row shows which source column landed where. The
    // destination starts black, so pixels left untouched read 0.
    ImageDC src(4, 1, QImage::Format_RGB32);
    for (int x = 0; x < 4; ++x) src.image.setPixel(x, 0, qRgb(0, 0, 10 + x));
    ImageDC dest(4, 1, QImage::Format_RGB32, qRgb(0, 0, 0));
    BOOL ok = stretch ? StretchBlt(dest.dc, destX, 0, w, 1, src.dc, srcX, 0, srcW, 1, SRCCOPY)
                      : BitBlt(dest.dc, destX, 0, w, 1, src.dc, srcX, 0, SRCCOPY);
    EXPECT_TRUE(ok);
    std::vector<int> row(4);
    for (int x = 0; x < 4; ++x) row[x] = qBlue(dest.at(x, 0));
    return row;
}

TEST(BitBltTest, RectanglesClipToBothImagesAndNegativeExtentsRunBackwards) {
    // Traced cases: with a source at x -1 and width 3, destination 0 maps outside the source, so
    // only destinations 1 and 2 get 10 and 11. A width of -2 at x 3 covers pixels 2 and 3.
    // Stretching source columns 1 and 2 onto four pixels repeats each one, while four columns onto
    // two keep every second column (10, 12).
    const struct {
        const char* name;
        int destX, w, srcX, srcW;
        bool stretch;
        std::vector<int> expected;
    } cases[] = {
        {"whole row", 0, 4, 0, 4, false, {10, 11, 12, 13}},
        {"shifted right, clipped by the destination", 2, 4, 0, 4, false, {0, 0, 10, 11}},
        {"source partly left of its image", 0, 3, -1, 3, false, {0, 10, 11, 0}},
        {"destination left of its image", -2, 4, 0, 4, false, {12, 13, 0, 0}},
        {"zero width draws nothing", 0, 0, 0, 0, false, {0, 0, 0, 0}},
        {"negative width runs left from x", 3, -2, 3, -2, false, {0, 0, 12, 13}},
        {"stretch doubles", 0, 4, 1, 2, true, {11, 11, 12, 12}},
        {"stretch halves", 0, 2, 0, 4, true, {10, 12, 0, 0}},
        {"opposite signs mirror", 0, 4, 3, -4, true, {13, 12, 11, 10}},
        {"negative destination mirrors", 3, -4, 0, 4, true, {13, 12, 11, 10}},
    };
    for (const auto& c : cases) EXPECT_EQ(blitRow(c.destX, c.w, c.srcX, c.srcW, c.stretch), c.expected) << c.name;
}

TEST(BitBltTest, OverlappingCopyWithinOneImageReadsThePixelsAsTheyWere) {
    ImageDC image(4, 1, QImage::Format_RGB32);
    for (int x = 0; x < 4; ++x) image.image.setPixel(x, 0, qRgb(0, 0, 10 + x));
    // Copying columns 0..2 onto 1..3 of the same image must read before it writes; an in-place
    // pass from left to right would give 10, 10, 10.
    ASSERT_TRUE(BitBlt(image.dc, 1, 0, 3, 1, image.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(qBlue(image.at(1, 0)), 10);
    EXPECT_EQ(qBlue(image.at(2, 0)), 11);
    EXPECT_EQ(qBlue(image.at(3, 0)), 12);
}

TEST(BitBltTest, ASourceIsNeededOnlyByOperationsThatReadIt) {
    ImageDC dest(2, 2, QImage::Format_RGB32, 0xFF000000);
    // SRCCOPY reads the source, so a null source DC fails, and so does a null destination.
    EXPECT_FALSE(BitBlt(dest.dc, 0, 0, 2, 2, nullptr, 0, 0, SRCCOPY));
    EXPECT_FALSE(BitBlt(nullptr, 0, 0, 2, 2, dest.dc, 0, 0, SRCCOPY));
    // PATCOPY and DSTINVERT read no source, so they succeed with a null one. The white brush turns
    // the image white, and DSTINVERT then turns pixel (0, 0) black.
    EXPECT_TRUE(BitBlt(dest.dc, 0, 0, 2, 2, nullptr, 0, 0, PATCOPY));
    EXPECT_EQ(dest.at(1, 1), 0xFFFFFFFFu);
    EXPECT_TRUE(BitBlt(dest.dc, 0, 0, 1, 1, nullptr, 0, 0, DSTINVERT));
    EXPECT_EQ(dest.at(0, 0), 0xFF000000u);
}

// Fields in BLENDFUNCTION order: operation, flags, constant alpha, alpha format.
BLENDFUNCTION blendOf(BYTE alpha, BYTE format) {
    return {AC_SRC_OVER, 0, alpha, format};
}

TEST(AlphaBlendTest, ConstantAndPerPixelAlpha) {
    const QRgb halfRed = qPremultiply(qRgba(255, 0, 0, 128));  // (128, 0, 0, 128)
    // Worked values over white: opaque blue at weight 128 leaves 255 * 127 / 255, about 127, of
    // white in red and green. Per-pixel alpha adds the premultiplied red of 128 to 127 of white,
    // giving (255, 127, 127). A constant of 128 first scales the source to about (64, 0, 0, 64),
    // which leaves 191 of white in green and blue.
    const struct {
        const char* name;
        QRgb src;
        BYTE constant;
        BYTE format;
        QRgb expected;  // over opaque white (RGB32)
    } cases[] = {
        {"opaque source, full weight", 0xFF0000FF, 255, 0, 0xFF0000FF},
        {"opaque source, half weight", 0xFF0000FF, 128, 0, qRgb(127, 127, 255)},
        {"no weight leaves the destination", 0xFF0000FF, 0, AC_SRC_ALPHA, 0xFFFFFFFF},
        // Without AC_SRC_ALPHA the source's alpha is not looked at.
        {"constant only ignores the source alpha", halfRed, 255, 0, qRgb(128, 0, 0)},
        {"per-pixel alpha", halfRed, 255, AC_SRC_ALPHA, qRgb(255, 127, 127)},
        {"per-pixel and constant", halfRed, 128, AC_SRC_ALPHA, qRgb(255, 191, 191)},
    };
    for (const auto& c : cases) {
        ImageDC src(1, 1, QImage::Format_ARGB32_Premultiplied, c.src);
        ImageDC dest(1, 1, QImage::Format_RGB32, 0xFFFFFFFF);
        ASSERT_TRUE(AlphaBlend(dest.dc, 0, 0, 1, 1, src.dc, 0, 0, 1, 1, blendOf(c.constant, c.format))) << c.name;
        QRgb got = dest.at(0, 0);
        // One step of rounding is allowed per channel.
        EXPECT_NEAR(qRed(got), qRed(c.expected), 1) << c.name;
        EXPECT_NEAR(qGreen(got), qGreen(c.expected), 1) << c.name;
        EXPECT_NEAR(qBlue(got), qBlue(c.expected), 1) << c.name;
    }
}

TEST(AlphaBlendTest, KeepsTheDestinationPremultipliedAndStretches) {
    ImageDC src(1, 1, QImage::Format_ARGB32_Premultiplied, qPremultiply(qRgba(0, 0, 255, 128)));
    // Over a fully transparent destination the result is the source itself, still premultiplied,
    // on all four pixels the 1 x 1 source is stretched over.
    ImageDC dest(2, 2, QImage::Format_ARGB32_Premultiplied, 0);
    ASSERT_TRUE(AlphaBlend(dest.dc, 0, 0, 2, 2, src.dc, 0, 0, 1, 1, blendOf(255, AC_SRC_ALPHA)));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) EXPECT_EQ(dest.at(x, y), src.at(0, 0));
}

TEST(AlphaBlendTest, RefusesWhatItCannotDo) {
    ImageDC src(4, 4, QImage::Format_ARGB32_Premultiplied, 0xFF102030);
    ImageDC dest(4, 4, QImage::Format_ARGB32_Premultiplied, 0xFFFFFFFF);
    const BLENDFUNCTION good = blendOf(255, 0);
    // Each case breaks one rule: a null DC, a negative width (which BitBlt accepts), a source
    // rectangle past either edge, source and destination overlapping in one image, or a
    // BLENDFUNCTION with a non-zero operation, non-zero flags or an alpha format other than 0 or
    // AC_SRC_ALPHA.
    const struct {
        const char* name;
        HDC destDc, srcDc;
        int dx, dw, sx, sw;
        BLENDFUNCTION blend;
    } cases[] = {
        {"no destination", nullptr, src.dc, 0, 2, 0, 2, good},
        {"no source", dest.dc, nullptr, 0, 2, 0, 2, good},
        {"negative destination width", dest.dc, src.dc, 2, -2, 0, 2, good},
        {"negative source width", dest.dc, src.dc, 0, 2, 2, -2, good},
        {"source past its image", dest.dc, src.dc, 0, 2, 3, 2, good},
        {"source left of its image", dest.dc, src.dc, 0, 2, -1, 2, good},
        {"overlap within one image", src.dc, src.dc, 1, 2, 0, 2, good},
        {"unknown blend operation", dest.dc, src.dc, 0, 2, 0, 2, {1, 0, 255, 0}},
        {"blend flags", dest.dc, src.dc, 0, 2, 0, 2, {0, 1, 255, 0}},
        {"unknown alpha format", dest.dc, src.dc, 0, 2, 0, 2, {0, 0, 255, 2}},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(AlphaBlend(c.destDc, c.dx, 0, c.dw, 2, c.srcDc, c.sx, 0, c.sw, 2, c.blend)) << c.name;
    }
    // Refused calls leave both images as they were.
    EXPECT_EQ(dest.at(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(src.at(1, 0), 0xFF102030u);
    // Apart within one image is fine.
    EXPECT_TRUE(AlphaBlend(src.dc, 2, 0, 2, 2, src.dc, 0, 0, 2, 2, good));
}

TEST(TransparentBltTest, LeavesOutTheKeyColourUnderBothNames) {
    // Both names pass the same checks here.
    for (auto blit : {TransparentBlt, GdiTransparentBlt}) {
        ImageDC src(2, 1, QImage::Format_RGB32);
        // The key is magenta. The 2-pixel source stretches over 4 pixels, so destinations 0 and 1
        // come from the key pixel and stay white.
        src.image.setPixel(0, 0, qRgb(255, 0, 255));
        src.image.setPixel(1, 0, qRgb(1, 2, 3));
        ImageDC dest(4, 1, QImage::Format_RGB32, 0xFFFFFFFF);
        ASSERT_TRUE(blit(dest.dc, 0, 0, 4, 1, src.dc, 0, 0, 2, 1, RGB(255, 0, 255)));
        EXPECT_EQ(dest.at(0, 0), 0xFFFFFFFFu);
        EXPECT_EQ(dest.at(1, 0), 0xFFFFFFFFu);
        EXPECT_EQ(dest.at(2, 0), qRgb(1, 2, 3));
        EXPECT_EQ(dest.at(3, 0), qRgb(1, 2, 3));
        // A negative width and a null source are refused.
        EXPECT_FALSE(blit(dest.dc, 0, 0, -1, 1, src.dc, 0, 0, 2, 1, 0));
        EXPECT_FALSE(blit(dest.dc, 0, 0, 1, 1, nullptr, 0, 0, 1, 1, 0));
    }
}

}  // namespace
