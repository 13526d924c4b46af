#include "frontends/win32/picture_box.h"

#include "frontends/win32/window_class.h"
#include "graphics/bitmap.h"
#include "graphics/graphics.h"

namespace win32ui {
namespace {

constexpr wchar_t kClass[] = L"ZelvaroPictureBox";

struct PictureBox {
    COLORREF background;
    graphics::Bitmap picture;
};

PictureBox* boxOf(HWND window) {
    return reinterpret_cast<PictureBox*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

void paint(HWND window, HDC dc, PictureBox& box) {
    RECT client;
    GetClientRect(window, &client);
    graphics::Graphics surface;
    surface.CreateFromHDC(dc);
    const std::uint32_t argb = 0xFF000000u | (GetRValue(box.background) << 16) | (GetGValue(box.background) << 8) |
                               GetBValue(box.background);
    surface.GraphicsClear(argb);
    if (box.picture.IsValid()) {
        surface.SetInterpolationMode(7);  // high-quality bicubic: the cards shrink by a factor of eight
        surface.DrawImageRectRectI(box.picture, 0, 0, client.right, client.bottom);
    }
    surface.DeleteGraphics();
    surface.Destroy();
}

LRESULT CALLBACK pictureBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    PictureBox* box = boxOf(window);
    switch (message) {
    case WM_ERASEBKGND:
        return 1;  // the paint covers the whole box
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        if (box) paint(window, dc, *box);
        EndPaint(window, &ps);
        return 0;
    }
    case WM_NCDESTROY:
        if (box) box->picture.DisposeBitmap();
        delete box;
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

HWND createPictureBox(HWND parent, int x, int y, int width, int height, COLORREF background) {
    if (!registerWindowClass(kClass, pictureBoxProc, nullptr)) return nullptr;
    HWND window = CreateWindowExW(0, kClass, L"", WS_CHILD | WS_VISIBLE, x, y, width, height, parent, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    if (window) SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new PictureBox{background, {}}));
    return window;
}

void setPicture(HWND pictureBox, const graphics::ByteArray& encoded) {
    PictureBox* box = boxOf(pictureBox);
    if (!box) return;
    box->picture.DisposeBitmap();
    if (!encoded.empty()) box->picture.CreateBitmapFromStream(encoded, false);
    InvalidateRect(pictureBox, nullptr, FALSE);
}

}  // namespace win32ui
