/*
 * Wraps one engine region handle. The Create calls share CreateWith, which deletes any held region
 * before storing the new handle. Combine, translate and transform calls change the region in
 * place. Queries pass the handle of a graphics or matrix wrapper straight to the engine, and they
 * return a zeroed or false result when the call fails. Queries and changes record their status in
 * LastStatus, and scan lists are read count first, then into a vector of that size.
 */
#include "graphics/region.h"

#include <algorithm>

#include "graphics/binding.h"

namespace graphics {

namespace {

// These casts reinterpret a wrapper's handle as the named engine type; nothing checks that it
// holds such an object.
GpGraphics* AsGraphics(const WrapperObject& graphics) {
    return static_cast<GpGraphics*>(graphics.GetHandle());
}
GpMatrix* AsMatrix(const WrapperObject& matrix) {
    return static_cast<GpMatrix*>(matrix.GetHandle());
}
GpPath* AsPath(const WrapperObject& path) {
    return static_cast<GpPath*>(path.GetHandle());
}
GpRegion* AsRegion(const WrapperObject& region) {
    return static_cast<GpRegion*>(region.GetHandle());
}

}  // namespace

Region::~Region() {
    DeleteRegion();
}

void Region::Release() {
    DeleteRegion();
}

bool Region::DeleteRegion() {
    return ReleaseWith([&] { return GDIP(GdipDeleteRegion)(region()); });
}

template <class Create>
bool Region::CreateWith(Create create) {
    // Deletes an existing region first, so replacing it does not leak.
    if (region()) DeleteRegion();
    GpRegion* created = nullptr;
    const GpStatus status = create(&created);
    // Stores whatever the engine wrote, or null when creation failed and nothing was written.
    SetHandle(created);
    return Record(status);
}

bool Region::CreateRegion() {
    return CreateWith([](GpRegion** out) { return GDIP(GdipCreateRegion)(out); });
}

bool Region::CreateRegionRect(const RectF& rect) {
    return CreateWith([&](GpRegion** out) { return GDIP(GdipCreateRegionRect)(&rect, out); });
}

bool Region::CreateRegionRectI(const Rect& rect) {
    return CreateWith([&](GpRegion** out) { return GDIP(GdipCreateRegionRectI)(&rect, out); });
}

bool Region::CreateRegionPath(const WrapperObject& path) {
    return CreateWith([&](GpRegion** out) { return GDIP(GdipCreateRegionPath)(AsPath(path), out); });
}

bool Region::CreateRegionHrgn(HRGN hrgn) {
    return CreateWith([&](GpRegion** out) { return GDIP(GdipCreateRegionHrgn)(hrgn, out); });
}

bool Region::CreateRegionRgnData(const ByteArray& data, INT size) {
    // Never more bytes than the array holds.
    const INT available = static_cast<INT>(std::min<std::size_t>(data.size(), 0x7FFFFFFF));
    return CreateWith(
        [&](GpRegion** out) { return GDIP(GdipCreateRegionRgnData)(data.data(), std::min(size, available), out); });
}

bool Region::CloneRegion(Region& target) {
    GpRegion* clone = nullptr;
    const GpStatus status = GDIP(GdipCloneRegion)(region(), &clone);
    // The clone, or null on failure, goes to target through HandOver; the status is recorded after
    // that.
    HandOver(target, clone);
    return Record(status);
}

bool Region::SetInfinite() {
    return Record(GDIP(GdipSetInfinite)(region()));
}

bool Region::SetEmpty() {
    return Record(GDIP(GdipSetEmpty)(region()));
}

bool Region::CombineRegionRect(const RectF& rect, Optional<CombineMode> mode) {
    // Without a mode, the region is intersected with the rect. The three Combine calls below do
    // the same.
    return Record(GDIP(GdipCombineRegionRect)(region(), &rect, mode.Or(CombineModeIntersect)));
}

bool Region::CombineRegionRectI(const Rect& rect, Optional<CombineMode> mode) {
    return Record(GDIP(GdipCombineRegionRectI)(region(), &rect, mode.Or(CombineModeIntersect)));
}

bool Region::CombineRegionRegion(const Region& other, Optional<CombineMode> mode) {
    return Record(GDIP(GdipCombineRegionRegion)(region(), AsRegion(other), mode.Or(CombineModeIntersect)));
}

bool Region::CombineRegionPath(const WrapperObject& path, Optional<CombineMode> mode) {
    return Record(GDIP(GdipCombineRegionPath)(region(), AsPath(path), mode.Or(CombineModeIntersect)));
}

bool Region::TranslateRegion(REAL dx, REAL dy) {
    return Record(GDIP(GdipTranslateRegion)(region(), dx, dy));
}

bool Region::TranslateRegionI(INT dx, INT dy) {
    return Record(GDIP(GdipTranslateRegionI)(region(), dx, dy));
}

bool Region::TransformRegion(const WrapperObject& matrix) {
    return Record(GDIP(GdipTransformRegion)(region(), AsMatrix(matrix)));
}

RectF Region::GetRegionBounds(const WrapperObject& graphics) {
    // bounds starts zeroed and is returned even on failure; LastStatus tells the two cases apart.
    RectF bounds{};
    Record(GDIP(GdipGetRegionBounds)(region(), AsGraphics(graphics), &bounds));
    return bounds;
}

Rect Region::GetRegionBoundsI(const WrapperObject& graphics) {
    Rect bounds{};
    Record(GDIP(GdipGetRegionBoundsI)(region(), AsGraphics(graphics), &bounds));
    return bounds;
}

UINT Region::GetRegionDataSize() {
    UINT size = 0;
    Record(GDIP(GdipGetRegionDataSize)(region(), &size));
    return size;
}

ByteArray Region::GetRegionData(UINT bufferSize, UINT* sizeFilled) {
    // The array is always bufferSize bytes, whatever the engine fills. sizeFilled receives how
    // many bytes were written, and GetRegionDataSize gives the size to ask for. For example,
    // asking for 64 gives a 64-byte array.
    ByteArray data(bufferSize, 0);
    Record(GDIP(GdipGetRegionData)(region(), data.data(), bufferSize, sizeFilled));
    return data;
}

HRGN Region::GetRegionHRgn(const WrapperObject& graphics) {
    // hrgn stays null when the engine call fails.
    HRGN hrgn = nullptr;
    Record(GDIP(GdipGetRegionHRgn)(region(), AsGraphics(graphics), &hrgn));
    return hrgn;
}

bool Region::IsEmptyRegion(const WrapperObject& graphics) {
    // result starts FALSE, so a failed call reads as not empty. The same holds for every Is query
    // below.
    BOOL result = FALSE;
    Record(GDIP(GdipIsEmptyRegion)(region(), AsGraphics(graphics), &result));
    return result != FALSE;
}

bool Region::IsInfiniteRegion(const WrapperObject& graphics) {
    BOOL result = FALSE;
    Record(GDIP(GdipIsInfiniteRegion)(region(), AsGraphics(graphics), &result));
    return result != FALSE;
}

bool Region::IsEqualRegion(const Region& other, const WrapperObject& graphics) {
    BOOL result = FALSE;
    Record(GDIP(GdipIsEqualRegion)(region(), AsRegion(other), AsGraphics(graphics), &result));
    return result != FALSE;
}

bool Region::IsVisibleRegionPoint(const PointF& point, const WrapperObject& graphics) {
    BOOL result = FALSE;
    // point.X and point.Y are passed separately because the engine takes coordinates, not a
    // record.
    Record(GDIP(GdipIsVisibleRegionPoint)(region(), point.X, point.Y, AsGraphics(graphics), &result));
    return result != FALSE;
}

bool Region::IsVisibleRegionPointI(const Point& point, const WrapperObject& graphics) {
    BOOL result = FALSE;
    Record(GDIP(GdipIsVisibleRegionPointI)(region(), point.X, point.Y, AsGraphics(graphics), &result));
    return result != FALSE;
}

bool Region::IsVisibleRegionRect(const RectF& rect, const WrapperObject& graphics) {
    BOOL result = FALSE;
    Record(GDIP(GdipIsVisibleRegionRect)(region(), rect.X, rect.Y, rect.Width, rect.Height, AsGraphics(graphics),
                                         &result));
    return result != FALSE;
}

bool Region::IsVisibleRegionRectI(const Rect& rect, const WrapperObject& graphics) {
    BOOL result = FALSE;
    Record(GDIP(GdipIsVisibleRegionRectI)(region(), rect.X, rect.Y, rect.Width, rect.Height, AsGraphics(graphics),
                                          &result));
    return result != FALSE;
}

// The count is taken after the matrix is applied to the region, so the same matrix must be passed
// when reading the scans.
UINT Region::GetRegionScansCount(const WrapperObject& matrix) {
    UINT count = 0;
    Record(GDIP(GdipGetRegionScansCount)(region(), &count, AsMatrix(matrix)));
    return count;
}

// Shared by the float and int scans: the count comes first, then a zero-filled vector of that many
// records for the engine to fill. For example, a count of 3 gives three zeroed records.
template <class R, class Get>
INT Region::Scans(const WrapperObject& matrix, std::vector<R>& rects, Get get) {
    UINT count = 0;
    if (!Record(GDIP(GdipGetRegionScansCount)(region(), &count, AsMatrix(matrix)))) return 0;
    // The vector is itself one contiguous list of records.
    rects.assign(count, R{});
    INT filled = static_cast<INT>(count);
    // filled carries the capacity in. The return is count, not what the engine writes back to
    // filled, and this call's status overwrites the count's status in LastStatus.
    Record(get(region(), rects.data(), &filled, AsMatrix(matrix)));
    return static_cast<INT>(count);
}

INT Region::GetRegionScans(const WrapperObject& matrix, std::vector<RectF>& rects) {
    // The generic lambda forwards its four arguments unchanged, which lets Scans serve both engine
    // functions.
    return Scans(matrix, rects, [](auto... args) { return GDIP(GdipGetRegionScans)(args...); });
}

INT Region::GetRegionScansI(const WrapperObject& matrix, std::vector<Rect>& rects) {
    return Scans(matrix, rects, [](auto... args) { return GDIP(GdipGetRegionScansI)(args...); });
}

// No engine call is made, so LastStatus is unchanged.
bool Region::IsValid() const {
    return region() != nullptr;
}

}  // namespace graphics
