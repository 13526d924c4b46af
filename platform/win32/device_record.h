// The record behind a device context handle, and pixel access in the three
// surface formats a DC may paint on. Private to the device-context files.
#pragma once

#include <cstdint>

#include "platform/win32/device_context.h"

struct HDC__ {
    PaintSurface* image = nullptr;        // the borrowed target of an image DC
    bool fromWindow = false;              // taken with GetDC
    HWND window = nullptr;                // its window; null once the window is gone
    COLORREF brush = RGB(255, 255, 255);  // the pattern of raster operations
};

namespace win32 {

// 0xAARRGGBB, premultiplied unless said otherwise.
using Pixel = std::uint32_t;

constexpr int alphaOf(Pixel p) {
    return static_cast<int>(p >> 24);
}
constexpr int redOf(Pixel p) {
    return static_cast<int>(p >> 16 & 0xFF);
}
constexpr int greenOf(Pixel p) {
    return static_cast<int>(p >> 8 & 0xFF);
}
constexpr int blueOf(Pixel p) {
    return static_cast<int>(p & 0xFF);
}
constexpr Pixel makePixel(int a, int r, int g, int b) {
    return static_cast<Pixel>(a) << 24 | static_cast<Pixel>(r) << 16 | static_cast<Pixel>(g) << 8 |
           static_cast<Pixel>(b);
}

// Straight to premultiplied and back, rounding as the raster engine does.
Pixel premultiply(Pixel straight);
Pixel unpremultiply(Pixel premultiplied);

// The live DC record at `dc` and the surface it paints on now; both null
// when `dc` is not live or has no target. Holds the registry lock only while
// looking up.
struct DeviceTarget {
    HDC__* dc = nullptr;
    PaintSurface* image = nullptr;
};
DeviceTarget resolveDevice(HDC dc);

inline bool inside(const PaintSurface& s, int x, int y) {
    return x >= 0 && y >= 0 && x < s.width && y < s.height;
}

// Pixels as premultiplied ARGB, whatever the surface's format. (x, y) must
// be inside the surface.
inline Pixel readPixel(const PaintSurface& s, int x, int y) {
    const Pixel p = s.row(y)[x];
    switch (s.format) {
    case SurfaceFormat::Rgb32: return p | 0xFF000000u;
    case SurfaceFormat::Argb32: return premultiply(p);
    default: return p;
    }
}

inline void writePixel(PaintSurface& s, int x, int y, Pixel premultiplied) {
    Pixel& p = s.row(y)[x];
    switch (s.format) {
    case SurfaceFormat::Rgb32:
        // No alpha here: the colour as it shows over black.
        p = premultiplied | 0xFF000000u;
        break;
    case SurfaceFormat::Argb32: p = unpremultiply(premultiplied); break;
    default: p = premultiplied; break;
    }
}

// The GDI colour of a premultiplied pixel: its colour bytes, 0x00BBGGRR.
inline COLORREF toColorRef(Pixel premultiplied) {
    return RGB(static_cast<BYTE>(redOf(premultiplied)), static_cast<BYTE>(greenOf(premultiplied)),
               static_cast<BYTE>(blueOf(premultiplied)));
}

inline Pixel fromColorRef(COLORREF color) {
    return makePixel(255, GetRValue(color), GetGValue(color), GetBValue(color));
}

}  // namespace win32
