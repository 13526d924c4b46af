// The clipboard's picture: a packed DIB (the CF_DIB block's bytes) of the
// diagram on white, which both windows hand to their clipboard.
#pragma once

#include <cstdint>
#include <vector>

namespace behaviour {

// BITMAPINFOHEADER (40 bytes, `pixelsPerMetre` across and down), 24 bits per
// pixel, BI_RGB, rows bottom-up padded with zeros to 4 bytes, no colour
// table, from `height` rows of straight (not premultiplied) ARGB pixels
// `stride` bytes apart, top row first; what has alpha is composed onto
// white. Empty for a width or height below 1.
std::vector<std::uint8_t> packedDib(int width, int height, int stride, const std::uint8_t* argb,
                                    std::uint32_t pixelsPerMetre = 3780);

// Renders on white, `scale` (1 … 8) times the window's picture, and returns
// its packed DIB at `scale` × 96 dpi; empty when its pixels cannot be read. The white-background
// flag is 0 again afterwards.
std::vector<std::uint8_t> clipboardDib(int scale = 1);

}  // namespace behaviour
