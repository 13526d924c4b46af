/*
 * Ties each window to its WindowBase object. create passes the object as the creation parameter.
 * The shared procedure stores it in the window's user data at WM_NCCREATE and then sends each
 * message to the object's virtual handlers, until WM_NCDESTROY clears the link on both sides.
 * attachedTo reads the link back only for windows whose class uses that procedure.
 */
#include "frontends/win32/window_base.h"

namespace win32ui {

WindowBase::~WindowBase() {
    if (!window) return;
    // The derived parts are gone: the window's last messages get the
    // system's handling only.
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    HWND gone = window;
    window = nullptr;
    DestroyWindow(gone);
}

void WindowBase::destroy() {
    if (window) DestroyWindow(window);
}

WindowBase* WindowBase::attachedTo(HWND window) {
    if (!window || !IsWindow(window)) return nullptr;
    WNDPROC procedureOf = reinterpret_cast<WNDPROC>(GetClassLongPtrW(window, GCLP_WNDPROC));
    // A window of another class may use its user data for something else, so the data is read only
    // when the class's procedure is this one.
    if (procedureOf != &WindowBase::procedure) return nullptr;
    return reinterpret_cast<WindowBase*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

bool WindowBase::create(const wchar_t* className, HBRUSH background, ClassIcon icon, DWORD exStyle,
                        const wchar_t* title, DWORD style, int x, int y, int width, int height, HWND parent, int id) {
    // A second create on an object that already has a window fails, so one object never holds two
    // windows.
    if (window || !registerWindowClass(className, &WindowBase::procedure, background, icon)) return false;
    CreateWindowExW(exStyle, className, title, style, x, y, width, height, parent,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), this);
    // procedure sets window during WM_NCCREATE inside CreateWindowExW, and WM_NCDESTROY clears it,
    // so the member tells whether creation succeeded.
    return window != nullptr;
}

LRESULT WindowBase::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK WindowBase::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // WM_NCCREATE is the first message that carries the CREATESTRUCTW, so the link is made here.
    // Any message that arrives before it finds null user data and gets DefWindowProcW.
    if (message == WM_NCCREATE) {
        auto* self = static_cast<WindowBase*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->window = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<WindowBase*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self) return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
    case WM_CREATE: self->onCreate(); return 0;
    // LOWORD is the command id, HIWORD the notification code, and lParam the sending control,
    // which is null for menus and accelerators.
    case WM_COMMAND: self->onCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)); return 0;
    case WM_DESTROY: self->onDestroy(); return 0;
    case WM_NCDESTROY:
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        self->window = nullptr;
        return DefWindowProcW(window, message, wParam, lParam);
    default: return self->onMessage(message, wParam, lParam);
    }
}

}  // namespace win32ui
