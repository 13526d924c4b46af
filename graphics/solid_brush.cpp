/*
 * Wraps the engine's brush calls: the Brush methods act on any brush handle, and SolidBrush
 * creates, recolours and reads a solid fill through the same handle. Every call's status goes
 * through Record, and a failing getter returns its zero-initialised value.
 */
#include "graphics/solid_brush.h"

#include "graphics/binding.h"

namespace graphics {

bool Brush::DeleteBrush() {
    return ReleaseWith([&] { return GDIP(GdipDeleteBrush)(brush()); });
}

bool Brush::CloneBrush(WrapperObject& target) {
    GpBrush* clone = nullptr;
    const GpStatus status = GDIP(GdipCloneBrush)(brush(), &clone);
    // HandOver runs even when cloning fails; since clone starts null, a failure that writes
    // nothing leaves the target Empty.
    HandOver(target, clone);
    return Record(status);
}

int Brush::GetBrushType() {
    GpBrushType type = 0;
    Record(GDIP(GdipGetBrushType)(brush(), &type));
    return type;
}

bool Brush::IsValid() {
    return brush() != nullptr;
}

SolidBrush::~SolidBrush() {
    DeleteBrush();
}

void SolidBrush::Release() {
    DeleteBrush();
    Brush::DeleteBrush();
}

bool SolidBrush::CreateSolidFill(ARGB color) {
    // The old fill is released before the new one is made, so re-creating never leaks; a failed
    // creation leaves the wrapper Empty.
    if (solidBrush()) DeleteBrush();
    GpSolidFill* created = nullptr;
    const GpStatus status = GDIP(GdipCreateSolidFill)(color, &created);
    SetHandle(created);
    return Record(status);
}

bool SolidBrush::SetSolidFillColor(ARGB color) {
    return Record(GDIP(GdipSetSolidFillColor)(solidBrush(), color));
}

ARGB SolidBrush::GetSolidFillColor() {
    ARGB color = 0;
    Record(GDIP(GdipGetSolidFillColor)(solidBrush(), &color));
    return color;
}

}  // namespace graphics
