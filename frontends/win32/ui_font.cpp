/*
 * Gives controls their fonts, each derived from the stock DEFAULT_GUI_FONT. The font is used as it
 * is, scaled from the system's resolution to another one, or made again at a chosen 96-dpi pixel
 * size and weight. The file also gives the centred position for a new window.
 */
#include "frontends/win32/ui_font.h"

#include <map>

#include "behaviour/dpi_scale.h"
#include "frontends/win32/window_dpi.h"

namespace win32ui {

HFONT defaultGuiFont() {
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

void useDefaultFont(HWND control) {
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(defaultGuiFont()), FALSE);
}

HFONT uiFont(int dpi) {
    // The stock font is made for the system's resolution.
    const int system = systemDpi();
    if (dpi == system) return defaultGuiFont();
    static std::map<int, HFONT> scaled;
    // operator[] inserts a null handle the first time a resolution is looked up, so a failed
    // creation leaves a null entry and is tried again on the next call.
    HFONT& font = scaled[dpi];
    if (!font) {
        LOGFONTW face{};
        GetObjectW(defaultGuiFont(), sizeof(face), &face);
        // MulDiv scales the stock height from the system's resolution and rounds; for example, -12
        // at 96 dpi becomes -18 at 144 dpi.
        face.lfHeight = MulDiv(face.lfHeight, dpi, system);
        // A width of 0 lets the font mapper choose the width that matches the new height.
        face.lfWidth = 0;
        font = CreateFontIndirectW(&face);
        if (!font) return defaultGuiFont();
    }
    return font;
}

HFONT createUiFont(int pixelSize, bool bold, int dpi) {
    LOGFONTW face{};
    GetObjectW(defaultGuiFont(), sizeof(face), &face);
    face.lfHeight = -behaviour::DpiScale{dpi}.px(pixelSize);  // negative: the character height, without the leading
    face.lfWidth = 0;
    face.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    return CreateFontIndirectW(&face);
}

POINT centredOnScreen(int outerWidth, int outerHeight) {
    return {(GetSystemMetrics(SM_CXSCREEN) - outerWidth) / 2, (GetSystemMetrics(SM_CYSCREEN) - outerHeight) / 2};
}

}  // namespace win32ui
