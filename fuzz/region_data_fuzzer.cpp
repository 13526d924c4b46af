// Region data from an untrusted source, read back and questioned.
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/win32/gdi_object.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::startEngine();
    if (size > (1u << 20)) return 0;
    GpRegion* region = nullptr;
    if (GdipCreateRegionRgnData(data, static_cast<INT>(size), &region) != Ok) return 0;
    UINT bytes = 0;
    if (GdipGetRegionDataSize(region, &bytes) == Ok) {
        std::vector<BYTE> back(bytes);
        UINT filled = 0;
        GdipGetRegionData(region, back.data(), bytes, &filled);
    }
    GpRectF bounds{};
    GpRect unitBounds{};
    BOOL answer = FALSE;
    GdipGetRegionBounds(region, nullptr, &bounds);
    GdipGetRegionBoundsI(region, nullptr, &unitBounds);
    GdipIsEmptyRegion(region, nullptr, &answer);
    GdipIsVisibleRegionPoint(region, 0.5f, 0.5f, nullptr, &answer);
    // Scans cost what they return, and a region's rows are bounded only by
    // the infinite region's 8,388,608: look at those of regions whose points
    // all lie within a few thousand units (point data as region.cpp lays it out).
    bool small = true;
    for (std::size_t at = 24; at + 20 <= size; at += 20) {
        double xy[2];
        std::memcpy(xy, data + at + 4, sizeof xy);
        for (double v : xy) small = small && v > -4096 && v < 4096;
    }
    if (small) {
        GpMatrix* identity = nullptr;
        GdipCreateMatrix(&identity);
        UINT count = 0;
        if (GdipGetRegionScansCount(region, &count, identity) == Ok) {
            std::vector<GpRect> rects(count);
            INT filled = static_cast<INT>(count);
            GdipGetRegionScansI(region, rects.data(), &filled, identity);
        }
        GdipDeleteMatrix(identity);
        HRGN gdi = nullptr;
        if (GdipGetRegionHRgn(region, nullptr, &gdi) == Ok && gdi) DeleteObject(gdi);
    }
    GpRegion* other = nullptr;
    if (GdipCloneRegion(region, &other) == Ok) {
        GdipCombineRegionRegion(other, region, CombineModeXor);
        GdipIsEqualRegion(region, other, nullptr, &answer);
        GdipDeleteRegion(other);
    }
    GdipDeleteRegion(region);
    return 0;
}
