// A UTF-16 literal of the platform's WCHAR type: char16_t off Windows,
// wchar_t on Windows.
#pragma once

#ifdef _WIN32
#define WIDE(text) L##text
#else
#define WIDE(text) u##text
#endif
