// The two ways the diagram leaves the program: a transparent PNG file and a
// CF_DIB block on the clipboard.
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

// The name saved under: the chosen one, with ".png" appended unless it
// already ends in exactly ".png" (upper case does not count).
std::wstring pngTargetName(const std::wstring& chosen);

// Save: asks for a name, renders transparent, writes the PNG through a
// temporary file beside the target, and tells the user when that fails.
void savePngCommand(HWND owner);

// The packed DIB of a picture: BITMAPINFOHEADER, 24 bits per pixel,
// BI_RGB, rows bottom-up padded to 4 bytes, no colour table. Empty when the
// picture's pixels cannot be read.
std::vector<std::uint8_t> packedDib(graphics::Bitmap& picture);

// Copy: renders on white and hands the clipboard a CF_DIB block of it.
void copyToClipboardCommand(HWND owner);

}  // namespace win32ui
