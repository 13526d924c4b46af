// The canvas: a white child window with no drawing of its own; each paint
// hands its device context to the owner's callback.
#pragma once

#include <functional>
#include <windows.h>

namespace win32ui {

using PaintCallback = std::function<void(HDC)>;

// A canvas child of `parent`; `paint` runs inside WM_PAINT.
HWND createCanvas(HWND parent, int x, int y, int width, int height, PaintCallback paint);

// Invalidates the whole canvas with erasing; the paint follows from the
// message loop.
void requestRedraw(HWND canvas);

}  // namespace win32ui
