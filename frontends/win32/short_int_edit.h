// The edit box restricted to short integers: typing takes only digits and
// the minus sign, and losing the focus writes the value back clamped to
// -32768 ... 32767 (0 as the empty text). Pasted text is not filtered.
#pragma once

#include <string>
#include <windows.h>

namespace win32ui {

// A single-line edit box with a sunken border; its text changes reach the
// parent as EN_CHANGE under `id`.
HWND createShortIntEdit(HWND parent, int id, int x, int y, int width, int height, const wchar_t* text);

// What the box is normalised to when it loses the focus.
std::wstring normalizedShortInteger(const std::wstring& text);

}  // namespace win32ui
