// The area a pen covers along a path, for what Qt's own stroking does not
// draw: a cap of each end's own, the triangle, anchor and custom caps,
// compound bands, a pen transform shaping the nib, and inset pens.
#pragma once

#include <QPainterPath>
#include <QPen>
#include <QTransform>

struct GpPen;

namespace engine {

// Sets `outline` to the area `pen` covers along `path` (world coordinates)
// and returns true, or returns false when stroking with `q` (the device pen
// devicePen made) already draws the pen. `worldToDevice` places a cosmetic
// pen, whose widths are device pixels.
bool penOutline(const GpPen& pen, const QPen& q, const QPainterPath& path, const QTransform& worldToDevice,
                QPainterPath& outline);

}  // namespace engine
