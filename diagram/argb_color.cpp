/*
 * Converts a toolkit colour to ARGB by moving red to bits 16-23 and blue to 0-7, so 0x0000FF (pure
 * red) becomes 0xFFFF0000.
 */
#include "diagram/argb_color.h"

namespace diagram {

ArgbColor toArgbColor(ToolkitColor color, graphics::Optional<std::uint8_t> alpha) {
    const std::uint32_t red = color & 0xFFu;
    const std::uint32_t green = (color >> 8) & 0xFFu;
    const std::uint32_t blue = (color >> 16) & 0xFFu;
    return std::uint32_t(alpha.Or(255)) << 24 | red << 16 | green << 8 | blue;
}

}  // namespace diagram
