// Pictures as plain words of straight ARGB, read, made and encoded through
// the program's own graphics library, so that the tests need no image
// library of their own and work over any GDI+ underneath.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace graphics {
class Bitmap;
}

namespace test_image {

// Rows top-down, each pixel 0xAARRGGBB with straight (not premultiplied)
// colour. Empty when there is no picture.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;

    Pixels() = default;
    Pixels(int w, int h, std::uint32_t fill = 0) : width(w), height(h), argb(std::size_t(w) * h, fill) {}

    bool empty() const { return argb.empty(); }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    std::uint32_t at(int x, int y) const { return argb[std::size_t(y) * width + x]; }
    std::uint32_t& at(int x, int y) { return argb[std::size_t(y) * width + x]; }
    bool operator==(const Pixels&) const = default;
};

constexpr int alpha(std::uint32_t c) {
    return int(c >> 24);
}
constexpr int red(std::uint32_t c) {
    return int(c >> 16 & 0xFF);
}
constexpr int green(std::uint32_t c) {
    return int(c >> 8 & 0xFF);
}
constexpr int blue(std::uint32_t c) {
    return int(c & 0xFF);
}
constexpr std::uint32_t argb(int a, int r, int g, int b) {
    return std::uint32_t(a) << 24 | std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | std::uint32_t(b);
}

// The bitmap's pixels, converted to 32bpp ARGB by the bitmap itself; empty
// when it holds no image or cannot lend its pixels.
Pixels pixelsOf(graphics::Bitmap& bitmap);
// A new 32bpp ARGB image in `bitmap` (replacing what it held) with a copy
// of the pixels. False when the graphics library refuses.
bool makeBitmap(const Pixels& pixels, graphics::Bitmap& bitmap);

// Decoded by the graphics library; empty when it cannot read the file or
// the bytes.
Pixels decodeFile(const std::string& path);
Pixels decodeBytes(const std::vector<std::uint8_t>& bytes);
// Encoded by the graphics library's PNG encoder: into a file (false when
// saving fails) or into bytes (empty when encoding fails).
bool savePng(const Pixels& pixels, const std::string& path);
std::vector<std::uint8_t> encodePng(const Pixels& pixels);

// A whole file's bytes; empty when it cannot be read.
std::vector<std::uint8_t> readFile(const std::string& path);

}  // namespace test_image
