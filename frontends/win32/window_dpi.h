// The screen resolution a window is shown at, read the way each Windows
// version allows: per window on Windows 10 (1607) and later, the system's
// before that, down to Windows 7's one setting for the whole desktop.
#pragma once

#include <windows.h>

namespace win32ui {

// The system's resolution (what new top-level windows start at).
int systemDpi();
// The resolution `window` is shown at; the system's where the system
// cannot tell per window.
int windowDpi(HWND window);

// The outer size of a window whose client area is `clientWidth` ×
// `clientHeight` device pixels, with frame and caption as wide as they are
// drawn at `dpi`.
SIZE outerSize(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, int dpi);

}  // namespace win32ui
