// What the Win32 window tests share: starting what the windows need,
// running the queued messages and reading where a control stands.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include "behaviour/view_types.h"
#include "diagram/diagram_parameters.h"
#include "graphics/graphics_session.h"

namespace win32test {

// Once per test program, before the first window: the common controls,
// the diagram's globals and the graphics library.
inline void startWindowTests() {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_TAB_CLASSES};
    InitCommonControlsEx(&controls);
    diagram::createDiagramGlobals();
    graphics::GraphicsSession::InitializeModule();
}

// Dispatches every queued message; a closed main window's WM_QUIT is dropped.
inline void pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// Where `control` stands in its parent's client area.
inline behaviour::Rect96 placeOf(HWND control) {
    RECT r;
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

}  // namespace win32test
