/*
 * Reads display resolutions through user32 calls that may be absent. Each call is looked up by
 * name once and kept in a function-local static. A missing or failing call falls back to an older
 * one. Every resolution returned passes through behaviour::usableDpi.
 */
#include "frontends/win32/window_dpi.h"

#include "behaviour/dpi_scale.h"

namespace win32ui {
namespace {

// The per-window calls exist from Windows 10 1607 on; they are looked up,
// so that the program still starts on Windows 7.
template <typename Function>
Function user32Function(const char* name) {
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    // GetProcAddress returns null when the export is absent; the cast through void* turns its
    // FARPROC into the requested function type.
    return user32 ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name))) : nullptr;
}

}  // namespace

int systemDpi() {
    using GetDpiForSystemFunction = UINT(WINAPI*)();
    static const auto forSystem = user32Function<GetDpiForSystemFunction>("GetDpiForSystem");
    if (forSystem) return behaviour::usableDpi(int(forSystem()));
    HDC screen = GetDC(nullptr);
    // Without GetDpiForSystem, the screen's LOGPIXELSY is taken as the system's resolution, and
    // kBaseDpi is used when no screen device context can be got.
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : behaviour::kBaseDpi;
    if (screen) ReleaseDC(nullptr, screen);
    return behaviour::usableDpi(dpi);
}

int windowDpi(HWND window) {
    using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
    static const auto forWindow = user32Function<GetDpiForWindowFunction>("GetDpiForWindow");
    if (forWindow && window) {
        const UINT dpi = forWindow(window);
        // GetDpiForWindow returns 0 for an invalid window; that case falls through to the system's
        // resolution.
        if (dpi) return behaviour::usableDpi(int(dpi));
    }
    return systemDpi();
}

SIZE outerSize(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, int dpi) {
    using AdjustForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
    static const auto adjustForDpi = user32Function<AdjustForDpiFunction>("AdjustWindowRectExForDpi");
    RECT outer{0, 0, clientWidth, clientHeight};
    // AdjustWindowRectEx measures the frame only at the system's resolution, so it is the fallback
    // when the per-dpi call is absent or fails; FALSE means no menu bar.
    if (!adjustForDpi || !adjustForDpi(&outer, style, FALSE, exStyle, UINT(dpi)))
        AdjustWindowRectEx(&outer, style, FALSE, exStyle);
    return {outer.right - outer.left, outer.bottom - outer.top};
}

}  // namespace win32ui
