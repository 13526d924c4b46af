// A QImage's pixels as a device context's paint surface. The image must be
// in one of the three 32-bit formats, and must not be resized, reassigned or
// copied-on-write while DCs use the surface.
#pragma once

#include <QImage>

#include "platform/win32/paint_surface.h"

namespace toolkit {

inline PaintSurface surfaceOf(QImage& image) {
    SurfaceFormat format = SurfaceFormat::Rgb32;
    switch (image.format()) {
    case QImage::Format_RGB32: format = SurfaceFormat::Rgb32; break;
    case QImage::Format_ARGB32: format = SurfaceFormat::Argb32; break;
    case QImage::Format_ARGB32_Premultiplied: format = SurfaceFormat::Argb32Premultiplied; break;
    default: return {};  // not a surface a DC can paint on
    }
    if (image.isNull()) return {};
    return {image.bits(), image.width(), image.height(), static_cast<int>(image.bytesPerLine()), format};
}

}  // namespace toolkit
