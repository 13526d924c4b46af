// The preset buttons: owner-drawn push buttons that show their 32-pixel
// picture inside a button's own frame, pressed look and focus rectangle
// (a picture set with BM_SETIMAGE covers a button of its size whole).
#pragma once

#include <windows.h>

namespace win32ui {

// The picture resource `name` as a 32-bit DIB section with premultiplied
// alpha, for AlphaBlend; null when the resource is missing or unreadable.
// The caller deletes it with DeleteObject.
HBITMAP presetPicture(const wchar_t* name);

// Draws the button (from its parent's WM_DRAWITEM): the system's push
// button in its state, under visual styles where they are on, then
// `picture` centred, a pixel lower and to the right while pressed.
void drawPresetButton(const DRAWITEMSTRUCT& item, HBITMAP picture);

}  // namespace win32ui
