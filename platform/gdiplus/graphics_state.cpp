// Graphics objects on images, and their state: rendering settings, world
// and page transforms, coordinate-space mapping, saved states and
// containers.
#include <cmath>

#include "gdiplus/api/graphics.h"
#include "platform/gdiplus/graphics_painting.h"
#include "platform/gdiplus/objects/image.h"
#include "platform/gdiplus/objects/matrix.h"

using engine::fail;
using engine::lookup;

namespace {

// Formats a painter cannot draw on: GDI+ refuses a graphics for them.
bool drawableFormat(PixelFormat f) {
    // Flags are tested first, so every indexed format is refused whatever its depth; only then are
    // the undefined, 16bpp grayscale and 16bpp ARGB1555 formats refused by value.
    if (f & PixelFormatIndexed) return false;
    return f != PixelFormatUndefined && f != PixelFormat16bppGrayScale && f != PixelFormat16bppARGB1555;
}

// Only the two orders that combineWorld knows pass; callers check this before touching the world
// transform, so a bad order leaves it unchanged.
bool validOrder(GpMatrixOrder order) {
    return order == MatrixOrderPrepend || order == MatrixOrderAppend;
}

// Applies `m` to the world transform on the side that `order` names.
void combineWorld(GpGraphics* g, const QTransform& m, GpMatrixOrder order) {
    // Row vectors: a prepended matrix acts first, so it stands on the left.
    g->state.world = order == MatrixOrderPrepend ? m * g->state.world : g->state.world * m;
}

// Transform from space `from` to space `to` (world < page < device).
QTransform spaceTransform(const GpGraphics* g, GpCoordinateSpace to, GpCoordinateSpace from) {
    // Each space's map onto device pixels: world goes through the full device transform, page
    // through the page transform and then the container's transform. Device, and any other value,
    // gets the identity; validSpace keeps out other values.
    auto toDevice = [g](GpCoordinateSpace s) {
        switch (s) {
        case CoordinateSpaceWorld: return g->deviceTransform();
        case CoordinateSpacePage: return g->pageTransform() * g->state.container;
        default: return QTransform();
        }
    };
    // Row vectors: the map from `from` to device acts first, and the inverse of the map from `to`
    // to device acts second. For world to page, that is deviceTransform() followed by the inverse
    // of pageTransform() * container.
    return toDevice(from) * toDevice(to).inverted();
}

// A range check on the enum that accepts every value from world to device, inclusive.
bool validSpace(GpCoordinateSpace s) {
    return s >= CoordinateSpaceWorld && s <= CoordinateSpaceDevice;
}

// Shared by every getter: reads one GraphicsSettings field through a member pointer. It fails
// through GP_CHECK_ARG when the graphics handle does not look up or `out` is null.
template <class T>
GpStatus getSetting(GpGraphics* graphics, T* out, T engine::GraphicsSettings::*field) {
    GpGraphics* g = lookup<GpGraphics>(graphics);
    GP_CHECK_ARG(g && out);
    *out = g->state.*field;
    return Ok;
}

// The caller works out `valid` from the value alone. The field is written only when both the
// look-up and `valid` hold, so a refused value leaves the old setting in place.
template <class T>
GpStatus setSetting(GpGraphics* graphics, T value, bool valid, T engine::GraphicsSettings::*field) {
    GpGraphics* g = lookup<GpGraphics>(graphics);
    GP_CHECK_ARG(g && valid);
    g->state.*field = value;
    return Ok;
}

}  // namespace

GpStatus WINGDIPAPI GdipGetImageGraphicsContext(GpImage* image, GpGraphics** graphics) {
    GpImage* img = lookup<GpImage>(image);
    GP_CHECK_ARG(img && graphics);
    // A metafile, a format that drawableFormat rejects, an image with no pixels, and pixels stored
    // as 8-bit indexed or 1-bit are all refused with OutOfMemory, not InvalidParameter.
    if (img->kind != engine::ObjectKind::Bitmap || !drawableFormat(img->format) || img->pixels.isNull() ||
        img->pixels.format() == QImage::Format_Indexed8 || img->pixels.format() == QImage::Format_Mono ||
        img->pixels.format() == QImage::Format_MonoLSB)
        return fail(OutOfMemory);
    // `image` and `device` point at the image and its pixels; nothing is copied. Later calls check
    // the image again through lookup before they use it.
    auto* g = new GpGraphics;
    g->image = img;
    g->device = &img->pixels;
    // Each axis falls back to 96 dpi on its own when the image gives 0 or less. For example, dpiX
    // 0 and dpiY 300 give 96 and 300.
    g->dpiX = img->dpiX > 0 ? img->dpiX : 96;
    g->dpiY = img->dpiY > 0 ? img->dpiY : 96;
    *graphics = g;
    return Ok;
}

GpStatus WINGDIPAPI GdipDeleteGraphics(GpGraphics* graphics) {
    GpGraphics* g = lookup<GpGraphics>(graphics);
    GP_CHECK_ARG(g);
    // The image's painter goes with the graphics that last drew through it.
    if (GpImage* image = lookup<GpImage>(g->image); image && image->painter && image->painter->owner == g)
        engine::finishDrawing(*image);
    // Deleting a graphics that did not last set up the image's painter leaves that painter open
    // for the graphics that did.
    delete g;
    return Ok;
}

GpStatus WINGDIPAPI GdipFlush(GpGraphics* graphics, GpFlushIntention intention) {
    GpGraphics* g = lookup<GpGraphics>(graphics);
    GP_CHECK_ARG(g);
    (void)intention;  // every call has drawn its pixels when it returns
    // Ends the image's kept painter, whichever graphics last set it up. The next drawing call on
    // any graphics of the image begins a fresh one.
    if (GpImage* image = lookup<GpImage>(g->image)) engine::finishDrawing(*image);
    return Ok;
}

// The resolutions fixed when the graphics was made, including the 96 dpi fallback.
GpStatus WINGDIPAPI GdipGetDpiX(GpGraphics* graphics, REAL* dpi) {
    GpGraphics* g = lookup<GpGraphics>(graphics);
    GP_CHECK_ARG(g && dpi);
    *dpi = g->dpiX;
    return Ok;
}

GpStatus WINGDIPAPI GdipGetDpiY(GpGraphics* graphics, REAL* dpi) {
    GpGraphics* g = lookup<GpGraphics>(graphics);
    GP_CHECK_ARG(g && dpi);
    *dpi = g->dpiY;
    return Ok;
}

// --- Rendering settings ---------------------------------------------------

using Settings = engine::GraphicsSettings;

// Each setter passes its own accepted range. Here only 0 and 1 pass, so a mode of 2 fails and the
// old mode stays.
GpStatus WINGDIPAPI GdipSetCompositingMode(GpGraphics* graphics, CompositingMode mode) {
    return setSetting(graphics, mode, mode == 0 || mode == 1, &Settings::compositingMode);
}
GpStatus WINGDIPAPI GdipGetCompositingMode(GpGraphics* graphics, CompositingMode* mode) {
    return getSetting(graphics, mode, &Settings::compositingMode);
}
GpStatus WINGDIPAPI GdipSetCompositingQuality(GpGraphics* graphics, CompositingQuality quality) {
    return setSetting(graphics, quality, quality >= 0 && quality <= 4, &Settings::compositingQuality);
}
GpStatus WINGDIPAPI GdipGetCompositingQuality(GpGraphics* graphics, CompositingQuality* quality) {
    return getSetting(graphics, quality, &Settings::compositingQuality);
}
GpStatus WINGDIPAPI GdipSetSmoothingMode(GpGraphics* graphics, SmoothingMode mode) {
    return setSetting(graphics, mode, mode >= 0 && mode <= 5, &Settings::smoothingMode);
}
GpStatus WINGDIPAPI GdipGetSmoothingMode(GpGraphics* graphics, SmoothingMode* mode) {
    return getSetting(graphics, mode, &Settings::smoothingMode);
}
GpStatus WINGDIPAPI GdipSetPixelOffsetMode(GpGraphics* graphics, PixelOffsetMode mode) {
    return setSetting(graphics, mode, mode >= 0 && mode <= 4, &Settings::pixelOffsetMode);
}
GpStatus WINGDIPAPI GdipGetPixelOffsetMode(GpGraphics* graphics, PixelOffsetMode* mode) {
    return getSetting(graphics, mode, &Settings::pixelOffsetMode);
}
GpStatus WINGDIPAPI GdipSetTextRenderingHint(GpGraphics* graphics, TextRenderingHint hint) {
    return setSetting(graphics, hint, hint >= 0 && hint <= 5, &Settings::textRenderingHint);
}
GpStatus WINGDIPAPI GdipGetTextRenderingHint(GpGraphics* graphics, TextRenderingHint* hint) {
    return getSetting(graphics, hint, &Settings::textRenderingHint);
}
GpStatus WINGDIPAPI GdipSetTextContrast(GpGraphics* graphics, UINT contrast) {
    // UINT cannot be negative, so only the upper bound is checked: 0 to 12 pass.
    return setSetting(graphics, contrast, contrast <= 12, &Settings::textContrast);
}
GpStatus WINGDIPAPI GdipGetTextContrast(GpGraphics* graphics, UINT* contrast) {
    return getSetting(graphics, contrast, &Settings::textContrast);
}
GpStatus WINGDIPAPI GdipSetInterpolationMode(GpGraphics* graphics, InterpolationMode mode) {
    return setSetting(graphics, mode, mode >= 0 && mode <= 7, &Settings::interpolationMode);
}
GpStatus WINGDIPAPI GdipGetInterpolationMode(GpGraphics* graphics, InterpolationMode* mode) {
    return getSetting(graphics, mode, &Settings::interpolationMode);
}

GpStatus WINGDIPAPI GdipSetRenderingOrigin(GpGraphics* graphics, INT x, INT y) {
    GpGraphics* g = lookup<GpGraphics>(graphics);
    GP_CHECK_ARG(g);
    // Any integers are accepted; the origin is only stored here.
    g->state.originX = x;
    g->state.originY = y;
    return Ok;
}

GpStatus WINGDIPAPI GdipGetRenderingOrigin(GpGraphics* graphics, INT* x, INT* y) {
    GpGraphics* g = lookup<GpGraphics>(graphics);
    GP_CHECK_ARG(g && x && y);
    *x = g->state.originX;
    *y = g->state.originY;
    return Ok;
}

// --- Transforms -----------------------------------------------------------

GpStatus WINGDIPAPI GdipSetWorldTransform(GpGraphics* graphics, GpMatrix* matrix) {
    GpGraphics* g = lookup<GpGraphics>(graphics);
    GpMatrix* m = lookup<GpMatrix>(matrix);
    // A singular matrix is refused, as GdipMultiplyWorldTransform also does, so a matrix set or
    // multiplied in never makes the world transform non-invertible.
    GP_CHECK_ARG(g && m && m->transform.isInvertible());
    g->state.world = m->transform;
    return Ok;
}

GpStatus WINGDIPAPI GdipResetWorldTransform(GpGraphics* graphics) {
    GpGraphics* g = lookup<GpGraphics>(graphics);
    GP_CHECK_ARG(g);
    g->state.world.reset();
    return Ok;
}

GpStatus WINGDIPAPI GdipMultiplyWorldTransform(GpGraphics* graphics, GDIPCONST GpMatrix* matrix, GpMatrixOrder order) {
    GpGraphics* g = lookup<GpGraphics>(graphics);
    const GpMatrix* m = lookup<GpMatrix>(matrix);
    GP_CHECK_ARG(g && m && validOrder(order) && m->transform.isInvertible());
    combineWorld(g, m->transform, order);
    return Ok;
}

GpStatus WINGDIPAPI GdipTranslateWorldTransform(GpGraphics* graphics, REAL dx, REAL dy, GpMatrixOrder order) {
    GpGraphics* g = lookup<GpGraphics>(graphics);
    GP_CHECK_ARG(g && validOrder(order));
    // With row vectors, a prepended shift acts before the current world and an appended one after
    // it. With world = scale 2, prepending translate(10,0) sends (0,0) to (20,0), while appending
    // sends it to (10,0).
    combineWorld(g, QTransform::fromTranslate(dx, dy), order);
    return Ok;
}

GpStatus WINGDIPAPI GdipScaleWorldTransform(GpGraphics* graphics, REAL sx, REAL sy, GpMatrixOrder order) {
    GpGraphics* g = lookup<GpGraphics>(graphics);
    // A zero factor on either axis would make the world singular, so it is refused. Negative
    // factors mirror and are accepted.
    GP_CHECK_ARG(g && validOrder(order) && sx != 0 && sy != 0);
    combineWorld(g, QTransform::fromScale(sx, sy), order);
    return Ok;
}

GpStatus WINGDIPAPI GdipRotateWorldTransform(GpGraphics* graphics, REAL angle, GpMatrixOrder order) {
    GpGraphics* g = lookup<GpGraphics>(graphics);
    GP_CHECK_ARG(g && validOrder(order));
    // Clockwise on screen with y down, which is QTransform::rotate's sense.
    combineWorld(g, QTransform().rotate(angle), order);
    return Ok;
}

GpStatus WINGDIPAPI GdipGetWorldTransform(GpGraphics* graphics, GpMatrix* matrix) {
    GpGraphics* g = lookup<GpGraphics>(graphics);
    GpMatrix* m = lookup<GpMatrix>(matrix);
    GP_CHECK_ARG(g && m);
    // Copies the world transform into the caller's matrix object; later changes to either one do
    // not affect the other.
    m->transform = g->state.world;
    return Ok;
}

GpStatus WINGDIPAPI GdipSetPageUnit(GpGraphics* graphics, GpUnit unit) {
    GpGraphics* g = lookup<GpGraphics>(graphics);
    // Everything but UnitWorld is accepted as a page unit.
    GP_CHECK_ARG(g && engine::isPageUnit(unit));
    g->state.pageUnit = unit;
    return Ok;
}

GpStatus WINGDIPAPI GdipGetPageUnit(GpGraphics* graphics, GpUnit* unit) {
    return getSetting(graphics, unit, &Settings::pageUnit);
}

GpStatus WINGDIPAPI GdipSetPageScale(GpGraphics* graphics, REAL scale) {
    // Zero, negative and infinite scales are refused, and so is NaN, because it fails `scale > 0`.
    return setSetting(graphics, scale, scale > 0 && std::isfinite(scale), &Settings::pageScale);
}

GpStatus WINGDIPAPI GdipGetPageScale(GpGraphics* graphics, REAL* scale) {
    return getSetting(graphics, scale, &Settings::pageScale);
}

GpStatus WINGDIPAPI GdipTransformPoints(GpGraphics* graphics, GpCoordinateSpace destSpace, GpCoordinateSpace srcSpace,
                                        GpPointF* points, INT count) {
    GpGraphics* g = lookup<GpGraphics>(graphics);
    // A count of zero is refused rather than treated as nothing to do.
    GP_CHECK_ARG(g && points && count > 0 && validSpace(destSpace) && validSpace(srcSpace));
    // One transform is worked out for all the points before any point is overwritten in place.
    const QTransform t = spaceTransform(g, destSpace, srcSpace);
    for (INT i = 0; i < count; ++i) {
        const QPointF p = t.map(QPointF(points[i].X, points[i].Y));
        points[i] = {REAL(p.x()), REAL(p.y())};
    }
    return Ok;
}

GpStatus WINGDIPAPI GdipTransformPointsI(GpGraphics* graphics, GpCoordinateSpace destSpace, GpCoordinateSpace srcSpace,
                                         GpPoint* points, INT count) {
    GpGraphics* g = lookup<GpGraphics>(graphics);
    GP_CHECK_ARG(g && points && count > 0 && validSpace(destSpace) && validSpace(srcSpace));
    const QTransform t = spaceTransform(g, destSpace, srcSpace);
    for (INT i = 0; i < count; ++i) {
        const QPointF p = t.map(QPointF(points[i].X, points[i].Y));
        // std::lround rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3.
        points[i] = {INT(std::lround(p.x())), INT(std::lround(p.y()))};
    }
    return Ok;
}

GpStatus WINGDIPAPI GdipGetNearestColor(GpGraphics* graphics, ARGB* argb) {
    GpGraphics* g = lookup<GpGraphics>(graphics);
    GP_CHECK_ARG(g && argb);
    // The colour changes only on an image surface whose format has neither straight nor
    // premultiplied alpha. On any other graphics, including one without an image, it comes back as
    // given.
    if (g->image && !(g->image->format & PixelFormatAlpha) && !(g->image->format & PixelFormatPAlpha)) {
        // Let the surface's own format round the colour (alpha becomes opaque).
        QImage probe(1, 1, g->image->pixels.format());
        probe.setPixel(0, 0, *argb | 0xFF000000u);
        *argb = probe.pixel(0, 0);
    }
    return Ok;
}

// --- Saved states and containers ------------------------------------------

namespace {

GraphicsState pushState(GpGraphics* g) {
    // Ids come from a per-graphics counter that only goes up, so an id is not reused after its
    // entry is popped. Saved states and containers share this one stack and one id sequence.
    const UINT id = g->nextSavedId++;
    g->saved.push_back({id, g->state});
    return id;
}

// Brings back the state saved as `id`, dropping it and every later one. An
// id that is not (or no longer) on the stack changes nothing.
void popState(GpGraphics* g, UINT id) {
    // Searched from the top; the entry with the id and everything above it are dropped. With ids
    // 1, 2 and 3 saved, popping 2 restores state 2 and leaves only id 1.
    for (size_t i = g->saved.size(); i-- > 0;) {
        if (g->saved[i].id != id) continue;
        g->state = g->saved[i].settings;
        g->saved.resize(i);
        return;
    }
}

// Opens a container whose own world starts where `inner` maps into the
// current world: transforms and clip start fresh inside, within the current
// clip.
GraphicsContainer beginContainer(GpGraphics* g, const QTransform& inner) {
    // The outer state is saved before anything changes, so ending the container brings back the
    // outer transforms, clip and page settings.
    const GraphicsContainer id = pushState(g);
    engine::GraphicsSettings& s = g->state;
    // Taken while the state is still the outer one: the outer visible clip becomes the bound that
    // the container's own clip lies within.
    s.containerClip = g->effectiveClip();
    // `inner` is in outer world coordinates, so composing it with the outer device transform gives
    // where the container's world starts on the device.
    s.container = inner * g->deviceTransform();
    s.clip = engine::DeviceClip{};
    s.world.reset();
    // Inside the container the page unit starts as UnitDisplay and the page scale as 1.
    s.pageUnit = UnitDisplay;
    s.pageScale = 1;
    return id;
}

// The transform taking `src` (in `unit`) onto `dst` (world coordinates).
bool containerMapping(GpGraphics* g, QRectF dst, QRectF src, GpUnit unit, QTransform& out) {
    // UnitWorld through UnitMillimeter are accepted as a range. A zero source width or height is
    // refused because the scale below divides by it.
    if (unit < UnitWorld || unit > UnitMillimeter || src.width() == 0 || src.height() == 0) return false;
    // The source rectangle is converted to pixels separately per axis, using the graphics'
    // horizontal and vertical dpi.
    const qreal ux = engine::pixelsPerUnit(unit, g->dpiX), uy = engine::pixelsPerUnit(unit, g->dpiY);
    src = QRectF(src.x() * ux, src.y() * uy, src.width() * ux, src.height() * uy);
    // Read left to right: a point is scaled to pixels, shifted so the source corner is at the
    // origin, scaled to the destination size, and shifted to the destination corner. At one pixel
    // per unit, src (10,10,20,20) and dst (0,0,40,40) send (20,20) to (10,10), then (20,20), then
    // (20,20).
    out = QTransform::fromScale(ux, uy) * QTransform::fromTranslate(-src.x(), -src.y()) *
          QTransform::fromScale(dst.width() / src.width(), dst.height() / src.height()) *
          QTransform::fromTranslate(dst.x(), dst.y());
    return true;
}

}  // namespace

GpStatus WINGDIPAPI GdipSaveGraphics(GpGraphics* graphics, GraphicsState* state) {
    GpGraphics* g = lookup<GpGraphics>(graphics);
    GP_CHECK_ARG(g && state);
    *state = pushState(g);
    return Ok;
}

GpStatus WINGDIPAPI GdipRestoreGraphics(GpGraphics* graphics, GraphicsState state) {
    GpGraphics* g = lookup<GpGraphics>(graphics);
    GP_CHECK_ARG(g);
    // An id that is not on the stack still returns Ok.
    popState(g, state);
    return Ok;
}

GpStatus WINGDIPAPI GdipBeginContainer(GpGraphics* graphics, GDIPCONST GpRectF* dstrect, GDIPCONST GpRectF* srcrect,
                                       GpUnit unit, GraphicsContainer* state) {
    GpGraphics* g = lookup<GpGraphics>(graphics);
    GP_CHECK_ARG(g && dstrect && srcrect && state);
    QTransform inner;
    // A unit out of range or an empty source rectangle is reported as an invalid argument, and no
    // state is pushed.
    GP_CHECK_ARG(containerMapping(g, QRectF(dstrect->X, dstrect->Y, dstrect->Width, dstrect->Height),
                                  QRectF(srcrect->X, srcrect->Y, srcrect->Width, srcrect->Height), unit, inner));
    *state = beginContainer(g, inner);
    return Ok;
}

GpStatus WINGDIPAPI GdipBeginContainerI(GpGraphics* graphics, GDIPCONST GpRect* dstrect, GDIPCONST GpRect* srcrect,
                                        GpUnit unit, GraphicsContainer* state) {
    // The rectangles are checked here because they are read before GdipBeginContainer sees them;
    // GdipBeginContainer checks the other arguments.
    GP_CHECK_ARG(dstrect && srcrect);
    const GpRectF dst{REAL(dstrect->X), REAL(dstrect->Y), REAL(dstrect->Width), REAL(dstrect->Height)};
    const GpRectF src{REAL(srcrect->X), REAL(srcrect->Y), REAL(srcrect->Width), REAL(srcrect->Height)};
    return GdipBeginContainer(graphics, &dst, &src, unit, state);
}

GpStatus WINGDIPAPI GdipBeginContainer2(GpGraphics* graphics, GraphicsContainer* state) {
    GpGraphics* g = lookup<GpGraphics>(graphics);
    GP_CHECK_ARG(g && state);
    *state = beginContainer(g, QTransform());
    return Ok;
}

GpStatus WINGDIPAPI GdipEndContainer(GpGraphics* graphics, GraphicsContainer state) {
    GpGraphics* g = lookup<GpGraphics>(graphics);
    GP_CHECK_ARG(g);
    // Containers and saved states share one stack, so this also drops any state saved inside the
    // container. A saved-state id is accepted here too.
    popState(g, state);
    return Ok;
}

GpStatus WINGDIPAPI GdipComment(GpGraphics* graphics, UINT sizeData, GDIPCONST BYTE* data) {
    // The data is only checked, never read.
    GP_CHECK_ARG(lookup<GpGraphics>(graphics) && (data || sizeData == 0));
    // Comments are records of a metafile being recorded; a raster surface
    // keeps nothing of them.
    return Ok;
}
