// Outlines drawn with a pen: lines, arcs, Béziers, rectangles, ellipses,
// pies, polygons, paths and cardinal splines.
#include "gdiplus/api/graphics.h"
#include "platform/gdiplus/graphics_painting.h"
#include "platform/gdiplus/objects/path.h"
#include "platform/gdiplus/shape_geometry.h"

using engine::fail;
using engine::strokePath;
using engine::toPoints;

namespace {

// Tension used by the curve calls that take none: GdipDrawCurve, GdipDrawCurveI,
// GdipDrawClosedCurve and GdipDrawClosedCurveI.
constexpr REAL kDefaultTension = 0.5f;

// One closed rectangular subpath, outlined by strokePath like any other shape.
QPainterPath rectPath(REAL x, REAL y, REAL w, REAL h) {
    QPainterPath path;
    path.addRect(QRectF(x, y, w, h));
    return path;
}

// An ellipse inscribed in the rectangle, as one closed subpath.
QPainterPath ellipsePath(REAL x, REAL y, REAL w, REAL h) {
    QPainterPath path;
    path.addEllipse(QRectF(x, y, w, h));
    return path;
}

// Each rectangle becomes its own closed subpath of one path, so all are outlined in a single
// strokePath call. Only X, Y, Width and Height are read, so GpRectF and GpRect both work.
template <class R>
QPainterPath rectsPath(const R* rects, INT count) {
    QPainterPath path;
    for (INT i = 0; i < count; ++i) path.addRect(QRectF(rects[i].X, rects[i].Y, rects[i].Width, rects[i].Height));
    return path;
}

template <class P>
GpStatus drawLines(GpGraphics* g, GpPen* pen, const P* points, INT count) {
    // Points are checked before strokePath looks up the graphics and pen, so a null array or fewer
    // than two points fails first. false keeps the polyline open.
    GP_CHECK_ARG(points && count >= 2);
    return strokePath(g, pen, engine::polylinePath(toPoints(points, count), false));
}

template <class P>
GpStatus drawBeziers(GpGraphics* g, GpPen* pen, const P* points, INT count) {
    // A run of Béziers needs a start point plus three points per curve: 4, 7, 10 and so on. 7
    // points make two curves, the second starting at point 3.
    GP_CHECK_ARG(points && count >= 4 && (count - 1) % 3 == 0);
    return strokePath(g, pen, engine::bezierPath(toPoints(points, count)));
}

template <class P>
GpStatus drawPolygon(GpGraphics* g, GpPen* pen, const P* points, INT count) {
    GP_CHECK_ARG(points && count >= 2);
    // Unlike drawLines, this passes true to close the polyline. The count rule is the same, so two
    // points are still accepted.
    return strokePath(g, pen, engine::polylinePath(toPoints(points, count), true));
}

template <class P>
GpStatus drawCurve(GpGraphics* g, GpPen* pen, const P* points, INT count, INT offset, INT segments, REAL tension) {
    // The span runs from point offset through point offset + segments, so that sum must be a valid
    // index. With count 5, offset 1 and 2 segments, points 1 to 3 are used; offset 2 with 3
    // segments fails. curvePath gets every point along with the span.
    GP_CHECK_ARG(points && count >= 2 && offset >= 0 && segments >= 1 && offset + segments < count);
    return strokePath(g, pen, engine::curvePath(toPoints(points, count), offset, segments, tension));
}

template <class P>
GpStatus drawClosedCurve(GpGraphics* g, GpPen* pen, const P* points, INT count, REAL tension) {
    // A closed curve needs at least three points; fewer fail the argument check.
    GP_CHECK_ARG(points && count >= 3);
    return strokePath(g, pen, engine::closedCurvePath(toPoints(points, count), tension));
}

}  // namespace

GpStatus WINGDIPAPI GdipDrawLine(GpGraphics* graphics, GpPen* pen, REAL x1, REAL y1, REAL x2, REAL y2) {
    // A path of one segment from (x1, y1) to (x2, y2). strokePath rejects an unknown graphics or
    // pen. For a pen in any unit but world, it sets the width in device pixels and makes the pen
    // cosmetic, so the world transform does not widen it.
    QPainterPath path(QPointF(x1, y1));
    path.lineTo(x2, y2);
    return strokePath(graphics, pen, path);
}

GpStatus WINGDIPAPI GdipDrawLineI(GpGraphics* graphics, GpPen* pen, INT x1, INT y1, INT x2, INT y2) {
    // Integer ends become REAL and follow the same path.
    return GdipDrawLine(graphics, pen, REAL(x1), REAL(y1), REAL(x2), REAL(y2));
}

GpStatus WINGDIPAPI GdipDrawLines(GpGraphics* graphics, GpPen* pen, GDIPCONST GpPointF* points, INT count) {
    // Both point types go through one template, so the count rule lives only in drawLines.
    return drawLines(graphics, pen, points, count);
}

GpStatus WINGDIPAPI GdipDrawLinesI(GpGraphics* graphics, GpPen* pen, GDIPCONST GpPoint* points, INT count) {
    return drawLines(graphics, pen, points, count);
}

GpStatus WINGDIPAPI GdipDrawArc(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width, REAL height,
                                REAL startAngle, REAL sweepAngle) {
    // The bounds and both angles go to arcPath unchanged. No checks happen here beyond those in
    // strokePath.
    return strokePath(graphics, pen, engine::arcPath(QRectF(x, y, width, height), startAngle, sweepAngle));
}

GpStatus WINGDIPAPI GdipDrawArcI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height, REAL startAngle,
                                 REAL sweepAngle) {
    return GdipDrawArc(graphics, pen, REAL(x), REAL(y), REAL(width), REAL(height), startAngle, sweepAngle);
}

GpStatus WINGDIPAPI GdipDrawBezier(GpGraphics* graphics, GpPen* pen, REAL x1, REAL y1, REAL x2, REAL y2, REAL x3,
                                   REAL y3, REAL x4, REAL y4) {
    QPainterPath path(QPointF(x1, y1));
    // One cubic curve: start point, two control points, end point.
    path.cubicTo(x2, y2, x3, y3, x4, y4);
    return strokePath(graphics, pen, path);
}

GpStatus WINGDIPAPI GdipDrawBezierI(GpGraphics* graphics, GpPen* pen, INT x1, INT y1, INT x2, INT y2, INT x3, INT y3,
                                    INT x4, INT y4) {
    return GdipDrawBezier(graphics, pen, REAL(x1), REAL(y1), REAL(x2), REAL(y2), REAL(x3), REAL(y3), REAL(x4),
                          REAL(y4));
}

GpStatus WINGDIPAPI GdipDrawBeziers(GpGraphics* graphics, GpPen* pen, GDIPCONST GpPointF* points, INT count) {
    return drawBeziers(graphics, pen, points, count);
}

GpStatus WINGDIPAPI GdipDrawBeziersI(GpGraphics* graphics, GpPen* pen, GDIPCONST GpPoint* points, INT count) {
    return drawBeziers(graphics, pen, points, count);
}

GpStatus WINGDIPAPI GdipDrawRectangle(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width, REAL height) {
    return strokePath(graphics, pen, rectPath(x, y, width, height));
}

GpStatus WINGDIPAPI GdipDrawRectangleI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height) {
    return GdipDrawRectangle(graphics, pen, REAL(x), REAL(y), REAL(width), REAL(height));
}

GpStatus WINGDIPAPI GdipDrawRectangles(GpGraphics* graphics, GpPen* pen, GDIPCONST GpRectF* rects, INT count) {
    // A null array, or a count of zero or less, fails before the graphics and pen are checked.
    GP_CHECK_ARG(rects && count > 0);
    return strokePath(graphics, pen, rectsPath(rects, count));
}

GpStatus WINGDIPAPI GdipDrawRectanglesI(GpGraphics* graphics, GpPen* pen, GDIPCONST GpRect* rects, INT count) {
    GP_CHECK_ARG(rects && count > 0);
    return strokePath(graphics, pen, rectsPath(rects, count));
}

GpStatus WINGDIPAPI GdipDrawEllipse(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width, REAL height) {
    return strokePath(graphics, pen, ellipsePath(x, y, width, height));
}

GpStatus WINGDIPAPI GdipDrawEllipseI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height) {
    return GdipDrawEllipse(graphics, pen, REAL(x), REAL(y), REAL(width), REAL(height));
}

GpStatus WINGDIPAPI GdipDrawPie(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width, REAL height,
                                REAL startAngle, REAL sweepAngle) {
    // As with the arc, the bounds and angles go to piePath as given.
    return strokePath(graphics, pen, engine::piePath(QRectF(x, y, width, height), startAngle, sweepAngle));
}

GpStatus WINGDIPAPI GdipDrawPieI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height, REAL startAngle,
                                 REAL sweepAngle) {
    return GdipDrawPie(graphics, pen, REAL(x), REAL(y), REAL(width), REAL(height), startAngle, sweepAngle);
}

GpStatus WINGDIPAPI GdipDrawPolygon(GpGraphics* graphics, GpPen* pen, GDIPCONST GpPointF* points, INT count) {
    return drawPolygon(graphics, pen, points, count);
}

GpStatus WINGDIPAPI GdipDrawPolygonI(GpGraphics* graphics, GpPen* pen, GDIPCONST GpPoint* points, INT count) {
    return drawPolygon(graphics, pen, points, count);
}

GpStatus WINGDIPAPI GdipDrawPath(GpGraphics* graphics, GpPen* pen, GpPath* path) {
    // The path object is looked up before strokePath checks the graphics and pen, and toQt
    // converts it again on every call.
    const GpPath* p = engine::lookup<GpPath>(path);
    GP_CHECK_ARG(p);
    return strokePath(graphics, pen, p->toQt());
}

GpStatus WINGDIPAPI GdipDrawCurve(GpGraphics* graphics, GpPen* pen, GDIPCONST GpPointF* points, INT count) {
    // The whole point run: offset 0 and count - 1 segments. A count below 2 gives fewer than one
    // segment and fails drawCurve's check.
    return drawCurve(graphics, pen, points, count, 0, count - 1, kDefaultTension);
}

GpStatus WINGDIPAPI GdipDrawCurveI(GpGraphics* graphics, GpPen* pen, GDIPCONST GpPoint* points, INT count) {
    return drawCurve(graphics, pen, points, count, 0, count - 1, kDefaultTension);
}

GpStatus WINGDIPAPI GdipDrawCurve2(GpGraphics* graphics, GpPen* pen, GDIPCONST GpPointF* points, INT count,
                                   REAL tension) {
    // The same span as GdipDrawCurve, with the caller's tension instead of the default.
    return drawCurve(graphics, pen, points, count, 0, count - 1, tension);
}

GpStatus WINGDIPAPI GdipDrawCurve2I(GpGraphics* graphics, GpPen* pen, GDIPCONST GpPoint* points, INT count,
                                    REAL tension) {
    return drawCurve(graphics, pen, points, count, 0, count - 1, tension);
}

GpStatus WINGDIPAPI GdipDrawCurve3(GpGraphics* graphics, GpPen* pen, GDIPCONST GpPointF* points, INT count, INT offset,
                                   INT numberOfSegments, REAL tension) {
    // Offset and segment count come from the caller and are checked together in drawCurve.
    return drawCurve(graphics, pen, points, count, offset, numberOfSegments, tension);
}

GpStatus WINGDIPAPI GdipDrawCurve3I(GpGraphics* graphics, GpPen* pen, GDIPCONST GpPoint* points, INT count, INT offset,
                                    INT numberOfSegments, REAL tension) {
    return drawCurve(graphics, pen, points, count, offset, numberOfSegments, tension);
}

GpStatus WINGDIPAPI GdipDrawClosedCurve(GpGraphics* graphics, GpPen* pen, GDIPCONST GpPointF* points, INT count) {
    // A closed curve through all the points at the default tension.
    return drawClosedCurve(graphics, pen, points, count, kDefaultTension);
}

GpStatus WINGDIPAPI GdipDrawClosedCurveI(GpGraphics* graphics, GpPen* pen, GDIPCONST GpPoint* points, INT count) {
    return drawClosedCurve(graphics, pen, points, count, kDefaultTension);
}

GpStatus WINGDIPAPI GdipDrawClosedCurve2(GpGraphics* graphics, GpPen* pen, GDIPCONST GpPointF* points, INT count,
                                         REAL tension) {
    return drawClosedCurve(graphics, pen, points, count, tension);
}

GpStatus WINGDIPAPI GdipDrawClosedCurve2I(GpGraphics* graphics, GpPen* pen, GDIPCONST GpPoint* points, INT count,
                                          REAL tension) {
    return drawClosedCurve(graphics, pen, points, count, tension);
}
