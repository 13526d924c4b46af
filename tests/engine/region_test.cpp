// Regions at the engine's interface: combinations, exactness, queries,
// scans, data and GDI region round trips.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "gdiplus/flat.h"
#include "platform/win32/gdi_region.h"

// Found by argument lookup for the engine's records, which live in the
// global namespace; internal to this file.
static bool operator==(const GpRectF& a, const GpRectF& b) {
    // Exact float equality serves EXPECT_EQ on rectangles and on vectors of them; it is enough
    // here because every expected value is a quarter or a whole number, which a float holds
    // exactly.
    return a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height;
}

// gtest picks this up to print rectangles in failure messages as their four values instead of raw
// bytes.
static void PrintTo(const GpRectF& r, std::ostream* os) {
    *os << "(" << r.X << ", " << r.Y << ", " << r.Width << ", " << r.Height << ")";
}

namespace {

// Point test with no graphics object. EXPECT rather than ASSERT lets a failed call record a
// failure and still return, in which case the answer is the FALSE it started as.
bool visible(GpRegion* r, REAL x, REAL y) {
    BOOL result = FALSE;
    EXPECT_EQ(GdipIsVisibleRegionPoint(r, x, y, nullptr, &result), Ok);
    return result != FALSE;
}

bool isEmpty(GpRegion* r) {
    BOOL result = FALSE;
    EXPECT_EQ(GdipIsEmptyRegion(r, nullptr, &result), Ok);
    return result != FALSE;
}

bool isInfinite(GpRegion* r) {
    BOOL result = FALSE;
    EXPECT_EQ(GdipIsInfiniteRegion(r, nullptr, &result), Ok);
    return result != FALSE;
}

// Equality here is by covered area, as the clone test below relies on, not by identity of the two
// objects.
bool equal(GpRegion* a, GpRegion* b) {
    BOOL result = FALSE;
    EXPECT_EQ(GdipIsEqualRegion(a, b, nullptr, &result), Ok);
    return result != FALSE;
}

// Owns a matrix for the enclosing scope; the defaults form the identity, so Matrix() asks for
// scans exactly as the region stores them.
struct Matrix {
    Matrix(REAL m11 = 1, REAL m12 = 0, REAL m21 = 0, REAL m22 = 1, REAL dx = 0, REAL dy = 0) {
        GdipCreateMatrix2(m11, m12, m21, m22, dx, dy, &m);
    }
    ~Matrix() { GdipDeleteMatrix(m); }
    GpMatrix* m = nullptr;
};

// Two-step query: the count sizes the buffer, then filled goes in as its capacity and comes back
// as the number written, which must equal that count.
std::vector<GpRectF> scans(GpRegion* r, const Matrix& matrix = Matrix()) {
    UINT count = 0;
    EXPECT_EQ(GdipGetRegionScansCount(r, &count, matrix.m), Ok);
    std::vector<GpRectF> rects(count);
    INT filled = static_cast<INT>(count);
    EXPECT_EQ(GdipGetRegionScans(r, rects.data(), &filled, matrix.m), Ok);
    EXPECT_EQ(filled, static_cast<INT>(count));
    return rects;
}

// The caller owns the returned region and must release it with GdipDeleteRegion.
GpRegion* rectRegion(GpRectF rect) {
    GpRegion* r = nullptr;
    EXPECT_EQ(GdipCreateRegionRect(&rect, &r), Ok);
    return r;
}

// A at quarter offsets, B overlapping its lower right quarter. Exact float
// results show that nothing is rounded to whole units.
const GpRectF kA{0.25f, 0.25f, 10, 10};
// The overlap of A and B is [5.25, 10.25) on both axes, a 5 by 5 square, which every expected scan
// list below is split around.
const GpRectF kB{5.25f, 5.25f, 10, 10};

// Expected scans are horizontal bands from top to bottom, split at y 5.25 and 10.25, with touching
// pieces in one band merged: for union the middle band runs from x 0.25 to 15.25 as a single
// rectangle of width 15.
struct ModeCase {
    CombineMode mode;
    bool inA, inB, inBoth;  // at (1, 1), (14, 14) and (7, 7)
    std::vector<GpRectF> scans;
};

// The region always starts as A and is combined with B: Replace leaves B, Exclude leaves A minus
// B, and Complement leaves B minus A, as the visible points and scans of each row show.
const ModeCase kModeCases[] = {
    {CombineModeReplace, false, true, true, {kB}},
    {CombineModeIntersect, false, false, true, {{5.25f, 5.25f, 5, 5}}},
    {CombineModeUnion, true, true, true, {{0.25f, 0.25f, 10, 5}, {0.25f, 5.25f, 15, 5}, {5.25f, 10.25f, 10, 5}}},
    {CombineModeXor,
     true,
     true,
     false,
     {{0.25f, 0.25f, 10, 5}, {0.25f, 5.25f, 5, 5}, {10.25f, 5.25f, 5, 5}, {5.25f, 10.25f, 10, 5}}},
    {CombineModeExclude, true, false, false, {{0.25f, 0.25f, 10, 5}, {0.25f, 5.25f, 5, 5}}},
    {CombineModeComplement, false, true, false, {{10.25f, 5.25f, 5, 5}, {5.25f, 10.25f, 10, 5}}},
};

// B given as a rectangle, an integer-free path, or another region.
using Combiner = std::function<GpStatus(GpRegion*, CombineMode)>;
// Each operand describes the same rectangle B, so every mode must give identical results whichever
// form B takes.
struct OperandCase {
    const char* name;
    Combiner combine;
};

const OperandCase kOperands[] = {
    {"rect", [](GpRegion* r, CombineMode m) { return GdipCombineRegionRect(r, &kB, m); }},
    {"path",
     [](GpRegion* r, CombineMode m) {
         // The path is deleted before the region is queried, so the combined region must keep its
         // own copy of the shape.
         GpPath* path = nullptr;
         GdipCreatePath(FillModeAlternate, &path);
         GdipAddPathRectangle(path, kB.X, kB.Y, kB.Width, kB.Height);
         const GpStatus s = GdipCombineRegionPath(r, path, m);
         GdipDeletePath(path);
         return s;
     }},
    {"region",
     [](GpRegion* r, CombineMode m) {
         // Likewise the operand region is deleted right after combining, before any query of r.
         GpRegion* other = rectRegion(kB);
         const GpStatus s = GdipCombineRegionRegion(r, other, m);
         GdipDeleteRegion(other);
         return s;
     }},
};

// 3 operands by 6 modes give 18 combinations, each on a fresh copy of A; (20, 1) lies outside both
// rectangles and must stay outside for every mode.
TEST(RegionTest, EveryModeOverRectanglesPathsAndRegionsIsExact) {
    for (const OperandCase& operand : kOperands) {
        for (const ModeCase& c : kModeCases) {
            SCOPED_TRACE(std::string(operand.name) + " mode " + std::to_string(c.mode));
            GpRegion* r = rectRegion(kA);
            ASSERT_EQ(operand.combine(r, c.mode), Ok);
            EXPECT_EQ(visible(r, 1, 1), c.inA);
            EXPECT_EQ(visible(r, 14, 14), c.inB);
            EXPECT_EQ(visible(r, 7, 7), c.inBoth);
            EXPECT_FALSE(visible(r, 20, 1));
            EXPECT_EQ(scans(r), c.scans);
            GdipDeleteRegion(r);
        }
    }
}

// A rectangle covers [X, X + Width) by [Y, Y + Height): (0.25, 0.25) is inside, x = 10.25 and y =
// 10.25 are outside, while 10.2 just before them is inside.
TEST(RegionTest, EdgesBelongOnTheLeftAndTopOnly) {
    GpRegion* r = rectRegion(kA);
    EXPECT_TRUE(visible(r, 0.25f, 0.25f));
    EXPECT_FALSE(visible(r, 0.2f, 5));
    EXPECT_FALSE(visible(r, 10.25f, 5));
    EXPECT_FALSE(visible(r, 5, 10.25f));
    EXPECT_TRUE(visible(r, 10.2f, 10.2f));
    BOOL result = TRUE;
    // Touching along an edge shares no area.
    EXPECT_EQ(GdipIsVisibleRegionRect(r, 10.25f, 0, 5, 5, nullptr, &result), Ok);
    EXPECT_FALSE(result);
    // Starting at x 10 overlaps A's last quarter unit, so this rectangle does share area.
    EXPECT_EQ(GdipIsVisibleRegionRect(r, 10, 0, 5, 5, nullptr, &result), Ok);
    EXPECT_TRUE(result);
    EXPECT_EQ(GdipIsVisibleRegionRectI(r, 3, 3, 0, 5, nullptr, &result), Ok);
    EXPECT_FALSE(result);  // no area of its own
    GdipDeleteRegion(r);
}

// Starting infinite: Intersect gives A, Union stays infinite, and Xor and Exclude cover everything
// but A while no longer counting as infinite, and Complement (A minus everything) is empty.
// Starting empty: Union and Complement give A, Exclude stays empty.
TEST(RegionTest, InfiniteAndEmptyCombine) {
    struct Case {
        bool startInfinite;
        CombineMode mode;
        bool infinite, inA, far;  // infinite afterwards; (1, 1) and (100, 100) visible
    };
    const Case cases[] = {
        {true, CombineModeIntersect, false, true, false},   {true, CombineModeUnion, true, true, true},
        {true, CombineModeXor, false, false, true},         {true, CombineModeExclude, false, false, true},
        {true, CombineModeComplement, false, false, false}, {false, CombineModeUnion, false, true, false},
        {false, CombineModeComplement, false, true, false}, {false, CombineModeExclude, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.startInfinite) + " mode " + std::to_string(c.mode));
        GpRegion* r = nullptr;
        GdipCreateRegion(&r);
        // GdipCreateRegion makes an infinite region, so the empty-start cases must empty it first.
        if (!c.startInfinite) GdipSetEmpty(r);
        ASSERT_EQ(GdipCombineRegionRect(r, &kA, c.mode), Ok);
        EXPECT_EQ(isInfinite(r), c.infinite);
        EXPECT_EQ(visible(r, 1, 1), c.inA);
        EXPECT_EQ(visible(r, 100, 100), c.far);
        GdipDeleteRegion(r);
    }

    GpRegion *r = rectRegion(kA), *all = nullptr;
    GdipCreateRegion(&all);
    // Excluding the infinite region leaves nothing, whatever the region held.
    ASSERT_EQ(GdipCombineRegionRegion(r, all, CombineModeExclude), Ok);
    EXPECT_TRUE(isEmpty(r));
    // 6 lies one past the last mode, CombineModeComplement, and is refused.
    EXPECT_EQ(GdipCombineRegionRegion(r, all, 6), InvalidParameter);
    GdipDeleteRegion(r);
    GdipDeleteRegion(all);
}

// The infinite region reports a fixed square as its bounds, not float extremes, and the empty
// region reports all zeros.
TEST(RegionTest, BoundsOfEmptyInfiniteAndExactRegions) {
    GpRegion* r = nullptr;
    GdipCreateRegion(&r);
    GpRectF b{};
    ASSERT_EQ(GdipGetRegionBounds(r, nullptr, &b), Ok);
    EXPECT_EQ(b, (GpRectF{-4194304.0f, -4194304.0f, 8388608.0f, 8388608.0f}));
    GdipSetEmpty(r);
    // Preset to ones so the zero result proves the call overwrote it.
    b = {1, 1, 1, 1};
    ASSERT_EQ(GdipGetRegionBounds(r, nullptr, &b), Ok);
    EXPECT_EQ(b, (GpRectF{0, 0, 0, 0}));
    EXPECT_TRUE(isEmpty(r));
    GdipCombineRegionRect(r, &kA, CombineModeUnion);
    GdipCombineRegionRect(r, &kB, CombineModeUnion);
    ASSERT_EQ(GdipGetRegionBounds(r, nullptr, &b), Ok);
    // A union B spans 0.25 to 15.25 on both axes, giving width 15.
    EXPECT_EQ(b, (GpRectF{0.25f, 0.25f, 15, 15}));
    GpRect bi{};
    // Integer bounds enclose the float ones: left floor(0.25) = 0 and right ceil(15.25) = 16, so
    // width 16.
    ASSERT_EQ(GdipGetRegionBoundsI(r, nullptr, &bi), Ok);
    EXPECT_EQ(bi.X, 0);
    EXPECT_EQ(bi.Width, 16);
    // A graphics argument must be a live graphics object.
    EXPECT_EQ(GdipGetRegionBounds(r, reinterpret_cast<GpGraphics*>(r), &b), InvalidParameter);
    // A null region is refused even with valid other arguments.
    EXPECT_EQ(GdipGetRegionBounds(nullptr, nullptr, &b), InvalidParameter);
    GdipDeleteRegion(r);
}

// Translating (0, 0, 10, 10) by (0.5, 0.25) gives (0.5, 0.25, 10, 10); then x' = 2x + 1 and y' =
// 3y give (2, 0.75, 20, 30).
TEST(RegionTest, TranslateAndTransformMoveTheArea) {
    GpRegion* r = rectRegion({0, 0, 10, 10});
    ASSERT_EQ(GdipTranslateRegion(r, 0.5f, 0.25f), Ok);
    EXPECT_EQ(scans(r), (std::vector<GpRectF>{{0.5f, 0.25f, 10, 10}}));
    Matrix scale(2, 0, 0, 3, 1, 0);
    ASSERT_EQ(GdipTransformRegion(r, scale.m), Ok);
    EXPECT_EQ(scans(r), (std::vector<GpRectF>{{2, 0.75f, 20, 30}}));
    EXPECT_EQ(GdipTransformRegion(r, nullptr), InvalidParameter);
    // Scans see the region through their matrix without changing it.
    Matrix shift(1, 0, 0, 1, -2, 0);
    // Shifting by -2 moves X from 2 to 0; the following unshifted call shows the region kept its
    // own position.
    EXPECT_EQ(scans(r, shift), (std::vector<GpRectF>{{0, 0.75f, 20, 30}}));
    EXPECT_EQ(scans(r), (std::vector<GpRectF>{{2, 0.75f, 20, 30}}));

    GpRegion* all = nullptr;
    GdipCreateRegion(&all);
    // Moving the infinite region leaves it infinite.
    GdipTranslateRegionI(all, 5, 5);
    EXPECT_TRUE(isInfinite(all));
    GdipDeleteRegion(all);
    GdipDeleteRegion(r);
}

// An ellipse over x 0.5 to 17.5 and y 1 to 12 and a separate triangle over x 20 to 30 and y 0 to
// 9.5 both fit the 32 by 15 grid below. Scans must have whole-unit left edges and heights, no unit
// may be covered twice, and each unit must be covered exactly when its centre is visible.
TEST(RegionTest, CurvedRegionScansCoverExactlyTheUnitsWhoseCentresAreInside) {
    GpPath* path = nullptr;
    GdipCreatePath(FillModeAlternate, &path);
    GdipAddPathEllipse(path, 0.5f, 1, 17, 11);
    const GpPointF triangle[3] = {{20, 0}, {30, 0}, {20, 9.5f}};
    GdipAddPathPolygon(path, triangle, 3);
    GpRegion* r = nullptr;
    ASSERT_EQ(GdipCreateRegionPath(path, &r), Ok);
    const std::vector<GpRectF> rects = scans(r);
    ASSERT_FALSE(rects.empty());
    std::vector<std::vector<bool>> covered(15, std::vector<bool>(32, false));
    for (const GpRectF& s : rects) {
        ASSERT_EQ(s.X, std::floor(s.X));
        ASSERT_EQ(s.Height, std::floor(s.Height));
        for (int y = static_cast<int>(s.Y); y < s.Y + s.Height; ++y)
            for (int x = static_cast<int>(s.X); x < s.X + s.Width; ++x) {
                ASSERT_TRUE(y >= 0 && y < 15 && x >= 0 && x < 32);
                EXPECT_FALSE(covered[y][x]) << "overlap at " << x << "," << y;
                covered[y][x] = true;
            }
    }
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 32; ++x) EXPECT_EQ(covered[y][x], visible(r, x + 0.5f, y + 0.5f)) << x << "," << y;

    // The integer scans are the same rectangles, one for one.
    INT count = static_cast<INT>(rects.size());
    // Integer scans must match the float ones in count and order, with each width equal to the
    // truncated float width.
    std::vector<GpRect> units(rects.size());
    ASSERT_EQ(GdipGetRegionScansI(r, units.data(), &count, Matrix().m), Ok);
    ASSERT_EQ(count, static_cast<INT>(rects.size()));
    for (std::size_t i = 0; i < units.size(); ++i) EXPECT_EQ(units[i].Width, static_cast<INT>(rects[i].Width));
    // Too small a buffer is refused and told the size needed.
    count = 1;
    EXPECT_EQ(GdipGetRegionScansI(r, units.data(), &count, Matrix().m), InsufficientBuffer);
    EXPECT_EQ(count, static_cast<INT>(rects.size()));
    GdipDeleteRegion(r);
    GdipDeletePath(path);
}

// Both rectangles are added the same way, so the inner one is a hole under the alternate rule but
// filled under the winding rule; (3, 3) lies inside the inner rectangle.
TEST(RegionTest, FillModeOfThePathDecidesTheArea) {
    for (GpFillMode mode : {FillModeAlternate, FillModeWinding}) {
        GpPath* path = nullptr;
        GdipCreatePath(mode, &path);
        GdipAddPathRectangle(path, 0, 0, 10, 10);
        GdipAddPathRectangle(path, 2, 2, 4, 4);
        GpRegion* r = nullptr;
        GdipCreateRegionPath(path, &r);
        EXPECT_TRUE(visible(r, 1, 1));
        EXPECT_EQ(visible(r, 3, 3), mode == FillModeWinding) << mode;
        // Combinations keep the hole (or its absence).
        GdipCombineRegionRect(r, &kB, CombineModeUnion);
        EXPECT_EQ(visible(r, 3, 3), mode == FillModeWinding) << mode;
        GdipDeleteRegion(r);
        GdipDeletePath(path);
    }
}

// Serialises r, then builds a new region from the bytes; the bytes are copied out when asked for,
// and the caller owns the returned region.
GpRegion* roundTrip(GpRegion* r, std::vector<BYTE>* bytes = nullptr) {
    UINT size = 0;
    EXPECT_EQ(GdipGetRegionDataSize(r, &size), Ok);
    std::vector<BYTE> data(size);
    UINT filled = 0;
    EXPECT_EQ(GdipGetRegionData(r, data.data(), size, &filled), Ok);
    EXPECT_EQ(filled, size);
    GpRegion* back = nullptr;
    EXPECT_EQ(GdipCreateRegionRgnData(data.data(), static_cast<INT>(size), &back), Ok);
    if (bytes) *bytes = data;
    return back;
}

// Covers a curved winding-mode region XORed with A, the infinite region and the empty region.
// Serialising the rebuilt region must give the same bytes again, and the rebuilt region must match
// in area, infiniteness and scans.
TEST(RegionTest, DataRoundTripsExactly) {
    GpPath* path = nullptr;
    GdipCreatePath(FillModeWinding, &path);
    GdipAddPathEllipse(path, 0.1f, 0.2f, 30.3f, 20.7f);
    GdipAddPathArc(path, 3, 3, 10, 10, 30, 200);
    GpRegion* curved = nullptr;
    GdipCreateRegionPath(path, &curved);
    GdipCombineRegionRect(curved, &kA, CombineModeXor);
    GpRegion *all = nullptr, *none = nullptr;
    GdipCreateRegion(&all);
    GdipCreateRegion(&none);
    GdipSetEmpty(none);
    for (GpRegion* r : {curved, all, none}) {
        std::vector<BYTE> first, second;
        GpRegion* back = roundTrip(r, &first);
        ASSERT_NE(back, nullptr);
        GpRegion* again = roundTrip(back, &second);
        EXPECT_EQ(first, second);
        EXPECT_TRUE(equal(r, back));
        EXPECT_EQ(isInfinite(r), isInfinite(back));
        EXPECT_EQ(scans(r), scans(back));
        GdipDeleteRegion(back);
        GdipDeleteRegion(again);
    }

    UINT size = 0;
    GdipGetRegionDataSize(curved, &size);
    std::vector<BYTE> data(size);
    // A buffer one byte short is refused rather than partly filled.
    EXPECT_EQ(GdipGetRegionData(curved, data.data(), size - 1, nullptr), InsufficientBuffer);
    ASSERT_EQ(GdipGetRegionData(curved, data.data(), size, nullptr), Ok);
    GpRegion* bad = nullptr;
    // Truncated data and data with a flipped first byte are both refused, and the output region
    // stays null.
    EXPECT_EQ(GdipCreateRegionRgnData(data.data(), static_cast<INT>(size) - 1, &bad), InvalidParameter);
    data[0] ^= 0xFF;
    EXPECT_EQ(GdipCreateRegionRgnData(data.data(), static_cast<INT>(size), &bad), InvalidParameter);
    EXPECT_EQ(bad, nullptr);
    for (GpRegion* r : {curved, all, none}) GdipDeleteRegion(r);
    GdipDeletePath(path);
}

TEST(RegionTest, GdiRegionsHoldTheCoveredUnits) {
    // Unit centres x + 0.5 in [0.5, 10.5) give x 0 to 9, and y + 0.5 in [1.4, 6.4) gives y 1 to 5,
    // so the GDI box runs from (0, 1) to the exclusive corner (10, 6).
    GpRegion* r = rectRegion({0.5f, 1.4f, 10, 5});  // holds the centres of units x 0..9, y 1..5
    HRGN hrgn = nullptr;
    ASSERT_EQ(GdipGetRegionHRgn(r, nullptr, &hrgn), Ok);
    ASSERT_NE(hrgn, nullptr);
    RECT box{};
    // SIMPLEREGION means the GDI region is a single rectangle.
    EXPECT_EQ(GetRgnBox(hrgn, &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 1);
    EXPECT_EQ(box.right, 10);
    EXPECT_EQ(box.bottom, 6);

    GpRegion* back = nullptr;
    ASSERT_EQ(GdipCreateRegionHrgn(hrgn, &back), Ok);
    // Back from GDI, the region holds whole units only, not the original fractional edges.
    GpRegion* expected = rectRegion({0, 1, 10, 5});
    EXPECT_TRUE(equal(back, expected));
    EXPECT_TRUE(DeleteObject(hrgn));
    EXPECT_EQ(GdipCreateRegionHrgn(hrgn, &back), InvalidParameter);  // deleted

    GpRegion* all = nullptr;
    GdipCreateRegion(&all);
    // Preset to a non-null value so the null answer proves the call wrote it.
    hrgn = reinterpret_cast<HRGN>(0x1);
    ASSERT_EQ(GdipGetRegionHRgn(all, nullptr, &hrgn), Ok);
    EXPECT_EQ(hrgn, nullptr);  // an infinite region has no GDI region
    for (GpRegion* x : {r, back, expected, all}) GdipDeleteRegion(x);
}

TEST(RegionTest, CloneIsIndependentAndEqualityIsByArea) {
    GpRegion* r = rectRegion({0, 0, 10, 10});
    GpRegion* clone = nullptr;
    ASSERT_EQ(GdipCloneRegion(r, &clone), Ok);
    EXPECT_TRUE(equal(r, clone));
    // Changing the clone must leave the original intact: (7, 7) is still inside r.
    GdipCombineRegionRect(clone, &kB, CombineModeExclude);
    EXPECT_FALSE(equal(r, clone));
    EXPECT_TRUE(visible(r, 7, 7));

    // The same area built another way.
    GpRegion* halves = rectRegion({0, 0, 10, 4.5f});
    const GpRectF lower{0, 4.5f, 10, 5.5f};
    GdipCombineRegionRect(halves, &lower, CombineModeUnion);
    EXPECT_TRUE(equal(r, halves));
    for (GpRegion* x : {r, clone, halves}) GdipDeleteRegion(x);
    // The region was already deleted in the loop above; a second delete must be refused.
    EXPECT_EQ(GdipDeleteRegion(r), InvalidParameter);
}

}  // namespace

namespace {

// Unit coverage of a scan list, compared with the region's own point test at
// every unit centre of the box [x0, x1) x [y0, y1).
void expectScansMatchVisibility(GpRegion* r, const std::vector<GpRectF>& rects, int x0, int y0, int x1, int y1) {
    // For each row, marks the units of [x0, x1) covered by any scan whose band holds y, then
    // compares each mark with the point test at the unit centre. Right edges are compared as
    // doubles so a fractional end is not truncated.
    for (int y = y0; y < y1; ++y) {
        std::vector<bool> row(static_cast<std::size_t>(x1 - x0), false);
        for (const GpRectF& s : rects) {
            if (y < s.Y || y >= s.Y + s.Height) continue;
            for (int x = std::max(x0, static_cast<int>(s.X)); x < std::min<double>(x1, s.X + s.Width); ++x)
                row[static_cast<std::size_t>(x - x0)] = true;
        }
        for (int x = x0; x < x1; ++x)
            ASSERT_EQ(row[static_cast<std::size_t>(x - x0)], visible(r, x + 0.5f, y + 0.5f)) << x << "," << y;
    }
}

}  // namespace

TEST(RegionTest, SlantedScansCoverExactlyTheUnitsWhoseCentresAreInside) {
    // Seeded polygons with steep, shallow and crossing edges, in both fill modes.
    unsigned seed = 12345;
    // A linear congruential step; dropping the low 8 bits and taking the remainder of range * 4
    // before dividing by 4 gives quarter values in [0, range).
    const auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<REAL>((seed >> 8) % static_cast<unsigned>(range * 4)) / 4;
    };
    for (int polygon = 0; polygon < 12; ++polygon) {
        SCOPED_TRACE(polygon);
        std::vector<GpPointF> points(static_cast<std::size_t>(3 + polygon % 5));
        for (GpPointF& p : points) p = {next(40), next(polygon % 2 ? 60 : 12)};
        GpPath* path = nullptr;
        GdipCreatePath(polygon % 3 ? FillModeAlternate : FillModeWinding, &path);
        GdipAddPathPolygon(path, points.data(), static_cast<INT>(points.size()));
        GpRegion* r = nullptr;
        ASSERT_EQ(GdipCreateRegionPath(path, &r), Ok);
        expectScansMatchVisibility(r, scans(r), -1, -1, 42, 62);
        GdipDeleteRegion(r);
        GdipDeletePath(path);
    }
}

TEST(RegionTest, ScansOfATallPolygonFollowItsEdgesNotItsHeight) {
    // 1000 points, 8 million units tall, every edge slanted.
    std::vector<GpPointF> points;
    points.reserve(1000);
    // The left side zigzags between x 0 and 40 every 16000 units down to y 7984000; the right side
    // returns between x 200 and 160, offset by half a unit, so no edge is vertical or horizontal.
    for (int i = 0; i < 500; ++i) points.push_back({i % 2 ? 40.0f : 0.0f, i * 16000.0f});
    for (int i = 499; i >= 0; --i) points.push_back({i % 2 ? 160.0f : 200.0f, i * 16000.0f + 0.5f});
    GpPath* path = nullptr;
    GdipCreatePath(FillModeAlternate, &path);
    GdipAddPathPolygon(path, points.data(), static_cast<INT>(points.size()));
    GpRegion* r = nullptr;
    ASSERT_EQ(GdipCreateRegionPath(path, &r), Ok);

    // A hang guard, far above the expected time: a walk over every row takes minutes.
    const auto start = std::chrono::steady_clock::now();
    const std::vector<GpRectF> rects = scans(r);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    // Roughly one band per edge is expected, far fewer than the millions of rows a band per row
    // would need.
    EXPECT_GT(rects.size(), 1000u);
    EXPECT_LT(rects.size(), 200000u);
    // Scans stop where the infinite region's bounds do, 4194304 down.
    for (int top : {0, 16000 * 7 - 3, 4000000, 4194298}) {
        SCOPED_TRACE(top);
        expectScansMatchVisibility(r, rects, -1, top, 202, top + 6);
    }
    GdipDeleteRegion(r);
    GdipDeletePath(path);
}

// Integer queries must refuse any edge or size outside INT and leave their outputs as they were;
// the float bounds are always given.
TEST(RegionTest, IntegerAnswersBeyondTheIntRangeAreRefused) {
    struct Case {
        GpRectF rect;
        bool fits;
    } cases[] = {
        {{3e9f, 0, 10, 10}, false},          // left edge beyond INT_MAX
        {{-3e9f, 0, 10, 10}, false},         // beyond INT_MIN
        {{0, 2.5e9f, 10, 10}, false},        // top edge
        {{2e9f, 0, 2e8f, 10}, false},        // right edge: X + Width overflows
        {{-2e9f, 0, 4e9f, 10}, false},       // width
        {{2e9f, -2e9f, 1e8f, 4e9f}, false},  // height
        {{2e9f, 0, 1e8f, 10}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rect.X << "," << c.rect.Y << "," << c.rect.Width << "," << c.rect.Height);
        GpRegion* r = rectRegion(c.rect);
        GpRect bounds{1, 2, 3, 4};
        HRGN hrgn = reinterpret_cast<HRGN>(0x1);
        GpRect scan{};
        // Capacity for the single scan this rectangle yields.
        INT count = 1;
        if (c.fits) {
            EXPECT_EQ(GdipGetRegionBoundsI(r, nullptr, &bounds), Ok);
            EXPECT_EQ(bounds.X, 2000000000);
            EXPECT_EQ(GdipGetRegionHRgn(r, nullptr, &hrgn), Ok);
            DeleteObject(hrgn);
            EXPECT_EQ(GdipGetRegionScansI(r, &scan, &count, Matrix().m), Ok);
        } else {
            EXPECT_EQ(GdipGetRegionBoundsI(r, nullptr, &bounds), ValueOverflow);
            EXPECT_EQ(bounds.X, 1) << "left untouched";
            EXPECT_EQ(GdipGetRegionHRgn(r, nullptr, &hrgn), ValueOverflow);
            EXPECT_EQ(hrgn, reinterpret_cast<HRGN>(0x1));
            EXPECT_EQ(GdipGetRegionScansI(r, &scan, &count, Matrix().m), ValueOverflow);
        }
        GpRectF real{};
        EXPECT_EQ(GdipGetRegionBounds(r, nullptr, &real), Ok) << "the REAL answer always fits";
        GdipDeleteRegion(r);
    }
}
