// The main window's command identifiers and what each one does, apart from
// the window: the edit boxes, the preset buttons, the export table's rows
// (buttons, shortcuts and the canvas menu share a row's identifier), help,
// the colour picker and the element table.
#pragma once

#include <vector>
#include <windows.h>

#include "behaviour/export_actions.h"

namespace win32ui {

// Identifiers; 1 and 2 stay free for IDOK and IDCANCEL.
constexpr int kFirstEdit = 100;
constexpr int kHelpButton = 203, kColorPicker = 204, kMoreElementsButton = 205;
// 加入工作表: the canvas menu's last item and Ctrl+W.
constexpr int kAddToWorksheet = 206;
constexpr int kFirstPreset = 300;
constexpr int kFirstExport = 400;  // + the row's index in the export table
// What an accelerator's WM_COMMAND carries as its notification code.
constexpr int kFromAccelerator = 1;

// The identifier of an export row.
int exportCommandId(behaviour::ExportId id);

struct Command {
    enum class Kind {
        None,
        FieldChanged,
        Preset,
        Export,
        Help,
        ColorPicker,
        ElementTable,
        AddToWorksheet
    } kind = Kind::None;
    int index = 0;  // the edit box, the preset or the export row
    bool operator==(const Command&) const = default;
};

// What WM_COMMAND's identifier and notification code ask for: an edit box
// only on EN_CHANGE, anything else on a click, an accelerator or a menu.
Command commandOf(int id, int code);

// The keys the main window takes before its controls: each export row's
// shortcut, Ctrl+E for the element table and Ctrl+W for 加入工作表.
std::vector<ACCEL> shortcutTable();

// The canvas's menu, one item per export row in the table's order, then
// 加入工作表. The caller destroys it.
HMENU createCanvasMenu();

}  // namespace win32ui
