// The Win32 worksheet window: opened by Ctrl+W's command, the canvas menu's
// and the element table's 加入工作表; the list edited through the window;
// exports of every row; a print job through Wine's PostScript driver into a
// file, its pages and text checked.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "behaviour/texts.h"
#include "diagram/diagram_parameters.h"
#include "frontends/win32/element_table_window.h"
#include "frontends/win32/main_window.h"
#include "frontends/win32/main_window_commands.h"
#include "frontends/win32/wide_text.h"
#include "frontends/win32/worksheet_window.h"
#include "graphics/graphics_session.h"
#include "tests/win32/window_test_support.h"

namespace fs = std::filesystem;
using win32test::pump;
using win32ui::MainWindow;
using win32ui::widen;
using win32ui::WorksheetWindow;

namespace {

// Reads the list box rows in order and keeps each row's text up to its first space, the species'
// formula in these tests. A row with no space is kept whole.
std::vector<std::wstring> rowsOf(const WorksheetWindow& w) {
    std::vector<std::wstring> rows;
    const int count = int(SendMessageW(w.listBox, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t text[256] = {};
        SendMessageW(w.listBox, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text));
        std::wstring row = text;
        rows.push_back(row.substr(0, row.find(L' ')));
    }
    return rows;
}

// Each test gets a fresh main window and its own empty folder under the temp directory.
class Win32WorksheetWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() { win32test::startWindowTests(); }
    void SetUp() override {
        main = MainWindow::create();
        ASSERT_TRUE(main && main->handle());
        pump();
        folder = fs::temp_directory_path() / ("zelvaro-worksheet-" + std::to_string(GetCurrentProcessId()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        main.reset();
        pump();
        // error_code form, so a folder that can't be removed doesn't throw from teardown.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    void click(HWND control) {
        SendMessageW(GetParent(control), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), BN_CLICKED),
                     reinterpret_cast<LPARAM>(control));
        pump();
    }
    std::unique_ptr<MainWindow> main;
    fs::path folder;
};

TEST_F(Win32WorksheetWindow, OpensFromTheCanvasTheShortcutAndTheElementTable) {
    // Ctrl+W's command with the default diagram (oganesson) on the canvas.
    main->command(win32ui::kAddToWorksheet, win32ui::kFromAccelerator);
    pump();
    WorksheetWindow* sheet = main->worksheetWindow();
    ASSERT_TRUE(sheet && sheet->handle());
    EXPECT_TRUE(IsWindowVisible(sheet->handle()));
    EXPECT_EQ(win32ui::windowText(sheet->handle()), widen(behaviour::texts::worksheetTitle));
    // The worksheet opens with the canvas's species as its one row.
    EXPECT_EQ(rowsOf(*sheet), (std::vector<std::wstring>{L"Og"}));

    main->openElementTable();
    pump();
    win32ui::ElementTableWindow* table = main->elementTableWindow();
    ASSERT_TRUE(table);
    // The add button starts disabled and is enabled only once a species is picked.
    EXPECT_FALSE(IsWindowEnabled(table->addToWorksheetButton()));
    table->chooseElement(26);
    // The last pick button of iron's choices is Fe³⁺; adding it appends to the same sheet.
    click(table->pickButtons().back());  // Fe³⁺
    click(table->addToWorksheetButton());
    EXPECT_EQ(rowsOf(*sheet), (std::vector<std::wstring>{L"Og", L"Fe³⁺"}));

    // Not a species: nothing added, the status line says why.
    SetWindowTextW(main->编辑框[2], L"7");
    pump();
    main->command(win32ui::kAddToWorksheet, BN_CLICKED);
    pump();
    // Still two rows: the rejected add leaves the list as it was.
    EXPECT_EQ(sheet->list().size(), 2);
    EXPECT_EQ(sheet->statusText(), widen(behaviour::texts::canvasNotASpecies));
    // The existing worksheet window is reused, not replaced.
    EXPECT_EQ(main->worksheetWindow(), sheet);
}

TEST_F(Win32WorksheetWindow, EditsTheListAndExportsEveryRow) {
    WorksheetWindow& w = *main->openWorksheet();
    EXPECT_FALSE(IsWindowEnabled(w.printButton));
    // Full-width comma, ideographic comma, semicolon and ASCII comma all separate entries, and
    // charges come back as superscripts.
    EXPECT_TRUE(w.addTyped(L"Na，Cl-、Mg2+;O2-"));
    EXPECT_EQ(rowsOf(w), (std::vector<std::wstring>{L"Na", L"Cl⁻", L"Mg²⁺", L"O²⁻"}));
    // Row 2 is Mg²⁺. Moved up to index 1 and then removed, it is the row that goes, so the
    // selection follows the moved row.
    w.selectRow(2);
    w.moveSelected(-1);
    w.removeSelected();
    EXPECT_EQ(rowsOf(w), (std::vector<std::wstring>{L"Na", L"Cl⁻", L"O²⁻"}));
    // One unknown token rejects the whole entry: K isn't added either, the list stays at 3, and
    // the status quotes 'Qq'.
    EXPECT_FALSE(w.addTyped(L"K, Qq"));
    EXPECT_NE(w.statusText().find(L"'Qq'"), std::wstring::npos);
    EXPECT_EQ(w.list().size(), 3);

    w.setExercise(worksheet::Exercise::Counts);
    // Counts with the answer key makes two pages; without the key, one.
    EXPECT_EQ(w.sheet().pageCount(), 2);
    w.setAnswerKey(false);
    EXPECT_EQ(w.sheet().pageCount(), 1);
    w.setAnswerKey(true);
    EXPECT_TRUE(IsWindowEnabled(w.printButton));

    const auto rows = behaviour::sheetExportActions();
    ASSERT_EQ(w.exportButtons.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const fs::path base = folder / std::string("sheet-").append(rows[i].extension);
        // Captures base by reference and is reassigned each pass, before that row's click.
        w.chooseName = [&](HWND, const behaviour::SheetExportAction&, std::wstring& name) {
            name = base.wstring();
            return true;
        };
        click(w.exportButtons[i]);
        // Each export writes one file per page, named after the base. For extension x, "sheet-x"
        // gives "sheet-x-1.x" and "sheet-x-2.x".
        for (int page : {1, 2}) {
            fs::path file = base;
            file += std::string("-").append(std::to_string(page)).append(".").append(rows[i].extension);
            EXPECT_TRUE(fs::exists(file)) << file.string();
        }
    }
    w.clear();
    // Clearing the list disables printing again.
    EXPECT_FALSE(IsWindowEnabled(w.printButton));
}

// Wine's PostScript driver writes the job into the file named as the
// document's output: its pages and the text drawn on them.
TEST_F(Win32WorksheetWindow, PrintsEachPageThroughThePrinterDriver) {
    WorksheetWindow& w = *main->openWorksheet();
    ASSERT_TRUE(w.addTyped(L"Na,Cl-,Fe3+"));
    w.setExercise(worksheet::Exercise::Nucleus);

    wchar_t printer[256] = {};
    DWORD size = 256;
    // Skipped rather than failed where no printer is set up.
    if (!GetDefaultPrinterW(printer, &size)) GTEST_SKIP() << "no printer is installed";
    HDC dc = CreateDCW(L"WINSPOOL", printer, nullptr, nullptr);
    ASSERT_NE(dc, nullptr);
    // The driver's resolution must be at least 300 dpi.
    EXPECT_GE(GetDeviceCaps(dc, LOGPIXELSX), 300);

    const fs::path output = folder / "job.ps";
    std::string error;
    // Page indexes count from zero: {0, 1} prints both pages, {1} only the second.
    ASSERT_TRUE(w.printTo(dc, {0, 1}, output.wstring().c_str(), error)) << error;
    const fs::path only = folder / "one.ps";
    ASSERT_TRUE(w.printTo(dc, {1}, only.wstring().c_str(), error)) << error;
    DeleteDC(dc);

    const auto read = [](const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    const std::string job = read(output);
    ASSERT_FALSE(job.empty());
    EXPECT_NE(job.find("%!PS"), std::string::npos);
    EXPECT_NE(job.find("%%Pages: 2"), std::string::npos);
    // A single-page selection gives a one-page job.
    EXPECT_NE(read(only).find("%%Pages: 1"), std::string::npos);
    // Text, not pictures of it: the glyphs go as a font the document carries.
    EXPECT_EQ(job.find("image"), std::string::npos);
    // Kept for print_test.sh, which reads the text back on the host.
    const fs::path kept = fs::path(ZELVARO_TEST_OUTPUT) / "worksheet-job.ps";
    // Copy failures are ignored, so a missing output folder doesn't fail the print test.
    std::error_code ignored;
    fs::create_directories(kept.parent_path(), ignored);
    fs::copy_file(output, kept, fs::copy_options::overwrite_existing, ignored);
}

}  // namespace
