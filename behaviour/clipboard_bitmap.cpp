/*
 * Turns the rendered diagram into a packed DIB. clipboardDib sets the shared white-background flag
 * to 1 for the render, sets it back to 0, and locks the bitmap as 32-bit ARGB. packedDib then
 * writes a 40-byte header and 24-bit rows in bottom-up order, composing any transparency onto
 * white.
 */
#include "behaviour/clipboard_bitmap.h"

#include <cmath>
#include <cstring>

#include "diagram/diagram_parameters.h"
#include "diagram/diagram_renderer.h"
#include "graphics/bitmap.h"

namespace behaviour {
namespace {

// Little-endian, lowest byte first, as the header's fields are stored.
void put32(std::uint8_t* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = std::uint8_t(value >> (8 * i));
}

// A channel premultiplied by `alpha` and put on white, rounded as a painter
// composes it.
std::uint8_t onWhite(std::uint32_t channel, std::uint32_t alpha) {
    // Computes channel × alpha / 255 plus white's share, 255 − alpha. For channel 255 at alpha
    // 128: 32640 becomes 128, plus 127 gives 255. Channel 0 at alpha 128 gives 127. Alpha 0 always
    // gives 255.
    std::uint32_t t = channel * alpha;
    t = (t + (t >> 8) + 0x80) >> 8;
    return std::uint8_t(t + 255 - alpha);
}

}  // namespace

std::vector<std::uint8_t> packedDib(int width, int height, int stride, const std::uint8_t* argb,
                                    std::uint32_t pixelsPerMetre) {
    if (width < 1 || height < 1 || !argb) return {};
    constexpr std::size_t kHeader = 40;
    // Rounds each row up to a multiple of 4 bytes: width 5 needs 15 bytes and gets 16.
    const std::size_t row = (std::size_t(width) * 3 + 3) & ~std::size_t(3);
    // Zero-filled, so the row padding and every header field not set below (compression, colour
    // counts) stay 0.
    std::vector<std::uint8_t> block(kHeader + row * std::size_t(height), 0);
    std::uint8_t* h = block.data();
    put32(h, 40);
    put32(h + 4, std::uint32_t(width));
    put32(h + 8, std::uint32_t(height));  // positive: rows bottom-up
    h[12] = 1;                            // planes
    h[14] = 24;                           // bits per pixel; BI_RGB is 0
    put32(h + 20, std::uint32_t(row * std::size_t(height)));
    put32(h + 24, pixelsPerMetre);
    put32(h + 28, pixelsPerMetre);
    for (int y = 0; y < height; ++y) {
        // Blue, green, red, alpha in memory, as the graphics library locks them.
        const std::uint8_t* in = argb + std::ptrdiff_t(y) * stride;
        // Source row y lands at row height − 1 − y, so the top row is stored last.
        std::uint8_t* out = block.data() + kHeader + std::size_t(height - 1 - y) * row;
        for (int x = 0; x < width; ++x, in += 4, out += 3) {
            const std::uint32_t alpha = in[3];
            // Opaque pixels keep their blue, green and red bytes unchanged.
            if (alpha == 255) {
                std::memcpy(out, in, 3);
            } else {
                for (int c = 0; c < 3; ++c) out[c] = onWhite(in[c], alpha);
            }
        }
    }
    return block;
}

std::vector<std::uint8_t> clipboardDib(int scale) {
    diagram::diagramParameters.whiteBackground = 1;
    diagram::renderDiagram(scale);
    diagram::diagramParameters.whiteBackground = 0;
    graphics::Bitmap& picture = *diagram::diagramBitmap;
    const int width = int(picture.GetImageWidth());
    const int height = int(picture.GetImageHeight());
    BitmapData locked{};
    // When the size is empty or locking fails, this returns empty after the flag has already been
    // reset.
    if (width <= 0 || height <= 0 ||
        !picture.BitmapLockBits({0, 0, width, height}, ImageLockModeRead, PixelFormat32bppARGB, locked))
        return {};
    // N × 96 dpi: a scaled picture is pasted at its unscaled size.
    const auto perMetre = std::uint32_t(std::lround(96.0 * scale / 0.0254));
    // At scale 1 this is 3780 per metre, the same as packedDib's default; at scale 2 it is 7559.
    std::vector<std::uint8_t> block = packedDib(width, height, int(locked.Stride),
                                                static_cast<const std::uint8_t*>(locked.Scan0), perMetre);
    // The block holds its own copy of the pixels, so unlocking afterwards leaves it intact.
    picture.BitmapUnlockBits(locked);
    return block;
}

}  // namespace behaviour
