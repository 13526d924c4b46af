// The one way a window of this program is tied to its C++ object. A class
// derives from WindowBase, creates its window through create(), and handles
// messages in its member handlers; one window procedure dispatches to them.
//
// Lifetime: the object's C++ owner (a unique_ptr) owns it. The window is
// attached from WM_NCCREATE until WM_NCDESTROY; after that handle() is null
// and the object lives on until its owner lets it go. An object let go
// while its window still stands destroys the window: a class whose
// handlers must see that (WM_DESTROY) calls destroy() in its own destructor,
// since by the base's destructor they are gone.
#pragma once

#include <windows.h>

#include "frontends/win32/window_class.h"

namespace win32ui {

class WindowBase {
public:
    WindowBase(const WindowBase&) = delete;
    WindowBase& operator=(const WindowBase&) = delete;
    virtual ~WindowBase();

    // Null before create() and once the window is gone.
    HWND handle() const { return window; }
    // Destroys the window, if it still stands.
    void destroy();

    // The object attached to `window`, or null (not one of ours, or gone).
    static WindowBase* attachedTo(HWND window);

protected:
    WindowBase() = default;

    // Registers `className` on first use, with the one window procedure, and
    // creates the window attached to this object. False when it could not
    // be made.
    bool create(const wchar_t* className, HBRUSH background, ClassIcon icon, DWORD exStyle, const wchar_t* title,
                DWORD style, int x, int y, int width, int height, HWND parent, int id = 0);

    // The member handlers. WM_CREATE, WM_COMMAND and WM_DESTROY have their
    // own; every other message goes to onMessage, whose default is the
    // system's handling.
    virtual void onCreate() {}
    virtual void onCommand(int /*id*/, int /*code*/, HWND /*control*/) {}
    virtual void onDestroy() {}
    virtual LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    HWND window = nullptr;
};

}  // namespace win32ui
