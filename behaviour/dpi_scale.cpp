/*
 * Scales 96-dpi numbers to another resolution with halves rounded away from zero, and scales a
 * rectangle by its rounded edges.
 */
#include "behaviour/dpi_scale.h"

namespace behaviour {

int DpiScale::px(int length96) const {
    const long long scaled = static_cast<long long>(length96) * dpi;
    const long long half = kBaseDpi / 2;
    // At 144 dpi, 3 gives 4.5 and rounds to 5, and −3 gives −5. The long long product cannot
    // overflow an int.
    return int(scaled >= 0 ? (scaled + half) / kBaseDpi : -((-scaled + half) / kBaseDpi));
}

Rect96 DpiScale::rect(const Rect96& at96) const {
    const int left = px(at96.x), top = px(at96.y);
    return {left, top, px(at96.right()) - left, px(at96.bottom()) - top};
}

int usableDpi(int reported) {
    // 480 dpi is five times 96, beyond the largest scaling Windows offers.
    return reported < kBaseDpi || reported > 5 * kBaseDpi ? kBaseDpi : reported;
}

}  // namespace behaviour
