// The program's window classes: each registered on first use, with the
// arrow cursor, and the program icon for top-level windows.
#pragma once

#include <windows.h>

namespace win32ui {

enum class ClassIcon { None, Program };

// Registers class `name` (a later call with the same name finds it there);
// `background` may be null for a class that paints all of itself. False
// when the class cannot be registered.
bool registerWindowClass(const wchar_t* name, WNDPROC procedure, HBRUSH background, ClassIcon icon = ClassIcon::None);

}  // namespace win32ui
