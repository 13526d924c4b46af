// A multi-line label that places its lines at a fixed pitch, the font's em
// height, as the Qt frontend's label does: the captions beside the edit
// boxes then keep their rows whatever line spacing the system font has.
// Every "\r\n" breaks a line; a line wider than the label wraps at a space,
// or anywhere when it has none. Ampersands are drawn as they are.
#pragma once

#include <memory>
#include <windows.h>

#include "frontends/win32/window_base.h"

namespace win32ui {

class Label : public WindowBase {
public:
    // A label child of `parent` with the system's default GUI font
    // (WM_SETFONT changes it), black text on the button face. Null when the
    // window cannot be made.
    static std::unique_ptr<Label> create(HWND parent, const wchar_t* text, int x, int y, int width, int height);

private:
    Label() = default;
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    HFONT currentFont() const;
    void paint();

    HFONT font = nullptr;  // null: the default GUI font
};

}  // namespace win32ui
