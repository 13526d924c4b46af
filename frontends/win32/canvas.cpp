/*
 * A child window whose painting is left wholly to a callback. create makes it with a white
 * background brush, WM_PAINT runs the callback between BeginPaint and EndPaint, and requestRedraw
 * invalidates it so the next paint runs the callback again.
 */
#include "frontends/win32/canvas.h"

namespace win32ui {

std::unique_ptr<Canvas> Canvas::create(HWND parent, int x, int y, int width, int height, PaintCallback paint) {
    std::unique_ptr<Canvas> canvas(new Canvas(std::move(paint)));
    if (!canvas->WindowBase::create(L"ZelvaroCanvas", static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)), ClassIcon::None,
                                    0, L"", WS_CHILD | WS_VISIBLE, x, y, width, height, parent))
        return nullptr;
    return canvas;
}

void Canvas::requestRedraw() {
    if (handle()) InvalidateRect(handle(), nullptr, TRUE);
}

LRESULT Canvas::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(handle(), &ps);
        if (paint) paint(dc);
        EndPaint(handle(), &ps);
        return 0;
    }
    return WindowBase::onMessage(message, wParam, lParam);
}

}  // namespace win32ui
