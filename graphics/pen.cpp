/*
 * Wraps one engine pen handle. Creation deletes any pen held before. Each setter passes the handle
 * and its arguments to the matching engine call, and each getter reads into a zeroed local that it
 * returns even when the call fails. Most engine calls go through Record, so LastStatus shows the
 * latest status. The At transform helpers build a rotation or scale about a point from three
 * calls, and LastStatus then reflects only the last of them. Handles read out of the pen, such as
 * clones, caps, brushes and transforms, reach their targets through HandOver.
 */
#include "graphics/pen.h"

#include <limits>

#include "graphics/binding.h"

namespace graphics {

namespace {

// Nothing checks that the wrapper holds a matrix; the static_cast only reinterprets the handle's
// type.
GpMatrix* MatrixOf(const WrapperObject& w) {
    return static_cast<GpMatrix*>(w.GetHandle());
}

}  // namespace

Pen::~Pen() {
    DeletePen();
}

void Pen::Release() {
    DeletePen();
}

bool Pen::DeletePen() {
    return ReleaseWith([&] { return GDIP(GdipDeletePen)(pen()); });
}

template <class Create>
bool Pen::CreateWith(Create create) {
    // Shared by both constructors. An existing pen is deleted first, so it does not leak when the
    // handle is replaced.
    if (pen()) DeletePen();
    GpPen* created = nullptr;
    // created starts null, so the wrapper's handle is null after a failed creation unless the
    // engine wrote one.
    const GpStatus status = create(&created);
    // The handle is stored before the status is looked at. The status then goes through Record, so
    // LastStatus reflects the creation call.
    SetHandle(created);
    return Record(status);
}

bool Pen::CreatePen1(ARGB color, float width, Optional<int> unit) {
    // unit.value is passed whether or not a unit was given.
    return CreateWith([&](GpPen** out) { return GDIP(GdipCreatePen1)(color, width, unit.value, out); });
}

bool Pen::CreatePen2(const WrapperObject& brush, float width, Optional<int> unit) {
    return CreateWith([&](GpPen** out) {
        return GDIP(GdipCreatePen2)(static_cast<GpBrush*>(brush.GetHandle()), width, unit.value, out);
    });
}

bool Pen::ClonePen(Pen& target) {
    GpPen* clone = nullptr;
    const GpStatus status = GDIP(GdipClonePen)(pen(), &clone);
    // The target receives the clone, or null when cloning failed. The status is recorded
    // afterwards, so LastStatus holds the clone call's status.
    HandOver(target, clone);
    return Record(status);
}

float Pen::GetPenWidth() {
    REAL width = 0;
    // A failed read leaves width at 0, which is returned; only LastStatus tells that apart from a
    // real zero width. The other getters below behave the same way.
    Record(GDIP(GdipGetPenWidth)(pen(), &width));
    return width;
}

bool Pen::SetPenWidth(float width) {
    return Record(GDIP(GdipSetPenWidth)(pen(), width));
}

int Pen::GetPenUnit() {
    GpUnit unit = 0;
    Record(GDIP(GdipGetPenUnit)(pen(), &unit));
    return unit;
}

bool Pen::SetPenUnit(float unit) {
    // Truncated toward zero. A value no integer holds (NaN, or beyond the
    // int range) becomes INT_MIN, as the processor's own conversion gives,
    // which names no unit, instead of undefined behaviour.
    const bool fits = unit >= -2147483648.0f && unit < 2147483648.0f;
    // For example, 2.9 gives 2 and -1.5 gives -1. NaN fails both comparisons and gives INT_MIN.
    // 2147483648.0f is the first float past INT_MAX, hence the strict upper bound.
    return Record(GDIP(GdipSetPenUnit)(pen(), fits ? static_cast<GpUnit>(unit) : std::numeric_limits<GpUnit>::min()));
}

bool Pen::SetPenLineCap197819(int startCap, int endCap, int dashCap) {
    // Sets the start, end and dash caps in one engine call.
    return Record(GDIP(GdipSetPenLineCap197819)(pen(), startCap, endCap, dashCap));
}

bool Pen::SetPenStartCap(int startCap) {
    return Record(GDIP(GdipSetPenStartCap)(pen(), startCap));
}

bool Pen::SetPenEndCap(int endCap) {
    return Record(GDIP(GdipSetPenEndCap)(pen(), endCap));
}

bool Pen::SetPenDashCap197819(int dashCap) {
    return Record(GDIP(GdipSetPenDashCap197819)(pen(), dashCap));
}

int Pen::GetPenStartCap() {
    GpLineCap cap = 0;
    Record(GDIP(GdipGetPenStartCap)(pen(), &cap));
    return cap;
}

int Pen::GetPenEndCap() {
    GpLineCap cap = 0;
    Record(GDIP(GdipGetPenEndCap)(pen(), &cap));
    return cap;
}

int Pen::GetPenDashCap197819() {
    GpDashCap cap = 0;
    Record(GDIP(GdipGetPenDashCap197819)(pen(), &cap));
    return cap;
}

bool Pen::SetPenLineJoin(int lineJoin) {
    return Record(GDIP(GdipSetPenLineJoin)(pen(), lineJoin));
}

int Pen::GetPenLineJoin() {
    GpLineJoin join = 0;
    Record(GDIP(GdipGetPenLineJoin)(pen(), &join));
    return join;
}

bool Pen::SetPenCustomStartCap(const WrapperObject& customCap) {
    return Record(GDIP(GdipSetPenCustomStartCap)(pen(), static_cast<GpCustomLineCap*>(customCap.GetHandle())));
}

bool Pen::GetPenCustomStartCap(WrapperObject& target) {
    GpCustomLineCap* cap = nullptr;
    const GpStatus status = GDIP(GdipGetPenCustomStartCap)(pen(), &cap);
    HandOver(target, cap);
    return Record(status);
}

bool Pen::SetPenCustomEndCap(const WrapperObject& customCap) {
    return Record(GDIP(GdipSetPenCustomEndCap)(pen(), static_cast<GpCustomLineCap*>(customCap.GetHandle())));
}

bool Pen::GetPenCustomEndCap(WrapperObject& target) {
    GpCustomLineCap* cap = nullptr;
    const GpStatus status = GDIP(GdipGetPenCustomEndCap)(pen(), &cap);
    HandOver(target, cap);
    return Record(status);
}

bool Pen::SetPenMiterLimit(float miterLimit) {
    return Record(GDIP(GdipSetPenMiterLimit)(pen(), miterLimit));
}

float Pen::GetPenMiterLimit() {
    REAL limit = 0;
    Record(GDIP(GdipGetPenMiterLimit)(pen(), &limit));
    return limit;
}

bool Pen::SetPenMode(int penMode) {
    return Record(GDIP(GdipSetPenMode)(pen(), penMode));
}

int Pen::GetPenMode() {
    GpPenAlignment mode = 0;
    Record(GDIP(GdipGetPenMode)(pen(), &mode));
    return mode;
}

bool Pen::SetPenTransform(const WrapperObject& matrix) {
    return Record(GDIP(GdipSetPenTransform)(pen(), MatrixOf(matrix)));
}

bool Pen::GetPenTransform(WrapperObject& target) {
    // The engine copies the transform into a matrix the caller made, so a
    // fresh one is made for the target; it is dropped again if the copy fails.
    GpMatrix* matrix = nullptr;
    // If creating the matrix fails, matrix stays null and that status becomes the result.
    GpStatus status = GDIP(GdipCreateMatrix)(&matrix);
    if (status == Ok) {
        status = GDIP(GdipGetPenTransform)(pen(), matrix);
        if (status != Ok) {
            // Deleting the fresh matrix is not recorded, so LastStatus keeps the status of the
            // failed copy.
            GDIP(GdipDeleteMatrix)(matrix);
            matrix = nullptr;
        }
    }
    // The target receives either a matrix holding the transform or null.
    HandOver(target, matrix);
    return Record(status);
}

bool Pen::ResetPenTransform() {
    return Record(GDIP(GdipResetPenTransform)(pen()));
}

bool Pen::MultiplyPenTransform(const WrapperObject& matrix, Optional<int> order) {
    return Record(GDIP(GdipMultiplyPenTransform)(pen(), MatrixOf(matrix), order.value));
}

bool Pen::RotatePenTransform(float angle, Optional<int> order) {
    return Record(GDIP(GdipRotatePenTransform)(pen(), angle, order.value));
}

bool Pen::RotatePenTransformAt(float angle, const FloatPoint& point, Optional<int> order) {
    // Prepended steps run in reverse of their call order, appended ones in
    // call order: either way the point moves to the origin first.
    if (order.value == MatrixOrderPrepend) {
        // The literal 0 is MatrixOrderPrepend's value in GDI+. The calls prepend T(p), then R,
        // then T(-p), so points go through T(-p), R and T(p) in that order.
        TranslatePenTransform(point.x, point.y, 0);
        RotatePenTransform(angle, 0);
        return TranslatePenTransform(-point.x, -point.y, 0);
    }
    // Appended steps apply in call order. For example, the point (10,20) is moved to the origin,
    // rotated, then moved back to (10,20), so it stays fixed. Only the last call's status is
    // returned and left in LastStatus.
    TranslatePenTransform(-point.x, -point.y, order.value);
    RotatePenTransform(angle, order.value);
    return TranslatePenTransform(point.x, point.y, order.value);
}

bool Pen::ScalePenTransform(float sx, float sy, Optional<int> order) {
    return Record(GDIP(GdipScalePenTransform)(pen(), sx, sy, order.value));
}

bool Pen::ScalePenTransformAt(float sx, float sy, const FloatPoint& point, Optional<int> order) {
    // Same three-step pattern as RotatePenTransformAt, with scaling in the middle. Scaling by
    // (2,2) about (10,10) with append leaves (10,10) fixed and sends (11,10) to (12,10).
    if (order.value == MatrixOrderPrepend) {
        TranslatePenTransform(point.x, point.y, 0);
        ScalePenTransform(sx, sy, 0);
        return TranslatePenTransform(-point.x, -point.y, 0);
    }
    TranslatePenTransform(-point.x, -point.y, order.value);
    ScalePenTransform(sx, sy, order.value);
    return TranslatePenTransform(point.x, point.y, order.value);
}

bool Pen::TranslatePenTransform(float dx, float dy, Optional<int> order) {
    return Record(GDIP(GdipTranslatePenTransform)(pen(), dx, dy, order.value));
}

ARGB Pen::GetPenColor() {
    ARGB color = 0;
    Record(GDIP(GdipGetPenColor)(pen(), &color));
    return color;
}

bool Pen::SetPenColor(ARGB color) {
    return Record(GDIP(GdipSetPenColor)(pen(), color));
}

bool Pen::SetPenBrushFill(const WrapperObject& brush) {
    return Record(GDIP(GdipSetPenBrushFill)(pen(), static_cast<GpBrush*>(brush.GetHandle())));
}

bool Pen::GetPenBrushFill(WrapperObject& target) {
    GpBrush* brush = nullptr;
    const GpStatus status = GDIP(GdipGetPenBrushFill)(pen(), &brush);
    HandOver(target, brush);
    return Record(status);
}

int Pen::GetPenFillType() {
    GpPenType type = 0;
    Record(GDIP(GdipGetPenFillType)(pen(), &type));
    return type;
}

bool Pen::SetPenDashStyle(int dashStyle) {
    return Record(GDIP(GdipSetPenDashStyle)(pen(), dashStyle));
}

int Pen::GetPenDashStyle() {
    GpDashStyle style = 0;
    Record(GDIP(GdipGetPenDashStyle)(pen(), &style));
    return style;
}

float Pen::GetPenDashOffset() {
    REAL offset = 0;
    Record(GDIP(GdipGetPenDashOffset)(pen(), &offset));
    return offset;
}

bool Pen::SetPenDashOffset(float offset) {
    return Record(GDIP(GdipSetPenDashOffset)(pen(), offset));
}

int Pen::GetPenDashArray(std::vector<float>& dashes) {
    INT count = 0;
    // A failed count read returns 0 before dashes is touched.
    if (!Record(GDIP(GdipGetPenDashCount)(pen(), &count))) return 0;
    // A negative count is clamped to an empty vector; the engine's count is still what gets
    // returned.
    dashes.assign(static_cast<std::size_t>(std::max(count, 0)), 0.0f);
    // This call's status replaces the count call's status in LastStatus, but the returned length
    // does not depend on it.
    Record(GDIP(GdipGetPenDashArray)(pen(), dashes.data(), count));
    return count;
}

bool Pen::SetPenDashArray(const std::vector<float>& dashes) {
    // An empty vector passes its data() pointer, which may be null, together with a count of 0.
    return Record(GDIP(GdipSetPenDashArray)(pen(), dashes.data(), static_cast<INT>(dashes.size())));
}

bool Pen::SetPenCompoundArray(const std::vector<float>& compound) {
    return Record(GDIP(GdipSetPenCompoundArray)(pen(), compound.data(), static_cast<INT>(compound.size())));
}

int Pen::GetPenCompoundArray(std::vector<float>& compound) {
    INT count = 0;
    // Same two-step read as GetPenDashArray: the count first, then a zeroed vector of that size
    // for the engine to fill.
    if (!Record(GDIP(GdipGetPenCompoundCount)(pen(), &count))) return 0;
    compound.assign(static_cast<std::size_t>(std::max(count, 0)), 0.0f);
    Record(GDIP(GdipGetPenCompoundArray)(pen(), compound.data(), count));
    return count;
}

// True whenever a handle is held. There is no engine call, so LastStatus is left alone.
bool Pen::IsValid() {
    return pen() != nullptr;
}

}  // namespace graphics
