/*
 * Builds the main window's controls, routes their notifications and the keyboard into the
 * behaviour core, and owns the side windows. onCreate makes the controls, lays them out, tells the
 * core and starts the k时钟1 timer. WM_COMMAND, accelerators and the canvas menu all pass through
 * command(), which asks commandOf what an identifier means and then calls the core or opens a
 * window. The owner-drawn colour picker and preset buttons are painted from WM_DRAWITEM with
 * pickedColor and presetPictures. onDestroy stops the timer, frees the accelerator table and
 * bitmaps, and posts the quit that ends the message loop.
 */
#include "frontends/win32/main_window.h"

#include <algorithm>
#include <commctrl.h>
#include <windowsx.h>

#include "behaviour/donation_choice.h"
#include "behaviour/main_window_layout.h"
#include "behaviour/texts.h"
#include "behaviour/worksheet_window.h"
#include "diagram/element_presets.h"
#include "frontends/win32/accessible_names.h"
#include "frontends/win32/canvas.h"
#include "frontends/win32/color_picker.h"
#include "frontends/win32/element_table_window.h"
#include "frontends/win32/help_window.h"
#include "frontends/win32/hint_line.h"
#include "frontends/win32/label.h"
#include "frontends/win32/main_window_commands.h"
#include "frontends/win32/picture_box.h"
#include "frontends/win32/preset_button.h"
#include "frontends/win32/resources.h"
#include "frontends/win32/short_int_edit.h"
#include "frontends/win32/tool_tip.h"
#include "frontends/win32/ui_font.h"
#include "frontends/win32/wide_text.h"
#include "frontends/win32/worksheet_window.h"

namespace win32ui {
namespace {

// There is no WS_THICKFRAME or WS_MAXIMIZEBOX, so the user can neither drag the window's size nor
// maximize it.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr UINT_PTR k时钟1 = 1;

// For child windows CreateWindowExW takes the control identifier in its menu parameter. The cast
// goes through INT_PTR so the int is widened before it becomes a pointer.
HMENU idOf(int id) {
    return reinterpret_cast<HMENU>(static_cast<INT_PTR>(id));
}

// The preset buttons are children of the group box, as in the layout; the
// group box passes their clicks and drawing on to the window.
LRESULT CALLBACK groupBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    // WM_COMMAND and WM_DRAWITEM go to a control's parent, which here is the group box. Without
    // this forwarding the preset buttons and the more-elements button would never reach
    // MainWindow::onMessage or command().
    switch (message) {
    case WM_COMMAND:
    case WM_DRAWITEM: return SendMessageW(GetParent(box), message, wParam, lParam);
    // The subclass is taken off on the box's last message, before the default handling runs.
    case WM_NCDESTROY: RemoveWindowSubclass(box, groupBoxProc, 0); break;
    }
    return DefSubclassProc(box, message, wParam, lParam);
}

}  // namespace

std::unique_ptr<MainWindow> MainWindow::create() {
    std::unique_ptr<MainWindow> main(new MainWindow);
    // COLOR_BTNFACE + 1 is the Win32 way to give a system colour as a class brush. The client size
    // comes from the behaviour layout's constants. On failure the unique_ptr frees the half-made
    // object and null is returned.
    if (!main->createScaled(L"ZelvaroMainWindow", reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), ClassIcon::Program,
                            widen(behaviour::texts::mainWindowTitle).c_str(), kStyle, behaviour::kMainClientWidth,
                            behaviour::kMainClientHeight, nullptr, true))
        return nullptr;
    return main;
}

MainWindow::~MainWindow() {
    // As the header states, the destroy handler runs here if the window still stands, and that
    // handler posts the quit.
    destroy();
}

void MainWindow::onCreate() {
    // Order matters. The controls must exist before layOut places them and before core.created(),
    // which works through fieldText and setFieldText on the edit boxes. The timer starts last,
    // once the core is set up.
    createControls();
    layOut();
    core.created();
    // Every kDonationPeriodMs a WM_TIMER carrying k时钟1 reaches core.timerTick.
    SetTimer(handle(), k时钟1, behaviour::kDonationPeriodMs, nullptr);
}

void MainWindow::onCommand(int id, int code, HWND) {
    command(id, code);
}

void MainWindow::onDestroy() {
    // shortcuts is set to null after the table is destroyed, so translateKeys skips accelerators
    // from then on.
    KillTimer(handle(), k时钟1);
    if (shortcuts) DestroyAcceleratorTable(shortcuts);
    shortcuts = nullptr;
    core.destroyed();
    for (HBITMAP& picture : presetPictures) {
        if (picture) DeleteObject(picture);
        picture = nullptr;
    }
    // Closing the main window ends the program: the quit message makes GetMessageW return 0 in
    // wWinMain's loop.
    PostQuitMessage(0);
}

LRESULT MainWindow::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item->CtlID == UINT(kColorPicker)) {
            drawColorPicker(*item, pickedColor);
            return TRUE;
        }
        // The subtraction is taken as unsigned, so one comparison rejects identifiers on both
        // sides of the preset range. CtlID 305 gives preset 5, while CtlID 205 gives -95, which
        // wraps to a huge size_t and fails the test.
        const std::size_t preset = std::size_t(int(item->CtlID) - kFirstPreset);
        if (preset < presetPictures.size()) {
            drawPresetButton(*item, presetPictures[preset]);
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
        // Every WM_TIMER returns 0 here, including one with another identifier.
        if (wParam == k时钟1) core.timerTick();
        return 0;
    }
    return ScaledWindow::onMessage(message, wParam, lParam);
}

void MainWindow::onScaleChanged() {
    // Each picture is rebuilt for the new scale and the old bitmap is freed first. WM_DRAWITEM
    // reads presetPictures, so the buttons show the new pictures when they next repaint.
    for (std::size_t i = 0; i < diagram::elementPresets.size(); ++i) {
        if (presetPictures[i]) DeleteObject(presetPictures[i]);
        presetPictures[i] = presetPicture(diagram::presetShortName(diagram::elementPresets[i]), scale());
    }
}

void MainWindow::createControls() {
    namespace texts = behaviour::texts;
    using behaviour::ControlId;
    HWND window = handle();
    HINSTANCE instance = GetModuleHandleW(nullptr);
    // make creates one child at its layout rectangle, with the given identifier (none when id is
    // 0) and the default font. It returns the handle, which is null when creation fails.
    auto make = [&](const wchar_t* cls, std::string_view text, DWORD style, ControlId place, int id, HWND parent) {
        const behaviour::Rect96 at = behaviour::layoutOf(place);
        HWND control = CreateWindowExW(0, cls, widen(text).c_str(), WS_CHILD | WS_VISIBLE | style, at.x, at.y, at.width,
                                       at.height, parent, id ? idOf(id) : nullptr, instance, nullptr);
        useDefaultFont(control);
        return control;
    };

    const behaviour::Rect96 canvasAt = behaviour::layoutOf(ControlId::Canvas);
    // The canvas paints the core's diagram at the window's scale factor, then draws the hint line
    // over it.
    canvas = Canvas::create(window, canvasAt.x, canvasAt.y, canvasAt.width, canvasAt.height, [this](HDC dc) {
        core.paintCanvas(dc, scale().factor());
        drawHintLine(dc, scale());
    });
    // Each handle field mirrors its wrapper and stays null when the wrapper could not be made.
    画板1 = canvas ? canvas->handle() : nullptr;
    const behaviour::Rect96 labelsAt = behaviour::layoutOf(ControlId::FieldLabels);
    fieldLabels = Label::create(window, widen(texts::fieldLabels).c_str(), labelsAt.x, labelsAt.y, labelsAt.width,
                                labelsAt.height);
    标签1 = fieldLabels ? fieldLabels->handle() : nullptr;
    // There is one starting text per box, in box order. Box i gets identifier kFirstEdit + i,
    // which commandOf maps back to FieldChanged with index i; for example, 103 is box 3.
    static constexpr const wchar_t* initial[8] = {L"118", L"2", L"8", L"18", L"32", L"32", L"18", L"8"};
    for (int box = 0; box < 8; ++box) {
        const behaviour::Rect96 at = behaviour::fieldLayout(box);
        编辑框[box] = createShortIntEdit(window, kFirstEdit + box, at.x, at.y, at.width, at.height, initial[box]);
        useDefaultFont(编辑框[box]);
    }
    按钮3 = make(L"BUTTON", texts::helpButton, WS_TABSTOP | BS_PUSHBUTTON, ControlId::HelpButton, kHelpButton, window);
    // The copy and save buttons take their export rows' identifiers, so a click goes through
    // command() exactly as the row's shortcut and canvas-menu item do.
    按钮1 = make(L"BUTTON", texts::copyButton, WS_TABSTOP | BS_PUSHBUTTON, ControlId::CopyButton,
                 exportCommandId(behaviour::ExportId::Copy), window);
    按钮2 = make(L"BUTTON", texts::savePngButton, WS_TABSTOP | BS_PUSHBUTTON, ControlId::SavePngButton,
                 exportCommandId(behaviour::ExportId::SavePng), window);
    const behaviour::Rect96 pickerAt = behaviour::layoutOf(ControlId::ColorPicker);
    颜色选择器1 = createColorPicker(window, kColorPicker, pickerAt.x, pickerAt.y, pickerAt.width, pickerAt.height);
    const behaviour::Rect96 noteAt = behaviour::layoutOf(ControlId::DonationNote);
    donationNote = Label::create(window, widen(texts::donationNote).c_str(), noteAt.x, noteAt.y, noteAt.width,
                                 noteAt.height);
    标签2 = donationNote ? donationNote->handle() : nullptr;
    const behaviour::Rect96 pictureAt = behaviour::layoutOf(ControlId::DonationPicture);
    donationPicture = PictureBox::create(window, pictureAt.x, pictureAt.y, pictureAt.width, pictureAt.height,
                                         RGB(255, 255, 255));
    图片框2 = donationPicture ? donationPicture->handle() : nullptr;
    分组框1 = make(L"BUTTON", texts::presetGroup, BS_GROUPBOX, ControlId::PresetGroup, 0, window);
    // Subclassed so that the notifications of the group box's children reach this window (see
    // groupBoxProc).
    SetWindowSubclass(分组框1, groupBoxProc, 0, 0);
    // Tab and the arrow keys reach the buttons inside it.
    SetWindowLongPtrW(分组框1, GWL_EXSTYLE, GetWindowLongPtrW(分组框1, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);

    // This must follow the group box, which is the parent of the preset buttons.
    createPresetButtons();
    // This button is also a child of the group box, so its clicks reach command() through
    // groupBoxProc.
    按钮更多元素 = make(L"BUTTON", texts::moreElementsButton, WS_TABSTOP | BS_PUSHBUTTON, ControlId::MoreElements,
                        kMoreElementsButton, 分组框1);
    addToolTip(createToolTips(window), 按钮更多元素, widen(texts::moreElementsTip).c_str());

    const std::vector<ACCEL> keys = shortcutTable();
    // CreateAcceleratorTableW takes a non-const pointer, hence the const_cast. If creation fails
    // the table is null, and translateKeys then skips the shortcuts.
    shortcuts = CreateAcceleratorTableW(const_cast<ACCEL*>(keys.data()), int(keys.size()));
    makeMainWindowAccessible(*this);
}

// The 38 preset buttons: framed, owner-drawn buttons with their pictures inside, at their places in
// the preset group, in the preset table's order. The pictures follow the scale.
void MainWindow::createPresetButtons() {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    // A preset with no place in the layout gets no button and keeps a null handle. The identifier
    // kFirstPreset + i ties each button to its preset's index; for example, index 7 gets 307.
    for (std::size_t i = 0; i < diagram::elementPresets.size(); ++i) {
        const std::string_view shortName = diagram::presetShortName(diagram::elementPresets[i]);
        const auto place = behaviour::presetLayout(shortName);
        if (!place) continue;
        presetButtons[i] = CreateWindowExW(0, L"BUTTON", widen(diagram::elementPresets[i].buttonName).c_str(),
                                           WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, place->x, place->y,
                                           place->width, place->height, 分组框1, idOf(kFirstPreset + int(i)), instance,
                                           nullptr);
    }
}

std::u16string MainWindow::fieldText(int box) const {
    // On Windows wchar_t is a 16-bit UTF-16 unit, so copying unit by unit gives the same text as a
    // u16string.
    const std::wstring text = windowText(编辑框[std::size_t(box)]);
    return std::u16string(text.begin(), text.end());
}

void MainWindow::setFieldText(int box, std::u16string_view text) {
    const std::wstring wide(text.begin(), text.end());
    SetWindowTextW(编辑框[std::size_t(box)], wide.c_str());
}

void MainWindow::invalidateCanvas() {
    if (canvas) canvas->requestRedraw();
    announceCanvasChange(画板1);
}

void MainWindow::showDonationPicture(int picture) {
    wchar_t name[16];
    // The number is written with at least two digits: picture 3 gives DONATION_03.
    swprintf(name, 16, L"DONATION_%02d", picture);
    if (donationPicture) donationPicture->setPicture(resourceBytes(name));
}

void MainWindow::command(int id, int code) {
    const Command asked = commandOf(id, code);
    // index is the edit box, preset or export row, which commandOf has already checked against its
    // range.
    switch (asked.kind) {
    case Command::Kind::None: break;
    case Command::Kind::FieldChanged: core.fieldChanged(asked.index); break;
    case Command::Kind::Preset: core.applyPreset(diagram::elementPresets[std::size_t(asked.index)]); break;
    case Command::Kind::Export:
        // chooseName is passed along; per the header, when it is empty each save row uses its own
        // file dialog.
        runExportAction(handle(), behaviour::exportActions()[std::size_t(asked.index)], chooseName);
        break;
    case Command::Kind::Help: showHelpModal(handle()); break;
    case Command::Kind::ColorPicker: colorPicked(); break;
    case Command::Kind::ElementTable: openElementTable(); break;
    case Command::Kind::AddToWorksheet: addCanvasToWorksheet(); break;
    }
}

bool MainWindow::translateKeys(MSG& msg) {
    HWND mainWindow = handle();
    // Thread messages carry no window, and once the main window is gone its handle is null. In
    // both cases the message goes on to normal dispatch.
    if (!mainWindow || !msg.hwnd) return false;
    const HWND root = GetAncestor(msg.hwnd, GA_ROOT);
    const HWND table = elementTable ? elementTable->handle() : nullptr;
    const HWND sheet = worksheet ? worksheet->handle() : nullptr;
    // Keys are taken only for the main window, the element table or the worksheet, or any control
    // inside them. Other top-level windows, such as message boxes, handle their own keys.
    if (root != mainWindow && (!table || root != table) && (!sheet || root != sheet)) return false;
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
        // Esc closes whichever of the three windows holds the message. For the main window this
        // ends the program through onDestroy.
        PostMessageW(root, WM_CLOSE, 0, 0);
        return true;
    }
    // In the element table too, acting on this window's diagram.
    if (shortcuts) {
        DWORD start = 0, end = 0;
        wchar_t type[8] = {};
        GetClassNameW(msg.hwnd, type, 8);
        // Ctrl+C in an edit control with a non-empty selection is left to the edit, so it copies
        // the text. The comma expression first fills start and end through EM_GETSEL, then
        // compares them. A negative GetKeyState means Ctrl is down.
        const bool copiesSelection = msg.message == WM_KEYDOWN && msg.wParam == 'C' && GetKeyState(VK_CONTROL) < 0 &&
                                     lstrcmpiW(type, L"EDIT") == 0 &&
                                     (SendMessageW(msg.hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                                                   reinterpret_cast<LPARAM>(&end)),
                                      start != end);
        // Accelerators are translated against the main window even when the key came from the
        // table or the worksheet. The resulting WM_COMMAND with code kFromAccelerator therefore
        // reaches this window's command().
        if (!copiesSelection && TranslateAcceleratorW(mainWindow, shortcuts, &msg)) return true;
    }
    // Tab moves between the controls.
    return IsDialogMessageW(root, &msg);
}

void MainWindow::openElementTable() {
    // A new table is made when none exists yet or when its window is gone (null handle); otherwise
    // the existing one is shown again.
    if (!elementTable || !elementTable->handle()) {
        // The first callback applies a picked species to the core. The second adds it to the
        // worksheet, opening that window first.
        elementTable = ElementTableWindow::create(
            handle(), [this](const diagram::Species& species) { core.applySpecies(species); },
            [this](const diagram::Species& species) {
                if (WorksheetWindow* sheet = openWorksheet()) sheet->addSpecies(species);
            });
        if (elementTable) makeElementTableAccessible(elementTable->handle());
    }
    if (elementTable) elementTable->open();
}

WorksheetWindow* MainWindow::openWorksheet() {
    // Same pattern as the element table: the window is remade only when it does not exist.
    if (!worksheet || !worksheet->handle()) worksheet = WorksheetWindow::create(handle());
    if (worksheet) worksheet->open();
    return worksheet.get();
}

void MainWindow::addCanvasToWorksheet() {
    // The boxes are read first, so diagramParameters match what they show now. When the diagram is
    // no atom or ion, the worksheet gets the canvasNotASpecies text instead.
    core.readParametersFromFields();
    const std::optional<diagram::Species> shown = behaviour::speciesOfDiagram(diagram::diagramParameters);
    WorksheetWindow* sheet = openWorksheet();
    if (!sheet) return;
    if (shown)
        sheet->addSpecies(*shown);
    else
        sheet->tell(std::string(behaviour::texts::canvasNotASpecies));
}

void MainWindow::showCanvasMenu(POINT screen) {
    // (-1, -1) means the keyboard asked for the menu. The menu then opens at the canvas's top-left
    // corner, converted to screen coordinates.
    if (screen.x == -1 && screen.y == -1) {
        screen = {0, 0};
        ClientToScreen(画板1, &screen);
    }
    HMENU menu = createCanvasMenu();
    // TPM_RETURNCMD returns the chosen item's identifier instead of posting WM_COMMAND, and 0 when
    // the menu is dismissed. The menu is destroyed before the command runs.
    const int chosen = int(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN,
                                          screen.x, screen.y, 0, handle(), nullptr));
    DestroyMenu(menu);
    // BN_CLICKED makes commandOf accept the menu choice as it would a click.
    if (chosen) command(chosen, BN_CLICKED);
}

void MainWindow::colorPicked() {
    // Nothing happens when chooseColor returns false.
    if (!chooseColor(handle(), pickedColor)) return;
    nameColorPicker(颜色选择器1, pickedColor);
    // The swatch is repainted through WM_DRAWITEM with the new pickedColor.
    InvalidateRect(颜色选择器1, nullptr, FALSE);
    // COLORREF is the toolkit form: red in the low byte.
    core.colorPicked(std::uint32_t(pickedColor));
}

}  // namespace win32ui
