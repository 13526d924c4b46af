/*
 * Makes an owner-drawn button, draws it as a framed colour swatch with a drop-down arrow, and runs
 * the system colour dialog. The colour itself stays with the caller, which passes it both to the
 * drawing and to the dialog.
 */
#include "frontends/win32/color_picker.h"

#include <commdlg.h>

#include "frontends/win32/scaled_window.h"

namespace win32ui {

HWND createColorPicker(HWND parent, int id, int x, int y, int width, int height) {
    return CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, x, y, width, height,
                           parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr),
                           nullptr);
}

bool chooseColor(HWND owner, COLORREF& color) {
    // Static, so the dialog's sixteen custom colours persist across openings within the process.
    static COLORREF custom[16] = {};
    for (COLORREF& c : custom)
        if (c == 0) c = RGB(255, 255, 255);
    CHOOSECOLORW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.rgbResult = color;
    dialog.lpCustColors = custom;
    dialog.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR;
    if (!ChooseColorW(&dialog)) return false;
    // Keeps only the 24 colour bits, dropping the high byte of the COLORREF.
    color = dialog.rgbResult & 0x00FFFFFF;
    return true;
}

void drawColorPicker(const DRAWITEMSTRUCT& item, COLORREF color) {
    const behaviour::DpiScale scale = ScaledWindow::scaleOf(item.hwndItem);
    RECT frame = item.rcItem;
    const bool pressed = item.itemState & ODS_SELECTED;
    DrawFrameControl(item.hDC, &frame, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
    RECT swatch = frame;
    // At 96 dpi the swatch sits 5 pixels inside the frame, and 12 pixels at its right are left for
    // the arrow.
    const int inset = scale.px(5);
    InflateRect(&swatch, -inset, -inset);
    // A drop-down arrow at the right, as a colour chooser shows it.
    const int arrowWidth = scale.px(12);
    swatch.right -= arrowWidth;
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(item.hDC, &swatch, brush);
    DeleteObject(brush);
    FrameRect(item.hDC, &swatch, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // The arrow is centred in that strip; for example, a frame right edge of 100 with an inset of
    // 5 puts its middle at 100 − 5 − 6 = 89.
    const int cx = frame.right - inset - arrowWidth / 2, cy = (frame.top + frame.bottom) / 2;
    const int half = scale.px(4), rise = scale.px(2);
    POINT arrow[3] = {{cx - half, cy - rise}, {cx + half, cy - rise}, {cx, cy + rise}};
    HGDIOBJ oldBrush = SelectObject(item.hDC, GetStockObject(BLACK_BRUSH));
    Polygon(item.hDC, arrow, 3);
    SelectObject(item.hDC, oldBrush);
    if (item.itemState & ODS_FOCUS) {
        RECT focus = frame;
        InflateRect(&focus, -scale.px(3), -scale.px(3));
        DrawFocusRect(item.hDC, &focus);
    }
}

}  // namespace win32ui
