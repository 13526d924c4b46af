// Images drawn onto a graphics object: at a point, into a rectangle or onto
// a parallelogram, whole or in part; and cached bitmaps.
#include <cmath>

#include "gdiplus/api/graphics.h"
#include "platform/gdiplus/graphics_painting.h"
#include "platform/gdiplus/objects/image.h"

using engine::fail;
using engine::lookup;

namespace {

// Source pixels per one `unit` of the image.
bool sourceScale(const GpImage* img, GpUnit unit, qreal& sx, qreal& sy) {
    // Only page units convert here: UnitWorld and any value below it or above UnitMillimeter
    // return false and leave sx and sy unset, which sourceRect turns into an argument failure.
    if (unit == UnitWorld || unit < UnitWorld || unit > UnitMillimeter) return false;
    // An image whose resolution is zero or negative is measured at 96 dpi. Each axis uses its own
    // resolution, so an image with non-square pixels gets different sx and sy.
    sx = engine::pixelsPerUnit(unit, img->dpiX > 0 ? img->dpiX : 96);
    sy = engine::pixelsPerUnit(unit, img->dpiY > 0 ? img->dpiY : 96);
    return true;
}

// Draws the part `src` (image pixels) of `image` onto the parallelogram
// whose upper-left, upper-right and lower-left corners are p[0..2].
GpStatus drawImage(GpGraphics* graphics, GpImage* image, const QRectF& src, const QPointF (&p)[3],
                   DrawImageAbort callback = nullptr, void* callbackData = nullptr) {
    // drawable yields null for an unknown handle, for a graphics with no device, or for one whose
    // image was already disposed; each of these fails the argument check below.
    GpGraphics* g = engine::drawable(graphics);
    GpImage* img = lookup<GpImage>(image);
    GP_CHECK_ARG(g && img);
    // The abort callback is asked once, before any work. A true answer ends the call with Aborted
    // and nothing drawn.
    if (callback && callback(callbackData)) return fail(Aborted);
    // An image without pixels, or a source rectangle with zero width or height, draws nothing and
    // still reports success.
    if (img->pixels.isNull() || src.width() == 0 || src.height() == 0) return Ok;
    // The unit square onto the parallelogram.
    const QTransform onto(p[1].x() - p[0].x(), p[1].y() - p[0].y(), p[2].x() - p[0].x(), p[2].y() - p[0].y(), p[0].x(),
                          p[0].y());
    // Another image's painter ends before its pixels are read.
    if (img != g->image) engine::finishDrawing(*img);
    // For a graphics on an image, this reuses the painter kept open on that image when it is
    // active, or else begins a new one. For a device graphics, it opens a painter for this call
    // only.
    engine::GraphicsPainter painter(g);
    // When begin fails, nothing is drawn and the call reports GenericError.
    if (!painter.active()) return fail(GenericError);
    // Image pixels cover whole device pixels: no half-pixel offset here, so
    // that an image drawn at its own size lands pixel for pixel.
    painter.alterState();
    // QTransform(m11, m12, m21, m22, dx, dy) sends (1,0) to p[1] and (0,1) to p[2]. With p =
    // (10,20), (110,20), (10,70), the unit square becomes the 100 by 50 rectangle at (10,20).
    // deviceTransform then applies after it, taking world coordinates to device pixels.
    // alterState, above, marks the shared painter as set up by no one, so the next drawing call on
    // this surface runs setUp again instead of inheriting this transform.
    painter->setTransform(onto * g->deviceTransform());
    // An image drawn onto itself is read from a copy.
    const QImage& pixels = img == g->image ? img->pixels.copy() : img->pixels;
    // src, in image pixels, is scaled into the unit square, so the painter's transform alone
    // decides where it lands and how large it is. If p[1] lies left of p[0], m11 is negative and
    // the image is mirrored.
    painter->drawImage(QRectF(0, 0, 1, 1), pixels, src);
    return Ok;
}

GpStatus drawImageRect(GpGraphics* g, GpImage* image, const QRectF& src, const QRectF& dst,
                       DrawImageAbort callback = nullptr, void* callbackData = nullptr) {
    // For dst (10, 10, 100, 50), the corners are (10,10), (110,10) and (10,60), so the
    // parallelogram is axis-aligned and src is stretched to 100 by 50 world units.
    const QPointF p[3] = {dst.topLeft(), dst.topRight(), dst.bottomLeft()};
    return drawImage(g, image, src, p, callback, callbackData);
}

// The source rectangle in pixels, from one given in `unit`.
GpStatus sourceRect(GpImage* image, REAL x, REAL y, REAL w, REAL h, GpUnit unit, QRectF& out) {
    // The image is looked up here as well as in drawImage, so an unknown image or an unsupported
    // unit fails before the graphics is examined.
    const GpImage* img = lookup<GpImage>(image);
    qreal sx, sy;
    GP_CHECK_ARG(img && sourceScale(img, unit, sx, sy));
    // Each value is multiplied by its axis scale: with sx = sy = 3, (10, 20, 40, 30) becomes (30,
    // 60, 120, 90). Negative sizes are kept as given.
    out = QRectF(x * sx, y * sy, w * sx, h * sy);
    return Ok;
}

QRectF wholeImage(const GpImage* img) {
    // The full image in its own pixels, from the origin. An image without pixels yields an empty
    // rectangle, which drawImage skips.
    return QRectF(0, 0, img->pixels.width(), img->pixels.height());
}

template <class P>
GpStatus drawImagePointsRect(GpGraphics* g, GpImage* image, const P* points, INT count, REAL srcx, REAL srcy, REAL srcw,
                             REAL srch, GpUnit unit, DrawImageAbort callback, void* data) {
    // The first three points are the upper-left, upper-right and lower-left corners.
    GP_CHECK_ARG(points && (count == 3 || count == 4));
    // A fourth corner would ask for a perspective warp, which is not offered.
    if (count == 4) return fail(NotImplemented);
    QRectF src;
    // The source is converted only after the count passes, so a count of 4 reports NotImplemented
    // even when the unit is bad.
    if (GpStatus s = sourceRect(image, srcx, srcy, srcw, srch, unit, src); s != Ok) return s;
    // Only X and Y are read, so GpPointF and GpPoint both work, and integer corners become exact
    // reals.
    const QPointF p[3] = {QPointF(points[0].X, points[0].Y), QPointF(points[1].X, points[1].Y),
                          QPointF(points[2].X, points[2].Y)};
    return drawImage(g, image, src, p, callback, data);
}

}  // namespace

GpStatus WINGDIPAPI GdipDrawImage(GpGraphics* graphics, GpImage* image, REAL x, REAL y) {
    const GpGraphics* g = lookup<GpGraphics>(graphics);
    const GpImage* img = lookup<GpImage>(image);
    GP_CHECK_ARG(g && img);
    // At the image's physical size: its own resolution against the surface's.
    const qreal w = img->pixels.width() * g->dpiX / (img->dpiX > 0 ? img->dpiX : 96);
    const qreal h = img->pixels.height() * g->dpiY / (img->dpiY > 0 ? img->dpiY : 96);
    // The lookup above only supplies the resolutions. drawImage checks the graphics again through
    // drawable, which also rejects a graphics with no device or a disposed image.
    return drawImageRect(graphics, image, wholeImage(img), QRectF(x, y, w, h));
}

GpStatus WINGDIPAPI GdipDrawImageI(GpGraphics* graphics, GpImage* image, INT x, INT y) {
    return GdipDrawImage(graphics, image, REAL(x), REAL(y));
}

GpStatus WINGDIPAPI GdipDrawImageRect(GpGraphics* graphics, GpImage* image, REAL x, REAL y, REAL width, REAL height) {
    const GpImage* img = lookup<GpImage>(image);
    GP_CHECK_ARG(img);
    // The whole image is stretched to the given rectangle in world units, whatever the image's own
    // resolution.
    return drawImageRect(graphics, image, wholeImage(img), QRectF(x, y, width, height));
}

GpStatus WINGDIPAPI GdipDrawImageRectI(GpGraphics* graphics, GpImage* image, INT x, INT y, INT width, INT height) {
    return GdipDrawImageRect(graphics, image, REAL(x), REAL(y), REAL(width), REAL(height));
}

GpStatus WINGDIPAPI GdipDrawImagePoints(GpGraphics* graphics, GpImage* image, GDIPCONST GpPointF* dstpoints,
                                        INT count) {
    const GpImage* img = lookup<GpImage>(image);
    GP_CHECK_ARG(img);
    const QRectF all = wholeImage(img);
    // The whole pixel rectangle goes in as UnitPixel, through the same source conversion as
    // GdipDrawImagePointsRect, with no abort callback.
    return drawImagePointsRect(graphics, image, dstpoints, count, REAL(all.x()), REAL(all.y()), REAL(all.width()),
                               REAL(all.height()), UnitPixel, nullptr, nullptr);
}

GpStatus WINGDIPAPI GdipDrawImagePointsI(GpGraphics* graphics, GpImage* image, GDIPCONST GpPoint* dstpoints,
                                         INT count) {
    const GpImage* img = lookup<GpImage>(image);
    GP_CHECK_ARG(img);
    const QRectF all = wholeImage(img);
    return drawImagePointsRect(graphics, image, dstpoints, count, REAL(all.x()), REAL(all.y()), REAL(all.width()),
                               REAL(all.height()), UnitPixel, nullptr, nullptr);
}

GpStatus WINGDIPAPI GdipDrawImagePointRect(GpGraphics* graphics, GpImage* image, REAL x, REAL y, REAL srcx, REAL srcy,
                                           REAL srcwidth, REAL srcheight, GpUnit srcUnit) {
    QRectF src;
    // The source is converted to pixels first. The destination then uses that pixel size as world
    // units, so with sx = 96 a source 1 unit wide is drawn 96 units wide.
    if (GpStatus s = sourceRect(image, srcx, srcy, srcwidth, srcheight, srcUnit, src); s != Ok) return s;
    // Unscaled: one source pixel to one world unit.
    return drawImageRect(graphics, image, src, QRectF(x, y, src.width(), src.height()));
}

GpStatus WINGDIPAPI GdipDrawImagePointRectI(GpGraphics* graphics, GpImage* image, INT x, INT y, INT srcx, INT srcy,
                                            INT srcwidth, INT srcheight, GpUnit srcUnit) {
    return GdipDrawImagePointRect(graphics, image, REAL(x), REAL(y), REAL(srcx), REAL(srcy), REAL(srcwidth),
                                  REAL(srcheight), srcUnit);
}

GpStatus WINGDIPAPI GdipDrawImageRectRect(GpGraphics* graphics, GpImage* image, REAL dstx, REAL dsty, REAL dstwidth,
                                          REAL dstheight, REAL srcx, REAL srcy, REAL srcwidth, REAL srcheight,
                                          GpUnit srcUnit, GDIPCONST GpImageAttributes* imageAttributes,
                                          DrawImageAbort callback, void* callbackData) {
    (void)imageAttributes;
    QRectF src;
    if (GpStatus s = sourceRect(image, srcx, srcy, srcwidth, srcheight, srcUnit, src); s != Ok) return s;
    // The converted source is stretched onto the destination, and callback and callbackData reach
    // drawImage's single abort check.
    return drawImageRect(graphics, image, src, QRectF(dstx, dsty, dstwidth, dstheight), callback, callbackData);
}

GpStatus WINGDIPAPI GdipDrawImageRectRectI(GpGraphics* graphics, GpImage* image, INT dstx, INT dsty, INT dstwidth,
                                           INT dstheight, INT srcx, INT srcy, INT srcwidth, INT srcheight,
                                           GpUnit srcUnit, GDIPCONST GpImageAttributes* imageAttributes,
                                           DrawImageAbort callback, void* callbackData) {
    return GdipDrawImageRectRect(graphics, image, REAL(dstx), REAL(dsty), REAL(dstwidth), REAL(dstheight), REAL(srcx),
                                 REAL(srcy), REAL(srcwidth), REAL(srcheight), srcUnit, imageAttributes, callback,
                                 callbackData);
}

GpStatus WINGDIPAPI GdipDrawImagePointsRect(GpGraphics* graphics, GpImage* image, GDIPCONST GpPointF* points, INT count,
                                            REAL srcx, REAL srcy, REAL srcwidth, REAL srcheight, GpUnit srcUnit,
                                            GDIPCONST GpImageAttributes* imageAttributes, DrawImageAbort callback,
                                            void* callbackData) {
    (void)imageAttributes;
    // The caller's three points and source in srcUnit go through with the callback. Four points
    // end in NotImplemented.
    return drawImagePointsRect(graphics, image, points, count, srcx, srcy, srcwidth, srcheight, srcUnit, callback,
                               callbackData);
}

GpStatus WINGDIPAPI GdipDrawImagePointsRectI(GpGraphics* graphics, GpImage* image, GDIPCONST GpPoint* points, INT count,
                                             INT srcx, INT srcy, INT srcwidth, INT srcheight, GpUnit srcUnit,
                                             GDIPCONST GpImageAttributes* imageAttributes, DrawImageAbort callback,
                                             void* callbackData) {
    (void)imageAttributes;
    return drawImagePointsRect(graphics, image, points, count, REAL(srcx), REAL(srcy), REAL(srcwidth), REAL(srcheight),
                               srcUnit, callback, callbackData);
}

// --- Cached bitmaps -------------------------------------------------------

GpStatus WINGDIPAPI GdipCreateCachedBitmap(GpBitmap* bitmap, GpGraphics* graphics, GpCachedBitmap** cachedBitmap) {
    const GpBitmap* b = lookup<GpBitmap>(bitmap);
    GP_CHECK_ARG(b && lookup<GpGraphics>(graphics) && cachedBitmap);
    // Ends any painter still open on the bitmap, so drawing done through a graphics on it is in
    // the pixels before they are taken.
    engine::finishDrawing(*b);
    // The caller owns the new object and releases it with GdipDeleteCachedBitmap. The graphics is
    // only checked, not kept.
    auto* cached = new GpCachedBitmap;
    // The pixels become premultiplied ARGB32; under QImage's sharing rules, later drawing on the
    // bitmap does not change them.
    cached->pixels = b->pixels.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    *cachedBitmap = cached;
    return Ok;
}

GpStatus WINGDIPAPI GdipDeleteCachedBitmap(GpCachedBitmap* cachedBitmap) {
    // Only a handle that lookup recognises is deleted; an unknown one fails the argument check.
    GpCachedBitmap* c = lookup<GpCachedBitmap>(cachedBitmap);
    GP_CHECK_ARG(c);
    delete c;
    return Ok;
}

GpStatus WINGDIPAPI GdipDrawCachedBitmap(GpGraphics* graphics, GpCachedBitmap* cachedBitmap, INT x, INT y) {
    GpGraphics* g = engine::drawable(graphics);
    const GpCachedBitmap* c = lookup<GpCachedBitmap>(cachedBitmap);
    GP_CHECK_ARG(g && c);
    // Cached pixels are copied as they are: only a translation may apply.
    const QTransform t = g->deviceTransform();
    // TxNone and TxTranslate pass. Any scale, rotation, shear or projection ends with WrongState
    // before a painter is opened.
    if (t.type() > QTransform::TxTranslate) return fail(WrongState);
    engine::GraphicsPainter painter(g);
    if (!painter.active()) return fail(GenericError);
    // The point goes through the translation into device pixels and is rounded there: with a
    // translation of (0.5, 2.3), (10, 5) maps to (10.5, 7.3) and draws at (11, 7).
    const QPointF at = t.map(QPointF(x, y));
    // The transform is reset below, so the kept painter is marked for a fresh setUp on the next
    // call.
    painter.alterState();
    painter->resetTransform();
    // The cached pixels are drawn at their own size under an identity transform, so no resampling
    // takes place.
    painter->drawImage(QPointF(std::round(at.x()), std::round(at.y())), c->pixels);
    return Ok;
}
