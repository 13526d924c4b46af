// Matrices over QTransform. Qt and GDI+ both multiply row vectors from the
// left, so QTransform's a * b also means "a, then b". Elements are kept as
// REALs (rounded after every operation) so that results and equality match
// what callers can read back.
#include "gdiplus/api/matrix.h"

#include <cmath>
#include <type_traits>

#include "platform/gdiplus/objects/matrix.h"
#include "platform/gdiplus/status.h"

namespace {

// Each element passes through REAL and back, so the QTransform holds only values a REAL can carry.
// For example, 0.1 is stored as the REAL nearest to 0.1, and GdipGetMatrixElements then returns
// exactly that value.
QTransform fromElements(double m11, double m12, double m21, double m22, double dx, double dy) {
    auto r = [](double v) { return static_cast<double>(static_cast<REAL>(v)); };
    return QTransform(r(m11), r(m12), r(m21), r(m22), r(dx), r(dy));
}

QTransform asReals(const QTransform& t) {
    return fromElements(t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy());
}

// Any other order value fails the callers' argument check before the matrix is touched.
bool validOrder(GpMatrixOrder order) {
    return order == MatrixOrderPrepend || order == MatrixOrderAppend;
}

// With row vectors, op * m applies op first. Take m as translate(10, 0) and op as scale(2, 1).
// Prepend maps (1, 0) to (2, 0) and then to (12, 0); append maps it to (11, 0) and then to (22,
// 0). The product is complete before it is assigned, so op may be this same matrix's transform.
void apply(GpMatrix& m, const QTransform& op, GpMatrixOrder order) {
    m.transform = asReals(order == MatrixOrderPrepend ? op * m.transform : m.transform * op);
}

// Rotations by whole quarter turns are exact, so four of them give back
// the identity.
QTransform rotation(REAL degrees) {
    // fmod keeps the sign of its input, so 450 gives 90 but -90 stays -90; that is why each
    // quarter turn is tested in its positive and its negative form.
    const double turn = std::fmod(static_cast<double>(degrees), 360.0);
    double c, s;
    if (turn == 0) {
        c = 1, s = 0;
    } else if (turn == 90 || turn == -270) {
        c = 0, s = 1;
    } else if (turn == 180 || turn == -180) {
        c = -1, s = 0;
    } else if (turn == 270 || turn == -90) {
        c = 0, s = -1;
    } else {
        // Other angles go through cos and sin; apply rounds the result to REAL afterwards.
        const double radians = turn * M_PI / 180.0;
        c = std::cos(radians), s = std::sin(radians);
    }
    // With row vectors, (1, 0) maps to (c, s), so at 90 degrees the x axis turns onto the y axis.
    return QTransform(c, s, -s, c, 0, 0);
}

// A double can be finite yet overflow when narrowed to REAL; for example, 1e39 becomes infinite as
// a float.
bool finiteReal(double v) {
    return std::isfinite(static_cast<REAL>(v));
}

// The inverse with REAL elements, or false when there is none.
bool inverse(const QTransform& t, QTransform& out) {
    // A zero determinant, for example from scale(2, 0), or a non-finite one means there is no
    // usable inverse.
    const double det = t.m11() * t.m22() - t.m12() * t.m21();
    if (det == 0 || !std::isfinite(det)) return false;
    // For translate(3, 4), det is 1, and the new dx and dy are (0*4 - 1*3) = -3 and (0*3 - 1*4) =
    // -4.
    const QTransform inv(t.m22() / det, -t.m12() / det, -t.m21() / det, t.m11() / det,
                         (t.m21() * t.dy() - t.m22() * t.dx()) / det, (t.m12() * t.dx() - t.m11() * t.dy()) / det);
    // An inverse whose elements would overflow REAL is treated as no inverse, so
    // GdipIsMatrixInvertible and GdipInvertMatrix always agree.
    for (double v : {inv.m11(), inv.m12(), inv.m21(), inv.m22(), inv.dx(), inv.dy()})
        if (!finiteReal(v)) return false;
    // out is written only on success, which is what lets GdipInvertMatrix leave the matrix
    // unchanged when it fails.
    out = asReals(inv);
    return true;
}

// p must hold three points. A zero width or height is rejected before any division. For the
// rectangle (0, 0, 10, 20) and points (5, 5), (25, 5), (5, 45), this gives m11 = 2, m12 = 0, m21 =
// 0, m22 = 2, dx = 5, dy = 5.
GpStatus createFromParallelogram(const QRectF& rect, const QPointF* p, GpMatrix** matrix) {
    GP_CHECK_ARG(rect.width() != 0 && rect.height() != 0);
    // Maps the rectangle's corners (x, y), (x + w, y), (x, y + h) onto p[0..2].
    const double m11 = (p[1].x() - p[0].x()) / rect.width();
    const double m12 = (p[1].y() - p[0].y()) / rect.width();
    const double m21 = (p[2].x() - p[0].x()) / rect.height();
    const double m22 = (p[2].y() - p[0].y()) / rect.height();
    // dx and dy are chosen so that the rectangle's corner (x, y) lands exactly on p[0].
    const double dx = p[0].x() - m11 * rect.x() - m21 * rect.y();
    const double dy = p[0].y() - m12 * rect.x() - m22 * rect.y();
    *matrix = new GpMatrix(fromElements(m11, m12, m21, m22, dx, dy));
    return Ok;
}

// Halves round upward: 2.5 gives 3, and -2.5 gives floor(-2.0) = -2.
long roundToInt(double v) {
    return static_cast<long>(std::floor(v + 0.5));
}

// A null, stale or non-matrix handle, a null array, or a count of zero or less is rejected before
// any point changes.
template <class P>
GpStatus transformPoints(GpMatrix* matrix, P* pts, INT count, bool vectors) {
    auto* m = engine::lookup<GpMatrix>(matrix);
    GP_CHECK_ARG(m && pts && count > 0);
    QTransform t = m->transform;
    // Vectors get only the linear part; under translate(10, 0), the vector (1, 1) stays (1, 1).
    if (vectors) t = QTransform(t.m11(), t.m12(), t.m21(), t.m22(), 0, 0);
    for (INT i = 0; i < count; ++i) {
        const QPointF q = t.map(QPointF(pts[i].X, pts[i].Y));
        if constexpr (std::is_same_v<P, GpPoint>) {
            // Integer points are rounded with roundToInt; float points are narrowed to REAL.
            pts[i].X = static_cast<INT>(roundToInt(q.x()));
            pts[i].Y = static_cast<INT>(roundToInt(q.y()));
        } else {
            pts[i].X = static_cast<REAL>(q.x());
            pts[i].Y = static_cast<REAL>(q.y());
        }
    }
    return Ok;
}

}  // namespace

// A default QTransform is the identity.
GpStatus WINGDIPAPI GdipCreateMatrix(GpMatrix** matrix) {
    GP_CHECK_ARG(matrix);
    *matrix = new GpMatrix;
    return Ok;
}

// The inputs are already REAL, so fromElements keeps them exactly.
GpStatus WINGDIPAPI GdipCreateMatrix2(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy, GpMatrix** matrix) {
    GP_CHECK_ARG(matrix);
    *matrix = new GpMatrix(fromElements(m11, m12, m21, m22, dx, dy));
    return Ok;
}

// dstplg must hold three points; they are copied into doubles before the shared builder runs.
GpStatus WINGDIPAPI GdipCreateMatrix3(GDIPCONST GpRectF* rect, GDIPCONST GpPointF* dstplg, GpMatrix** matrix) {
    GP_CHECK_ARG(rect && dstplg && matrix);
    const QPointF p[3] = {{dstplg[0].X, dstplg[0].Y}, {dstplg[1].X, dstplg[1].Y}, {dstplg[2].X, dstplg[2].Y}};
    return createFromParallelogram(QRectF(rect->X, rect->Y, rect->Width, rect->Height), p, matrix);
}

GpStatus WINGDIPAPI GdipCreateMatrix3I(GDIPCONST GpRect* rect, GDIPCONST GpPoint* dstplg, GpMatrix** matrix) {
    GP_CHECK_ARG(rect && dstplg && matrix);
    const QPointF p[3] = {QPointF(dstplg[0].X, dstplg[0].Y), QPointF(dstplg[1].X, dstplg[1].Y),
                          QPointF(dstplg[2].X, dstplg[2].Y)};
    return createFromParallelogram(QRectF(rect->X, rect->Y, rect->Width, rect->Height), p, matrix);
}

// The clone is a separate object with its own live-table entry; later changes to either matrix do
// not affect the other.
GpStatus WINGDIPAPI GdipCloneMatrix(GpMatrix* matrix, GpMatrix** cloneMatrix) {
    auto* m = engine::lookup<GpMatrix>(matrix);
    GP_CHECK_ARG(m && cloneMatrix);
    *cloneMatrix = new GpMatrix(m->transform);
    return Ok;
}

// Looking up the handle first means a stale or wrong-kind handle is rejected rather than deleted.
// The destructor then removes the matrix from the live table.
GpStatus WINGDIPAPI GdipDeleteMatrix(GpMatrix* matrix) {
    auto* m = engine::lookup<GpMatrix>(matrix);
    GP_CHECK_ARG(m);
    delete m;
    return Ok;
}

GpStatus WINGDIPAPI GdipSetMatrixElements(GpMatrix* matrix, REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy) {
    auto* m = engine::lookup<GpMatrix>(matrix);
    GP_CHECK_ARG(m);
    m->transform = fromElements(m11, m12, m21, m22, dx, dy);
    return Ok;
}

// matrixOut must hold six REALs, in the order m11, m12, m21, m22, dx, dy. The stored values are
// REAL-exact, so the narrowing loses nothing.
GpStatus WINGDIPAPI GdipGetMatrixElements(GDIPCONST GpMatrix* matrix, REAL* matrixOut) {
    auto* m = engine::lookup<GpMatrix>(matrix);
    GP_CHECK_ARG(m && matrixOut);
    const QTransform& t = m->transform;
    const double e[6] = {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()};
    for (int i = 0; i < 6; ++i) matrixOut[i] = static_cast<REAL>(e[i]);
    return Ok;
}

// matrix and matrix2 may be the same handle; the matrix is then multiplied by itself.
GpStatus WINGDIPAPI GdipMultiplyMatrix(GpMatrix* matrix, GpMatrix* matrix2, GpMatrixOrder order) {
    auto* m = engine::lookup<GpMatrix>(matrix);
    auto* m2 = engine::lookup<GpMatrix>(matrix2);
    GP_CHECK_ARG(m && m2 && validOrder(order));
    apply(*m, m2->transform, order);
    return Ok;
}

GpStatus WINGDIPAPI GdipTranslateMatrix(GpMatrix* matrix, REAL offsetX, REAL offsetY, GpMatrixOrder order) {
    auto* m = engine::lookup<GpMatrix>(matrix);
    GP_CHECK_ARG(m && validOrder(order));
    apply(*m, QTransform::fromTranslate(offsetX, offsetY), order);
    return Ok;
}

GpStatus WINGDIPAPI GdipScaleMatrix(GpMatrix* matrix, REAL scaleX, REAL scaleY, GpMatrixOrder order) {
    auto* m = engine::lookup<GpMatrix>(matrix);
    GP_CHECK_ARG(m && validOrder(order));
    apply(*m, QTransform::fromScale(scaleX, scaleY), order);
    return Ok;
}

GpStatus WINGDIPAPI GdipRotateMatrix(GpMatrix* matrix, REAL angle, GpMatrixOrder order) {
    auto* m = engine::lookup<GpMatrix>(matrix);
    GP_CHECK_ARG(m && validOrder(order));
    apply(*m, rotation(angle), order);
    return Ok;
}

GpStatus WINGDIPAPI GdipShearMatrix(GpMatrix* matrix, REAL shearX, REAL shearY, GpMatrixOrder order) {
    auto* m = engine::lookup<GpMatrix>(matrix);
    GP_CHECK_ARG(m && validOrder(order));
    // shearX goes into m21, so x' = x + shearX * y; for example, (0, 1) maps to (shearX, 1).
    apply(*m, QTransform(1, shearY, shearX, 1, 0, 0), order);
    return Ok;
}

// A singular matrix fails the argument check and is left exactly as it was.
GpStatus WINGDIPAPI GdipInvertMatrix(GpMatrix* matrix) {
    auto* m = engine::lookup<GpMatrix>(matrix);
    GP_CHECK_ARG(m);
    QTransform inv;
    GP_CHECK_ARG(inverse(m->transform, inv));
    m->transform = inv;
    return Ok;
}

GpStatus WINGDIPAPI GdipTransformMatrixPoints(GpMatrix* matrix, GpPointF* pts, INT count) {
    return transformPoints(matrix, pts, count, false);
}

GpStatus WINGDIPAPI GdipTransformMatrixPointsI(GpMatrix* matrix, GpPoint* pts, INT count) {
    return transformPoints(matrix, pts, count, false);
}

GpStatus WINGDIPAPI GdipVectorTransformMatrixPoints(GpMatrix* matrix, GpPointF* pts, INT count) {
    return transformPoints(matrix, pts, count, true);
}

GpStatus WINGDIPAPI GdipVectorTransformMatrixPointsI(GpMatrix* matrix, GpPoint* pts, INT count) {
    return transformPoints(matrix, pts, count, true);
}

GpStatus WINGDIPAPI GdipIsMatrixInvertible(GDIPCONST GpMatrix* matrix, BOOL* result) {
    auto* m = engine::lookup<GpMatrix>(matrix);
    GP_CHECK_ARG(m && result);
    QTransform inv;
    *result = inverse(m->transform, inv) ? TRUE : FALSE;
    return Ok;
}

// Elements are compared exactly, with no tolerance.
GpStatus WINGDIPAPI GdipIsMatrixIdentity(GDIPCONST GpMatrix* matrix, BOOL* result) {
    auto* m = engine::lookup<GpMatrix>(matrix);
    GP_CHECK_ARG(m && result);
    const QTransform& t = m->transform;
    *result = t.m11() == 1 && t.m12() == 0 && t.m21() == 0 && t.m22() == 1 && t.dx() == 0 && t.dy() == 0;
    return Ok;
}

// Elements are compared exactly, one by one; passing the same handle twice gives TRUE.
GpStatus WINGDIPAPI GdipIsMatrixEqual(GDIPCONST GpMatrix* matrix, GDIPCONST GpMatrix* matrix2, BOOL* result) {
    auto* a = engine::lookup<GpMatrix>(matrix);
    auto* b = engine::lookup<GpMatrix>(matrix2);
    GP_CHECK_ARG(a && b && result);
    const QTransform &s = a->transform, &t = b->transform;
    *result = s.m11() == t.m11() && s.m12() == t.m12() && s.m21() == t.m21() && s.m22() == t.m22() &&
              s.dx() == t.dx() && s.dy() == t.dy();
    return Ok;
}
