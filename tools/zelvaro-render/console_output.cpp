/*
 * Converts text between the UTF-8 that the tool writes and the UTF-16 that the Windows
 * wide-character calls take, and wraps a few console and message-box calls around that conversion.
 * wide and utf8 each call the converter twice: first with no buffer to learn the length, then into
 * a string of exactly that size. systemReason gets the system's message for an error code as
 * UTF-16, trims its trailing whitespace and closing full stop, and returns it as UTF-8.
 */
#include "tools/zelvaro-render/console_output.h"

#include <windows.h>

#include <cwctype>

namespace console {
namespace {

std::wstring wide(std::string_view utf8) {
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    // A length of 0, from empty input or failed conversion, gives an empty string rather than a
    // negative size.
    std::wstring text(std::size_t(length > 0 ? length : 0), L'\0');
    if (length > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), text.data(), length);
    return text;
}

std::string utf8(std::wstring_view text) {
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(std::size_t(length > 0 ? length : 0), '\0');
    if (length > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), bytes.data(), length, nullptr, nullptr);
    return bytes;
}

}  // namespace

void useUtf8() {
    SetConsoleOutputCP(CP_UTF8);
}

bool isOwnConsole() {
    // Room for two process ids is enough: a count of exactly 1 means this process is the only one
    // attached to the console.
    DWORD processes[2];
    return GetConsoleProcessList(processes, 2) == 1;
}

void showInMessageBox(std::string_view text) {
    MessageBoxW(nullptr, wide(text).c_str(), L"zelvaro-render", MB_OK | MB_ICONINFORMATION);
}

std::string systemReason(unsigned long code) {
    // The UTF-16 text, not the ANSI one: the rest of every message is UTF-8.
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    // On failure the message falls back to the bare code, e.g. "system error 5".
    if (length == 0 || !buffer) return "system error " + std::to_string(code);
    std::wstring_view text(buffer, length);
    while (!text.empty() && std::iswspace(text.back())) text.remove_suffix(1);
    // Said after a colon, as the other reasons are: no closing full stop.
    if (!text.empty() && (text.back() == L'.' || text.back() == L'\u3002')) text.remove_suffix(1);
    std::string reason = utf8(text);
    // Freed only after the UTF-8 copy is made, because text points into this system-allocated
    // buffer.
    LocalFree(buffer);
    return reason;
}

}  // namespace console
