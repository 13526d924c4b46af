// The main window's commands apart from the window: what an identifier
// asks for, the accelerator table and the canvas menu, all from the export
// table's rows.
#include <gtest/gtest.h>

#include <windows.h>

#include "behaviour/export_actions.h"
#include "diagram/element_presets.h"
#include "frontends/win32/main_window_commands.h"
#include "frontends/win32/wide_text.h"

using win32ui::Command;
using Kind = win32ui::Command::Kind;

namespace {

// Each case gives an identifier and a notification code with the Command that commandOf should
// return. The first and last member of each range map to indexes counted from zero. One past a
// range's end, a code the range does not answer to (EN_SETFOCUS, BN_SETFOCUS), and an identifier
// outside every range (IDOK) each give the empty Command.
TEST(MainWindowCommands, IdentifiersAndCodesDispatch) {
    // Taken from the tables themselves, so the boundary cases follow the preset table and the
    // export rows when either changes size.
    const int presets = int(diagram::elementPresets.size());
    const int rows = int(behaviour::exportActions().size());
    const struct {
        int id, code;
        Command expected;
    } cases[] = {
        {win32ui::kFirstEdit, EN_CHANGE, {Kind::FieldChanged, 0}},
        {win32ui::kFirstEdit + 7, EN_CHANGE, {Kind::FieldChanged, 7}},
        {win32ui::kFirstEdit + 3, EN_SETFOCUS, {}},
        {win32ui::kFirstEdit + 8, EN_CHANGE, {}},
        {win32ui::kFirstPreset, BN_CLICKED, {Kind::Preset, 0}},
        {win32ui::kFirstPreset + presets - 1, BN_CLICKED, {Kind::Preset, presets - 1}},
        {win32ui::kFirstPreset + presets, BN_CLICKED, {}},
        {win32ui::kFirstPreset, BN_SETFOCUS, {}},
        {win32ui::kFirstExport, BN_CLICKED, {Kind::Export, 0}},
        {win32ui::kFirstExport + rows - 1, win32ui::kFromAccelerator, {Kind::Export, rows - 1}},
        {win32ui::kFirstExport + rows, BN_CLICKED, {}},
        {win32ui::kHelpButton, BN_CLICKED, {Kind::Help, 0}},
        {win32ui::kColorPicker, BN_CLICKED, {Kind::ColorPicker, 0}},
        {win32ui::kMoreElementsButton, win32ui::kFromAccelerator, {Kind::ElementTable, 0}},
        {win32ui::kAddToWorksheet, win32ui::kFromAccelerator, {Kind::AddToWorksheet, 0}},
        {win32ui::kAddToWorksheet, BN_CLICKED, {Kind::AddToWorksheet, 0}},
        {IDOK, BN_CLICKED, {}},
    };
    // The streamed id and code name the failing case, since the loop reports every case under the
    // same line.
    for (const auto& c : cases) EXPECT_EQ(win32ui::commandOf(c.id, c.code), c.expected) << c.id << " code " << c.code;
    // Every row's identifier comes back as that row.
    for (std::size_t i = 0; i < behaviour::exportActions().size(); ++i) {
        // Goes the other way, from a row's ExportId to its identifier, so exportCommandId and
        // commandOf must agree on every row's index.
        const int id = win32ui::exportCommandId(behaviour::exportActions()[i].id);
        EXPECT_EQ(win32ui::commandOf(id, BN_CLICKED), (Command{Kind::Export, int(i)}));
    }
}

TEST(MainWindowCommands, AcceleratorsAreTheRowsShortcutsCtrlEAndCtrlW) {
    const std::vector<ACCEL> keys = win32ui::shortcutTable();
    // Matches only entries whose flags are exactly Ctrl plus a virtual key, so a Shift or Alt
    // variant of the same letter would not count; -1 means no entry.
    const auto commandFor = [&](WORD key) -> int {
        for (const ACCEL& accel : keys)
            if (accel.key == key && accel.fVirt == (FCONTROL | FVIRTKEY)) return accel.cmd;
        return -1;
    };
    // Four entries: two rows' shortcuts (Copy on C, SavePng on S) plus Ctrl+E and Ctrl+W, so any
    // extra shortcut fails here.
    EXPECT_EQ(keys.size(), 4u);
    EXPECT_EQ(commandFor('C'), win32ui::exportCommandId(behaviour::ExportId::Copy));
    EXPECT_EQ(commandFor('S'), win32ui::exportCommandId(behaviour::ExportId::SavePng));
    EXPECT_EQ(commandFor('E'), win32ui::kMoreElementsButton);
    EXPECT_EQ(commandFor('W'), win32ui::kAddToWorksheet);
    // The table the window makes from them holds them all.
    HACCEL table = CreateAcceleratorTableW(const_cast<ACCEL*>(keys.data()), int(keys.size()));
    ASSERT_NE(table, nullptr);
    // With a null buffer CopyAcceleratorTableW returns the number of entries in the table, so an
    // equal count shows that the table kept every entry.
    EXPECT_EQ(CopyAcceleratorTableW(table, nullptr, 0), int(keys.size()));
    DestroyAcceleratorTable(table);
}

TEST(MainWindowCommands, CanvasMenuHasOneItemPerRowInOrderThenTheWorksheet) {
    HMENU menu = win32ui::createCanvasMenu();
    const auto rows = behaviour::exportActions();
    // An ASSERT, so the loop below never asks for a position the menu lacks.
    ASSERT_EQ(GetMenuItemCount(menu), int(rows.size()) + 1);
    // The worksheet item sits at position rows.size(), just after the last row's item.
    EXPECT_EQ(int(GetMenuItemID(menu, int(rows.size()))), win32ui::kAddToWorksheet);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        wchar_t text[128] = {};
        // Read by position; the 128-character buffer cuts off any longer menu text.
        GetMenuStringW(menu, UINT(i), text, 128, MF_BYPOSITION);
        EXPECT_EQ(std::wstring(text), win32ui::widen(rows[i].menuText)) << i;
        EXPECT_EQ(int(GetMenuItemID(menu, int(i))), win32ui::exportCommandId(rows[i].id)) << i;
    }
    DestroyMenu(menu);
}

}  // namespace
