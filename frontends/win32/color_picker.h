// The colour picker: a button showing the current colour; a click opens the
// system's colour dialog.
#pragma once

#include <windows.h>

namespace win32ui {

HWND createColorPicker(HWND parent, int id, int x, int y, int width, int height);

// Shows the colour dialog starting at `color`; true with `color` set when the
// user picked one.
bool chooseColor(HWND owner, COLORREF& color);

// Draws the button (from the parent's WM_DRAWITEM) with its colour swatch.
void drawColorPicker(const DRAWITEMSTRUCT& item, COLORREF color);

}  // namespace win32ui
