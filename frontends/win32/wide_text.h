// UTF-8 and UTF-16 texts of the Win32 frontend: the program's texts are
// written in UTF-8, Windows takes them as UTF-16.
#pragma once

#include <string>
#include <string_view>
#include <windows.h>

namespace win32ui {

std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view utf16);

// A window's or control's text.
std::wstring windowText(HWND window);

}  // namespace win32ui
