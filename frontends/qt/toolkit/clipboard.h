// The clipboard service over Qt's clipboard, for a program that hands it a
// CF_DIB block. On this desktop the block is offered in the forms other
// programs paste: image/bmp (a BMP file built from the block), Qt's own
// image form and image/png, each made from the block only when a program
// asks for it. Beside it, a block of a format registered under a MIME type's
// name (RegisterClipboardFormatA("image/svg+xml"), as Windows programs name
// their SVG) is offered under that type, byte for byte.
#pragma once

#include "platform/win32/win32_export.h"
#include "platform/win32/windows_types.h"

#ifndef _WIN32  // on Windows the system provides these

constexpr UINT CF_DIB = 8;

// The number of the clipboard format `name` (0xC000 and above, the same
// number for the same name while the program runs); 0 for a null or empty
// name.
WIN32_API UINT WINAPI RegisterClipboardFormatA(LPCSTR name);

// Opens the clipboard for this program; FALSE when it is open already.
WIN32_API BOOL WINAPI OpenClipboard(HWND owner);
// Drops what the clipboard holds (freeing blocks it owns); needs it open.
WIN32_API BOOL WINAPI EmptyClipboard();
// Hands `data` (a movable global block) to the clipboard, which owns it from
// then on: it is freed once emptied and no longer read for a paste. CF_DIB
// and registered formats whose name is a MIME type (with a '/') are
// understood; returns the handle, or null on failure (a null or unreadable
// block, another format, or the clipboard not open).
WIN32_API HANDLE WINAPI SetClipboardData(UINT format, HANDLE data);
// Publishes what was set and closes the clipboard; FALSE when not open.
WIN32_API BOOL WINAPI CloseClipboard();

#endif  // _WIN32
