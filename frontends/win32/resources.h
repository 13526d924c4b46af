// The pictures built into the program as resources (assets/CMakeLists.txt
// names them): their bytes, decoded through the graphics library.
#pragma once

#include <windows.h>

#include "graphics/bitmap.h"
#include "graphics/conversions.h"

namespace win32ui {

// The bytes of an RCDATA resource of this program; empty when it has none.
graphics::ByteArray resourceBytes(const wchar_t* name);

// Decodes an RCDATA picture into `bitmap`; false when it is missing or
// cannot be decoded.
bool loadPicture(const wchar_t* name, graphics::Bitmap& bitmap);

// A GDI bitmap of the picture composed onto `background` (a COLORREF), for
// a button; null on failure. The caller deletes it.
HBITMAP pictureOnBackground(const wchar_t* name, COLORREF background);

// The program icon at the given size.
HICON programIcon(int size);

}  // namespace win32ui
