// The export table's rows with their Windows parts: the save dialog, the
// message box for a failed save, and the clipboard.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include <windows.h>

#include "behaviour/export_actions.h"

namespace win32ui {

// Asks for a file name for a save row; false when cancelled.
using FileChooser = std::function<bool(HWND owner, const behaviour::ExportAction& action, std::wstring& fileName)>;

// The system's save dialog with the row's one filter; the folder must
// exist. A row whose dialog adds the ending lets the dialog ask before
// replacing; for the others, when the name rule makes another name whose
// file exists, the user is asked too (No opens the dialog again on the
// typed name).
bool chooseFileName(HWND owner, const behaviour::ExportAction& action, std::wstring& fileName);

// Hands the clipboard the block of `dib` (a packed DIB) as CF_DIB, and the
// diagram drawn `scale` times as an enhanced metafile beside it, with
// `owner` owning the clipboard. False when the clipboard took no DIB.
bool putDibOnClipboard(HWND owner, const std::vector<std::uint8_t>& dib, int scale = 1);

// Runs a row: a copy puts the picture on the clipboard; a save asks for a
// name through `choose` (the row's dialog when empty), writes, and tells
// the user in a message box when that fails. True when a file was written
// or the clipboard took the picture.
bool runExportAction(HWND owner, const behaviour::ExportAction& action, const FileChooser& choose = {});

}  // namespace win32ui
