// A picture box: shows one picture stretched over the whole box, composed
// through its alpha channel onto the box's background colour.
#pragma once

#include <windows.h>

#include "graphics/conversions.h"

namespace win32ui {

HWND createPictureBox(HWND parent, int x, int y, int width, int height, COLORREF background);

// Sets the picture from the bytes of an encoded picture file (null bytes or
// undecodable ones leave the box empty) and repaints the box.
void setPicture(HWND pictureBox, const graphics::ByteArray& encoded);

}  // namespace win32ui
