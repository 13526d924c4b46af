// The canvas's line of hints under the picture: which atom or ion the
// numbers describe, then in red a broken shell rule or a nuclear charge that
// names no element. Drawn on the canvas only, after the picture: never part
// of a copied or saved picture.
#pragma once

#include <windows.h>

#include "behaviour/dpi_scale.h"

namespace win32ui {

// Draws the hint for the model as it stands into its area of `dc` (a
// canvas shown at `scale`), each part cut short with an ellipsis where the
// line ends.
void drawHintLine(HDC dc, const behaviour::DpiScale& scale);

}  // namespace win32ui
