/*
 * Registers a window class for this module once per name. A class that already exists under that
 * name is accepted as it is. Otherwise a new class is made with the given procedure and
 * background, the arrow cursor and, if asked for, the program icon at the system's two icon sizes.
 */
#include "frontends/win32/window_class.h"

#include "frontends/win32/resources.h"

namespace win32ui {

bool registerWindowClass(const wchar_t* name, WNDPROC procedure, HBRUSH background, ClassIcon icon) {
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof(existing);
    // A class already registered keeps its first procedure, background and icons; the arguments of
    // later calls are ignored.
    if (GetClassInfoExW(GetModuleHandleW(nullptr), name, &existing)) return true;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = procedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    if (icon == ClassIcon::Program) {
        wc.hIcon = programIcon(GetSystemMetrics(SM_CXICON));
        wc.hIconSm = programIcon(GetSystemMetrics(SM_CXSMICON));
    }
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512) /* IDC_ARROW */);
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    return RegisterClassExW(&wc) != 0;
}

}  // namespace win32ui
