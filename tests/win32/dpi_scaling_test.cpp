// The Win32 windows at other screen resolutions: the 96-dpi layout scaled,
// no text cut off, the captions where they stand at 96 dpi, and the
// diagram drawn at the scale. Windows moves a window to a screen of another
// resolution with WM_DPICHANGED; the tests send it the same way. Run under
// a prefix set to 120, 144 or 192 dpi, the windows start at that scale.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <commctrl.h>
#include <cstdint>
#include <string>
#include <vector>

#include "behaviour/element_table_layout.h"
#include "behaviour/hint_line.h"
#include "behaviour/main_window_layout.h"
#include "diagram/diagram_parameters.h"
#include "frontends/win32/element_table_window.h"
#include "frontends/win32/main_window.h"
#include "frontends/win32/ui_font.h"
#include "frontends/win32/wide_text.h"
#include "frontends/win32/window_dpi.h"
#include "frontends/win32/worksheet_window.h"
#include "graphics/graphics_session.h"
#include "tests/win32/window_test_support.h"

using behaviour::DpiScale;
using behaviour::Rect96;
using win32test::placeOf;
using win32test::pump;
using win32ui::MainWindow;

namespace {

constexpr int kResolutions[] = {120, 144, 192};

SIZE clientSize(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return {client.right, client.bottom};
}

// What Windows sends when the window moves to a screen of `dpi`.
void moveToDpi(HWND window, int dpi) {
    RECT now{};
    GetWindowRect(window, &now);
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&now));
    pump();
}

// A shown window's client area as the screen has it.
struct Capture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, top-down
    bool dark(int x, int y) const {
        const std::uint32_t p = pixels[std::size_t(y * width + x)];
        return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 128;
    }
};

Capture capture(HWND window) {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pump();
    Capture shot;
    const SIZE size = clientSize(window);
    shot.width = size.cx;
    shot.height = size.cy;
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), size.cx, -size.cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC screen = GetDC(window);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP dib = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, dib);
    BitBlt(memory, 0, 0, size.cx, size.cy, screen, 0, 0, SRCCOPY);
    GdiFlush();
    const auto* p = static_cast<const std::uint32_t*>(bits);
    shot.pixels.assign(p, p + std::size_t(size.cx) * std::size_t(size.cy));
    SelectObject(memory, old);
    DeleteObject(dib);
    DeleteDC(memory);
    ReleaseDC(window, screen);
    return shot;
}

// The vertical centres of the runs of rows with ink: one per caption line.
std::vector<double> inkRows(const Capture& shot) {
    std::vector<double> centres;
    int start = -1;
    for (int y = 0; y <= shot.height; ++y) {
        bool ink = false;
        for (int x = 0; y < shot.height && x < shot.width && !ink; ++x) ink = shot.dark(x, y);
        if (ink && start < 0) start = y;
        if (!ink && start >= 0) {
            centres.push_back((start + y - 1) / 2.0);
            start = -1;
        }
    }
    return centres;
}

// The box around the dark pixels above row `bottom`.
RECT inkBox(const Capture& shot, int bottom) {
    RECT box{shot.width, shot.height, -1, -1};
    for (int y = 0; y < bottom; ++y)
        for (int x = 0; x < shot.width; ++x)
            if (shot.dark(x, y)) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    return box;
}

std::wstring classOf(HWND control) {
    wchar_t name[32] = {};
    GetClassNameW(control, name, 32);
    return name;
}

// Every text control of `window` shows all of its text: push buttons and
// check boxes their caption on one line, labels and edit boxes a whole
// line of their font.
void expectNoTextCut(HWND window, int dpi) {
    struct Walk {
        int dpi;
        static BOOL CALLBACK visit(HWND control, LPARAM self) {
            const int dpi = reinterpret_cast<Walk*>(self)->dpi;
            if (!IsWindowVisible(control)) return TRUE;
            const std::wstring type = classOf(control), text = win32ui::windowText(control);
            const LONG style = LONG(GetWindowLongPtrW(control, GWL_STYLE));
            const SIZE room = clientSize(control);
            HDC dc = GetDC(control);
            HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
            TEXTMETRICW metrics{};
            GetTextMetricsW(dc, &metrics);
            SIZE extent{};
            GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &extent);
            SelectObject(dc, old);
            ReleaseDC(control, dc);
            const std::string where = win32ui::narrow(text) + " at " + std::to_string(dpi) + " dpi";
            const DpiScale scale{dpi};
            if (type == L"Button" || type == L"BUTTON") {
                const LONG kind = style & BS_TYPEMASK;
                if (kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON) {
                    EXPECT_LE(extent.cx + 2 * scale.px(2), room.cx) << where;
                    EXPECT_LE(metrics.tmHeight, room.cy) << where;
                } else if (kind == BS_AUTOCHECKBOX || kind == BS_CHECKBOX) {
                    EXPECT_LE(extent.cx + scale.px(13 + 4), room.cx) << where;
                }
            } else if ((type == L"Static" || type == L"STATIC") && !text.empty() && (style & SS_TYPEMASK) == SS_LEFT &&
                       room.cy < 2 * metrics.tmHeight) {
                EXPECT_LE(extent.cx, room.cx) << where;
                EXPECT_LE(metrics.tmHeight, room.cy) << where;
            } else if (type == L"Edit" || type == L"EDIT") {
                EXPECT_LE(metrics.tmHeight, room.cy) << "an edit box at " << dpi << " dpi";
            }
            return TRUE;
        }
    } walk{dpi};
    EnumChildWindows(window, &Walk::visit, reinterpret_cast<LPARAM>(&walk));
}

class Win32Resolutions : public ::testing::Test {
protected:
    static void SetUpTestSuite() { win32test::startWindowTests(); }
    void SetUp() override {
        main = MainWindow::create();
        ASSERT_TRUE(main && main->handle());
        ShowWindow(main->handle(), SW_SHOWNORMAL);
        pump();
    }
    void TearDown() override {
        main.reset();
        pump();
    }

    // The main window at `dpi`: client area, controls, texts and fonts.
    void expectMainWindowAt(int dpi) {
        const DpiScale scale{dpi};
        EXPECT_EQ(main->scale().dpi, dpi);
        const SIZE client = clientSize(main->handle());
        EXPECT_NEAR(client.cx, behaviour::kMainClientWidth * scale.factor(), 2) << dpi;
        EXPECT_NEAR(client.cy, behaviour::kMainClientHeight * scale.factor(), 2) << dpi;
        EXPECT_EQ(placeOf(main->画板1), scale.rect(behaviour::layoutOf(behaviour::ControlId::Canvas))) << dpi;
        for (int box = 0; box < 8; ++box)
            EXPECT_EQ(placeOf(main->编辑框[std::size_t(box)]), scale.rect(behaviour::fieldLayout(box))) << dpi;
        EXPECT_EQ(placeOf(main->按钮更多元素), scale.rect(behaviour::layoutOf(behaviour::ControlId::MoreElements)));
        EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(main->按钮1, WM_GETFONT, 0, 0)), win32ui::uiFont(dpi)) << dpi;
        expectNoTextCut(main->handle(), dpi);
    }

    std::unique_ptr<MainWindow> main;
};

TEST_F(Win32Resolutions, TheMainWindowStartsAtTheScreensResolution) {
    expectMainWindowAt(win32ui::windowDpi(main->handle()));
}

TEST_F(Win32Resolutions, TheMainWindowScalesItsLayoutCaptionsAndDiagram) {
    const int start = main->scale().dpi;
    moveToDpi(main->handle(), 96);
    expectMainWindowAt(96);
    const std::vector<double> captions96 = inkRows(capture(main->标签1));
    // 核电荷 and 第1层 … 第7层.
    ASSERT_EQ(captions96.size(), 8u);
    const int hintTop = behaviour::kHintArea.y;
    const RECT diagram96 = inkBox(capture(main->画板1), hintTop);
    ASSERT_GT(diagram96.right, diagram96.left);

    for (int dpi : kResolutions) {
        moveToDpi(main->handle(), dpi);
        expectMainWindowAt(dpi);
        const DpiScale scale{dpi};
        // Each caption stands where it stands at 96 dpi, scaled: beside its box.
        const std::vector<double> captions = inkRows(capture(main->标签1));
        ASSERT_EQ(captions.size(), captions96.size()) << dpi;
        for (std::size_t row = 0; row < captions.size(); ++row)
            EXPECT_NEAR(captions[row], captions96[row] * scale.factor(), 2.0) << dpi << " row " << row;
        // The diagram is drawn at the scale, not stretched: its ink spans
        // the 96-dpi span times the scale, and every edge is sharp.
        const RECT diagram = inkBox(capture(main->画板1), scale.px(hintTop));
        EXPECT_NEAR(diagram.left, diagram96.left * scale.factor(), 3) << dpi;
        EXPECT_NEAR(diagram.right, diagram96.right * scale.factor(), 3) << dpi;
        EXPECT_NEAR(diagram.bottom - diagram.top, (diagram96.bottom - diagram96.top) * scale.factor(), 3) << dpi;
    }

    // Back at 96 dpi, every control is where the layout says, in the stock font.
    moveToDpi(main->handle(), 96);
    // In the order of the layout's identifiers.
    const HWND controls[] = {main->画板1,     main->标签1,     main->编辑框[0], main->编辑框[1],   main->编辑框[2],
                             main->编辑框[3], main->编辑框[4], main->编辑框[5], main->编辑框[6],   main->编辑框[7],
                             main->按钮3,     main->按钮1,     main->按钮2,     main->颜色选择器1, main->标签2,
                             main->图片框2,   main->分组框1};
    for (int id = int(behaviour::ControlId::Canvas); id <= int(behaviour::ControlId::PresetGroup); ++id)
        EXPECT_EQ(placeOf(controls[id]), behaviour::layoutOf(behaviour::ControlId(id))) << id;
    moveToDpi(main->handle(), start);
}

TEST_F(Win32Resolutions, TheElementTableAndWorksheetScale) {
    main->openElementTable();
    win32ui::ElementTableWindow* table = main->elementTableWindow();
    ASSERT_TRUE(table && table->handle());
    win32ui::WorksheetWindow* sheet = main->openWorksheet();
    ASSERT_TRUE(sheet && sheet->handle());
    const int start = table->scale().dpi;
    moveToDpi(table->handle(), 96);
    moveToDpi(sheet->handle(), 96);
    const SIZE table96 = clientSize(table->handle()), sheet96 = clientSize(sheet->handle());

    for (int dpi : kResolutions) {
        const DpiScale scale{dpi};
        moveToDpi(table->handle(), dpi);
        table->chooseElement(26);  // Fe: its atom and ions as buttons
        pump();
        const SIZE client = clientSize(table->handle());
        EXPECT_NEAR(client.cx, table96.cx * scale.factor(), 2) << dpi;
        EXPECT_NEAR(client.cy, table96.cy * scale.factor(), 2) << dpi;
        EXPECT_NEAR(placeOf(table->cellOf(26)).width, scale.px(behaviour::kCellSize), 1) << dpi;
        ASSERT_FALSE(table->pickButtons().empty());
        for (HWND pick : table->pickButtons()) {
            const Rect96 at = placeOf(pick);
            EXPECT_LE(at.right(), client.cx) << dpi;
            EXPECT_LE(at.bottom(), client.cy) << dpi;
        }
        expectNoTextCut(table->handle(), dpi);

        moveToDpi(sheet->handle(), dpi);
        const SIZE page = clientSize(sheet->handle());
        EXPECT_NEAR(page.cx, sheet96.cx * scale.factor(), 2) << dpi;
        EXPECT_NEAR(page.cy, sheet96.cy * scale.factor(), 2) << dpi;
        expectNoTextCut(sheet->handle(), dpi);
    }
    moveToDpi(table->handle(), start);
    moveToDpi(sheet->handle(), start);
}

}  // namespace
