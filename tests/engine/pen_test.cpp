// Pens and solid fills at the engine's flat interface.
#include <gtest/gtest.h>

#include <QTransform>

#include <cmath>
#include <string>
#include <utility>
#include <limits>
#include <vector>

#include "gdiplus/flat.h"

namespace {

// Fixture that starts the engine once for the suite and gives each test a new pen of colour
// 0xFF102030, width 2.5, in pixels; the static token is kept so the shutdown after the suite's
// last test can hand it back.
class EnginePen : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        GdiplusStartupInput input{1, nullptr, FALSE, FALSE};
        ASSERT_EQ(GdiplusStartup(&token, &input, nullptr), Ok);
    }
    static void TearDownTestSuite() { GdiplusShutdown(token); }

    // Tests that compare against 2.5 or 0xFF102030 rely on these arguments, here and in
    // EnginePenStroke, which builds on this fixture.
    void SetUp() override { ASSERT_EQ(GdipCreatePen1(0xFF102030, 2.5f, UnitPixel, &pen), Ok); }
    // A test that deletes the pen itself sets `pen` to null afterwards, so it is not deleted a
    // second time here.
    void TearDown() override {
        if (pen) {
            EXPECT_EQ(GdipDeletePen(pen), Ok);
        }
    }

    static ULONG_PTR token;
    GpPen* pen = nullptr;
};
ULONG_PTR EnginePen::token = 0;

TEST_F(EnginePen, NewPenHasItsArgumentsAndTheDocumentedDefaults) {
    // Each output starts at a value the engine would not report for a new pen, so a getter that
    // returned Ok without writing would still fail the checks below.
    REAL width = 0, miter = 0, offset = -1;
    GpUnit unit = -1;
    ARGB color = 0;
    GpLineCap start = -1, end = -1;
    GpDashCap dashCap = -1;
    GpLineJoin join = -1;
    GpPenAlignment mode = -1;
    GpPenType type = -2;
    GpDashStyle dash = -1;
    INT dashCount = -1, compoundCount = -1;
    EXPECT_EQ(GdipGetPenWidth(pen, &width), Ok);
    EXPECT_EQ(GdipGetPenUnit(pen, &unit), Ok);
    EXPECT_EQ(GdipGetPenColor(pen, &color), Ok);
    EXPECT_EQ(GdipGetPenStartCap(pen, &start), Ok);
    EXPECT_EQ(GdipGetPenEndCap(pen, &end), Ok);
    EXPECT_EQ(GdipGetPenDashCap197819(pen, &dashCap), Ok);
    EXPECT_EQ(GdipGetPenLineJoin(pen, &join), Ok);
    EXPECT_EQ(GdipGetPenMiterLimit(pen, &miter), Ok);
    EXPECT_EQ(GdipGetPenMode(pen, &mode), Ok);
    EXPECT_EQ(GdipGetPenFillType(pen, &type), Ok);
    EXPECT_EQ(GdipGetPenDashStyle(pen, &dash), Ok);
    EXPECT_EQ(GdipGetPenDashOffset(pen, &offset), Ok);
    EXPECT_EQ(GdipGetPenDashCount(pen, &dashCount), Ok);
    EXPECT_EQ(GdipGetPenCompoundCount(pen, &compoundCount), Ok);
    // Width, unit and colour come from SetUp's arguments; the remaining values are what the engine
    // gives a pen made by GdipCreatePen1.
    EXPECT_FLOAT_EQ(width, 2.5f);
    EXPECT_EQ(unit, UnitPixel);
    EXPECT_EQ(color, 0xFF102030u);
    EXPECT_EQ(start, LineCapFlat);
    EXPECT_EQ(end, LineCapFlat);
    EXPECT_EQ(dashCap, DashCapFlat);
    EXPECT_EQ(join, LineJoinMiter);
    EXPECT_FLOAT_EQ(miter, 10.0f);
    EXPECT_EQ(mode, PenAlignmentCenter);
    EXPECT_EQ(type, PenTypeSolidColor);
    EXPECT_EQ(dash, DashStyleSolid);
    EXPECT_FLOAT_EQ(offset, 0.0f);
    EXPECT_EQ(dashCount, 0);
    EXPECT_EQ(compoundCount, 0);
}

// Each refused creation must return InvalidParameter and must also leave the caller's output
// variable untouched.
TEST_F(EnginePen, BadArgumentsAreRefusedAndLeaveTheOutputAlone) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        REAL width;
        GpUnit unit;
    };
    for (const Case& c : {Case{"negative width", -1, UnitWorld}, Case{"NaN width", nan, UnitWorld},
                          Case{"infinite width", std::numeric_limits<float>::infinity(), UnitWorld},
                          Case{"unit past the last", 1, 7}, Case{"negative unit", 1, -1}}) {
        // A non-null marker that no call hands out is put in the output, so any write by a failing
        // GdipCreatePen1 shows as a changed value; it is only compared, never used as a pen.
        GpPen* out = reinterpret_cast<GpPen*>(0x1);
        EXPECT_EQ(GdipCreatePen1(0, c.width, c.unit, &out), InvalidParameter) << c.what;
        EXPECT_EQ(out, reinterpret_cast<GpPen*>(0x1)) << c.what;
    }
    // A null output pointer is refused even when width and unit are acceptable.
    EXPECT_EQ(GdipCreatePen1(0, 1, UnitWorld, nullptr), InvalidParameter);

    // Setters refuse what the getters could not give back.
    EXPECT_EQ(GdipSetPenWidth(pen, -0.5f), InvalidParameter);
    // Out-of-range values for unit, join, mode, dash style and the rotate call's matrix order are
    // each refused; LineCapCustom is refused by the plain cap setter, as custom caps go through
    // GdipSetPenCustomStartCap instead.
    EXPECT_EQ(GdipSetPenUnit(pen, 9), InvalidParameter);
    EXPECT_EQ(GdipSetPenLineJoin(pen, 4), InvalidParameter);
    EXPECT_EQ(GdipSetPenMode(pen, 2), InvalidParameter);
    EXPECT_EQ(GdipSetPenDashStyle(pen, 6), InvalidParameter);
    EXPECT_EQ(GdipSetPenStartCap(pen, LineCapCustom), InvalidParameter);
    EXPECT_EQ(GdipRotatePenTransform(pen, 30, 2), InvalidParameter);
    // The refused negative width must have left SetUp's 2.5 in place.
    REAL width = 0;
    EXPECT_EQ(GdipGetPenWidth(pen, &width), Ok);
    EXPECT_FLOAT_EQ(width, 2.5f);
}

TEST_F(EnginePen, LineCapsAreSetTogetherOrNotAtAll) {
    // All three caps are set first, so the refused call below has a known state it must leave
    // alone.
    EXPECT_EQ(GdipSetPenLineCap197819(pen, LineCapRound, LineCapArrowAnchor, DashCapTriangle), Ok);
    // Dash cap 1 does not exist: nothing of the call may land.
    EXPECT_EQ(GdipSetPenLineCap197819(pen, LineCapSquare, LineCapSquare, 1), InvalidParameter);
    // Had the failing call applied start or end before checking the dash cap, these would read
    // LineCapSquare instead of the values set above.
    GpLineCap start = 0, end = 0;
    GpDashCap dashCap = 0;
    GdipGetPenStartCap(pen, &start);
    GdipGetPenEndCap(pen, &end);
    GdipGetPenDashCap197819(pen, &dashCap);
    EXPECT_EQ(start, LineCapRound);
    EXPECT_EQ(end, LineCapArrowAnchor);
    EXPECT_EQ(dashCap, DashCapTriangle);
}

TEST_F(EnginePen, DashStylesCarryTheirPatterns) {
    struct Case {
        GpDashStyle style;
        std::vector<REAL> pattern;
    };
    // Patterns are lengths in pen widths, not pixels. Solid carries no pattern, so its count is 0
    // and the read asks for zero entries, which must still return Ok.
    for (const Case& c : {Case{DashStyleDash, {3, 1}}, Case{DashStyleDot, {1, 1}}, Case{DashStyleDashDot, {3, 1, 1, 1}},
                          Case{DashStyleDashDotDot, {3, 1, 1, 1, 1, 1}}, Case{DashStyleSolid, {}}}) {
        ASSERT_EQ(GdipSetPenDashStyle(pen, c.style), Ok);
        INT count = -1;
        ASSERT_EQ(GdipGetPenDashCount(pen, &count), Ok);
        // `got` is sized from the reported count, so a count that disagreed with the stored
        // pattern would make the read fail or the vectors differ.
        std::vector<REAL> got(static_cast<std::size_t>(count));
        ASSERT_EQ(GdipGetPenDashArray(pen, got.data(), count), Ok);
        EXPECT_EQ(got, c.pattern) << "style " << c.style;
    }
}

TEST_F(EnginePen, DashArrayMakesTheStyleCustomAndRefusesNonPositiveLengths) {
    const REAL dashes[] = {2, 0.5f, 4};
    // Setting an explicit pattern switches the style to DashStyleCustom.
    ASSERT_EQ(GdipSetPenDashArray(pen, dashes, 3), Ok);
    GpDashStyle style = -1;
    GdipGetPenDashStyle(pen, &style);
    EXPECT_EQ(style, DashStyleCustom);

    const REAL zero[] = {1, 0};
    // A zero length and an empty array are both refused, and the pattern set above must survive
    // both calls.
    EXPECT_EQ(GdipSetPenDashArray(pen, zero, 2), InvalidParameter);
    EXPECT_EQ(GdipSetPenDashArray(pen, dashes, 0), InvalidParameter);
    REAL got[3] = {};
    EXPECT_EQ(GdipGetPenDashArray(pen, got, 3), Ok);
    EXPECT_EQ(std::vector<REAL>(got, got + 3), std::vector<REAL>(dashes, dashes + 3));
    // Asking for more than there is would read past the pattern.
    REAL more[4] = {};
    // A count above the stored length of 3 is refused.
    EXPECT_EQ(GdipGetPenDashArray(pen, more, 4), InvalidParameter);
}

TEST_F(EnginePen, CompoundArrayMustBeAscendingPairsWithinTheWidth) {
    struct Case {
        std::vector<REAL> values;
        GpStatus status;
    };
    // Values are fractions of the width, ascending, taken in pairs: the first case gives bands 0
    // to 0.25 and 0.75 to 1. The others fail because 0.25 follows 0.5, the count is odd, 1.5 lies
    // past the width, or -0.1 lies before it.
    for (const Case& c : {Case{{0, 0.25f, 0.75f, 1}, Ok}, Case{{0, 0.5f, 0.25f, 1}, InvalidParameter},
                          Case{{0, 0.5f, 1}, InvalidParameter}, Case{{0, 1.5f}, InvalidParameter},
                          Case{{-0.1f, 1}, InvalidParameter}}) {
        EXPECT_EQ(GdipSetPenCompoundArray(pen, c.values.data(), static_cast<INT>(c.values.size())), c.status);
    }
    // Only the first case succeeded; each refusal after it must have left its four values in
    // place.
    INT count = 0;
    GdipGetPenCompoundCount(pen, &count);
    EXPECT_EQ(count, 4);  // the one good array stays
}

// The clone is taken before the original changes, so its width, colour and two-entry dash pattern
// must still be the ones set before cloning.
TEST_F(EnginePen, CloneIsIndependentOfItsOriginal) {
    const REAL dashes[] = {5, 2};
    GdipSetPenDashArray(pen, dashes, 2);
    GpPen* clone = nullptr;
    ASSERT_EQ(GdipClonePen(pen, &clone), Ok);
    ASSERT_NE(clone, pen);
    GdipSetPenWidth(pen, 9);
    GdipSetPenColor(pen, 0xFFFFFFFF);
    GdipResetPenTransform(pen);
    // The original is deleted before any read of the clone, so the clone's values must live in its
    // own storage.
    EXPECT_EQ(GdipDeletePen(pen), Ok);
    // Null so TearDown does not delete it again.
    pen = nullptr;

    REAL width = 0;
    ARGB color = 0;
    INT count = 0;
    EXPECT_EQ(GdipGetPenWidth(clone, &width), Ok);
    GdipGetPenColor(clone, &color);
    GdipGetPenDashCount(clone, &count);
    EXPECT_FLOAT_EQ(width, 2.5f);
    EXPECT_EQ(color, 0xFF102030u);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(GdipDeletePen(clone), Ok);
    // A deleted pen is no pen.
    EXPECT_EQ(GdipGetPenWidth(clone, &width), InvalidParameter);
    EXPECT_EQ(GdipDeletePen(clone), InvalidParameter);
}

TEST_F(EnginePen, PenFilledWithABrushKeepsItsOwnCopy) {
    GpSolidFill* fill = nullptr;
    ASSERT_EQ(GdipCreateSolidFill(0x80FF0000, &fill), Ok);
    GpPen* brushPen = nullptr;
    ASSERT_EQ(GdipCreatePen2(reinterpret_cast<GpBrush*>(fill), 3, UnitWorld, &brushPen), Ok);
    // Deleting the brush right after creating the pen shows the pen kept its own copy; every read
    // below goes through the pen alone.
    ASSERT_EQ(GdipDeleteBrush(reinterpret_cast<GpBrush*>(fill)), Ok);

    ARGB color = 0;
    // For a pen filled with a solid brush, GdipGetPenColor reports that brush's colour.
    EXPECT_EQ(GdipGetPenColor(brushPen, &color), Ok);
    EXPECT_EQ(color, 0x80FF0000u);
    GpBrush* got = nullptr;
    // The brush handed back is owned by the caller: the test deletes it, and the pen's own
    // deletion below must still return Ok.
    ASSERT_EQ(GdipGetPenBrushFill(brushPen, &got), Ok);
    GpBrushType type = -1;
    ARGB gotColor = 0;
    EXPECT_EQ(GdipGetBrushType(got, &type), Ok);
    EXPECT_EQ(type, BrushTypeSolidColor);
    EXPECT_EQ(GdipGetSolidFillColor(reinterpret_cast<GpSolidFill*>(got), &gotColor), Ok);
    EXPECT_EQ(gotColor, 0x80FF0000u);
    EXPECT_EQ(GdipDeleteBrush(got), Ok);

    // Filling with a brush the engine does not know is refused.
    EXPECT_EQ(GdipSetPenBrushFill(brushPen, reinterpret_cast<GpBrush*>(brushPen)), InvalidParameter);
    EXPECT_EQ(GdipDeletePen(brushPen), Ok);
}

TEST_F(EnginePen, TransformOrderDecidesWhatComesFirst) {
    GpMatrix* matrix = nullptr;
    ASSERT_EQ(GdipCreateMatrix(&matrix), Ok);
    // Reads the pen's transform into `matrix` and rebuilds it as a QTransform, whose six-argument
    // constructor takes m11, m12, m21, m22, dx, dy in the order GdipGetMatrixElements fills them.
    auto transform = [&] {
        REAL e[6] = {};
        EXPECT_EQ(GdipGetPenTransform(pen, matrix), Ok);
        EXPECT_EQ(GdipGetMatrixElements(matrix, e), Ok);
        return QTransform(e[0], e[1], e[2], e[3], e[4], e[5]);
    };
    struct Case {
        GpMatrixOrder order;
        qreal dx;  // where the origin lands after translate (10, 0) and scale 2
    };
    // With the translation already in the matrix, Append applies the scale after it: the origin
    // moves to (10, 0), then doubles to (20, 0). Prepend applies the scale first: the origin stays
    // at 0, then moves to (10, 0).
    for (const Case& c : {Case{MatrixOrderAppend, 20}, Case{MatrixOrderPrepend, 10}}) {
        // Reset each round so the second case does not build on the first case's matrix.
        ASSERT_EQ(GdipResetPenTransform(pen), Ok);
        ASSERT_EQ(GdipTranslatePenTransform(pen, 10, 0, MatrixOrderPrepend), Ok);
        ASSERT_EQ(GdipScalePenTransform(pen, 2, 2, c.order), Ok);
        EXPECT_FLOAT_EQ(transform().map(QPointF(0, 0)).x(), c.dx) << "order " << c.order;
    }
    // Clockwise on a y-down surface: +x turns to +y.
    ASSERT_EQ(GdipResetPenTransform(pen), Ok);
    ASSERT_EQ(GdipRotatePenTransform(pen, 90, MatrixOrderPrepend), Ok);
    const QPointF turned = transform().map(QPointF(1, 0));
    EXPECT_NEAR(turned.x(), 0, 1e-6);
    EXPECT_NEAR(turned.y(), 1, 1e-6);
    // A zero x scale would make the matrix singular, and the call is refused.
    EXPECT_EQ(GdipScalePenTransform(pen, 0, 1, MatrixOrderPrepend), InvalidParameter);
    GdipDeleteMatrix(matrix);
}

TEST_F(EnginePen, CustomCapsAreCopiedInAndOut) {
    GpPath* path = nullptr;
    ASSERT_EQ(GdipCreatePath(FillModeAlternate, &path), Ok);
    ASSERT_EQ(GdipAddPathLine(path, -1, -1, 0, 0), Ok);
    GpCustomLineCap* cap = nullptr;
    // A cap with neither a fill path nor a stroke path is refused.
    EXPECT_EQ(GdipCreateCustomLineCap(nullptr, nullptr, LineCapFlat, 0, &cap), InvalidParameter);
    // The path goes in as the stroke outline, with a round base cap and an inset of 0.5.
    ASSERT_EQ(GdipCreateCustomLineCap(nullptr, path, LineCapRound, 0.5f, &cap), Ok);
    ASSERT_EQ(GdipDeletePath(path), Ok);  // the cap keeps its own outline

    GpCustomLineCap* none = nullptr;
    // A new pen has no custom start cap, so asking for one is refused.
    EXPECT_EQ(GdipGetPenCustomStartCap(pen, &none), InvalidParameter);
    ASSERT_EQ(GdipSetPenCustomStartCap(pen, cap), Ok);
    ASSERT_EQ(GdipDeleteCustomLineCap(cap), Ok);  // the pen keeps its own copy
    GpLineCap start = 0;
    GdipGetPenStartCap(pen, &start);
    EXPECT_EQ(start, LineCapCustom);

    GpCustomLineCap* got = nullptr;
    // `got` is a copy owned by the caller; cloning it gives a distinct object, and each must be
    // deleted on its own.
    ASSERT_EQ(GdipGetPenCustomStartCap(pen, &got), Ok);
    GpCustomLineCap* clone = nullptr;
    ASSERT_EQ(GdipCloneCustomLineCap(got, &clone), Ok);
    EXPECT_NE(clone, got);
    EXPECT_EQ(GdipDeleteCustomLineCap(got), Ok);
    EXPECT_EQ(GdipDeleteCustomLineCap(clone), Ok);

    // A plain cap replaces the custom one.
    ASSERT_EQ(GdipSetPenStartCap(pen, LineCapRound), Ok);
    EXPECT_EQ(GdipGetPenCustomStartCap(pen, &none), InvalidParameter);
    // The refused request left `none` at the null it has held since the first refused request.
    EXPECT_EQ(none, nullptr);
}

// What a pen's settings do to the pixels: strokes on a small bitmap, no
// antialiasing, so each pixel is either painted or not.
class EnginePenStroke : public EnginePen {
protected:
    // Builds on the base fixture's pen, then adds a 48 by 16 ARGB bitmap and a graphics that draws
    // into it.
    void SetUp() override {
        EnginePen::SetUp();
        ASSERT_EQ(GdipCreateBitmapFromScan0(48, 16, 0, PixelFormat32bppARGB, nullptr, &bitmap), Ok);
        ASSERT_EQ(GdipGetImageGraphicsContext(reinterpret_cast<GpImage*>(bitmap), &graphics), Ok);
    }
    // The graphics is deleted before the image it draws into, and the base TearDown then deletes
    // the pen.
    void TearDown() override {
        GdipDeleteGraphics(graphics);
        GdipDisposeImage(reinterpret_cast<GpImage*>(bitmap));
        EnginePen::TearDown();
    }
    // Which pixels of row y are painted, as a string of '#' and '.'.
    std::string Row(int y) {
        std::string row;
        for (int x = 0; x < 48; ++x) {
            ARGB c = 0;
            EXPECT_EQ(GdipBitmapGetPixel(bitmap, x, y, &c), Ok);
            // A pixel counts as painted only if its alpha byte, the top eight bits, exceeds 0x80.
            row += (c >> 24) > 0x80 ? '#' : '.';
        }
        return row;
    }
    GpBitmap* bitmap = nullptr;
    GpGraphics* graphics = nullptr;
};

// The painted runs of a row: (first pixel, length) each. Where a run starts
// on the pixel grid is the drawing code's business; lengths and spacing are
// the pen's.
std::vector<std::pair<int, int>> Runs(const std::string& row) {
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < static_cast<int>(row.size()); ++x) {
        if (row[x] != '#') continue;
        // A '#' preceded by '#' always follows a pushed run, so back() never meets an empty
        // vector; the x > 0 test keeps the read of row[x - 1] inside the string.
        if (x > 0 && row[x - 1] == '#') {
            ++runs.back().second;
        } else {
            runs.push_back({x, 1});
        }
    }
    return runs;
}

TEST_F(EnginePenStroke, DashesRepeatInPenWidths) {
    // Width 2: Dash is 6 pixels on, 2 off, so runs of 6 start every 8 pixels.
    ASSERT_EQ(GdipSetPenWidth(pen, 2), Ok);
    ASSERT_EQ(GdipSetPenDashStyle(pen, DashStyleDash), Ok);
    ASSERT_EQ(GdipDrawLine(graphics, pen, 0, 8, 48, 8), Ok);
    const auto runs = Runs(Row(8));
    // The first and last runs may be cut short by the line's ends, so only inner runs are checked;
    // five runs give at least three inner lengths and spacings.
    ASSERT_GE(runs.size(), 5u) << Row(8);
    for (std::size_t i = 1; i + 1 < runs.size(); ++i) {
        EXPECT_EQ(runs[i].second, 6) << Row(8);
        EXPECT_EQ(runs[i].first - runs[i - 1].first, 8) << Row(8);
    }
}

TEST_F(EnginePenStroke, SquareCapsReachHalfTheWidthPastTheEnds) {
    ASSERT_EQ(GdipSetPenWidth(pen, 6), Ok);
    std::vector<std::pair<int, int>> flat, square;
    // The cap is chosen by which vector is being filled; the clear before each draw keeps the
    // first line out of the second reading.
    for (auto* runs : {&flat, &square}) {
        const GpLineCap cap = runs == &flat ? LineCapFlat : LineCapSquare;
        GdipGraphicsClear(graphics, 0);
        ASSERT_EQ(GdipSetPenLineCap197819(pen, cap, cap, DashCapFlat), Ok);
        ASSERT_EQ(GdipDrawLine(graphics, pen, 10, 8, 30, 8), Ok);
        *runs = Runs(Row(8));
        ASSERT_EQ(runs->size(), 1u) << Row(8);
    }
    // A flat cap stops at the end points, giving 20 pixels for x 10 to 30; a square cap adds half
    // the width, 3 pixels, at each end: 26 pixels, starting 3 earlier.
    EXPECT_EQ(flat[0].second, 20);
    EXPECT_EQ(square[0].second, 26);
    EXPECT_EQ(square[0].first, flat[0].first - 3);
}

TEST_F(EnginePenStroke, BrushFillPaintsInTheBrushColour) {
    GpSolidFill* fill = nullptr;
    ASSERT_EQ(GdipCreateSolidFill(0xFF00C000, &fill), Ok);
    ASSERT_EQ(GdipSetPenBrushFill(pen, reinterpret_cast<GpBrush*>(fill)), Ok);
    // The brush is deleted before drawing, so the colour at (20, 8), inside the 2.5-wide line on
    // row 8, must come from the pen's own copy.
    GdipDeleteBrush(reinterpret_cast<GpBrush*>(fill));
    ASSERT_EQ(GdipDrawLine(graphics, pen, 0, 8, 48, 8), Ok);
    ARGB c = 0;
    ASSERT_EQ(GdipBitmapGetPixel(bitmap, 20, 8, &c), Ok);
    EXPECT_EQ(c, 0xFF00C000u);
}

TEST(EngineSolidFill, ColourTypeAndCloneBehave) {
    GpSolidFill* fill = nullptr;
    ASSERT_EQ(GdipCreateSolidFill(0x12345678, &fill), Ok);
    GpBrush* brush = reinterpret_cast<GpBrush*>(fill);
    GpBrush* clone = nullptr;
    // The clone is taken before the colour change, so it must keep 0x12345678 while the source
    // takes the new colour.
    ASSERT_EQ(GdipCloneBrush(brush, &clone), Ok);
    EXPECT_EQ(GdipSetSolidFillColor(fill, 0xFF00FF00), Ok);

    ARGB color = 0;
    GdipGetSolidFillColor(fill, &color);
    EXPECT_EQ(color, 0xFF00FF00u);
    GdipGetSolidFillColor(reinterpret_cast<GpSolidFill*>(clone), &color);
    EXPECT_EQ(color, 0x12345678u);  // the clone kept the colour it was made with
    GpBrushType type = -1;
    EXPECT_EQ(GdipGetBrushType(clone, &type), Ok);
    EXPECT_EQ(type, BrushTypeSolidColor);

    // A second delete and a read through the deleted handle are refused; the clone is unaffected
    // and still deletes with Ok.
    EXPECT_EQ(GdipDeleteBrush(brush), Ok);
    EXPECT_EQ(GdipDeleteBrush(brush), InvalidParameter);
    EXPECT_EQ(GdipGetSolidFillColor(fill, &color), InvalidParameter);
    EXPECT_EQ(GdipDeleteBrush(clone), Ok);
    EXPECT_EQ(GdipCreateSolidFill(0, nullptr), InvalidParameter);
}

}  // namespace
