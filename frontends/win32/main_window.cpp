#include "frontends/win32/main_window.h"

#include <algorithm>
#include <commctrl.h>
#include <iterator>
#include <windowsx.h>

#include <memory>

#include "behaviour/donation_choice.h"
#include "diagram/element_presets.h"
#include "frontends/win32/accessible_names.h"
#include "frontends/win32/canvas.h"
#include "frontends/win32/color_picker.h"
#include "frontends/win32/element_table_window.h"
#include "frontends/win32/export_commands.h"
#include "frontends/win32/help_window.h"
#include "frontends/win32/hint_line.h"
#include "frontends/win32/label.h"
#include "frontends/win32/picture_box.h"
#include "frontends/win32/resources.h"
#include "frontends/win32/short_int_edit.h"
#include "frontends/win32/tool_tip.h"
#include "frontends/win32/ui_font.h"
#include "frontends/win32/wide_text.h"
#include "frontends/win32/window_class.h"

namespace win32ui {
namespace {

constexpr wchar_t kClass[] = L"ZelvaroMainWindow";
constexpr wchar_t kTitle[] = L"Zelvaro      作者：Zelvaro 开发者";
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr int kClientWidth = 920, kClientHeight = 416;

// Control identifiers; 1 and 2 stay free for IDOK and IDCANCEL.
constexpr int kFirstEdit = 100;
constexpr int kCopyButton = 201, kSaveButton = 202, kHelpButton = 203, kColorPicker = 204;
constexpr int kMoreElementsButton = 205;
constexpr int kFirstPreset = 300;
// The canvas's menu.
constexpr int kCopyCommand = 401, kCopyLargeCommand = 402, kSavePngCommand = 403, kSaveLargePngCommand = 404,
              kSaveSvgCommand = 405;
// The size of the canvas menu's larger copy and save.
constexpr int kLargeScale = 4;
// What an accelerator's WM_COMMAND carries as its notification code.
constexpr int kFromAccelerator = 1;
constexpr UINT_PTR k时钟1 = 1;

struct PresetPlace {
    const char* name;
    int x, y;
};
// Places inside 分组框1.
constexpr PresetPlace kPresetPlaces[] = {
    {"H", 8, 24}, {"H1", 40, 24}, {"H2", 72, 24}, {"He", 634, 24},
    {"Li", 8, 64}, {"Li1", 40, 64}, {"Be", 136, 64}, {"Be1", 168, 64}, {"B", 216, 64}, {"C", 304, 64},
    {"N", 368, 64}, {"N1", 400, 64}, {"O", 464, 64}, {"O1", 496, 64}, {"F", 546, 64}, {"F1", 578, 64},
    {"Ne", 634, 64},
    {"Na", 8, 104}, {"Na1", 40, 104}, {"Mg", 136, 104}, {"Mg1", 168, 104}, {"Al", 216, 104}, {"Al1", 248, 104},
    {"Si", 304, 104}, {"P", 368, 104}, {"P1", 400, 104}, {"S", 464, 104}, {"S1", 496, 104}, {"Cl", 546, 104},
    {"Cl1", 578, 104}, {"Ar", 634, 104},
    {"K", 8, 144}, {"K1", 40, 144}, {"Ca", 136, 144}, {"Ca1", 168, 144},
    {"Fe", 272, 176}, {"Fe2", 304, 176}, {"Fe3", 336, 176},
};

constexpr wchar_t k标签1Text[] =
    L"核电荷\r\n\r\n第1层\r\n\r\n第2层\r\n\r\n第3层\r\n\r\n第4层\r\n\r\n第5层\r\n\r\n第6层\r\n\r\n第7层";
constexpr wchar_t k标签2Text[] =
    L"打赏作者：\r\n  本软件绝对免费\r\n  打赏纯属个人支持\r\n\r\n  有钱的捧个钱场\r\n  没钱的捧个人场\r\n"
    L"  打赏金额不限\r\n  望您支持作者\r\n  \r\n  扫描以下二维码打赏\r\n  以下二维码随机生成";

HMENU idOf(int id) {
    return reinterpret_cast<HMENU>(static_cast<INT_PTR>(id));
}

// The preset buttons are children of the group box, as in the layout; the
// group box passes their clicks on to the window.
LRESULT CALLBACK groupBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    switch (message) {
    case WM_COMMAND:
        return SendMessageW(GetParent(box), message, wParam, lParam);
    case WM_NCDESTROY:
        RemoveWindowSubclass(box, groupBoxProc, 0);
        break;
    }
    return DefSubclassProc(box, message, wParam, lParam);
}

}  // namespace

MainWindow* MainWindow::create() {
    if (!registerWindowClass(kClass, windowProc, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), ClassIcon::Program))
        return nullptr;

    RECT outer{0, 0, kClientWidth, kClientHeight};
    AdjustWindowRectEx(&outer, kStyle, FALSE, 0);
    const int width = outer.right - outer.left, height = outer.bottom - outer.top;
    const POINT at = centredOnScreen(width, height);
    // The window owns its object from WM_NCCREATE on and deletes it at
    // WM_NCDESTROY, which a creation failing after WM_NCCREATE also sends.
    auto owner = std::unique_ptr<MainWindow>(new MainWindow);
    HWND window = CreateWindowExW(0, kClass, kTitle, kStyle, at.x, at.y, width, height, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), &owner);
    return window ? reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA)) : nullptr;
}

MainWindow::~MainWindow() = default;

LRESULT CALLBACK MainWindow::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* owner =
            static_cast<std::unique_ptr<MainWindow>*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        MainWindow* self = owner->release();
        self->window = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self) return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        delete self;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return self->handle(message, wParam, lParam);
}

LRESULT MainWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        createControls();
        core.created();
        SetTimer(window, k时钟1, behaviour::kDonationPeriodMs, nullptr);
        return 0;
    case WM_COMMAND:
        command(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item->CtlID == UINT(kColorPicker)) {
            drawColorPicker(*item, pickedColor);
            return TRUE;
        }
        break;
    }
    case WM_CONTEXTMENU:
        // The canvas leaves its menu to its parent.
        if (reinterpret_cast<HWND>(wParam) == 画板1) {
            showCanvasMenu({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        }
        break;
    case WM_TIMER:
        if (wParam == k时钟1) core.timerTick();
        return 0;
    case WM_DESTROY:
        KillTimer(window, k时钟1);
        if (shortcuts) DestroyAcceleratorTable(shortcuts);
        shortcuts = nullptr;
        core.destroyed();
        for (HBITMAP& picture : presetPictures) {
            if (picture) DeleteObject(picture);
            picture = nullptr;
        }
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void MainWindow::createControls() {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    auto make = [&](const wchar_t* cls, const wchar_t* text, DWORD style, int x, int y, int w, int h, int id) {
        HWND control = CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, window,
                                       id ? idOf(id) : nullptr, instance, nullptr);
        useDefaultFont(control);
        return control;
    };

    画板1 = createCanvas(window, 0, 1, 536, 192, [this](HDC dc) {
        core.paintCanvas(dc);
        drawHintLine(dc);
    });
    标签1 = createLabel(window, k标签1Text, 546, 8, 48, 184);
    static constexpr const wchar_t* initial[8] = {L"118", L"2", L"8", L"18", L"32", L"32", L"18", L"8"};
    for (int box = 0; box < 8; ++box) {
        编辑框[box] = createShortIntEdit(window, kFirstEdit + box, 594, 8 + 23 * box, 80, 20, initial[box]);
        useDefaultFont(编辑框[box]);
    }
    按钮3 = make(L"BUTTON", L"帮助", WS_TABSTOP | BS_PUSHBUTTON, 680, 8, 80, 32, kHelpButton);
    按钮1 = make(L"BUTTON", L"复制到剪切板", WS_TABSTOP | BS_PUSHBUTTON, 680, 56, 80, 32, kCopyButton);
    按钮2 = make(L"BUTTON", L"保存透明PNG", WS_TABSTOP | BS_PUSHBUTTON, 680, 104, 80, 32, kSaveButton);
    颜色选择器1 = createColorPicker(window, kColorPicker, 680, 144, 80, 24);
    标签2 = createLabel(window, k标签2Text, 776, 8, 144, 152);
    图片框2 = createPictureBox(window, 768, 168, 146, 200, RGB(255, 255, 255));
    分组框1 = make(L"BUTTON", L"常用元素的结构示意图", BS_GROUPBOX, 0, 200, 672, 216, 0);
    SetWindowSubclass(分组框1, groupBoxProc, 0, 0);

    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    for (std::size_t i = 0; i < diagram::elementPresets.size(); ++i) {
        const std::string_view shortName = diagram::presetShortName(diagram::elementPresets[i]);
        const PresetPlace* place = nullptr;
        for (const PresetPlace& p : kPresetPlaces)
            if (shortName == p.name) place = &p;
        if (!place) continue;
        presetButtons[i] = CreateWindowExW(0, L"BUTTON", widen(diagram::elementPresets[i].buttonName).c_str(),
                                           WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_BITMAP, place->x,
                                           place->y, 32, 32, 分组框1, idOf(kFirstPreset + int(i)), instance, nullptr);
        presetPictures[i] = pictureOnBackground(widen("PRESET_" + std::string(shortName)).c_str(), face);
        SendMessageW(presetButtons[i], BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(presetPictures[i]));
    }
    按钮更多元素 = CreateWindowExW(0, L"BUTTON", L"更多元素…", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 546,
                                   176, 120, 32, 分组框1, idOf(kMoreElementsButton), instance, nullptr);
    useDefaultFont(按钮更多元素);
    addToolTip(createToolTips(window), 按钮更多元素, L"元素周期表：所有元素及其常见离子（Ctrl+E）");

    ACCEL keys[] = {{FCONTROL | FVIRTKEY, 'C', kCopyButton},
                    {FCONTROL | FVIRTKEY, 'S', kSaveButton},
                    {FCONTROL | FVIRTKEY, 'E', kMoreElementsButton}};
    shortcuts = CreateAcceleratorTableW(keys, int(std::size(keys)));
    makeMainWindowAccessible(*this);
}

std::u16string MainWindow::fieldText(int box) const {
    const std::wstring text = windowText(编辑框[std::size_t(box)]);
    return std::u16string(text.begin(), text.end());
}

void MainWindow::setFieldText(int box, std::u16string_view text) {
    const std::wstring wide(text.begin(), text.end());
    SetWindowTextW(编辑框[std::size_t(box)], wide.c_str());
}

void MainWindow::invalidateCanvas() {
    requestRedraw(画板1);
    announceCanvasChange(画板1);
}

void MainWindow::showDonationPicture(int picture) {
    wchar_t name[16];
    swprintf(name, 16, L"DONATION_%02d", picture);
    setPicture(图片框2, resourceBytes(name));
}

void MainWindow::command(int id, int code) {
    if (id >= kFirstEdit && id < kFirstEdit + behaviour::kFieldCount) {
        if (code == EN_CHANGE) core.fieldChanged(id - kFirstEdit);
        return;
    }
    if (code != BN_CLICKED && code != kFromAccelerator) return;
    if (id >= kFirstPreset && id < kFirstPreset + int(diagram::elementPresets.size())) {
        core.applyPreset(diagram::elementPresets[std::size_t(id - kFirstPreset)]);
        return;
    }
    switch (id) {
    case kCopyButton: copyToClipboardCommand(window); break;
    case kSaveButton: savePngCommand(window); break;
    case kHelpButton: showHelpModal(window); break;
    case kColorPicker: colorPicked(); break;
    case kMoreElementsButton: openElementTable(); break;
    }
}

bool MainWindow::translateKeys(HWND mainWindow, MSG& msg) {
    auto* self = IsWindow(mainWindow) ? reinterpret_cast<MainWindow*>(GetWindowLongPtrW(mainWindow, GWLP_USERDATA))
                                      : nullptr;
    if (!self || !msg.hwnd) return false;
    const HWND root = GetAncestor(msg.hwnd, GA_ROOT);
    const HWND table = self->elementTable ? self->elementTable->handle() : nullptr;
    if (root != mainWindow && (!table || root != table)) return false;
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
        PostMessageW(root, WM_CLOSE, 0, 0);
        return true;
    }
    // In the element table too, acting on this window's diagram.
    if (self->shortcuts) {
        DWORD start = 0, end = 0;
        wchar_t type[8] = {};
        GetClassNameW(msg.hwnd, type, 8);
        const bool copiesSelection = msg.message == WM_KEYDOWN && msg.wParam == 'C' &&
                                     GetKeyState(VK_CONTROL) < 0 && lstrcmpiW(type, L"EDIT") == 0 &&
                                     (SendMessageW(msg.hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                                                   reinterpret_cast<LPARAM>(&end)),
                                      start != end);
        if (!copiesSelection && TranslateAcceleratorW(mainWindow, self->shortcuts, &msg)) return true;
    }
    // Tab moves between the controls.
    return IsDialogMessageW(root, &msg);
}

void MainWindow::openElementTable() {
    if (!elementTable || !elementTable->handle()) {
        elementTable = ElementTableWindow::create(
            window, [this](const diagram::Species& species) { core.applySpecies(species); });
        if (elementTable) makeElementTableAccessible(elementTable->handle());
    }
    if (elementTable) elementTable->open();
}

void MainWindow::showCanvasMenu(POINT screen) {
    if (screen.x == -1 && screen.y == -1) {
        screen = {0, 0};
        ClientToScreen(画板1, &screen);
    }
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, kCopyCommand, L"复制到剪切板");
    AppendMenuW(menu, MF_STRING, kCopyLargeCommand, L"复制 4 倍大小到剪切板");
    AppendMenuW(menu, MF_STRING, kSavePngCommand, L"保存透明PNG…");
    AppendMenuW(menu, MF_STRING, kSaveLargePngCommand, L"保存 4 倍大小的透明PNG…");
    AppendMenuW(menu, MF_STRING, kSaveSvgCommand, L"保存 SVG 矢量图…");
    const int chosen = int(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN,
                                          screen.x, screen.y, 0, window, nullptr));
    DestroyMenu(menu);
    switch (chosen) {
    case kCopyCommand: copyToClipboardCommand(window); break;
    case kCopyLargeCommand: copyToClipboardCommand(window, kLargeScale); break;
    case kSavePngCommand: savePngCommand(window); break;
    case kSaveLargePngCommand: savePngCommand(window, kLargeScale); break;
    case kSaveSvgCommand: saveSvgCommand(window); break;
    }
}

void MainWindow::colorPicked() {
    if (!chooseColor(window, pickedColor)) return;
    nameColorPicker(颜色选择器1, pickedColor);
    InvalidateRect(颜色选择器1, nullptr, FALSE);
    // COLORREF is the toolkit form: red in the low byte.
    core.colorPicked(std::uint32_t(pickedColor));
}

}  // namespace win32ui
