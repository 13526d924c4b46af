#include "frontends/win32/help_window.h"

#include <memory>

#include "behaviour/texts.h"
#include "frontends/win32/label.h"
#include "frontends/win32/picture_box.h"
#include "frontends/win32/resources.h"
#include "frontends/win32/ui_font.h"
#include "frontends/win32/wide_text.h"
#include "frontends/win32/scaled_window.h"
#include "frontends/win32/window_dpi.h"

namespace win32ui {
namespace {

// The frame's size at 96 dpi; at other resolutions its client area scales.
constexpr int kOuterWidth = 624, kOuterHeight = 650;
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

class HelpWindow : public ScaledWindow {
public:
    bool create(HWND owner) {
        const SIZE frame = outerSize(0, 0, kStyle, 0, behaviour::kBaseDpi);
        return createScaled(L"ZelvaroHelpWindow", reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), ClassIcon::Program,
                            widen(behaviour::texts::helpWindowTitle).c_str(), kStyle, kOuterWidth - frame.cx,
                            kOuterHeight - frame.cy, owner, true);
    }
    ~HelpWindow() override { destroy(); }

private:
    void onCreate() override {
        图片框1 = PictureBox::create(handle(), 0, 0, 475, 600, GetSysColor(COLOR_BTNFACE));
        if (图片框1) 图片框1->setPicture(resourceBytes(L"HELP_PICTURE"));
        图片框3 = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_ICON | SS_REALSIZECONTROL, 520, 8, 64,
                                  64, handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
        标签 = Label::create(handle(), widen(behaviour::texts::aboutText).c_str(), 504, 80, 96, 72);
        layOut();
    }
    void onScaleChanged() override {
        // The icon drawn at the size it is shown, not stretched.
        HICON before = icon;
        icon = programIcon(scale().px(64));
        SendMessageW(图片框3, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
        if (before) DestroyIcon(before);
    }
    void onDestroy() override {
        // The icon given to the static control is ours to free.
        if (icon) DestroyIcon(icon);
        icon = nullptr;
    }
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_CLOSE) {
            // The owner takes input again before this window goes, so that
            // it, not another program, becomes the active window.
            if (HWND owner = GetWindow(handle(), GW_OWNER)) EnableWindow(owner, TRUE);
        }
        return ScaledWindow::onMessage(message, wParam, lParam);
    }

    std::unique_ptr<PictureBox> 图片框1;
    HWND 图片框3 = nullptr;
    std::unique_ptr<Label> 标签;
    HICON icon = nullptr;
};

}  // namespace

void showHelpModal(HWND owner) {
    HelpWindow window;
    if (!window.create(owner)) return;
    HWND help = window.handle();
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
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE && (msg.hwnd == help || IsChild(help, msg.hwnd))) {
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
