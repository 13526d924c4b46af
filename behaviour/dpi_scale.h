// The 96-dpi layout at another screen resolution. Every window's numbers
// are 96-dpi pixels; a frontend that places its controls itself scales
// them here, so that all windows round the same way and neighbours that
// touch at 96 dpi still touch.
#pragma once

#include "behaviour/view_types.h"

namespace behaviour {

inline constexpr int kBaseDpi = 96;

struct DpiScale {
    int dpi = kBaseDpi;

    // A length or coordinate: rounded to the nearest pixel, halves away from zero.
    int px(int length96) const;
    // A rectangle by its edges, so that the right edge of one control and
    // the left of its neighbour stay on the same pixel.
    Rect96 rect(const Rect96& at96) const;
    float factor() const { return float(dpi) / float(kBaseDpi); }
    bool isBase() const { return dpi == kBaseDpi; }
};

// A resolution the frontend read from the system, made usable: anything
// below 96 dpi or absurdly large (a broken display driver, a bad registry
// value) is taken as 96.
int usableDpi(int reported);

}  // namespace behaviour
