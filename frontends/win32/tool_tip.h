// Tool tips: the text shown when the mouse rests on a control.
#pragma once

#include <string>
#include <windows.h>

namespace win32ui {

// A tool-tip control for the controls of `owner` (destroyed with it).
HWND createToolTips(HWND owner);

// Shows `text` over `control`.
void addToolTip(HWND toolTips, HWND control, const std::wstring& text);

}  // namespace win32ui
