// The preset buttons: owner-drawn push buttons that show their 32-pixel
// picture inside a button's own frame, pressed look and focus rectangle
// (a picture set with BM_SETIMAGE covers a button of its size whole).
#pragma once

#include <string_view>
#include <windows.h>

#include "behaviour/dpi_scale.h"

namespace win32ui {

// The picture of the preset `shortName` ("Na1") for a window at `scale`:
// the 32-pixel one at 96 dpi, else the twice-as-large one filtered to 32
// pixels at that scale; a 32-bit DIB section with premultiplied alpha, for
// AlphaBlend. Null when the resource is missing or unreadable. The caller
// deletes it with DeleteObject.
HBITMAP presetPicture(std::string_view shortName, const behaviour::DpiScale& scale);

// Draws the button (from its parent's WM_DRAWITEM): the system's push
// button in its state, under visual styles where they are on, then
// `picture` centred, a pixel lower and to the right while pressed.
void drawPresetButton(const DRAWITEMSTRUCT& item, HBITMAP picture);

}  // namespace win32ui
