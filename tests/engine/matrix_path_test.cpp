// Matrices and paths at the engine's interface.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "gdiplus/flat.h"

namespace {

using Elements = std::array<REAL, 6>;

// The six elements come in the order m11, m12, m21, m22, dx, dy.
Elements elementsOf(GpMatrix* m) {
    Elements e{};
    EXPECT_EQ(GdipGetMatrixElements(m, e.data()), Ok);
    return e;
}

// Transforms a copy of the point, leaving the caller's untouched.
GpPointF mapped(GpMatrix* m, GpPointF p) {
    EXPECT_EQ(GdipTransformMatrixPoints(m, &p, 1), Ok);
    return p;
}

// One signature for every operation, so capture-free lambdas can serve as plain function pointers.
struct OrderCase {
    const char* name;
    GpStatus (*op)(GpMatrix*, GpMatrixOrder);
    GpPointF prepended, appended;  // (1, 0) through translate(10, 0) and the op
};

// The matrix starts as a translation by (10, 0); Prepend applies the new
// operation before it, Append after it.
const OrderCase kOrderCases[] = {
    {"rotate 90 (clockwise, y down)",
     [](GpMatrix* m, GpMatrixOrder o) { return GdipRotateMatrix(m, 90, o); },
     {10, 1},
     {0, 11}},
    {"scale 2, 3", [](GpMatrix* m, GpMatrixOrder o) { return GdipScaleMatrix(m, 2, 3, o); }, {12, 0}, {22, 0}},
    {"shear x 0, y 0.5",
     [](GpMatrix* m, GpMatrixOrder o) { return GdipShearMatrix(m, 0, 0.5f, o); },
     {11, 0.5f},
     {11, 5.5f}},
    {"translate 0, 5", [](GpMatrix* m, GpMatrixOrder o) { return GdipTranslateMatrix(m, 0, 5, o); }, {11, 5}, {11, 5}},
    {"multiply by rotate 90",
     [](GpMatrix* m, GpMatrixOrder o) {
         // The elements 0, 1, -1, 0 are the same 90-degree turn, so this case expects the rotate
         // case's points; the temporary matrix is deleted before the status is returned.
         GpMatrix* r = nullptr;
         GdipCreateMatrix2(0, 1, -1, 0, 0, 0, &r);
         const GpStatus s = GdipMultiplyMatrix(m, r, o);
         GdipDeleteMatrix(r);
         return s;
     },
     {10, 1},
     {0, 11}},
};

// A fresh translate(10, 0) matrix for every case and order, so nothing carries over between them.
TEST(MatrixTest, PrependAppliesTheOperationFirstAndAppendLast) {
    for (const OrderCase& c : kOrderCases) {
        for (GpMatrixOrder order : {MatrixOrderPrepend, MatrixOrderAppend}) {
            GpMatrix* m = nullptr;
            ASSERT_EQ(GdipCreateMatrix2(1, 0, 0, 1, 10, 0, &m), Ok);
            ASSERT_EQ(c.op(m, order), Ok) << c.name;
            const GpPointF want = order == MatrixOrderPrepend ? c.prepended : c.appended;
            const GpPointF got = mapped(m, {1, 0});
            EXPECT_FLOAT_EQ(got.X, want.X) << c.name << " order " << order;
            EXPECT_FLOAT_EQ(got.Y, want.Y) << c.name << " order " << order;
            GdipDeleteMatrix(m);
        }
    }
}

TEST(MatrixTest, InvertUndoesTheMatrixAndRefusesASingularOne) {
    GpMatrix *m = nullptr, *inverse = nullptr;
    // The determinant is 2 * 3 - 1 * (-1) = 7, so the inverse exists; inverse followed by the
    // original must come back to the identity within 1e-6.
    GdipCreateMatrix2(2, 1, -1, 3, 5, -7, &m);
    GdipCloneMatrix(m, &inverse);
    ASSERT_EQ(GdipInvertMatrix(inverse), Ok);
    GdipMultiplyMatrix(inverse, m, MatrixOrderAppend);
    const Elements e = elementsOf(inverse);
    const Elements identity{1, 0, 0, 1, 0, 0};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(e[i], identity[i], 1e-6) << i;

    GpMatrix* singular = nullptr;
    // Determinant 1 * 4 - 2 * 2 = 0: no inverse.
    GdipCreateMatrix2(1, 2, 2, 4, 3, 3, &singular);
    BOOL invertible = TRUE;
    EXPECT_EQ(GdipIsMatrixInvertible(singular, &invertible), Ok);
    EXPECT_FALSE(invertible);
    EXPECT_EQ(GdipInvertMatrix(singular), InvalidParameter);
    // A refused inversion leaves all six elements as they were.
    EXPECT_EQ(elementsOf(singular), (Elements{1, 2, 2, 4, 3, 3}));
    for (GpMatrix* x : {m, inverse, singular}) GdipDeleteMatrix(x);
}

TEST(MatrixTest, QuarterTurnsAreExactAndEqualityComparesElements) {
    GpMatrix *m = nullptr, *other = nullptr;
    GdipCreateMatrix(&m);
    GdipCreateMatrix(&other);
    // Four appended quarter turns must report the identity.
    for (int i = 0; i < 4; ++i) GdipRotateMatrix(m, 90, MatrixOrderAppend);
    BOOL result = FALSE;
    EXPECT_EQ(GdipIsMatrixIdentity(m, &result), Ok);
    EXPECT_TRUE(result);
    // A prepended translation of 0.5 gives elements 1, 0, 0, 1, 0.5, 0, which the explicitly set
    // matrix then equals.
    GdipTranslateMatrix(m, 0.5f, 0, MatrixOrderPrepend);
    GdipIsMatrixIdentity(m, &result);
    EXPECT_FALSE(result);
    GdipIsMatrixEqual(m, other, &result);
    EXPECT_FALSE(result);
    GdipSetMatrixElements(other, 1, 0, 0, 1, 0.5f, 0);
    GdipIsMatrixEqual(m, other, &result);
    EXPECT_TRUE(result);
    GdipDeleteMatrix(m);
    GdipDeleteMatrix(other);
}

TEST(MatrixTest, PointTransformsRoundIntegersAndVectorsIgnoreTheOffset) {
    GpMatrix* m = nullptr;
    GdipCreateMatrix2(1.5f, 0, 0, 1, 100, 200, &m);
    GpPoint pts[2] = {{1, 1}, {-3, 2}};
    // (1, 1) maps to x = 1.5 + 100 and (-3, 2) to x = -4.5 + 100 before rounding.
    ASSERT_EQ(GdipTransformMatrixPointsI(m, pts, 2), Ok);
    EXPECT_EQ(pts[0].X, 102);  // 101.5 rounds up
    EXPECT_EQ(pts[1].X, 96);   // 95.5 rounds up
    GpPointF v{2, 3};
    // A vector takes only the linear part: (2, 3) scales to (3, 3) with the offset (100, 200) left
    // out.
    ASSERT_EQ(GdipVectorTransformMatrixPoints(m, &v, 1), Ok);
    EXPECT_FLOAT_EQ(v.X, 3);
    EXPECT_FLOAT_EQ(v.Y, 3);
    // A count of 0 is refused.
    EXPECT_EQ(GdipTransformMatrixPoints(m, &v, 0), InvalidParameter);
    EXPECT_EQ(GdipRotateMatrix(m, 10, 2), InvalidParameter);  // no such order
    GdipDeleteMatrix(m);
    // A deleted matrix is refused on a second delete.
    EXPECT_EQ(GdipDeleteMatrix(m), InvalidParameter);
}

TEST(MatrixTest, ParallelogramMatrixMapsTheRectangleCorners) {
    const GpRectF rect{10, 20, 100, 50};
    const GpPointF corners[3] = {{0, 0}, {0, 200}, {-50, 0}};
    GpMatrix* m = nullptr;
    // The rectangle's top-left, top-right and bottom-left corners go to the three points in turn.
    ASSERT_EQ(GdipCreateMatrix3(&rect, corners, &m), Ok);
    const GpPointF want[3] = {corners[0], corners[1], corners[2]};
    // The corners of the rectangle (10, 20, 100, 50): top-left, top-right and bottom-left.
    const GpPointF from[3] = {{10, 20}, {110, 20}, {10, 70}};
    for (int i = 0; i < 3; ++i) {
        const GpPointF got = mapped(m, from[i]);
        EXPECT_FLOAT_EQ(got.X, want[i].X) << i;
        EXPECT_FLOAT_EQ(got.Y, want[i].Y) << i;
    }
    GdipDeleteMatrix(m);
    // A rectangle without width has no mapping and is refused.
    const GpRectF flat{0, 0, 0, 5};
    EXPECT_EQ(GdipCreateMatrix3(&flat, corners, &m), InvalidParameter);
}

// Paths ------------------------------------------------------------------

std::vector<GpPointF> pointsOf(GpPath* path) {
    // Counts first, then reads that many; an empty path yields an empty vector without a second
    // call.
    INT count = 0;
    GdipGetPointCount(path, &count);
    std::vector<GpPointF> pts(static_cast<std::size_t>(count));
    if (count) {
        EXPECT_EQ(GdipGetPathPoints(path, pts.data(), count), Ok);
    }
    return pts;
}

std::vector<BYTE> typesOf(GpPath* path) {
    INT count = 0;
    GdipGetPointCount(path, &count);
    std::vector<BYTE> types(static_cast<std::size_t>(count));
    if (count) {
        EXPECT_EQ(GdipGetPathTypes(path, types.data(), count), Ok);
    }
    return types;
}

// beziers is the number of cubic segments expected, so the path holds 1 + 3 * beziers points.
struct ArcCase {
    GpRectF rect;
    REAL start, sweep;
    int beziers;
};

// Sweeps of 90 and 10 give one segment, -200 gives three, and 360 and 500 give four; 45 to 135
// crosses the 90-degree axis and still takes one, so the split follows the sweep.
const ArcCase kArcCases[] = {
    {{0, 0, 200, 100}, 0, 90, 1},    {{0, 0, 200, 100}, 45, 90, 1},   {{0, 0, 200, 100}, 30, -200, 3},
    {{10, 20, 50, 50}, 270, 360, 4}, {{0, 0, 100, 300}, 100, 500, 4}, {{0, 0, 200, 100}, -60, 10, 1},
};

// The point where the ray from the ellipse's centre at `degrees` meets it.
GpPointF polarPoint(const GpRectF& r, double degrees) {
    // The angle is that of a ray from the centre, not the ellipse's parameter: for 200 x 100 at 45
    // degrees, a = 100, b = 50 and radius = 5000 / hypot(35.36, 70.71) = 63.25, giving about
    // (144.72, 94.72).
    const double a = r.Width / 2, b = r.Height / 2, t = degrees * M_PI / 180;
    const double radius = a * b / std::hypot(b * std::cos(t), a * std::sin(t));
    return {static_cast<REAL>(r.X + a + radius * std::cos(t)), static_cast<REAL>(r.Y + b + radius * std::sin(t))};
}

TEST(PathTest, ArcEndsWhereTheRaysAtItsAnglesMeetTheEllipse) {
    for (const ArcCase& c : kArcCases) {
        GpPath* path = nullptr;
        GdipCreatePath(FillModeAlternate, &path);
        ASSERT_EQ(GdipAddPathArc(path, c.rect.X, c.rect.Y, c.rect.Width, c.rect.Height, c.start, c.sweep), Ok);
        const std::vector<GpPointF> pts = pointsOf(path);
        ASSERT_EQ(pts.size(), static_cast<std::size_t>(1 + 3 * c.beziers)) << c.start << " " << c.sweep;
        // A sweep beyond a full turn ends as a full turn, as the 500-degree case needs.
        const REAL sweep = std::clamp(c.sweep, -360.0f, 360.0f);
        const GpPointF start = polarPoint(c.rect, c.start), end = polarPoint(c.rect, c.start + sweep);
        EXPECT_NEAR(pts.front().X, start.X, 1e-3) << c.start;
        EXPECT_NEAR(pts.front().Y, start.Y, 1e-3) << c.start;
        EXPECT_NEAR(pts.back().X, end.X, 1e-3) << c.start << " " << c.sweep;
        EXPECT_NEAR(pts.back().Y, end.Y, 1e-3) << c.start << " " << c.sweep;
        const std::vector<BYTE> types = typesOf(path);
        EXPECT_EQ(types[0], PathPointTypeStart);
        // After the first point, every point is a Bezier point.
        for (std::size_t i = 1; i < types.size(); ++i) EXPECT_EQ(types[i], PathPointTypeBezier);
        GdipDeletePath(path);
    }
}

TEST(PathTest, FiguresJoinCloseAndStartAsGdiPlusKeepsThem) {
    GpPath* path = nullptr;
    GdipCreatePath(FillModeWinding, &path);
    GdipAddPathLine(path, 0, 0, 10, 0);
    GdipAddPathLine(path, 10, 0, 10, 10);   // continues without repeating (10, 0)
    GdipAddPathLine(path, 20, 20, 30, 30);  // joined to the open figure by a line
    GdipClosePathFigure(path);
    GdipAddPathRectangle(path, 1, 2, 3, 4);
    GdipAddPathRectangle(path, 1, 2, 0, 4);  // no area: nothing
    GdipStartPathFigure(path);
    GdipAddPathBezier(path, 0, 0, 1, 1, 2, 1, 3, 0);
    // Types are 0 for a start, 1 for a line, 3 for a Bezier point; the points run (0, 0), (10, 0),
    // (10, 10), (20, 20), (30, 30), then the rectangle from (1, 2) to (1, 6), then the Bezier.
    const std::vector<BYTE> want = {0, 1, 1, 1, 1 | 0x80, 0, 1, 1, 1 | 0x80, 0, 3, 3, 3};  // 0x80: closed
    EXPECT_EQ(typesOf(path), want);
    const std::vector<GpPointF> pts = pointsOf(path);
    ASSERT_EQ(pts.size(), want.size());
    // pts[5] is the rectangle's first corner (1, 2); pts[7] is its corner at y = 2 + 4.
    EXPECT_EQ(pts[5].X, 1);
    EXPECT_EQ(pts[7].Y, 6);

    GpFillMode mode = FillModeAlternate;
    EXPECT_EQ(GdipGetPathFillMode(path, &mode), Ok);
    EXPECT_EQ(mode, FillModeWinding);
    GpPointF small[2];
    // Two slots cannot hold the path's 13 points.
    EXPECT_EQ(GdipGetPathPoints(path, small, 2), InsufficientBuffer);
    GpPointF bad[3] = {{0, 0}, {1, 1}, {2, 2}};
    // Three points are not 1 + 3n, so no run of Beziers, and two points make no polygon.
    EXPECT_EQ(GdipAddPathBeziers(path, bad, 3), InvalidParameter);
    EXPECT_EQ(GdipAddPathPolygon(path, bad, 2), InvalidParameter);

    // A reset drops every point and sets the fill mode back to alternate.
    ASSERT_EQ(GdipResetPath(path), Ok);
    GdipGetPathFillMode(path, &mode);
    EXPECT_EQ(mode, FillModeAlternate);
    EXPECT_TRUE(pointsOf(path).empty());
    GdipDeletePath(path);
}

TEST(PathTest, WorldBoundsFollowTheMatrixAndThePenAndTransformMovesPoints) {
    GpPath* path = nullptr;
    GdipCreatePath(FillModeAlternate, &path);
    GdipAddPathEllipse(path, 0.5f, 0, 10, 20);
    GpMatrix* m = nullptr;
    GdipCreateMatrix2(2, 0, 0, 1, 5, 0, &m);
    GpRectF b{};
    // Without a matrix or pen, the bounds are the ellipse's own rectangle.
    ASSERT_EQ(GdipGetPathWorldBounds(path, &b, nullptr, nullptr), Ok);
    EXPECT_FLOAT_EQ(b.X, 0.5f);
    EXPECT_FLOAT_EQ(b.Width, 10);
    EXPECT_FLOAT_EQ(b.Height, 20);
    // Scale x by 2 and add 5: x = 0.5 * 2 + 5 = 6, width 10 * 2 = 20.
    ASSERT_EQ(GdipGetPathWorldBounds(path, &b, m, nullptr), Ok);
    EXPECT_FLOAT_EQ(b.X, 6);
    EXPECT_FLOAT_EQ(b.Width, 20);
    GpRect bi{};
    // Integer bounds cover 0.5 to 10.5 with whole pixels: x 0 and width 11.
    ASSERT_EQ(GdipGetPathWorldBoundsI(path, &bi, nullptr, nullptr), Ok);
    EXPECT_EQ(bi.X, 0);
    EXPECT_EQ(bi.Width, 11);

    ASSERT_EQ(GdipTransformPath(path, m), Ok);
    ASSERT_EQ(GdipGetPathWorldBounds(path, &b, nullptr, nullptr), Ok);
    EXPECT_FLOAT_EQ(b.X, 6);
    // A null matrix is accepted.
    EXPECT_EQ(GdipTransformPath(path, nullptr), Ok);

    GpPath* empty = nullptr;
    GdipCreatePath(FillModeAlternate, &empty);
    b = {1, 1, 1, 1};
    EXPECT_EQ(GdipGetPathWorldBounds(empty, &b, nullptr, nullptr), Ok);
    // An empty path reports zero width, overwriting the preset values.
    EXPECT_EQ(b.Width, 0);
    // A path handed in as the matrix is refused.
    EXPECT_EQ(GdipGetPathWorldBounds(empty, &b, reinterpret_cast<GpMatrix*>(path), nullptr), InvalidParameter);
    for (GpPath* p : {path, empty}) GdipDeletePath(p);
    GdipDeleteMatrix(m);
}

}  // namespace
