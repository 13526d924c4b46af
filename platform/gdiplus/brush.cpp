/*
 * Implements the flat solid-fill brush calls: each one looks the handle up with engine::lookup,
 * checks its arguments with GP_CHECK_ARG, then reads or writes the brush.
 */
#include "gdiplus/api/brush.h"

#include "platform/gdiplus/objects/brush.h"
#include "platform/gdiplus/status.h"

namespace engine {

QColor qColorFromArgb(ARGB argb) {
    return QColor::fromRgba(argb);  // QRgb is the same 0xAARRGGBB layout
}

}  // namespace engine

// Builds a new QBrush from the stored color on every call, so a later GdipSetSolidFillColor shows
// up in the next conversion.
QBrush GpSolidFill::toQBrush() const {
    return QBrush(engine::qColorFromArgb(color));
}

GpStatus WINGDIPAPI GdipCreateSolidFill(ARGB color, GpSolidFill** brush) {
    GP_CHECK_ARG(brush);
    *brush = new GpSolidFill(color);
    return Ok;
}

GpStatus WINGDIPAPI GdipCloneBrush(GpBrush* brush, GpBrush** cloneBrush) {
    GpBrush* b = engine::lookup<GpBrush>(brush);
    GP_CHECK_ARG(b && cloneBrush);
    *cloneBrush = b->clone();
    return Ok;
}

GpStatus WINGDIPAPI GdipDeleteBrush(GpBrush* brush) {
    GpBrush* b = engine::lookup<GpBrush>(brush);
    GP_CHECK_ARG(b);
    delete b;
    return Ok;
}

GpStatus WINGDIPAPI GdipGetBrushType(GpBrush* brush, GpBrushType* type) {
    GpBrush* b = engine::lookup<GpBrush>(brush);
    GP_CHECK_ARG(b && type);
    *type = b->type();
    return Ok;
}

GpStatus WINGDIPAPI GdipSetSolidFillColor(GpSolidFill* brush, ARGB color) {
    GpSolidFill* b = engine::lookup<GpSolidFill>(brush);
    GP_CHECK_ARG(b);
    b->color = color;
    return Ok;
}

GpStatus WINGDIPAPI GdipGetSolidFillColor(GpSolidFill* brush, ARGB* color) {
    GpSolidFill* b = engine::lookup<GpSolidFill>(brush);
    GP_CHECK_ARG(b && color);
    *color = b->color;
    return Ok;
}
