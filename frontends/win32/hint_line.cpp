/*
 * Draws the hint line's parts left to right across the hint area at the canvas's scale, each in
 * its own colour and followed by a fixed gap. A part that overruns the area is cut with an
 * ellipsis.
 */
#include "frontends/win32/hint_line.h"

#include <string>

#include "behaviour/hint_line.h"
#include "diagram/diagram_parameters.h"
#include "frontends/win32/ui_font.h"
#include "frontends/win32/wide_text.h"

namespace win32ui {

void drawHintLine(HDC dc, const behaviour::DpiScale& scale) {
    const behaviour::Rect96 area = scale.rect(behaviour::kHintArea);
    // Saved so the font, background mode and text colour set here are undone by RestoreDC at the
    // end.
    const int saved = SaveDC(dc);
    SelectObject(dc, uiFont(scale.dpi));
    SetBkMode(dc, TRANSPARENT);
    const std::wstring gapText = widen(behaviour::kHintGap);
    SIZE gap{};
    GetTextExtentPoint32W(dc, gapText.c_str(), int(gapText.size()), &gap);
    int x = area.x;
    for (const behaviour::HintPart& part : behaviour::hintLine(diagram::diagramParameters)) {
        if (x >= area.right()) break;
        // Room for the ellipsis DT_MODIFYSTRING may write in.
        std::wstring text = widen(part.text);
        const std::size_t length = text.size();
        text.append(4, L'\0');
        RECT room{x, area.y, area.right(), area.bottom()};
        SetTextColor(dc, RGB(part.colour.red, part.colour.green, part.colour.blue));
        DrawTextW(dc, text.data(), int(length), &room,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS | DT_MODIFYSTRING);
        SIZE shown{};
        // Measures the text as drawn, up to its first null, so a part shortened with an ellipsis
        // advances x only by its shown width.
        GetTextExtentPoint32W(dc, text.c_str(), int(wcslen(text.c_str())), &shown);
        x += shown.cx + gap.cx;
    }
    RestoreDC(dc, saved);
}

}  // namespace win32ui
