// The default GUI font of the system, given to every control that shows text.
#pragma once

#include <windows.h>

namespace win32ui {

HFONT defaultGuiFont();
void useDefaultFont(HWND control);

// A centred top-left position for a window of this outer size on the
// primary screen: (screen - size) / 2, integer division.
POINT centredOnScreen(int outerWidth, int outerHeight);

}  // namespace win32ui
