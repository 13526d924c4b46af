#include "frontends/win32/hint_line.h"

#include <string>

#include "behaviour/canvas_hint.h"
#include "diagram/diagram_parameters.h"
#include "frontends/win32/ui_font.h"
#include "frontends/win32/wide_text.h"

namespace win32ui {

void drawHintLine(HDC dc, const RECT& area) {
    const behaviour::CanvasHint hint = behaviour::canvasHint(diagram::diagramParameters);
    const int saved = SaveDC(dc);
    SelectObject(dc, defaultGuiFont());
    SetBkMode(dc, TRANSPARENT);
    SIZE gap{};
    GetTextExtentPoint32W(dc, L"  ", 2, &gap);
    int x = area.left;
    const auto part = [&](const std::string& utf8, COLORREF colour) {
        if (utf8.empty() || x >= area.right) return;
        // Room for the ellipsis DT_MODIFYSTRING may write in.
        std::wstring text = widen(utf8);
        const std::size_t length = text.size();
        text.append(4, L'\0');
        RECT room{x, area.top, area.right, area.bottom};
        SetTextColor(dc, colour);
        DrawTextW(dc, text.data(), int(length), &room,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS | DT_MODIFYSTRING);
        SIZE shown{};
        GetTextExtentPoint32W(dc, text.c_str(), int(wcslen(text.c_str())), &shown);
        x += shown.cx + gap.cx;
    };
    part(hint.species, RGB(0x40, 0x40, 0x40));
    part(hint.warning, RGB(0xD0, 0x00, 0x00));
    RestoreDC(dc, saved);
}

}  // namespace win32ui
