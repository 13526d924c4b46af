#include "frontends/win32/short_int_edit.h"

#include <algorithm>
#include <commctrl.h>

#include "diagram/text_conversion.h"
#include "frontends/win32/wide_text.h"

namespace win32ui {
namespace {

LRESULT CALLBACK editProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    switch (message) {
    case WM_CHAR:
        // Control characters (backspace and the like) pass; of the printable
        // ones only digits and the minus sign do.
        if (wParam >= 32 && !(wParam >= L'0' && wParam <= L'9') && wParam != L'-') return 0;
        break;
    case WM_KILLFOCUS: {
        const std::wstring text = windowText(window);
        const std::wstring value = normalizedShortInteger(text);
        if (value != text) SetWindowTextW(window, value.c_str());
        break;
    }
    case WM_NCDESTROY:
        RemoveWindowSubclass(window, editProc, 0);
        break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace

std::wstring normalizedShortInteger(const std::wstring& text) {
    const std::u16string_view utf16(reinterpret_cast<const char16_t*>(text.data()), text.size());
    const std::int32_t value = std::clamp<std::int32_t>(text::textToInteger(utf16), -32768, 32767);
    return value == 0 ? std::wstring() : widen(text::integerToUtf8(value));
}

HWND createShortIntEdit(HWND parent, int id, int x, int y, int width, int height, const wchar_t* text) {
    HWND edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL,
                                x, y, width, height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                GetModuleHandleW(nullptr), nullptr);
    if (edit) SetWindowSubclass(edit, editProc, 0, 0);
    return edit;
}

}  // namespace win32ui
