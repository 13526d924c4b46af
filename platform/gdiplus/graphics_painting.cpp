#include "platform/gdiplus/graphics_painting.h"

#include <QPainterPathStroker>

#include "platform/gdiplus/image_pixels.h"
#include "platform/gdiplus/objects/brush.h"
#include "platform/gdiplus/objects/image.h"
#include "platform/gdiplus/objects/pen.h"
#include "platform/gdiplus/pen_outline.h"

namespace engine {

bool isPageUnit(GpUnit unit) {
    return unit >= UnitDisplay && unit <= UnitMillimeter;
}

QRectF planeRect() {
    // GDI+ reports an infinite region with these bounds.
    return QRectF(-4194304, -4194304, 8388608, 8388608);
}

GpGraphics* drawable(GpGraphics* handle) {
    GpGraphics* g = lookup<GpGraphics>(handle);
    if (!g || !g->device) return nullptr;
    // The image may have been disposed before its graphics.
    if (g->image && !lookup<GpImage>(g->image)) return nullptr;
    return g;
}

namespace {

bool smooths(int smoothingMode) {
    return smoothingMode == 2 || smoothingMode == 4 || smoothingMode == 5;
}

bool smoothsText(int hint) {
    return hint != 1 && hint != 2;  // the single-bit-per-pixel hints
}

}  // namespace

namespace {

bool sameClip(const DeviceClip& a, const DeviceClip& b) {
    // Paths that were not changed share their data, which compares at once.
    return a.infinite == b.infinite && (a.infinite || a.path == b.path);
}

// Whether a painter set up from `a` draws as one set up from `b` would.
bool drawsAlike(const GraphicsSettings& a, const GraphicsSettings& b) {
    return a.smoothingMode == b.smoothingMode && a.textRenderingHint == b.textRenderingHint &&
           a.interpolationMode == b.interpolationMode && a.compositingMode == b.compositingMode &&
           a.pixelOffsetMode == b.pixelOffsetMode && a.pageUnit == b.pageUnit && a.pageScale == b.pageScale &&
           a.world == b.world && a.container == b.container && sameClip(a.clip, b.clip) &&
           sameClip(a.containerClip, b.containerClip);
}

// Sets the painter up from the graphics state; `transform` receives the
// world-to-device transform it draws with.
void setUp(QPainter& painter, const GpGraphics* g, QTransform& transform) {
    const DeviceClip clip = g->effectiveClip();
    if (clip.infinite) {
        if (painter.hasClipping()) painter.setClipping(false);
    } else {
        painter.resetTransform();  // the clip is in device space
        painter.setClipPath(clip.path);
    }
    transform = g->deviceTransform();
    // GDI+ puts pixel centres on integer coordinates unless asked for the
    // half-pixel offset; Qt's antialiased centres sit at .5. Qt's aliased
    // rasteriser already fills the pixels GDI+ does, so only smoothed
    // drawing is shifted (else a fill of the whole image misses its top row
    // and left column).
    const bool antialias = smooths(g->state.smoothingMode);
    const int offset = g->state.pixelOffsetMode;
    if (antialias && offset != 2 && offset != 4) transform *= QTransform::fromTranslate(0.5, 0.5);
    painter.setTransform(transform);
    painter.setRenderHint(QPainter::Antialiasing, antialias);
    painter.setRenderHint(QPainter::TextAntialiasing, smoothsText(g->state.textRenderingHint));
    painter.setRenderHint(QPainter::SmoothPixmapTransform, g->state.interpolationMode != 5);
    painter.setCompositionMode(g->state.compositingMode == 1 ? QPainter::CompositionMode_Source
                                                             : QPainter::CompositionMode_SourceOver);
}

// A bitmap that keeps a copy of the caller's rows writes them back after
// every drawing call, so it keeps no painter open.
bool writesBack(const GpImage& image) {
    if (image.kind != ObjectKind::Bitmap) return false;
    const auto& b = static_cast<const GpBitmap&>(image);
    return b.callerScan0 && !b.wrapsCaller;
}

}  // namespace

GraphicsPainter::GraphicsPainter(GpGraphics* graphics) : g(graphics) {
    GpImage* image = g->image;
    if (!image) {
        own.emplace();
        if (!own->begin(g->device)) return;
        painter = &*own;
        setUp(*painter, g, ownTransform);
        return;
    }
    if (!image->painter) image->painter.reset(new SurfacePainter);
    SurfacePainter& s = *image->painter;
    if (!s.painter.isActive()) {
        preferPremultiplied(*image);
        if (!s.painter.begin(&image->pixels)) return;
        s.owner = nullptr;
    }
    painter = &s.painter;
    kept = &s;
    transform = &s.transform;
    if (s.owner != g || !drawsAlike(s.applied, g->state)) {
        setUp(s.painter, g, s.transform);
        s.owner = g;
        s.applied = g->state;
    }
}

GraphicsPainter::~GraphicsPainter() {
    if (!kept || !writesBack(*g->image)) return;
    finishDrawing(*g->image);
    pixelsChanged(*g->image);
}

void GraphicsPainter::alterState() {
    if (kept) kept->owner = nullptr;
}

void DeleteSurfacePainter::operator()(SurfacePainter* painter) const {
    delete painter;
}

void finishDrawing(const GpImage& image) {
    SurfacePainter* s = image.painter.get();
    if (!s || !s->painter.isActive()) return;
    s->painter.end();
    s->owner = nullptr;
}

bool clearImageSurface(GpGraphics* g, ARGB color) {
    if (!g->image) return false;
    GpImage& image = *g->image;
    const DeviceClip clip = g->effectiveClip();
    if (clip.infinite) {
        fillImage(image, color);
        pixelsChanged(image);
        return true;
    }
    // How much of each pixel the clip covers, rasterised as drawing would.
    QImage coverage(image.pixels.size(), QImage::Format_Alpha8);
    if (coverage.isNull()) return false;
    coverage.fill(0);
    {
        QPainter mask(&coverage);
        mask.setRenderHint(QPainter::Antialiasing, smooths(g->state.smoothingMode));
        mask.fillPath(clip.path, Qt::black);
    }
    // Whole pixels take the colour as it is; partly covered ones mix with
    // what is there.
    std::vector<ARGB> pixels = readArea(image, image.pixels.rect());
    const ARGB source = premultiplied(color);
    const int w = image.pixels.width();
    for (int y = 0; y < coverage.height(); ++y) {
        const uchar* cover = coverage.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            const unsigned c = cover[x];
            ARGB& p = pixels[static_cast<std::size_t>(y) * w + x];
            if (c == 255) {
                p = color;
            } else if (c != 0) {
                const ARGB under = premultiplied(p);
                auto mix = [c](unsigned s, unsigned d) { return (s * c + d * (255 - c) + 127) / 255; };
                ARGB mixed = 0;
                for (int shift = 0; shift < 32; shift += 8)
                    mixed |= ARGB(mix((source >> shift) & 0xFF, (under >> shift) & 0xFF)) << shift;
                p = straightened(mixed);
            }
        }
    }
    writeArea(image, image.pixels.rect(), pixels.data());
    pixelsChanged(image);
    return true;
}

QPen devicePen(const GpPen* pen, const GpGraphics* g) {
    QPen q = pen->toQPen();
    if (pen->unit != UnitWorld) {
        q.setWidthF(pen->width * pixelsPerUnit(pen->unit, g->dpiX));
        q.setCosmetic(true);
    }
    return q;
}

GpStatus strokePath(GpGraphics* graphics, GpPen* pen, const QPainterPath& path) {
    GpGraphics* g = drawable(graphics);
    GpPen* p = lookup<GpPen>(pen);
    GP_CHECK_ARG(g && p);
    GraphicsPainter painter(g);
    if (!painter.active()) return fail(GenericError);
    const QPen q = devicePen(p, g);
    QPainterPath outline;
    if (penOutline(*p, q, path, painter.worldToDevice(), outline))
        painter->fillPath(outline, q.brush());
    else
        painter->strokePath(path, q);
    return Ok;
}

GpStatus fillPath(GpGraphics* graphics, const GpBrush* brush, const QPainterPath& path) {
    GpGraphics* g = drawable(graphics);
    const GpBrush* b = lookup<GpBrush>(brush);
    GP_CHECK_ARG(g && b);
    GraphicsPainter painter(g);
    if (!painter.active()) return fail(GenericError);
    painter->fillPath(path, b->toQBrush());
    return Ok;
}

GpStatus combineClip(DeviceClip& current, const DeviceClip& shape, CombineMode mode) {
    // The whole plane as a path, only where a combination needs one.
    auto pathOf = [](const DeviceClip& clip) {
        if (!clip.infinite) return clip.path;
        QPainterPath plane;
        plane.addRect(planeRect());
        return plane;
    };
    DeviceClip out;
    switch (mode) {
    case CombineModeReplace: out = shape; break;
    case CombineModeIntersect:
        if (current.infinite)
            out = shape;
        else if (shape.infinite)
            out = current;
        else
            out = {false, current.path.intersected(shape.path)};
        break;
    case CombineModeUnion:
        if (current.infinite || shape.infinite)
            out = DeviceClip{};
        else
            out = {false, current.path.united(shape.path)};
        break;
    case CombineModeXor: {
        // Either area but not both is the odd-even fill of both outlines,
        // exact even where the two share edges (the path clipper is not).
        QPainterPath both = pathOf(current).simplified();
        both.addPath(pathOf(shape).simplified());
        both.setFillRule(Qt::OddEvenFill);
        out = {false, both};
        break;
    }
    case CombineModeExclude:
        out = {false, shape.infinite ? QPainterPath() : pathOf(current).subtracted(shape.path)};
        break;
    case CombineModeComplement:
        out = {false, current.infinite ? QPainterPath() : pathOf(shape).subtracted(current.path)};
        break;
    default: return fail(InvalidParameter);
    }
    current = out;
    return Ok;
}

}  // namespace engine

QTransform GpGraphics::pageTransform() const {
    const GpUnit unit = state.pageUnit;
    return QTransform::fromScale(state.pageScale * engine::pixelsPerUnit(unit, dpiX),
                                 state.pageScale * engine::pixelsPerUnit(unit, dpiY));
}

engine::DeviceClip GpGraphics::effectiveClip() const {
    if (state.containerClip.infinite) return state.clip;
    if (state.clip.infinite) return state.containerClip;
    engine::DeviceClip clip = state.containerClip;
    engine::combineClip(clip, state.clip, CombineModeIntersect);
    return clip;
}

QRectF GpGraphics::deviceBounds() const {
    return device ? QRectF(0, 0, device->width(), device->height()) : QRectF();
}
