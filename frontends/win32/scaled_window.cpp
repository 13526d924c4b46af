#include "frontends/win32/scaled_window.h"

#include <utility>

#include "frontends/win32/resources.h"
#include "frontends/win32/ui_font.h"
#include "frontends/win32/window_dpi.h"

namespace win32ui {

ScaledWindow::~ScaledWindow() {
    // The icons outlive the window that shows them.
    destroy();
    for (HICON icon : {smallIcon, bigIcon})
        if (icon) DestroyIcon(icon);
}

behaviour::DpiScale ScaledWindow::scaleOf(HWND window) {
    const auto* scaled = dynamic_cast<const ScaledWindow*>(WindowBase::attachedTo(GetAncestor(window, GA_ROOT)));
    return scaled ? scaled->scale() : behaviour::DpiScale{};
}

bool ScaledWindow::createScaled(const wchar_t* className, HBRUSH background, ClassIcon icon, const wchar_t* title,
                                DWORD style, int width96, int height96, HWND owner, bool centred) {
    clientWidth96 = width96;
    clientHeight96 = height96;
    scale_ = {systemDpi()};
    const SIZE outer = outerSize(scale_.px(width96), scale_.px(height96), style, 0, scale_.dpi);
    POINT at{CW_USEDEFAULT, CW_USEDEFAULT};
    if (centred) at = centredOnScreen(outer.cx, outer.cy);
    return create(className, background, icon, 0, title, style, at.x, at.y, outer.cx, outer.cy, owner);
}

void ScaledWindow::record(HWND parent) {
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT at{};
        GetWindowRect(child, &at);
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&at), 2);
        const auto font = reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0));
        places.push_back(
            {child, parent, {at.left, at.top, at.right - at.left, at.bottom - at.top}, font == defaultGuiFont()});
        if (GetWindowLongPtrW(child, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) record(child);
    }
}

void ScaledWindow::layOut() {
    // The controls were made at their 96-dpi places, in the stock font;
    // the window at the system's resolution.
    const int madeAt = scale_.dpi;
    places.clear();
    record(handle());
    const int shownAt = windowDpi(handle());
    if (shownAt != behaviour::kBaseDpi || madeAt != behaviour::kBaseDpi)
        applyScale(shownAt, nullptr);
    else
        onScaleChanged();
}

void ScaledWindow::applyScale(int dpi, const RECT* suggested) {
    HWND window = handle();
    scale_ = {dpi};
    // The frame keeps the top-left corner Windows chose; the client area
    // is the 96-dpi one at the new scale.
    const SIZE outer = outerSize(scale_.px(clientWidth96), scale_.px(clientHeight96),
                                 DWORD(GetWindowLongPtrW(window, GWL_STYLE)),
                                 DWORD(GetWindowLongPtrW(window, GWL_EXSTYLE)), dpi);
    RECT now{};
    GetWindowRect(window, &now);
    const POINT corner = suggested ? POINT{suggested->left, suggested->top} : POINT{now.left, now.top};
    SetWindowPos(window, nullptr, corner.x, corner.y, outer.cx, outer.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    // Where the frame is not drawn at the window's resolution after all
    // (an older system, or Wine), the client area is made right by what it
    // lacks.
    RECT client{};
    GetClientRect(window, &client);
    const int wantWidth = scale_.px(clientWidth96), wantHeight = scale_.px(clientHeight96);
    if (client.right != wantWidth || client.bottom != wantHeight)
        SetWindowPos(window, nullptr, 0, 0, outer.cx + wantWidth - client.right, outer.cy + wantHeight - client.bottom,
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    HFONT font = uiFont(dpi);
    for (const Place& place : places) {
        // A control destroyed since, or whose handle now names another window.
        if (!IsWindow(place.control) || GetParent(place.control) != place.parent) continue;
        const behaviour::Rect96 at = scale_.rect(place.at96);
        MoveWindow(place.control, at.x, at.y, at.width, at.height, FALSE);
        if (place.uiFont) SendMessageW(place.control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    // The caption's icons at the size they are shown, for a window with
    // the program's icon.
    if (GetClassLongPtrW(window, GCLP_HICONSM)) {
        for (const auto& [which, side] : {std::pair{ICON_SMALL, 16}, std::pair{ICON_BIG, 32}}) {
            HICON& kept = which == ICON_SMALL ? smallIcon : bigIcon;
            HICON before = kept;
            kept = programIcon(scale_.px(side));
            SendMessageW(window, WM_SETICON, which, reinterpret_cast<LPARAM>(kept));
            if (before) DestroyIcon(before);
        }
    }
    onScaleChanged();
    InvalidateRect(window, nullptr, TRUE);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

LRESULT ScaledWindow::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DPICHANGED) {
        applyScale(behaviour::usableDpi(HIWORD(wParam)), reinterpret_cast<const RECT*>(lParam));
        return 0;
    }
    return WindowBase::onMessage(message, wParam, lParam);
}

}  // namespace win32ui
