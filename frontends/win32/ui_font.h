// The default GUI font of the system, given to every control that shows text.
#pragma once

#include <windows.h>

namespace win32ui {

HFONT defaultGuiFont();
void useDefaultFont(HWND control);

// The default GUI font's face at `pixelSize` (the em height in pixels),
// bold or not. The caller deletes it.
HFONT createUiFont(int pixelSize, bool bold = false);

// A centred top-left position for a window of this outer size on the
// primary screen: (screen - size) / 2, integer division.
POINT centredOnScreen(int outerWidth, int outerHeight);

}  // namespace win32ui
