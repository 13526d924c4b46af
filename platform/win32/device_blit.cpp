// Blits between the images of two device contexts. Stretching ones sample
// the source by stepping through it at the ratio of the two extents, as a
// colour-on-colour stretch does: no smoothing, rows and columns repeated or
// dropped.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/win32/device_record.h"

namespace {

using win32::Pixel;
using win32::readPixel;
using win32::writePixel;

// One side of a blit along one axis: `count` pixels starting at `start`,
// running towards lower coordinates when the extent was negative.
struct Span {
    int start;
    int count;
    int step;
    int at(int i) const { return start + i * step; }
};

Span span(int origin, int extent) {
    return {origin, std::abs(extent), extent < 0 ? -1 : 1};
}

// The source index for destination index i.
int sample(int i, int destCount, int srcCount) {
    return static_cast<int>(static_cast<long long>(i) * srcCount / destCount);
}

// A rectangle of pixels in blit order, with the images it reads and writes.
struct Blit {
    PaintSurface* dest = nullptr;
    const PaintSurface* src = nullptr;
    Span dx, dy, sx, sy;
    // Keeps a copy of the source when it is the destination surface, so that
    // overlapping rectangles read the pixels as they were before the blit.
    std::vector<std::uint32_t> snapshotPixels;
    PaintSurface snapshot;

    // Calls f(x, y, srcPixel) for every destination pixel whose source
    // pixel lies inside the source image (or for every destination pixel
    // when there is no source; srcPixel is then 0).
    template <class F>
    void forEach(F f) {
        if (src && src == dest) {
            snapshotPixels.resize(static_cast<std::size_t>(src->width) * static_cast<std::size_t>(src->height));
            for (int y = 0; y < src->height; ++y)
                std::copy_n(src->row(y), src->width, snapshotPixels.data() + static_cast<std::size_t>(y) * src->width);
            snapshot = {snapshotPixels.data(), src->width, src->height, 4 * src->width, src->format};
            src = &snapshot;
        }
        for (int j = 0; j < dy.count; ++j) {
            int y = dy.at(j);
            if (y < 0 || y >= dest->height) continue;
            int ys = src ? sy.at(sample(j, dy.count, sy.count)) : 0;
            if (src && (ys < 0 || ys >= src->height)) continue;
            for (int i = 0; i < dx.count; ++i) {
                int x = dx.at(i);
                if (x < 0 || x >= dest->width) continue;
                Pixel s = 0;
                if (src) {
                    int xs = sx.at(sample(i, dx.count, sx.count));
                    if (!win32::inside(*src, xs, ys)) continue;
                    s = readPixel(*src, xs, ys);
                }
                f(x, y, s);
            }
        }
    }
};

// The ternary raster operation `rop3` on 32-bit words: bit i of rop3 is the
// result for pattern bit (i & 4), source bit (i & 2), destination bit (i & 1).
std::uint32_t ternary(std::uint8_t rop3, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
    std::uint32_t r = 0;
    for (int i = 0; i < 8; ++i)
        if (rop3 >> i & 1) r |= (i & 4 ? p : ~p) & (i & 2 ? s : ~s) & (i & 1 ? d : ~d);
    return r;
}

bool usesSource(std::uint8_t rop3) {
    return ((rop3 >> 2) ^ rop3) & 0x33;
}

BOOL rasterBlit(HDC destDc, int xDest, int yDest, int wDest, int hDest, HDC srcDc, int xSrc, int ySrc, int wSrc,
                int hSrc, DWORD rop) {
    win32::DeviceTarget dest = win32::resolveDevice(destDc);
    if (!dest.image) return FALSE;
    auto rop3 = static_cast<std::uint8_t>(rop >> 16);
    const PaintSurface* srcImage = nullptr;
    if (usesSource(rop3)) {
        srcImage = win32::resolveDevice(srcDc).image;
        if (!srcImage) return FALSE;
    }
    if (wDest == 0 || hDest == 0 || (srcImage && (wSrc == 0 || hSrc == 0))) return TRUE;

    Blit blit{dest.image, srcImage, span(xDest, wDest), span(yDest, hDest), span(xSrc, wSrc), span(ySrc, hSrc), {}, {}};
    Pixel pattern = win32::fromColorRef(dest.dc->brush) & 0x00FFFFFFu;
    blit.forEach([&](int x, int y, Pixel s) {
        if (rop3 == 0xAA) return;  // the destination as it is
        Pixel result;
        if (rop3 == 0xCC) {
            result = s;  // a plain copy keeps the source's alpha
        } else {
            Pixel d = readPixel(*dest.image, x, y);
            result = 0xFF000000u | (ternary(rop3, pattern, s, d) & 0x00FFFFFFu);
        }
        writePixel(*dest.image, x, y, result);
    });
    return TRUE;
}

BOOL transparentBlit(HDC destDc, int xDest, int yDest, int wDest, int hDest, HDC srcDc, int xSrc, int ySrc, int wSrc,
                     int hSrc, UINT transparent) {
    PaintSurface* dest = win32::resolveDevice(destDc).image;
    const PaintSurface* src = win32::resolveDevice(srcDc).image;
    if (!dest || !src || wDest < 0 || hDest < 0 || wSrc < 0 || hSrc < 0) return FALSE;
    if (wDest == 0 || hDest == 0 || wSrc == 0 || hSrc == 0) return TRUE;
    COLORREF key = transparent & 0x00FFFFFFu;
    Blit blit{dest, src, span(xDest, wDest), span(yDest, hDest), span(xSrc, wSrc), span(ySrc, hSrc), {}, {}};
    blit.forEach([&](int x, int y, Pixel s) {
        if (win32::toColorRef(s) != key) writePixel(*dest, x, y, s);
    });
    return TRUE;
}

// c * k / 255, rounded.
std::uint32_t scaleChannel(std::uint32_t c, std::uint32_t k) {
    std::uint32_t t = c * k + 128;
    return (t + (t >> 8)) >> 8;
}

Pixel scalePixel(Pixel p, std::uint32_t k) {
    const auto c = [k](int v) { return static_cast<int>(scaleChannel(static_cast<std::uint32_t>(v), k)); };
    return win32::makePixel(c(win32::alphaOf(p)), c(win32::redOf(p)), c(win32::greenOf(p)), c(win32::blueOf(p)));
}

Pixel addPixels(Pixel a, Pixel b) {
    auto clamp = [](int v) { return v > 255 ? 255 : v; };
    return win32::makePixel(clamp(win32::alphaOf(a) + win32::alphaOf(b)), clamp(win32::redOf(a) + win32::redOf(b)),
                            clamp(win32::greenOf(a) + win32::greenOf(b)), clamp(win32::blueOf(a) + win32::blueOf(b)));
}

// True when two rectangles share at least one pixel.
bool overlap(int ax, int ay, int aw, int ah, int bx, int by, int bw, int bh) {
    return aw > 0 && ah > 0 && bw > 0 && bh > 0 && ax < static_cast<long long>(bx) + bw &&
           bx < static_cast<long long>(ax) + aw && ay < static_cast<long long>(by) + bh &&
           by < static_cast<long long>(ay) + ah;
}

}  // namespace

BOOL WINAPI BitBlt(HDC dest, int x, int y, int cx, int cy, HDC src, int x1, int y1, DWORD rop) {
    return rasterBlit(dest, x, y, cx, cy, src, x1, y1, cx, cy, rop);
}

BOOL WINAPI StretchBlt(HDC dest, int xDest, int yDest, int wDest, int hDest, HDC src, int xSrc, int ySrc, int wSrc,
                       int hSrc, DWORD rop) {
    return rasterBlit(dest, xDest, yDest, wDest, hDest, src, xSrc, ySrc, wSrc, hSrc, rop);
}

BOOL WINAPI AlphaBlend(HDC destDc, int xDest, int yDest, int wDest, int hDest, HDC srcDc, int xSrc, int ySrc, int wSrc,
                       int hSrc, BLENDFUNCTION blend) {
    PaintSurface* dest = win32::resolveDevice(destDc).image;
    const PaintSurface* src = win32::resolveDevice(srcDc).image;
    if (!dest || !src) return FALSE;
    if (blend.BlendOp != AC_SRC_OVER || blend.BlendFlags != 0 ||
        (blend.AlphaFormat != 0 && blend.AlphaFormat != AC_SRC_ALPHA))
        return FALSE;
    if (wDest < 0 || hDest < 0 || wSrc < 0 || hSrc < 0) return FALSE;
    // The source rectangle must lie within the source image.
    if (xSrc < 0 || ySrc < 0 || xSrc + static_cast<long long>(wSrc) > src->width ||
        ySrc + static_cast<long long>(hSrc) > src->height)
        return FALSE;
    if (src == dest && overlap(xDest, yDest, wDest, hDest, xSrc, ySrc, wSrc, hSrc)) return FALSE;
    if (wDest == 0 || hDest == 0 || wSrc == 0 || hSrc == 0) return TRUE;

    const std::uint32_t k = blend.SourceConstantAlpha;
    const bool perPixel = blend.AlphaFormat == AC_SRC_ALPHA;
    Blit blit{dest, src, span(xDest, wDest), span(yDest, hDest), span(xSrc, wSrc), span(ySrc, hSrc), {}, {}};
    blit.forEach([&](int x, int y, Pixel s) {
        Pixel d = readPixel(*dest, x, y);
        Pixel weighted = scalePixel(s, k);
        std::uint32_t keep = perPixel ? 255 - static_cast<std::uint32_t>(win32::alphaOf(weighted)) : 255 - k;
        writePixel(*dest, x, y, addPixels(weighted, scalePixel(d, keep)));
    });
    return TRUE;
}

BOOL WINAPI TransparentBlt(HDC dest, int xDest, int yDest, int wDest, int hDest, HDC src, int xSrc, int ySrc, int wSrc,
                           int hSrc, UINT transparent) {
    return transparentBlit(dest, xDest, yDest, wDest, hDest, src, xSrc, ySrc, wSrc, hSrc, transparent);
}

BOOL WINAPI GdiTransparentBlt(HDC dest, int xDest, int yDest, int wDest, int hDest, HDC src, int xSrc, int ySrc,
                              int wSrc, int hSrc, UINT transparent) {
    return transparentBlit(dest, xDest, yDest, wDest, hDest, src, xSrc, ySrc, wSrc, hSrc, transparent);
}
