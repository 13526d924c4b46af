// The default GUI font of the system, given to every control that shows text.
#pragma once

#include <windows.h>

namespace win32ui {

HFONT defaultGuiFont();
void useDefaultFont(HWND control);

// The default GUI font as drawn at `dpi`: the stock font itself at the
// system's resolution, else a copy scaled from it (kept for the program's
// life, one per resolution).
HFONT uiFont(int dpi);

// The default GUI font's face at `pixelSize` 96-dpi pixels (the em height),
// bold or not, for a window shown at `dpi`. The caller deletes it.
HFONT createUiFont(int pixelSize, bool bold = false, int dpi = 96);

// A centred top-left position for a window of this outer size on the
// primary screen: (screen - size) / 2, integer division.
POINT centredOnScreen(int outerWidth, int outerHeight);

}  // namespace win32ui
