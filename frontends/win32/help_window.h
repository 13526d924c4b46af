// The help window: the usage picture, the program icon and the about text,
// shown modally over the main window.
#pragma once

#include <windows.h>

namespace win32ui {

// Builds a fresh help window owned by `owner`, disables the owner and runs a
// nested message loop until the help window closes.
void showHelpModal(HWND owner);

}  // namespace win32ui
