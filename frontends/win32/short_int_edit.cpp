/*
 * Makes edit boxes for short integers by subclassing a standard EDIT control. editProc drops the
 * typed characters that behaviour::keepsTypedCharacter rejects. When the box loses the focus,
 * editProc rewrites its text through behaviour::normalizedShortInteger. The wide-string overload
 * converts between wchar_t and char16_t for that call.
 */
#include "frontends/win32/short_int_edit.h"

#include <commctrl.h>

#include "behaviour/short_integer.h"
#include "frontends/win32/wide_text.h"

namespace win32ui {
namespace {

LRESULT CALLBACK editProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    switch (message) {
    case WM_CHAR:
        // The edit control would type Ctrl+Backspace's DEL as a character.
        if (wParam == 0x7F || !behaviour::keepsTypedCharacter(char16_t(wParam))) return 0;
        break;
    case WM_KILLFOCUS: {
        const std::wstring text = windowText(window);
        const std::wstring value = normalizedShortInteger(text);
        // Only a changed text is written back, so a value that is already normal does not cause
        // another EN_CHANGE.
        if (value != text) SetWindowTextW(window, value.c_str());
        break;
    }
    // The subclass is removed at the window's last message; the message still goes on to the
    // default handling below.
    case WM_NCDESTROY: RemoveWindowSubclass(window, editProc, 0); break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace

std::wstring normalizedShortInteger(const std::wstring& text) {
    const std::u16string value = behaviour::normalizedShortInteger(
        std::u16string_view(reinterpret_cast<const char16_t*>(text.data()), text.size()));
    // wchar_t is 16 bits on Windows, so each char16_t unit is copied across unchanged.
    return std::wstring(value.begin(), value.end());
}

HWND createShortIntEdit(HWND parent, int id, int x, int y, int width, int height, const wchar_t* text) {
    HWND edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", text,
                                WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, x, y, width, height,
                                parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr),
                                nullptr);
    if (edit) SetWindowSubclass(edit, editProc, 0, 0);
    return edit;
}

}  // namespace win32ui
