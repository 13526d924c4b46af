/*
 * Maps the main window's command identifiers to what they ask for and builds the tables that share
 * them. Export rows own a block of identifiers starting at kFirstExport, in the export table's
 * order. exportCommandId, shortcutTable and createCanvasMenu hand out these identifiers, and
 * commandOf later turns them back into a row index.
 */
#include "frontends/win32/main_window_commands.h"

#include <string_view>

#include "behaviour/keyboard_access.h"
#include "behaviour/main_window_behaviour.h"
#include "behaviour/texts.h"
#include "diagram/element_presets.h"
#include "frontends/win32/wide_text.h"

namespace win32ui {

// A linear search whose index becomes the identifier: the row at index 2 gets 402. The result is 0
// for an absent row, which commandOf maps to no command.
int exportCommandId(behaviour::ExportId id) {
    const auto rows = behaviour::exportActions();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].id == id) return kFirstExport + int(i);
    return 0;
}

Command commandOf(int id, int code) {
    using Kind = Command::Kind;
    // Edit boxes are checked before the code filter. For example, id 103 with EN_CHANGE is
    // FieldChanged for box 3, and the box's other notifications do nothing.
    if (id >= kFirstEdit && id < kFirstEdit + behaviour::kFieldCount)
        return code == EN_CHANGE ? Command{Kind::FieldChanged, id - kFirstEdit} : Command{};
    // Menus send 0 as the code, as a click does.
    if (code != BN_CLICKED && code != kFromAccelerator) return {};
    if (id >= kFirstPreset && id < kFirstPreset + int(diagram::elementPresets.size()))
        return {Kind::Preset, id - kFirstPreset};
    if (id >= kFirstExport && id < kFirstExport + int(behaviour::exportActions().size()))
        return {Kind::Export, id - kFirstExport};
    switch (id) {
    case kHelpButton: return {Kind::Help, 0};
    case kColorPicker: return {Kind::ColorPicker, 0};
    case kMoreElementsButton: return {Kind::ElementTable, 0};
    case kAddToWorksheet: return {Kind::AddToWorksheet, 0};
    default: return {};
    }
}

std::vector<ACCEL> shortcutTable() {
    std::vector<ACCEL> keys;
    for (const behaviour::ExportAction& row : behaviour::exportActions()) {
        const WORD command = WORD(exportCommandId(row.id));
        switch (row.shortcut) {
        case behaviour::Shortcut::CtrlC: keys.push_back({FCONTROL | FVIRTKEY, 'C', command}); break;
        case behaviour::Shortcut::CtrlS: keys.push_back({FCONTROL | FVIRTKEY, 'S', command}); break;
        case behaviour::Shortcut::None: break;
        }
    }
    // The window shortcuts that are no export row's: Ctrl+E and Ctrl+W.
    for (const behaviour::WindowShortcut& shortcut : behaviour::kWindowShortcuts) {
        const std::string_view written = shortcut.keys;  // "Ctrl+" and a capital letter
        // The last character is the letter: "Ctrl+E" gives 'E'. With FVIRTKEY, a capital letter's
        // code is also its virtual-key code.
        const WORD key = WORD(written.back());
        switch (shortcut.command) {
        case behaviour::WindowCommand::openElementTable:
            keys.push_back({FCONTROL | FVIRTKEY, key, WORD(kMoreElementsButton)});
            break;
        case behaviour::WindowCommand::addToWorksheet:
            keys.push_back({FCONTROL | FVIRTKEY, key, WORD(kAddToWorksheet)});
            break;
        case behaviour::WindowCommand::copyPicture:
        case behaviour::WindowCommand::savePng: break;  // the export rows' own keys, above
        }
    }
    return keys;
}

HMENU createCanvasMenu() {
    HMENU menu = CreatePopupMenu();
    for (const behaviour::ExportAction& row : behaviour::exportActions())
        AppendMenuW(menu, MF_STRING, UINT_PTR(exportCommandId(row.id)), widen(row.menuText).c_str());
    // The tab puts Ctrl+W in the menu's shortcut column.
    AppendMenuW(menu, MF_STRING, UINT_PTR(kAddToWorksheet),
                (widen(behaviour::texts::addToWorksheet) + L"\tCtrl+W").c_str());
    return menu;
}

}  // namespace win32ui
