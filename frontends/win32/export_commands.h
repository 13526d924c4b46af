// The ways the diagram leaves the program, with their Windows parts: the
// save-file dialogs and the clipboard.
#pragma once

#include <cstdint>
#include <string>
#include <vector>
#include <windows.h>

#include "graphics/bitmap.h"

namespace win32ui {

// The save-file dialog: the PNG filter only, the folder must exist, an
// existing file of the name the save writes (".png" added) needs
// confirming. False when cancelled.
bool chooseSaveFileName(HWND owner, std::wstring& fileName);

// Save: asks for a name, saves the transparent PNG `scale` (1 … 8) times the
// window's picture under the name rule and tells the user when that fails.
void savePngCommand(HWND owner, int scale = 1);

// The SVG save dialog: the filter "SVG 矢量图（*.svg）", ".svg" added by the
// dialog, the folder must exist, an existing file needs confirming. False
// when cancelled.
bool chooseSvgFileName(HWND owner, std::wstring& fileName);

// Save SVG: asks for a name, writes the diagram as SVG (transparent around
// the drawing) under the name with ".svg" added unless it ends in it, and
// tells the user when that fails.
void saveSvgCommand(HWND owner);

// The packed DIB of a picture: BITMAPINFOHEADER, 24 bits per pixel, BI_RGB,
// rows bottom-up padded to 4 bytes, no colour table. Empty when its pixels
// cannot be read. A `scale` other than 1 records scale × 96 dpi.
std::vector<std::uint8_t> packedDib(graphics::Bitmap& picture, int scale = 1);

// Copy: renders on white, `scale` (1 … 8) times the window's picture, and
// hands the clipboard a CF_DIB block of it, and the same drawing as an
// enhanced metafile (CF_ENHMETAFILE) beside it.
void copyToClipboardCommand(HWND owner, int scale = 1);

}  // namespace win32ui
