#include "frontends/win32/ui_font.h"

namespace win32ui {

HFONT defaultGuiFont() {
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

void useDefaultFont(HWND control) {
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(defaultGuiFont()), FALSE);
}

HFONT createUiFont(int pixelSize, bool bold) {
    LOGFONTW face{};
    GetObjectW(defaultGuiFont(), sizeof(face), &face);
    face.lfHeight = -pixelSize;  // negative: the character height, without the leading
    face.lfWidth = 0;
    face.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    return CreateFontIndirectW(&face);
}

POINT centredOnScreen(int outerWidth, int outerHeight) {
    return {(GetSystemMetrics(SM_CXSCREEN) - outerWidth) / 2, (GetSystemMetrics(SM_CYSCREEN) - outerHeight) / 2};
}

}  // namespace win32ui
