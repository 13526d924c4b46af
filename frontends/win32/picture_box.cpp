#include "frontends/win32/picture_box.h"

#include "graphics/graphics.h"

namespace win32ui {

std::unique_ptr<PictureBox> PictureBox::create(HWND parent, int x, int y, int width, int height, COLORREF background) {
    std::unique_ptr<PictureBox> box(new PictureBox(background));
    // Paints all of itself, so no background brush.
    if (!box->WindowBase::create(L"ZelvaroPictureBox", nullptr, ClassIcon::None, 0, L"", WS_CHILD | WS_VISIBLE, x, y,
                                 width, height, parent))
        return nullptr;
    return box;
}

PictureBox::~PictureBox() {
    picture.DisposeBitmap();
}

void PictureBox::setPicture(const graphics::ByteArray& encoded) {
    picture.DisposeBitmap();
    if (!encoded.empty()) picture.CreateBitmapFromStream(encoded, false);
    if (handle()) InvalidateRect(handle(), nullptr, FALSE);
}

void PictureBox::paint(HDC dc) {
    RECT client;
    GetClientRect(handle(), &client);
    graphics::Graphics surface;
    surface.CreateFromHDC(dc);
    const std::uint32_t argb = 0xFF000000u | (GetRValue(background) << 16) | (GetGValue(background) << 8) |
                               GetBValue(background);
    surface.GraphicsClear(argb);
    if (picture.IsValid()) {
        surface.SetInterpolationMode(7);  // high-quality bicubic: the cards shrink by a factor of eight
        surface.DrawImageRectRectI(picture, 0, 0, client.right, client.bottom);
    }
    surface.DeleteGraphics();
    surface.Destroy();
}

void PictureBox::onDestroy() {
    // Given back with the window, while the graphics library still runs.
    picture.DisposeBitmap();
}

LRESULT PictureBox::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND: return 1;  // the paint covers the whole box
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(handle(), &ps);
        paint(dc);
        EndPaint(handle(), &ps);
        return 0;
    }
    }
    return WindowBase::onMessage(message, wParam, lParam);
}

}  // namespace win32ui
