// The clipboard's packed DIB: exact bytes from a tiny picture, and the
// diagram's block.
#include <gtest/gtest.h>

#include <vector>

#include "behaviour/clipboard_bitmap.h"
#include "diagram/diagram_parameters.h"
#include "diagram/diagram_renderer.h"
#include "graphics/bitmap.h"
#include "graphics/graphics_session.h"

namespace {

std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24;
}

// Two rows of two pixels, blue-green-red-alpha, straight alpha; a stride
// with slack that must not show.
TEST(PackedDib, BottomUpPaddedAndComposedOntoWhite) {
    const std::vector<std::uint8_t> argb = {
        0x10, 0x20, 0x30, 0xFF, 0x00, 0x00, 0xFF, 0x80, 0xEE, 0xEE,  // top: opaque, half-transparent red
        0x00, 0x00, 0x00, 0x00, 0x40, 0x80, 0xC0, 0xFF, 0xEE, 0xEE,  // bottom: transparent, opaque
    };
    const std::vector<std::uint8_t> dib = behaviour::packedDib(2, 2, 10, argb.data());
    const std::vector<std::uint8_t> header = {40, 0, 0, 0, 2,    0,    0, 0, 2,    0,    0, 0, 1, 0, 24, 0, 0, 0, 0, 0,
                                              16, 0, 0, 0, 0xC4, 0x0E, 0, 0, 0xC4, 0x0E, 0, 0, 0, 0, 0,  0, 0, 0, 0, 0};
    const std::vector<std::uint8_t> pixels = {
        0xFF, 0xFF, 0xFF, 0x40, 0x80, 0xC0, 0, 0,  // the bottom row first; transparent is white
        0x10, 0x20, 0x30, 0x7F, 0x7F, 0xFF, 0, 0,  // red at half alpha on white
    };
    std::vector<std::uint8_t> expected = header;
    expected.insert(expected.end(), pixels.begin(), pixels.end());
    EXPECT_EQ(dib, expected);

    EXPECT_TRUE(behaviour::packedDib(0, 2, 0, argb.data()).empty());
    EXPECT_TRUE(behaviour::packedDib(2, 0, 10, argb.data()).empty());
}

TEST(ClipboardDib, TheDiagramOnWhiteAtItsScale) {
    diagram::createDiagramGlobals();
    ASSERT_TRUE(graphics::GraphicsSession::Start());
    diagram::setDefaultParameters();
    diagram::diagramParameters.nuclearCharge = 10;
    diagram::diagramParameters.shellCounts = {2, 8, 0, 0, 0, 0, 0};  // 230 wide: 2 bytes of padding a row
    for (int scale : {1, 4}) {
        const std::vector<std::uint8_t> dib = behaviour::clipboardDib(scale);
        const std::size_t row = (230u * scale * 3 + 3) & ~3u;
        ASSERT_EQ(dib.size(), 40 + row * 120 * scale) << scale;
        EXPECT_EQ(le32(dib, 4), 230u * scale);
        EXPECT_EQ(le32(dib, 8), 120u * scale);
        EXPECT_EQ(diagram::diagramParameters.whiteBackground, 0);
        // The corner is white, not the transparent black a save leaves.
        EXPECT_EQ(dib[40], 0xFF);
        EXPECT_EQ(dib[40 + row - 1 - (row - std::size_t(230) * scale * 3)], 0xFF);
    }
    diagram::diagramBitmap->DisposeBitmap();
    graphics::GraphicsSession::Stop();
}

}  // namespace
