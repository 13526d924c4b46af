// What zelvaro-render shows on Windows: every message in UTF-8, the system's
// reasons included, and its help in a message box when nobody could read a
// console.
#pragma once

#ifdef _WIN32
#include <string>
#include <string_view>

namespace console {

// Makes the console show the program's UTF-8 output.
void useUtf8();

// True when the program runs in a console of its own, which closes as soon
// as it ends: started from Explorer, not from a command prompt.
bool isOwnConsole();

// Shows `utf8` in a message box titled with the program's name.
void showInMessageBox(std::string_view utf8);

// The system's text for a Win32 error code, in UTF-8, without the line
// break the system ends it with. The code's number when there is none.
std::string systemReason(unsigned long code);

}  // namespace console
#endif
