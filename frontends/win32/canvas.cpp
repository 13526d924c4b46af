#include "frontends/win32/canvas.h"

#include <memory>

#include "frontends/win32/window_class.h"

namespace win32ui {
namespace {

constexpr wchar_t kClass[] = L"ZelvaroCanvas";

LRESULT CALLBACK canvasProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* paint = reinterpret_cast<PaintCallback*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        if (paint && *paint) (*paint)(dc);
        EndPaint(window, &ps);
        return 0;
    }
    case WM_NCDESTROY:
        delete paint;
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

HWND createCanvas(HWND parent, int x, int y, int width, int height, PaintCallback paint) {
    if (!registerWindowClass(kClass, canvasProc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)))) return nullptr;
    HWND canvas = CreateWindowExW(0, kClass, L"", WS_CHILD | WS_VISIBLE, x, y, width, height, parent, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    if (canvas) SetWindowLongPtrW(canvas, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new PaintCallback(std::move(paint))));
    return canvas;
}

void requestRedraw(HWND canvas) {
    InvalidateRect(canvas, nullptr, TRUE);
}

}  // namespace win32ui
