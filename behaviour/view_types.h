// The plain values the view model hands the frontends: a rectangle in
// 96-dpi pixels (a frontend scales it to its DPI) and a colour.
#pragma once

#include <cstdint>

namespace behaviour {

struct Rect96 {
    int x = 0, y = 0, width = 0, height = 0;
    int right() const { return x + width; }
    int bottom() const { return y + height; }
    bool operator==(const Rect96&) const = default;
};

struct Rgb {
    std::uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const Rgb&) const = default;
};

}  // namespace behaviour
