// What every drawing call of a graphics object shares: looking the objects
// up, opening a painter set up from the graphics state, turning pens into
// device pens, and stroking or filling a path.
#pragma once

#include "platform/gdiplus/units.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <optional>

#include "platform/gdiplus/objects/font.h"
#include "platform/gdiplus/objects/graphics.h"
#include "platform/gdiplus/status.h"

struct GpPen;
struct GpBrush;

namespace engine {

// Units a page may be measured in: all but UnitWorld.
bool isPageUnit(GpUnit unit);

// The graphics at `handle` if it can be drawn on (its image still exists).
GpGraphics* drawable(GpGraphics* handle);

// The painter an image keeps open between drawing calls, and the graphics
// state it was last set up from.
struct SurfacePainter {
    QPainter painter;
    const GpGraphics* owner = nullptr;  // null: to be set up afresh
    GraphicsSettings applied;
    QTransform transform;  // world to device, pixel offset included
};

// A painter on the graphics' surface with its transform (world, page,
// container and pixel offset), clip, smoothing and compositing applied.
// On an image it is the image's kept painter: begun at the first drawing
// call, set up again only when the graphics state differs from what it was
// set up from, and ended by engine::finishDrawing. On a device context it
// is opened and closed with each call. `active()` is false when the surface
// cannot be painted.
class GraphicsPainter {
public:
    explicit GraphicsPainter(GpGraphics* g);
    ~GraphicsPainter();
    GraphicsPainter(const GraphicsPainter&) = delete;
    GraphicsPainter& operator=(const GraphicsPainter&) = delete;
    bool active() const { return painter && painter->isActive(); }
    QPainter* operator->() { return painter; }
    QPainter& operator*() { return *painter; }
    // The transform that draws world coordinates (pixel offset included).
    const QTransform& worldToDevice() const { return *transform; }
    // Called by a drawing call that changes the painter's transform, clip
    // or modes: the next call sets them up afresh.
    void alterState();

private:
    GpGraphics* g;
    QPainter* painter = nullptr;
    SurfacePainter* kept = nullptr;
    std::optional<QPainter> own;
    QTransform ownTransform;
    const QTransform* transform = &ownTransform;
};

// Clears an image surface to `color` within the clip, writing the colour
// exactly where the clip covers whole pixels. False for other surfaces.
bool clearImageSurface(GpGraphics* g, ARGB color);

// The Qt pen that strokes like `pen` on `g`: a UnitWorld width follows the
// transforms, any other unit is converted to device pixels and stays so.
QPen devicePen(const GpPen* pen, const GpGraphics* g);

// Stroke or fill `path` (world coordinates). Ok, or the status of a failed
// look-up of the graphics, the pen or the brush.
GpStatus strokePath(GpGraphics* graphics, GpPen* pen, const QPainterPath& path);
GpStatus fillPath(GpGraphics* graphics, const GpBrush* brush, const QPainterPath& path);

// Sets the graphics' own clip to `current` combined with `shape` (both in
// device space). InvalidParameter for an unknown combine mode.
GpStatus combineClip(DeviceClip& current, const DeviceClip& shape, CombineMode mode);

// A rectangle standing for the whole plane where a finite area is needed.
QRectF planeRect();

}  // namespace engine
