// The two ways the diagram leaves the program, with their Windows parts: the
// save-file dialog and the clipboard.
#pragma once

#include <cstdint>
#include <string>
#include <vector>
#include <windows.h>

#include "graphics/bitmap.h"

namespace win32ui {

// The save-file dialog: the PNG filter only, the folder must exist, an
// existing file needs confirming, no extension added. False when cancelled.
bool chooseSaveFileName(HWND owner, std::wstring& fileName);

// Save: asks for a name, saves the transparent PNG under the name rule and
// tells the user when that fails.
void savePngCommand(HWND owner);

// The packed DIB of a picture: BITMAPINFOHEADER, 24 bits per pixel, BI_RGB,
// rows bottom-up padded to 4 bytes, no colour table. Empty when its pixels
// cannot be read.
std::vector<std::uint8_t> packedDib(graphics::Bitmap& picture);

// Copy: renders on white and hands the clipboard a CF_DIB block of it.
void copyToClipboardCommand(HWND owner);

}  // namespace win32ui
