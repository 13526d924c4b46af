// The canvas: a white child window with no drawing of its own; each paint
// hands its device context to the owner's callback.
#pragma once

#include <functional>
#include <memory>
#include <windows.h>

#include "frontends/win32/window_base.h"

namespace win32ui {

using PaintCallback = std::function<void(HDC)>;

class Canvas : public WindowBase {
public:
    // A canvas child of `parent`; `paint` runs inside WM_PAINT. Null when
    // the window cannot be made.
    static std::unique_ptr<Canvas> create(HWND parent, int x, int y, int width, int height, PaintCallback paint);

    // Invalidates the whole canvas with erasing; the paint follows from the
    // message loop.
    void requestRedraw();

private:
    explicit Canvas(PaintCallback paint) : paint(std::move(paint)) {}
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    PaintCallback paint;
};

}  // namespace win32ui
