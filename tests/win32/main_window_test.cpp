// The Win32 main window and element table as built objects: controls at
// the layout table's places, the export rows run through the window's
// commands, the element table's cells, search and picks, and the window
// base's lifetime rule.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <commctrl.h>
#include <cstring>
#include <filesystem>

#include "behaviour/clipboard_bitmap.h"
#include "behaviour/element_table.h"
#include "behaviour/element_table_layout.h"
#include "behaviour/export_actions.h"
#include "behaviour/main_window_layout.h"
#include "behaviour/texts.h"
#include "diagram/diagram_parameters.h"
#include "diagram/element_presets.h"
#include "frontends/win32/element_table_window.h"
#include "frontends/win32/main_window.h"
#include "frontends/win32/main_window_commands.h"
#include "frontends/win32/wide_text.h"
#include "graphics/graphics_session.h"
#include "tests/win32/window_test_support.h"

namespace fs = std::filesystem;
using behaviour::ControlId;
using behaviour::Rect96;
using win32test::placeOf;
using win32test::pump;
using win32ui::MainWindow;
using win32ui::widen;

namespace {

// Copies whatever CF_DIB block is on the clipboard. The result is empty when the clipboard can't
// be opened or holds no DIB. GlobalSize can report more than the DIB's own bytes, which is why the
// export test trims the result before comparing.
std::vector<std::uint8_t> clipboardDib() {
    std::vector<std::uint8_t> bytes;
    if (!OpenClipboard(nullptr)) return bytes;
    if (HANDLE block = GetClipboardData(CF_DIB)) {
        bytes.resize(GlobalSize(block));
        std::memcpy(bytes.data(), GlobalLock(block), bytes.size());
        GlobalUnlock(block);
    }
    CloseClipboard();
    return bytes;
}

// Each test builds a fresh main window and releases it afterwards; the common controls, globals
// and graphics library are started once for the suite.
class Win32MainWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() { win32test::startWindowTests(); }
    void SetUp() override {
        main = MainWindow::create();
        ASSERT_TRUE(main && main->handle());
        // Handles the messages that creating the window queued before any test reads the controls.
        pump();
    }
    void TearDown() override {
        // Releasing the object takes the window with it (see WindowBase lifetime); the pump then
        // handles the messages that destruction queued.
        main.reset();
        pump();
    }
    std::u16string field(int box) const { return main->fieldText(box); }
    // Delivers the same WM_COMMAND a real click sends to the parent, synchronously, then pumps
    // what the handler queued.
    void click(HWND control) {
        SendMessageW(GetParent(control), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), BN_CLICKED),
                     reinterpret_cast<LPARAM>(control));
        pump();
    }
    std::unique_ptr<MainWindow> main;
};

TEST_F(Win32MainWindow, ControlsStandWhereTheLayoutTableSays) {
    const struct {
        HWND control;
        ControlId id;
    } places[] = {
        {main->画板1, ControlId::Canvas},        {main->标签1, ControlId::FieldLabels},
        {main->按钮3, ControlId::HelpButton},    {main->按钮1, ControlId::CopyButton},
        {main->按钮2, ControlId::SavePngButton}, {main->颜色选择器1, ControlId::ColorPicker},
        {main->标签2, ControlId::DonationNote},  {main->图片框2, ControlId::DonationPicture},
        {main->分组框1, ControlId::PresetGroup}, {main->按钮更多元素, ControlId::MoreElements},
    };
    // At the screen's resolution (the layout's own numbers at 96 dpi).
    const behaviour::DpiScale& scale = main->scale();
    for (const auto& p : places) {
        ASSERT_NE(p.control, nullptr) << int(p.id);
        // Compared exactly, so the window must place each control with the same rounding that
        // scale.rect uses.
        EXPECT_EQ(placeOf(p.control), scale.rect(behaviour::layoutOf(p.id))) << int(p.id);
    }
    for (int box = 0; box < 8; ++box)
        EXPECT_EQ(placeOf(main->编辑框[box]), scale.rect(behaviour::fieldLayout(box))) << box;
    // The preset's place is looked up by its short name and dereferenced, so every entry of
    // elementPresets must have a layout.
    for (std::size_t i = 0; i < diagram::elementPresets.size(); ++i)
        EXPECT_EQ(placeOf(main->presetButtons[i]),
                  scale.rect(*behaviour::presetLayout(diagram::presetShortName(diagram::elementPresets[i]))))
            << diagram::elementPresets[i].buttonName;
    EXPECT_EQ(win32ui::windowText(main->handle()), widen(behaviour::texts::mainWindowTitle));
    EXPECT_EQ(win32ui::windowText(main->按钮1), widen(behaviour::texts::copyButton));
    EXPECT_EQ(win32ui::windowText(main->按钮2), widen(behaviour::texts::savePngButton));
}

TEST_F(Win32MainWindow, PresetClicksAndTypingReachTheModel) {
    // Found by short name rather than by index, and the button is taken at the same index as the
    // preset in the table.
    const auto na = std::find_if(diagram::elementPresets.begin(), diagram::elementPresets.end(),
                                 [](const diagram::ElementPreset& p) { return diagram::presetShortName(p) == "Na"; });
    ASSERT_NE(na, diagram::elementPresets.end());
    click(main->presetButtons[std::size_t(na - diagram::elementPresets.begin())]);
    // Sodium is 2, 8, 1: box 0 holds the charge 11, and box k holds shell k−1, so box 3 shows the
    // third shell's 1, which is shellCounts[2].
    EXPECT_EQ(field(0), u"11");
    EXPECT_EQ(field(3), u"1");
    EXPECT_EQ(diagram::diagramParameters.nuclearCharge, 11);
    EXPECT_EQ(diagram::diagramParameters.shellCounts[2], 1);
    // Typing "0" in a box empties every later one (EN_CHANGE reaches the behaviour).
    SetWindowTextW(main->编辑框[2], L"0");
    pump();
    EXPECT_EQ(field(3), u"0");
    EXPECT_EQ(diagram::diagramParameters.shellCounts[2], 0);
}

// Every export row through the window's command: copies leave the shared
// builder's block on the clipboard, saves write the row's file.
TEST_F(Win32MainWindow, EveryExportRowRunsFromItsCommand) {
    // One folder per process, emptied first, so files left by an earlier run can't satisfy the
    // exists checks.
    const fs::path folder = fs::temp_directory_path() / ("zelvaro-win32-" + std::to_string(GetCurrentProcessId()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    int asked = 0;
    // Replaces the save dialog: counts each ask and names the file after the row inside the test
    // folder.
    main->chooseName = [&](HWND, const behaviour::ExportAction& action, std::wstring& name) {
        ++asked;
        name = (folder / std::string(action.name)).wstring();
        return true;
    };
    int saves = 0;
    for (const behaviour::ExportAction& row : behaviour::exportActions()) {
        // Runs the command directly, without a WM_COMMAND, as the shortcut and menu paths do.
        main->command(win32ui::exportCommandId(row.id), BN_CLICKED);
        pump();
        if (row.kind == behaviour::ExportKind::Copy) {
            // The expected bytes come from the same builder at the row's scale. The clipboard
            // block may be longer, so it is trimmed to the expected size after the size check.
            const std::vector<std::uint8_t> expected = behaviour::clipboardDib(row.scale);
            std::vector<std::uint8_t> held = clipboardDib();
            ASSERT_GE(held.size(), expected.size()) << row.name;
            held.resize(expected.size());
            EXPECT_TRUE(held == expected) << row.name;
        } else {
            ++saves;
            // The file on disk is the row's targetName of the base name chooseName gave, narrowed
            // in and widened out again.
            const fs::path target = fs::path(
                widen(row.targetName(win32ui::narrow((folder / std::string(row.name)).wstring()))));
            EXPECT_TRUE(fs::exists(target)) << row.name;
            EXPECT_GT(fs::file_size(target), 0u) << row.name;
        }
    }
    // One ask per save row and none for copies.
    EXPECT_EQ(asked, saves);
    // After every row has run, whiteBackground must be 0, so no row may leave it set.
    EXPECT_EQ(diagram::diagramParameters.whiteBackground, 0);
    // The copy and save buttons are the rows' commands too.
    OpenClipboard(nullptr);
    // Emptied first so the check below sees the copy button's DIB rather than the one left by the
    // loop's last copy row.
    EmptyClipboard();
    CloseClipboard();
    click(main->按钮1);
    EXPECT_FALSE(clipboardDib().empty());
    click(main->按钮2);
    // The save button shows only through one more ask.
    EXPECT_EQ(asked, saves + 1);
    // Skipped when an ASSERT stops the test; the next run's remove_all clears the leftovers.
    fs::remove_all(folder);
}

TEST_F(Win32MainWindow, TheElementTableLaysOutSearchesAndPicks) {
    main->openElementTable();
    pump();
    win32ui::ElementTableWindow* table = main->elementTableWindow();
    ASSERT_TRUE(table && table->handle());
    EXPECT_EQ(win32ui::windowText(table->handle()), widen(behaviour::texts::elementTableTitle));

    // Cells stand as the layout's grid says, relative to hydrogen's.
    const behaviour::DpiScale& scale = table->scale();
    // Hydrogen's cell is the origin. The others are checked as offsets from it, within a pixel of
    // rounding.
    const Rect96 hydrogen = placeOf(table->cellOf(1));
    EXPECT_NEAR(hydrogen.width, scale.px(behaviour::kCellSize), 1);
    // Sample atoms across periods and both f-block rows.
    for (int z : {2, 26, 57, 103, 118}) {
        const behaviour::TableCell cell = behaviour::periodicTableCell(z);
        const behaviour::CellCorner at = behaviour::cellCorner(cell.row, cell.column);
        const Rect96 place = placeOf(table->cellOf(z));
        EXPECT_NEAR(place.x - hydrogen.x, scale.px(at.x), 1) << z;
        EXPECT_NEAR(place.y - hydrogen.y, scale.px(at.y), 1) << z;
    }
    // Tab visits the cells by atomic number.
    HWND next = GetNextDlgTabItem(table->handle(), table->cellOf(25), FALSE);
    // Cell 25's next tab stop is cell 26.
    EXPECT_EQ(next, table->cellOf(26));

    SetWindowTextW(table->searchField(), L"Fe3+");
    // search is called directly; the charge reaches box 0 only after the pump.
    table->search();
    pump();
    EXPECT_EQ(field(0), u"26");
    EXPECT_EQ(diagram::diagramParameters.nuclearCharge, 26);
    // One pick button per species choice of iron, the first being the atom.
    const auto iron = behaviour::speciesChoices(26);
    ASSERT_EQ(table->pickButtons().size(), iron.size());
    EXPECT_EQ(win32ui::windowText(table->pickButtons()[0]),
              widen(behaviour::texts::speciesChoice(iron[0].formula, iron[0].name)));
    EXPECT_EQ(win32ui::windowText(table->messageLine()),
              widen(behaviour::texts::speciesShown(*behaviour::searchSpecies("Fe3+").species)));
    // The atom's pick button fills the boxes with the atom.
    click(table->pickButtons()[0]);
    // Iron's atom is 2, 8, 14, 2, so box 3 (third shell) holds 14.
    EXPECT_EQ(field(3), u"14");

    SetWindowTextW(table->searchField(), L"Xy");
    table->search();
    // No pump here: the message line is read straight after search and must already hold
    // searchSpecies' error for the same text.
    EXPECT_EQ(win32ui::windowText(table->messageLine()), widen(behaviour::searchSpecies("Xy").error));
}

// The object owns its window's attachment: a window destroyed first leaves
// a detached object; an object let go first takes its window with it.
TEST_F(Win32MainWindow, WindowBaseLifetime) {
    HWND window = main->handle();
    EXPECT_EQ(win32ui::WindowBase::attachedTo(window), main.get());
    EXPECT_EQ(win32ui::WindowBase::attachedTo(GetDesktopWindow()), nullptr);
    // The window is destroyed behind the object's back.
    DestroyWindow(window);
    // The object has seen its window go and dropped the handle.
    EXPECT_EQ(main->handle(), nullptr);
    EXPECT_FALSE(IsWindow(window));
    MSG msg{};
    // A detached object translates no keys.
    EXPECT_FALSE(main->translateKeys(msg));
    // Releasing the detached object afterwards must not touch the window already gone.
    main.reset();

    main = MainWindow::create();
    ASSERT_TRUE(main);
    window = main->handle();
    // The canvas is a child window, kept to check that it goes with its parent.
    HWND canvas = main->画板1;
    // This time the object is released first, while its window still exists.
    main.reset();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(IsWindow(canvas));
}

}  // namespace
