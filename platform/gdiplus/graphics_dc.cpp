// Graphics objects over device contexts and windows, and the device context
// a graphics object lends out.
#include <QImage>

#include "gdiplus/api/device_context.h"
#include "platform/gdiplus/objects/graphics.h"
#include "platform/gdiplus/objects/image.h"
#include "platform/gdiplus/status.h"
#include "platform/win32/device_context.h"

namespace {

QImage::Format imageFormat(SurfaceFormat format) {
    switch (format) {
    case SurfaceFormat::Rgb32: return QImage::Format_RGB32;
    case SurfaceFormat::Argb32: return QImage::Format_ARGB32;
    default: return QImage::Format_ARGB32_Premultiplied;
    }
}

SurfaceFormat surfaceFormat(QImage::Format format) {
    switch (format) {
    case QImage::Format_RGB32: return SurfaceFormat::Rgb32;
    case QImage::Format_ARGB32: return SurfaceFormat::Argb32;
    default: return SurfaceFormat::Argb32Premultiplied;
    }
}

// The graphics object paints on the surface's own pixels through an image
// that shares them.
GpStatus createOnTarget(PaintSurface* target, HDC hdc, GpGraphics** graphics) {
    GP_CHECK_ARG(graphics && target && target->isValid());
    auto* g = new GpGraphics;
    g->surfaceImage = QImage(static_cast<uchar*>(target->bits), target->width, target->height, target->stride,
                             imageFormat(target->format));
    g->device = &g->surfaceImage;
    g->hdc = hdc;
    *graphics = g;
    return Ok;
}

// The image a graphics object draws on, when it draws on one.
QImage* drawnImage(GpGraphics* graphics) {
    QPaintDevice* device = graphics->device;
    return device && device->devType() == QInternal::Image ? static_cast<QImage*>(device) : nullptr;
}

}  // namespace

GpStatus WINGDIPAPI GdipCreateFromHDC(HDC hdc, GpGraphics** graphics) {
    return createOnTarget(deviceContextTarget(hdc), hdc, graphics);
}

GpStatus WINGDIPAPI GdipCreateFromHDC2(HDC hdc, HANDLE, GpGraphics** graphics) {
    return createOnTarget(deviceContextTarget(hdc), hdc, graphics);
}

GpStatus WINGDIPAPI GdipCreateFromHWND(HWND hwnd, GpGraphics** graphics) {
    return createOnTarget(windowPaintTarget(hwnd), nullptr, graphics);
}

GpStatus WINGDIPAPI GdipCreateFromHWNDICM(HWND hwnd, GpGraphics** graphics) {
    return createOnTarget(windowPaintTarget(hwnd), nullptr, graphics);
}

GpStatus WINGDIPAPI GdipGetDC(GpGraphics* graphics, HDC* hdc) {
    auto* g = engine::lookup<GpGraphics>(graphics);
    GP_CHECK_ARG(g && hdc);
    GP_CHECK(!g->lentDc.dc, ObjectBusy);
    if (g->hdc) {
        // The DC it was made on; once that is gone, so may be its image.
        GP_CHECK(deviceContextIsLive(g->hdc), Win32Error);
        g->lentDc.dc = g->hdc;
    } else {
        // The device context draws on the image's pixels itself.
        if (GpImage* drawn = engine::lookup<GpImage>(g->image)) engine::finishDrawing(*drawn);
        QImage* image = drawnImage(g);
        GP_CHECK(image && !image->isNull(), GenericError);
        // Writing through the DC must reach this image, not a copy of it.
        uchar* bits = image->bits();
        g->lentDc.surface = {bits, image->width(), image->height(), static_cast<int>(image->bytesPerLine()),
                             surfaceFormat(image->format())};
        HDC made = createImageDC(&g->lentDc.surface);
        GP_CHECK(made, GenericError);
        g->lentDc.dc = made;
        g->lentDc.owned = true;
    }
    *hdc = g->lentDc.dc;
    return Ok;
}

GpStatus WINGDIPAPI GdipReleaseDC(GpGraphics* graphics, HDC hdc) {
    auto* g = engine::lookup<GpGraphics>(graphics);
    GP_CHECK_ARG(g && hdc && hdc == g->lentDc.dc);
    g->lentDc.end();
    return Ok;
}
