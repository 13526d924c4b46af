#include "platform/gdiplus/pen_outline.h"

#include <QPainterPathStroker>
#include <QPolygonF>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <vector>

#include "gdiplus/api/path.h"
#include "platform/gdiplus/objects/pen.h"

namespace engine {

namespace {

// Caps a Qt pen draws itself, when both ends share one.
bool qtDrawsCap(GpLineCap cap) {
    return cap == LineCapFlat || cap == LineCapSquare || cap == LineCapRound || cap == LineCapNoAnchor;
}

qreal length(QPointF v) {
    return std::hypot(v.x(), v.y());
}

// One end of an open figure: its point and the unit direction pointing
// away from the line.
struct End {
    QPointF at, out;
};

// True when every figure of `path` ends where it started.
bool allFiguresClosed(const QPainterPath& path) {
    if (path.isEmpty()) return false;
    QPointF start;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            if (i > 0 && QPointF(path.elementAt(i - 1)) != start) return false;
            start = e;
        }
    }
    return QPointF(path.elementAt(path.elementCount() - 1)) == start;
}

// The figures of `path`, one path each.
std::vector<QPainterPath> figures(const QPainterPath& path) {
    std::vector<QPainterPath> out;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo() || out.empty()) {
            out.emplace_back(QPointF(e));
        } else if (e.isLineTo()) {
            out.back().lineTo(e);
        } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
            out.back().cubicTo(e, path.elementAt(i + 1), path.elementAt(i + 2));
            i += 2;
        }
    }
    return out;
}

bool closedFigure(const QPainterPath& figure) {
    const int n = figure.elementCount();
    return n > 2 && length(QPointF(figure.elementAt(n - 1)) - QPointF(figure.elementAt(0))) < 1e-9;
}

// The end of `figure` at its start or its finish; false for a figure of
// no length.
bool figureEnd(const QPainterPath& figure, bool start, End& end) {
    const int n = figure.elementCount();
    const QPointF at = figure.elementAt(start ? 0 : n - 1);
    for (int k = 1; k < n; ++k) {
        const QPointF other = figure.elementAt(start ? k : n - 1 - k);
        const qreal d = length(at - other);
        if (d > 1e-9) {
            end = {at, (at - other) / d};
            return true;
        }
    }
    return false;
}

// `line` shortened by `d` at its start and by `e` at its finish.
QPolygonF shortened(QPolygonF line, qreal d, qreal e) {
    for (int pass = 0; pass < 2; ++pass) {
        qreal cut = pass == 0 ? d : e;
        if (pass == 1) std::reverse(line.begin(), line.end());
        while (cut > 0 && line.size() >= 2) {
            const qreal seg = length(line[1] - line[0]);
            if (seg > cut) {
                line[0] += (line[1] - line[0]) * (cut / seg);
                break;
            }
            cut -= seg;
            line.removeFirst();
        }
        if (pass == 1) std::reverse(line.begin(), line.end());
    }
    return line.size() >= 2 ? line : QPolygonF();
}

QPainterPath polygonPath(const QPolygonF& points, bool close) {
    QPainterPath path;
    if (points.isEmpty()) return path;
    path.moveTo(points.front());
    for (int i = 1; i < points.size(); ++i) path.lineTo(points[i]);
    if (close) path.closeSubpath();
    return path;
}

// Maps the plane of a cap (x across the line, y onwards past its end, in
// units of `scale`) onto the end.
QTransform capPlane(const End& end, qreal scale) {
    const QPointF across(end.out.y(), -end.out.x());
    return QTransform(across.x() * scale, across.y() * scale, end.out.x() * scale, end.out.y() * scale, end.at.x(),
                      end.at.y());
}

// The arrow anchor's length from point to base, in pen widths.
const qreal kArrowLength = std::sqrt(3.0);

// How far the line stops short of `end` for its cap, so that a pointed
// cap is not overrun by the line.
qreal capInset(GpLineCap cap, const GpCustomLineCap* custom, qreal width) {
    if (cap == LineCapCustom && custom) return custom->baseInset * width * custom->widthScale;
    if (cap == LineCapArrowAnchor) return kArrowLength * width / 2;
    return 0;
}

// The area of a plain or anchor cap of a `width` wide line at `end`.
QPainterPath capShape(GpLineCap cap, const End& end, qreal width) {
    QPainterPath shape;
    shape.setFillRule(Qt::WindingFill);
    auto polygon = [&](std::initializer_list<QPointF> points) {
        const QTransform plane = capPlane(end, width);
        QPolygonF p;
        for (QPointF q : points) p << plane.map(q);
        shape.addPolygon(p);
        shape.closeSubpath();
    };
    switch (cap) {
    // The square and the square anchor both centre a square the line's
    // width wide on the end.
    case LineCapSquare:
    case LineCapSquareAnchor: polygon({{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}}); break;
    case LineCapRound: shape.addEllipse(end.at, width / 2, width / 2); break;
    case LineCapTriangle: polygon({{-0.5, 0}, {0.5, 0}, {0, 0.5}}); break;
    // Anchors stand out from the line: twice its width across.
    case LineCapRoundAnchor: shape.addEllipse(end.at, width, width); break;
    case LineCapDiamondAnchor: polygon({{0, -1}, {1, 0}, {0, 1}, {-1, 0}}); break;
    case LineCapArrowAnchor: polygon({{0, 0}, {1, -kArrowLength}, {-1, -kArrowLength}}); break;
    default: break;
    }
    return shape;
}

Qt::PenCapStyle qtCapStyle(GpLineCap cap) {
    return cap == LineCapRound ? Qt::RoundCap : cap == LineCapSquare ? Qt::SquareCap : Qt::FlatCap;
}

Qt::PenJoinStyle qtJoinStyle(GpLineJoin join) {
    switch (join) {
    case LineJoinBevel: return Qt::BevelJoin;
    case LineJoinRound: return Qt::RoundJoin;
    case LineJoinMiterClipped: return Qt::SvgMiterJoin;
    default: return Qt::MiterJoin;
    }
}

// A custom cap at `end`: its outline scaled to the pen, filled (always
// winding) or stroked with the pen's width, and the cap it stands on drawn
// at `base`, where the line now stops.
QPainterPath customCapShape(const GpCustomLineCap& cap, const End& end, const End& base, qreal width) {
    QPainterPath outline;
    const std::size_t n = std::min(cap.points.size(), cap.types.size());
    auto at = [&](std::size_t i) { return QPointF(cap.points[i].X, cap.points[i].Y); };
    for (std::size_t i = 0; i < n; ++i) {
        const BYTE type = cap.types[i] & PathPointTypePathTypeMask;
        if (type == PathPointTypeStart || outline.elementCount() == 0) {
            outline.moveTo(at(i));
        } else if (type == PathPointTypeBezier && i + 2 < n) {
            outline.cubicTo(at(i), at(i + 1), at(i + 2));
            i += 2;
        } else {
            outline.lineTo(at(i));
        }
        if (cap.types[i] & PathPointTypeCloseSubpath) outline.closeSubpath();
    }
    outline = capPlane(end, width * cap.widthScale).map(outline);
    QPainterPath shape;
    if (cap.fills) {
        shape = outline;
        shape.setFillRule(Qt::WindingFill);
    } else {
        QPainterPathStroker stroker;
        stroker.setWidth(width);
        stroker.setCapStyle(qtCapStyle(cap.strokeStartCap));
        stroker.setJoinStyle(qtJoinStyle(cap.strokeJoin));
        shape = stroker.createStroke(outline);
    }
    return shape.united(capShape(cap.baseCap, base, width));
}

// One band of a compound line: the strip between the offsets `from` and
// `to` (signed distances across the line) of the polyline `line`.
QPainterPath band(const QPolygonF& line, bool closed, qreal from, qreal to, qreal miterLimit) {
    const int n = static_cast<int>(line.size());
    // Per point, the offset direction scaled so that the strip keeps its
    // width through the corner (a miter, limited).
    std::vector<QPointF> normal(static_cast<std::size_t>(n));
    auto unitNormal = [&](int a, int b) {
        const QPointF d = line[b] - line[a];
        const qreal len = length(d);
        return len > 1e-12 ? QPointF(-d.y() / len, d.x() / len) : QPointF();
    };
    for (int i = 0; i < n; ++i) {
        const bool hasPrev = i > 0 || closed, hasNext = i + 1 < n || closed;
        const QPointF before = hasPrev ? unitNormal(i > 0 ? i - 1 : n - 2, i) : QPointF();
        const QPointF after = hasNext ? unitNormal(i, i + 1 < n ? i + 1 : 1) : QPointF();
        QPointF m = before + after;
        const qreal len = length(m);
        if (!hasPrev || !hasNext || len < 1e-9) {
            normal[i] = hasNext ? after : before;
            continue;
        }
        m /= len;
        const qreal cosHalf = std::max(QPointF::dotProduct(m, after), 1.0 / std::max<qreal>(miterLimit, 1));
        normal[i] = m / cosHalf;
    }
    QPolygonF outer, inner;
    for (int i = 0; i < n; ++i) {
        outer << line[i] + normal[i] * to;
        inner << line[i] + normal[i] * from;
    }
    QPainterPath strip;
    strip.setFillRule(Qt::WindingFill);
    if (closed) {
        std::reverse(inner.begin(), inner.end());
        strip.addPolygon(outer);
        strip.closeSubpath();
        strip.addPolygon(inner);
        strip.closeSubpath();
    } else {
        std::reverse(inner.begin(), inner.end());
        strip.addPolygon(outer + inner);
        strip.closeSubpath();
    }
    return strip;
}

}  // namespace

bool penOutline(const GpPen& pen, const QPen& q, const QPainterPath& path, const QTransform& worldToDevice,
                QPainterPath& outline) {
    // Only the nib's shape matters, not where the transform would move it.
    QTransform nib = pen.transform;
    nib.setMatrix(nib.m11(), nib.m12(), 0, nib.m21(), nib.m22(), 0, 0, 0, 1);
    const bool shaped = !q.isCosmetic() && !nib.isIdentity() && nib.isInvertible();
    const bool inset = pen.alignment == PenAlignmentInset && allFiguresClosed(path);
    const bool ownCaps = pen.startCap != pen.endCap || !qtDrawsCap(pen.startCap);
    // An inset pen draws no compound line.
    const bool compound = pen.compoundArray.size() >= 2 && !inset;
    if (!shaped && !inset && !ownCaps && !compound) return false;

    // The pen's own space: where its width is measured.
    const QTransform toPen = q.isCosmetic() ? worldToDevice : shaped ? nib.inverted() : QTransform();
    if (!toPen.isInvertible()) return false;
    const QTransform fromPen = toPen.inverted();
    const QPainterPath inPen = toPen.map(path);
    const qreal width = q.widthF() > 0 ? q.widthF() : 1;

    QPainterPathStroker stroker(q);
    stroker.setWidth(width);
    if (inset) {
        // Twice as wide, then only what lies inside the figures.
        stroker.setWidth(width * 2);
        QPainterPath area = stroker.createStroke(inPen);
        area.setFillRule(Qt::WindingFill);
        outline = fromPen.map(area.intersected(inPen));
        return true;
    }

    // Line ends get their caps below; dashes keep the dash cap.
    const bool dashed = q.style() != Qt::SolidLine;
    stroker.setCapStyle(dashed && pen.dashCap == DashCapRound ? Qt::RoundCap : Qt::FlatCap);

    QPainterPath body, caps;
    body.setFillRule(Qt::WindingFill);
    caps.setFillRule(Qt::WindingFill);
    std::vector<std::pair<QPolygonF, bool>> lines;  // flattened figures for the bands
    for (const QPainterPath& figure : figures(inPen)) {
        const bool closed = closedFigure(figure);
        End start{}, end{};
        const bool open = !closed && figureEnd(figure, true, start) && figureEnd(figure, false, end);
        qreal startInset = 0, endInset = 0;
        if (open) {
            startInset = capInset(pen.startCap, pen.customStartCap.get(), width);
            endInset = capInset(pen.endCap, pen.customEndCap.get(), width);
        }
        QPainterPath drawn = figure;
        if (compound || startInset > 0 || endInset > 0) {
            const QList<QPolygonF> flat = figure.toSubpathPolygons();
            QPolygonF line = flat.isEmpty() ? QPolygonF() : flat.front();
            if (open) line = shortened(line, startInset, endInset);
            drawn = polygonPath(line, closed);
            lines.emplace_back(line, closed);
        }
        body.addPath(drawn);
        if (!open) continue;
        // The base of each cap: where the line now stops.
        for (int which = 0; which < 2; ++which) {
            const bool atStart = which == 0;
            const End& e = atStart ? start : end;
            const GpLineCap cap = atStart ? pen.startCap : pen.endCap;
            const GpCustomLineCap* custom = (atStart ? pen.customStartCap : pen.customEndCap).get();
            const qreal back = atStart ? startInset : endInset;
            const End base{e.at - e.out * back, e.out};
            if (cap == LineCapCustom && custom)
                caps.addPath(customCapShape(*custom, e, base, width));
            else
                caps.addPath(capShape(cap, e, width));
        }
    }

    QPainterPath area;
    if (compound) {
        // Bands across the width, measured from one side of the line to
        // the other, cut to the dashes when there are any.
        area.setFillRule(Qt::WindingFill);
        for (const auto& [line, closed] : lines) {
            if (line.size() < 2) continue;
            for (std::size_t i = 0; i + 1 < pen.compoundArray.size(); i += 2) {
                const qreal from = (pen.compoundArray[i] - 0.5) * width;
                const qreal to = (pen.compoundArray[i + 1] - 0.5) * width;
                if (to - from <= 1e-9) continue;
                area = area.united(band(line, closed, from, to, pen.miterLimit));
            }
        }
        if (dashed) {
            stroker.setWidth(width * 2);
            area = area.intersected(stroker.createStroke(body));
        }
    } else {
        area = stroker.createStroke(body);
        area.setFillRule(Qt::WindingFill);
    }
    if (!caps.isEmpty()) area = area.united(caps);
    outline = fromPen.map(area);
    return true;
}

}  // namespace engine
