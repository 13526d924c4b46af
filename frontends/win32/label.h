// A multi-line label that places its lines at a fixed pitch, the font's em
// height, as the Qt frontend's label does: the captions beside the edit
// boxes then keep their rows whatever line spacing the system font has.
// Every "\r\n" breaks a line; a line wider than the label wraps at a space,
// or anywhere when it has none. Ampersands are drawn as they are.
#pragma once

#include <windows.h>

namespace win32ui {

// A label child of `parent` with the system's default GUI font (WM_SETFONT
// changes it), black text on the button face.
HWND createLabel(HWND parent, const wchar_t* text, int x, int y, int width, int height);

}  // namespace win32ui
