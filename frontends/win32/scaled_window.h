// A top-level window laid out from 96-dpi numbers at the resolution it is
// shown at. The window makes its controls at their 96-dpi places, as the
// layout gives them, and then calls layOut(): every control is moved to its
// place at the window's resolution and given the UI font made for it. When
// Windows moves the window to a screen of another resolution
// (WM_DPICHANGED), the same happens again from the recorded 96-dpi places.
#pragma once

#include <vector>
#include <windows.h>

#include "behaviour/dpi_scale.h"
#include "frontends/win32/window_base.h"

namespace win32ui {

class ScaledWindow : public WindowBase {
public:
    ~ScaledWindow() override;
    const behaviour::DpiScale& scale() const { return scale_; }
    // The scale of the top-level window of ours that holds `window`; 96 dpi
    // for any other.
    static behaviour::DpiScale scaleOf(HWND window);

protected:
    // Creates the window with a client area of clientWidth96 × clientHeight96
    // at the system's resolution, centred on the screen or where the system
    // puts new windows.
    bool createScaled(const wchar_t* className, HBRUSH background, ClassIcon icon, const wchar_t* title, DWORD style,
                      int clientWidth96, int clientHeight96, HWND owner, bool centred);
    // Records the 96-dpi places of the controls made so far (the children
    // of the window and of its control parents, such as a group box) and
    // lays them out at the window's resolution.
    void layOut();
    // The window's own fonts, pictures and controls made after layOut()
    // are made for the scale here: once from layOut(), and again whenever
    // the scale changes (the recorded controls have moved by then).
    virtual void onScaleChanged() {}

    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct Place {
        HWND control;
        HWND parent;
        behaviour::Rect96 at96;
        bool uiFont;  // shows its text in the default GUI font
    };
    void record(HWND parent);
    void applyScale(int dpi, const RECT* suggested);

    std::vector<Place> places;
    behaviour::DpiScale scale_;
    int clientWidth96 = 0, clientHeight96 = 0;
    HICON smallIcon = nullptr, bigIcon = nullptr;  // the caption's, once scaled
};

}  // namespace win32ui
