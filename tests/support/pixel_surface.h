// A paint target in memory for tests that need no image library: 32-bit
// pixels (0xAARRGGBB) and the PaintSurface that device contexts borrow.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win32/paint_surface.h"

namespace test_support {

constexpr std::uint32_t rgba(int r, int g, int b, int a) {
    // Packs as 0xAARRGGBB, each argument taken as 0..255: rgba(1, 2, 3, 4) is 0x04010203.
    return static_cast<std::uint32_t>(a) << 24 | static_cast<std::uint32_t>(r) << 16 |
           static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b);
}
constexpr std::uint32_t rgb(int r, int g, int b) { return rgba(r, g, b, 255); }
constexpr int alphaOf(std::uint32_t p) { return static_cast<int>(p >> 24); }
constexpr int redOf(std::uint32_t p) { return static_cast<int>(p >> 16 & 0xFF); }
constexpr int greenOf(std::uint32_t p) { return static_cast<int>(p >> 8 & 0xFF); }
constexpr int blueOf(std::uint32_t p) { return static_cast<int>(p & 0xFF); }
// Colour times alpha, rounded.
constexpr std::uint32_t premultiplied(std::uint32_t p) {
    const int a = alphaOf(p);
    // Each channel is rounded: rgba(200, 100, 0, 128) becomes 0x80643200, as 200 gives 100 and 100
    // gives 50.
    const auto times = [a](int c) { return (c * a + 127) / 255; };
    return rgba(times(redOf(p)), times(greenOf(p)), times(blueOf(p)), a);
}

class PixelSurface {
public:
    // pixels is declared before surface, so it is built first and surface can take its data
    // pointer; the words start at zero.
    PixelSurface(int width, int height, SurfaceFormat format = SurfaceFormat::Rgb32)
        : pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)),
          surface{pixels.data(), width, height, 4 * width, format} {}
    // No copies: a copy's surface would still point at the original's words.
    PixelSurface(const PixelSurface&) = delete;
    PixelSurface& operator=(const PixelSurface&) = delete;

    PaintSurface* target() { return &surface; }
    int width() const { return surface.width; }
    int height() const { return surface.height; }
    void fill(std::uint32_t value) { pixels.assign(pixels.size(), value); }
    void setPixel(int x, int y, std::uint32_t value) { pixels[index(x, y)] = value; }
    // As stored; an opaque surface reads with full alpha.
    std::uint32_t pixel(int x, int y) const {
        const std::uint32_t p = pixels[index(x, y)];
        return surface.format == SurfaceFormat::Rgb32 ? p | 0xFF000000u : p;
    }

    // Open for direct reading and writing, but its size must stay width times height, since
    // surface holds its data pointer.
    std::vector<std::uint32_t> pixels;

private:
    std::size_t index(int x, int y) const {
        // Row-major with no padding, computed in size_t so large surfaces do not overflow int; x
        // and y must lie inside the surface.
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(surface.width) + static_cast<std::size_t>(x);
    }
    PaintSurface surface;
};

}  // namespace test_support
