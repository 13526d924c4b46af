// The names screen readers read through MSAA, from behaviour/
// accessible_names.h. Where a control's window text is what it shows (an
// edit box's number) or nothing (the canvas), the control answers
// WM_GETOBJECT with the system's own accessible object for it, but with
// its name, description and role from here.
#pragma once

#include <functional>
#include <string>
#include <windows.h>

namespace win32ui {

class MainWindow;

struct AccessibleText {
    std::wstring name;
    std::wstring description;
};

// Gives `control` what `describe` says whenever assistive technology asks;
// `role` (a ROLE_SYSTEM_ value) replaces the standard one unless 0.
void annotateControl(HWND control, std::function<AccessibleText()> describe, long role = 0);

// Names the main window's controls: the edit boxes by their captions, the
// presets by species, the colour picker by its colour, the canvas as a
// graphic named after the diagram, the donation picture.
void makeMainWindowAccessible(MainWindow& window);

// The colour picker's window text (what MSAA reads for an owner-drawn
// button), for colour `color`.
void nameColorPicker(HWND picker, COLORREF color);

// Tells assistive technology that the canvas's name and description may
// have changed with the diagram.
void announceCanvasChange(HWND canvas);

// Names the element table's cells by element ("铁 Fe"); the arrow keys move
// between them in the table's layout.
void makeElementTableAccessible(HWND table);

}  // namespace win32ui
