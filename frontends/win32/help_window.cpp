#include "frontends/win32/help_window.h"

#include "frontends/win32/label.h"
#include "frontends/win32/picture_box.h"
#include "frontends/win32/resources.h"
#include "frontends/win32/ui_font.h"
#include "frontends/win32/window_class.h"

namespace win32ui {
namespace {

constexpr wchar_t kClass[] = L"ZelvaroHelpWindow";
constexpr int kOuterWidth = 624, kOuterHeight = 650;
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

void createControls(HWND window) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    HWND 图片框1 = createPictureBox(window, 0, 0, 475, 600, GetSysColor(COLOR_BTNFACE));
    setPicture(图片框1, resourceBytes(L"HELP_PICTURE"));

    HWND 图片框3 = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_ICON | SS_REALSIZECONTROL, 520, 8,
                                   64, 64, window, nullptr, instance, nullptr);
    SendMessageW(图片框3, STM_SETICON, reinterpret_cast<WPARAM>(programIcon(64)), 0);

    createLabel(window, L"Zelvaro\r\n版本：1.5\r\n状态：正式版\r\n\r\n最后更新：\r\n2018.7.17", 504, 80, 96, 72);
}

LRESULT CALLBACK helpProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        createControls(window);
        return 0;
    case WM_CLOSE:
        // The owner takes input again before this window goes, so that it,
        // not another program, becomes the active window.
        if (HWND owner = GetWindow(window, GW_OWNER)) EnableWindow(owner, TRUE);
        break;
    case WM_DESTROY: {
        // The icon given to the static control is ours to free.
        HWND icon = FindWindowExW(window, nullptr, L"STATIC", nullptr);
        for (; icon; icon = FindWindowExW(window, icon, L"STATIC", nullptr))
            if (HICON h = reinterpret_cast<HICON>(SendMessageW(icon, STM_GETICON, 0, 0))) DestroyIcon(h);
        return 0;
    }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

void showHelpModal(HWND owner) {
    if (!registerWindowClass(kClass, helpProc, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), ClassIcon::Program))
        return;
    const POINT at = centredOnScreen(kOuterWidth, kOuterHeight);
    HWND help = CreateWindowExW(0, kClass, L"帮助窗口", kStyle, at.x, at.y, kOuterWidth, kOuterHeight, owner, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    if (!help) return;
    const bool ownerWasEnabled = owner && IsWindowEnabled(owner);
    if (owner) EnableWindow(owner, FALSE);
    ShowWindow(help, SW_SHOW);

    // The nested loop: the main window still repaints and its timer ticks,
    // but takes no input while it is disabled.
    MSG msg;
    bool quit = false;
    while (IsWindow(help)) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got <= 0) {
            quit = true;
            break;
        }
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE &&
            (msg.hwnd == help || IsChild(help, msg.hwnd))) {
            PostMessageW(help, WM_CLOSE, 0, 0);
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    if (owner && ownerWasEnabled) EnableWindow(owner, TRUE);
    if (owner) SetActiveWindow(owner);
    if (quit) PostQuitMessage(int(msg.wParam));
}

}  // namespace win32ui
