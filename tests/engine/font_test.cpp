// Fonts at the engine's flat interface, and the stock fonts they come from.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "gdiplus/flat.h"

namespace {

class EngineFont : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Version 1, with the remaining fields left null or FALSE.
        GdiplusStartupInput input{1, nullptr, FALSE, FALSE};
        ASSERT_EQ(GdiplusStartup(&token, &input, nullptr), Ok);
    }
    static void TearDownTestSuite() { GdiplusShutdown(token); }

    // Builds a zeroed record with the given height, normal weight and face. The copy stops at
    // LF_FACESIZE - 1, so the value-initialised last byte keeps the name terminated even when the
    // face is longer.
    static LOGFONTA Record(LONG height, const char* face) {
        LOGFONTA lf{};
        lf.lfHeight = height;
        lf.lfWeight = FW_NORMAL;
        std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
        return lf;
    }
    // Uses EXPECT rather than ASSERT so it can still return. A failed read records the failure and
    // leaves 0, which then also fails the caller's size check.
    static REAL SizeOf(GpFont* font) {
        REAL size = 0;
        EXPECT_EQ(GdipGetFontSize(font, &size), Ok);
        return size;
    }

    // Handle from GdiplusStartup, held from SetUpTestSuite until TearDownTestSuite so every test
    // in the suite runs on one started engine.
    static ULONG_PTR token;
};
ULONG_PTR EngineFont::token = 0;

TEST_F(EngineFont, LogfontGivesAWorldFontOfItsHeightAndStyle) {
    // A negative lfHeight is the em height in the LOGFONT convention, and no DC is passed. The
    // font comes back in world units with the 24 as its size, as the checks below require.
    LOGFONTA lf = Record(-24, "Times New Roman");
    lf.lfWeight = FW_BOLD;
    lf.lfItalic = 1;
    lf.lfUnderline = 1;
    GpFont* font = nullptr;
    ASSERT_EQ(GdipCreateFontFromLogfontA(nullptr, &lf, &font), Ok);
    // Both start at -1, so a getter that wrote nothing would fail the checks below.
    INT style = -1;
    GpUnit unit = -1;
    GdipGetFontStyle(font, &style);
    GdipGetFontUnit(font, &unit);
    EXPECT_FLOAT_EQ(SizeOf(font), 24);
    EXPECT_EQ(unit, UnitWorld);
    // Each LOGFONT flag set above turns on one style bit, and only those bits. lfStrikeOut is left
    // zero, so no strikeout bit.
    EXPECT_EQ(style, FontStyleBold | FontStyleItalic | FontStyleUnderline);
    EXPECT_EQ(GdipDeleteFont(font), Ok);
}

TEST_F(EngineFont, PositiveLogfontHeightIsTheCellNotTheEm) {
    // A positive height is the whole cell (ascent + descent), so the em the engine derives must
    // come out smaller than 20. The bounds are kept loose rather than tied to one face's metrics.
    LOGFONTA lf = Record(20, "Times New Roman");
    GpFont* font = nullptr;
    ASSERT_EQ(GdipCreateFontFromLogfontA(nullptr, &lf, &font), Ok);
    // The cell (ascent + descent) is taller than the em, so the em is smaller.
    const REAL em = SizeOf(font);
    EXPECT_LT(em, 20);
    EXPECT_GT(em, 15);
    EXPECT_EQ(GdipDeleteFont(font), Ok);
}

TEST_F(EngineFont, WideLogfontReadsItsFaceAsUtf16) {
    LOGFONTW lf{};
    // Built by hand rather than with Record, so lfWeight stays zero here.
    lf.lfHeight = -13;
    // Fifteen characters plus the terminator: 32 bytes, within the 32-character face field, so the
    // copy carries the terminator with it.
    const char16_t face[] = u"Times New Roman";
    std::memcpy(lf.lfFaceName, face, sizeof face);
    GpFont* font = nullptr;
    ASSERT_EQ(GdipCreateFontFromLogfontW(nullptr, &lf, &font), Ok);
    EXPECT_FLOAT_EQ(SizeOf(font), 13);
    GpFontFamily* family = nullptr;
    // The font must report a family object for a face read from UTF-16.
    ASSERT_EQ(GdipGetFamily(font, &family), Ok);
    ASSERT_NE(family, nullptr);
    EXPECT_EQ(GdipDeleteFont(font), Ok);
}

TEST_F(EngineFont, CreateFontRefusesSizesAndUnitsItCannotUse) {
    // A family to create with: the one a LOGFONT font reports.
    LOGFONTA lf = Record(-12, "Times New Roman");
    GpFont* base = nullptr;
    ASSERT_EQ(GdipCreateFontFromLogfontA(nullptr, &lf, &base), Ok);
    GpFontFamily* family = nullptr;
    ASSERT_EQ(GdipGetFamily(base, &family), Ok);

    const REAL nan = std::numeric_limits<REAL>::quiet_NaN();
    const REAL inf = std::numeric_limits<REAL>::infinity();
    struct Case {
        REAL size;
        INT unit;
        GpStatus status;
    };
    // Each row gives size, unit and expected status. Zero, negative, NaN and infinite sizes are
    // refused, and so are UnitDisplay and 7, which lies past UnitMillimeter, the last unit.
    // Millimetres and a half-unit world size are accepted.
    for (const Case& c : {Case{0, UnitPoint, InvalidParameter}, Case{-3, UnitPoint, InvalidParameter},
                          Case{nan, UnitPoint, InvalidParameter}, Case{inf, UnitPoint, InvalidParameter},
                          Case{12, UnitDisplay, InvalidParameter}, Case{12, 7, InvalidParameter},
                          Case{12, UnitMillimeter, Ok}, Case{0.5f, UnitWorld, Ok}}) {
        // Reset on every row so the check below only measures and deletes a font made by this
        // row's call.
        GpFont* font = nullptr;
        EXPECT_EQ(GdipCreateFont(family, c.size, FontStyleRegular, c.unit, &font), c.status)
            << c.size << " in unit " << c.unit;
        if (font) {
            // An accepted font keeps the requested size exactly, whatever its unit.
            EXPECT_FLOAT_EQ(SizeOf(font), c.size);
            GdipDeleteFont(font);
        }
    }
    GpFont* font = nullptr;
    // A null family is refused even when size and unit are valid.
    EXPECT_EQ(GdipCreateFont(nullptr, 12, 0, UnitPoint, &font), InvalidParameter);
    // The family from GdipGetFamily is released on its own, separately from the font it came from.
    GdipDeleteFontFamily(family);
    GdipDeleteFont(base);
}

TEST_F(EngineFont, HeightScalesWithTheUnitAndTheResolution) {
    LOGFONTA lf = Record(-12, "Times New Roman");
    GpFont* base = nullptr;
    ASSERT_EQ(GdipCreateFontFromLogfontA(nullptr, &lf, &base), Ok);
    GpFontFamily* family = nullptr;
    ASSERT_EQ(GdipGetFamily(base, &family), Ok);
    GpFont* pixels = nullptr;
    GpFont* points = nullptr;
    ASSERT_EQ(GdipCreateFont(family, 16, 0, UnitPixel, &pixels), Ok);
    ASSERT_EQ(GdipCreateFont(family, 12, 0, UnitPoint, &points), Ok);

    REAL px96 = 0, px192 = 0, pt96 = 0, pt192 = 0, screen = 0;
    // Returns the line spacing in pixels at the given resolution.
    ASSERT_EQ(GdipGetFontHeightGivenDPI(pixels, 96, &px96), Ok);
    ASSERT_EQ(GdipGetFontHeightGivenDPI(pixels, 192, &px192), Ok);
    ASSERT_EQ(GdipGetFontHeightGivenDPI(points, 96, &pt96), Ok);
    ASSERT_EQ(GdipGetFontHeightGivenDPI(points, 192, &pt192), Ok);
    ASSERT_EQ(GdipGetFontHeight(points, nullptr, &screen), Ok);
    // Times New Roman and its stand-in space lines 2355 design units apart
    // on a 2048-unit em; 12 pt at 96 dpi is a 16 px em.
    EXPECT_NEAR(px96, 16 * 2355 / 2048.0, 1e-3);
    EXPECT_FLOAT_EQ(px192, px96);  // pixels do not scale with resolution
    // 12 pt at 96 dpi is 12 * 96 / 72 = 16 px, the same em as the pixel font, so both give about
    // 18.398.
    EXPECT_NEAR(pt96, px96, 1e-3);
    // At 192 dpi the 12 pt em is 32 px, so the height doubles to about 36.797.
    EXPECT_NEAR(pt192, 2 * pt96, 1e-3);
    EXPECT_FLOAT_EQ(screen, pt96);  // no graphics: measured at 96 dpi

    GdipDeleteFont(pixels);
    GdipDeleteFont(points);
    GdipDeleteFontFamily(family);
    GdipDeleteFont(base);
}

TEST_F(EngineFont, CloneOutlivesItsOriginal) {
    LOGFONTA lf = Record(-30, "Times New Roman");
    // Record leaves the weight normal, so strikeout should be the only style bit.
    lf.lfStrikeOut = 1;
    GpFont* font = nullptr;
    GpFont* clone = nullptr;
    ASSERT_EQ(GdipCreateFontFromLogfontA(nullptr, &lf, &font), Ok);
    ASSERT_EQ(GdipCloneFont(font, &clone), Ok);
    // The original is deleted before the clone is read, so the clone must not depend on it.
    ASSERT_EQ(GdipDeleteFont(font), Ok);
    INT style = 0;
    EXPECT_EQ(GdipGetFontStyle(clone, &style), Ok);
    EXPECT_EQ(style, FontStyleStrikeout);
    EXPECT_FLOAT_EQ(SizeOf(clone), 30);
    EXPECT_EQ(GdipDeleteFont(clone), Ok);
    // A second delete of the same handle is refused rather than acted on.
    EXPECT_EQ(GdipDeleteFont(clone), InvalidParameter);
}

TEST_F(EngineFont, DefaultGuiFontIsAnElevenPixelSans) {
    LOGFONTA lf{};
    // GetObjectA returns the bytes it wrote, which must be the whole record.
    ASSERT_EQ(GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf), static_cast<int>(sizeof lf));
    EXPECT_EQ(lf.lfHeight, -11);
    EXPECT_STREQ(lf.lfFaceName, "MS Shell Dlg");
    // The face is not installed anywhere here: an installed sans draws it.
    GpFont* font = nullptr;
    ASSERT_EQ(GdipCreateFontFromLogfontA(nullptr, &lf, &font), Ok);
    // The size still follows the -11 height even though a different face draws it.
    EXPECT_FLOAT_EQ(SizeOf(font), 11);
    EXPECT_EQ(GdipDeleteFont(font), Ok);
    // A font cannot be made from a null DC.
    EXPECT_EQ(GdipCreateFontFromDC(nullptr, &font), InvalidParameter);
    // Stock objects cannot be deleted.
    EXPECT_FALSE(DeleteObject(GetStockObject(DEFAULT_GUI_FONT)));
}

TEST_F(EngineFont, LogfontRoundTripsThroughAGraphics) {
    // 16 x 16 pixels of 4 bytes each. The vector backs the bitmap, so it has to outlive it; the
    // bitmap is disposed before the vector goes out of scope.
    std::vector<BYTE> pixels(std::size_t{16} * 16 * 4);
    GpBitmap* bitmap = nullptr;
    GpGraphics* graphics = nullptr;
    // Stride 64 is 16 pixels times 4 bytes.
    ASSERT_EQ(GdipCreateBitmapFromScan0(16, 16, 64, PixelFormat32bppARGB, pixels.data(), &bitmap), Ok);
    ASSERT_EQ(GdipGetImageGraphicsContext(reinterpret_cast<GpImage*>(bitmap), &graphics), Ok);

    LOGFONTA in = Record(-36, "Times New Roman");
    in.lfWeight = FW_BOLD;
    in.lfItalic = 1;
    GpFont* font = nullptr;
    ASSERT_EQ(GdipCreateFontFromLogfontA(nullptr, &in, &font), Ok);
    LOGFONTA out{};
    ASSERT_EQ(GdipGetLogFontA(font, graphics, &out), Ok);
    EXPECT_EQ(out.lfHeight, -36);
    EXPECT_EQ(out.lfWeight, FW_BOLD);
    EXPECT_EQ(out.lfItalic, 1);
    EXPECT_STREQ(out.lfFaceName, "Times New Roman");
    LOGFONTW wide{};
    ASSERT_EQ(GdipGetLogFontW(font, graphics, &wide), Ok);
    EXPECT_EQ(wide.lfHeight, -36);
    // Builds the string up to the first zero, so it compares only the face.
    EXPECT_EQ(std::u16string(wide.lfFaceName), u"Times New Roman");
    EXPECT_EQ(GdipGetLogFontA(font, nullptr, &out), InvalidParameter);

    GdipDeleteFont(font);
    GdipDeleteGraphics(graphics);
    GdipDisposeImage(reinterpret_cast<GpImage*>(bitmap));
}

TEST_F(EngineFont, HeightOnAGraphicsIsInItsPageUnits) {
    std::vector<BYTE> pixels(std::size_t{16} * 16 * 4);
    GpBitmap* bitmap = nullptr;
    GpGraphics* graphics = nullptr;
    ASSERT_EQ(GdipCreateBitmapFromScan0(16, 16, 64, PixelFormat32bppARGB, pixels.data(), &bitmap), Ok);
    ASSERT_EQ(GdipGetImageGraphicsContext(reinterpret_cast<GpImage*>(bitmap), &graphics), Ok);
    LOGFONTA lf = Record(-12, "Times New Roman");
    GpFont* base = nullptr;
    ASSERT_EQ(GdipCreateFontFromLogfontA(nullptr, &lf, &base), Ok);
    GpFontFamily* family = nullptr;
    ASSERT_EQ(GdipGetFamily(base, &family), Ok);
    GpFont* points = nullptr;
    ASSERT_EQ(GdipCreateFont(family, 12, 0, UnitPoint, &points), Ok);

    // 12 pt: 16 px at 96 dpi; its line spacing is 2355/2048 of that.
    const REAL spacingPx = 16 * 2355 / 2048.0f;
    struct Case {
        GpUnit pageUnit;
        REAL pageScale;
        REAL expected;
    };
    // Expected heights for spacingPx of about 18.398: pixels at scale 1 give 18.398; points give
    // 18.398 * 72 / 96 = 13.799; inches give 18.398 / 96 = 0.1916. A page scale of 2 makes each
    // page unit two pixels, which halves the height to 9.199.
    for (const Case& c : {Case{UnitPixel, 1, spacingPx}, Case{UnitPoint, 1, spacingPx * 72 / 96},
                          Case{UnitInch, 1, spacingPx / 96}, Case{UnitPixel, 2, spacingPx / 2}}) {
        ASSERT_EQ(GdipSetPageUnit(graphics, c.pageUnit), Ok);
        ASSERT_EQ(GdipSetPageScale(graphics, c.pageScale), Ok);
        REAL height = 0;
        ASSERT_EQ(GdipGetFontHeight(points, graphics, &height), Ok);
        EXPECT_NEAR(height, c.expected, 1e-3) << "page unit " << c.pageUnit << " scale " << c.pageScale;
    }
    // The LOGFONT height is in device pixels whatever the page unit.
    LOGFONTA out{};
    ASSERT_EQ(GdipGetLogFontA(points, graphics, &out), Ok);
    // The loop left page unit pixel at scale 2, yet the result is still -16. That is the 16 px em
    // at 96 dpi, negative for an em height, with the page scale playing no part.
    EXPECT_EQ(out.lfHeight, -16);

    GdipDeleteFont(points);
    GdipDeleteFontFamily(family);
    GdipDeleteFont(base);
    GdipDeleteGraphics(graphics);
    GdipDisposeImage(reinterpret_cast<GpImage*>(bitmap));
}

}  // namespace
