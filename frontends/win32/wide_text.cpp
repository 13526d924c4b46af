/*
 * Converts between the program's UTF-8 strings and Windows' UTF-16 ones, and reads a window's
 * text. Each conversion first asks the system for the converted length, then converts into a
 * string of exactly that size.
 */
#include "frontends/win32/wide_text.h"

#include <windows.h>

namespace win32ui {

std::wstring widen(std::string_view utf8) {
    // Empty input returns at once, because the conversion calls fail on a zero length instead of
    // reporting zero.
    if (utf8.empty()) return {};
    const int units = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring wide(std::size_t(units), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), units);
    return wide;
}

std::string narrow(std::wstring_view utf16) {
    if (utf16.empty()) return {};
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), int(utf16.size()), nullptr, 0, nullptr, nullptr);
    std::string text(std::size_t(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), int(utf16.size()), text.data(), bytes, nullptr, nullptr);
    return text;
}

std::wstring windowText(HWND window) {
    // One extra unit leaves room for the terminating null that GetWindowTextW writes; the string
    // is then cut to the count it reports copied.
    std::wstring text(std::size_t(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(window, text.data(), int(text.size()))));
    return text;
}

}  // namespace win32ui
