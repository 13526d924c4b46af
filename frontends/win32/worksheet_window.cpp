/*
 * Builds a worksheet from a list of species. Controls laid out in 96-dpi units feed list_, which
 * holds the entries, the exercise form and the answer-key flag. Every change ends in refresh,
 * which rebuilds the list box, enables the export and print buttons once the list is ready, shows
 * the list's status and repaints the owner-drawn preview. Export writes the sheet under a name
 * from the chooseName callback or a save dialog. Printing draws each chosen page through the
 * graphics library onto the printer's device context. Closing the window only hides it.
 */
#include "frontends/win32/worksheet_window.h"

#include <commctrl.h>
#include <commdlg.h>
#include <oleacc.h>

#include <algorithm>

#include "behaviour/page_bitmap.h"
#include "behaviour/texts.h"
#include "diagram/diagram_parameters.h"
#include "frontends/win32/accessible_names.h"
#include "frontends/win32/ui_font.h"
#include "frontends/win32/wide_text.h"
#include "graphics/graphics.h"
#include "graphics/solid_brush.h"

namespace win32ui {

namespace {

constexpr int kMargin = 10, kRow = 24, kGap = 6;
constexpr int kLeftWidth = 400, kButtonWidth = 64;
constexpr int kPreviewWidth = 331, kPreviewHeight = 468;  // A4 at 40 dpi
// The client area is 10+400+10+331+10 = 761 by 10+24+6+468+10 = 518 pixels at 96 dpi, and
// createScaled makes it that size.
constexpr int kClientWidth = kMargin + kLeftWidth + kMargin + kPreviewWidth + kMargin;
constexpr int kClientHeight = kMargin + kRow + kGap + kPreviewHeight + kMargin;

// Ids count up by one from 10. Export buttons take 100 onward, one per export action, so onCommand
// gets an action back from its id by subtraction.
enum : int {
    kTypeBox = 10,
    kAdd,
    kList,
    kUp,
    kDown,
    kRemove,
    kClear,
    kExercise,
    kAnswerKey,
    kPrint,
    kStatus,
    kPreview,
    kFirstExport = 100,  // + the row's index
};

HMENU idOf(int id) {
    return reinterpret_cast<HMENU>(static_cast<INT_PTR>(id));
}

}  // namespace

// The controls are made during createScaled through WM_CREATE, so they all exist when this
// returns. Null means the window could not be made, and the window is not shown until open().
std::unique_ptr<WorksheetWindow> WorksheetWindow::create(HWND owner) {
    std::unique_ptr<WorksheetWindow> window(new WorksheetWindow());
    constexpr DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    if (!window->createScaled(L"ZelvaroWorksheet", GetSysColorBrush(COLOR_BTNFACE), ClassIcon::Program,
                              widen(behaviour::texts::worksheetTitle).c_str(), style, kClientWidth, kClientHeight,
                              owner, false))
        return nullptr;
    return window;
}

WorksheetWindow::~WorksheetWindow() {
    destroy();
}

void WorksheetWindow::onCreate() {
    HWND window = handle();
    HINSTANCE instance = GetModuleHandleW(nullptr);
    // Each control starts in the stock GUI font; layOut records that and later swaps in the UI
    // font scaled for the window's resolution.
    const auto control = [&](DWORD exStyle, const wchar_t* type, const std::wstring& text, DWORD style, int x, int y,
                             int width, int height, int id) {
        HWND made = CreateWindowExW(exStyle, type, text.c_str(), WS_CHILD | WS_VISIBLE | style, x, y, width, height,
                                    window, idOf(id), instance, nullptr);
        useDefaultFont(made);
        return made;
    };
    const auto button = [&](std::string_view text, int x, int y, int width, int id) {
        return control(0, L"BUTTON", widen(text), WS_TABSTOP | BS_PUSHBUTTON, x, y, width, kRow, id);
    };
    int y = kMargin;
    // The list is 400-64-6 = 330 wide, so the button column runs from x = 346 to the left column's
    // edge at 410.
    const int listWidth = kLeftWidth - kButtonWidth - kGap;
    typeBox = control(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_TABSTOP | ES_AUTOHSCROLL, kMargin, y, listWidth, kRow,
                      kTypeBox);
    const std::wstring placeholder = widen(behaviour::texts::worksheetTypePlaceholder);
    // TRUE keeps the cue text shown while the empty box has the focus.
    SendMessageW(typeBox, EM_SETCUEBANNER, TRUE, reinterpret_cast<LPARAM>(placeholder.c_str()));
    const int buttonX = kMargin + listWidth + kGap;
    button(behaviour::texts::worksheetAdd, buttonX, y, kButtonWidth, kAdd);
    y += kRow + kGap;
    // Beside the 300-pixel list, the four buttons are stacked kRow+kGap = 30 apart.
    const int listHeight = 300;
    listBox = control(WS_EX_CLIENTEDGE, L"LISTBOX", L"", WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                      kMargin, y, listWidth, listHeight, kList);
    button(behaviour::texts::worksheetMoveUp, buttonX, y, kButtonWidth, kUp);
    button(behaviour::texts::worksheetMoveDown, buttonX, y + (kRow + kGap), kButtonWidth, kDown);
    button(behaviour::texts::worksheetRemove, buttonX, y + 2 * (kRow + kGap), kButtonWidth, kRemove);
    button(behaviour::texts::worksheetClear, buttonX, y + 3 * (kRow + kGap), kButtonWidth, kClear);
    y += listHeight + kGap;

    control(0, L"STATIC", widen(behaviour::texts::worksheetExercise), SS_LEFT, kMargin, y + 4, 48, kRow, 0);
    // For a drop-down list the height of 200 includes the list that drops down; the closed box
    // keeps its own height.
    exerciseBox = control(0, L"COMBOBOX", L"", WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, kMargin + 48, y, 180, 200,
                          kExercise);
    for (const behaviour::ExerciseChoice& choice : behaviour::exerciseChoices())
        SendMessageW(exerciseBox, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(widen(choice.text).c_str()));
    SendMessageW(exerciseBox, CB_SETCURSEL, 0, 0);
    answerKeyBox = control(0, L"BUTTON", widen(behaviour::texts::worksheetAnswerKey), WS_TABSTOP | BS_AUTOCHECKBOX,
                           kMargin + 240, y, 100, kRow, kAnswerKey);
    // The check box starts from list_.answerKey as it stands.
    SendMessageW(answerKeyBox, BM_SETCHECK, list_.answerKey ? BST_CHECKED : BST_UNCHECKED, 0);
    y += kRow + kGap;

    int x = kMargin;
    const auto rows = behaviour::sheetExportActions();
    // The export buttons are 90 wide and 96 apart from x = 10, one per action, and the print
    // button follows the last of them.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        exportButtons.push_back(button(rows[i].menuText, x, y, 90, kFirstExport + int(i)));
        x += 90 + kGap;
    }
    printButton = button(behaviour::texts::worksheetPrint, x, y, 90, kPrint);
    y += kRow + kGap;
    statusLine = control(0, L"STATIC", L"", SS_LEFT | SS_NOPREFIX, kMargin, y, kLeftWidth, 2 * kRow, kStatus);

    preview = control(0, L"STATIC", L"", SS_OWNERDRAW, kMargin + kLeftWidth + kMargin, kMargin + kRow + kGap,
                      kPreviewWidth, kPreviewHeight, kPreview);
    control(0, L"STATIC", widen(behaviour::texts::worksheetPreview), SS_LEFT, kMargin + kLeftWidth + kMargin, kMargin,
            kPreviewWidth, kRow, 0);
    // The controls without a caption of their own are named for screen readers.
    annotateControl(typeBox, [] {
        return AccessibleText{widen(behaviour::texts::worksheetTypeName),
                              widen(behaviour::texts::worksheetTypePlaceholder)};
    });
    annotateControl(listBox, [] { return AccessibleText{widen(behaviour::texts::worksheetListName), L""}; });
    annotateControl(
        preview,
        [] {
            return AccessibleText{widen(behaviour::texts::worksheetPreview), L""};
        },
        ROLE_SYSTEM_GRAPHIC);
    // layOut records only the children that exist by now, so it must follow every control.
    // refresh(-1) then fills the list without selecting a row.
    layOut();
    refresh(-1);
}

void WorksheetWindow::open() {
    ShowWindow(handle(), SW_SHOW);
    SetForegroundWindow(handle());
}

void WorksheetWindow::addSpecies(const diagram::Species& species) {
    std::string why;
    if (!list_.add(species, why)) {
        tell(why);
        return;
    }
    refresh(list_.size() - 1);
    // refresh has already shown the list's status; this replaces it with the message about the
    // added species.
    tell(behaviour::texts::speciesAdded(species, list_.status()));
}

void WorksheetWindow::tell(const std::string& text) {
    SetWindowTextW(statusLine, widen(text).c_str());
}

std::wstring WorksheetWindow::statusText() const {
    return windowText(statusLine);
}

worksheet::Worksheet WorksheetWindow::sheet() const {
    return list_.sheet(diagram::diagramParameters.drawColor);
}

bool WorksheetWindow::addTyped(const std::wstring& text) {
    std::string why;
    if (!list_.addTyped(narrow(text), why)) {
        tell(why);
        return false;
    }
    // The box is cleared only on success, so rejected text stays there to be corrected.
    SetWindowTextW(typeBox, L"");
    refresh(list_.size() - 1);
    return true;
}

void WorksheetWindow::selectRow(int row) {
    SendMessageW(listBox, LB_SETCURSEL, WPARAM(row), 0);
}

void WorksheetWindow::moveSelected(int by) {
    // With no selection LB_GETCURSEL gives -1. list_.move decides whether that row or that move is
    // possible, and only a move it makes is refreshed, with the selection following the row:
    // moving row 2 up selects row 1.
    const int row = int(SendMessageW(listBox, LB_GETCURSEL, 0, 0));
    if (list_.move(row, by)) refresh(row + by);
}

void WorksheetWindow::removeSelected() {
    const int row = int(SendMessageW(listBox, LB_GETCURSEL, 0, 0));
    // Removing row 4 of five selects min(4, 3) = 3; removing the only row gives -1, which selects
    // nothing.
    if (list_.remove(row)) refresh(std::min(row, list_.size() - 1));
}

void WorksheetWindow::clear() {
    list_.clear();
    refresh(-1);
}

void WorksheetWindow::setExercise(worksheet::Exercise form) {
    const auto choices = behaviour::exerciseChoices();
    // If no choice has this form, the combo box keeps its current selection.
    for (std::size_t i = 0; i < choices.size(); ++i)
        if (choices[i].form == form) SendMessageW(exerciseBox, CB_SETCURSEL, i, 0);
    list_.exercise = form;
    // refresh rebuilds the list box, so the current row is read first and selected again.
    refresh(int(SendMessageW(listBox, LB_GETCURSEL, 0, 0)));
}

void WorksheetWindow::setAnswerKey(bool shown) {
    SendMessageW(answerKeyBox, BM_SETCHECK, shown ? BST_CHECKED : BST_UNCHECKED, 0);
    list_.answerKey = shown;
    refresh(int(SendMessageW(listBox, LB_GETCURSEL, 0, 0)));
}

void WorksheetWindow::refresh(int select) {
    // Resetting the content drops the selection, which is why callers pass the row to select, or
    // -1 for none.
    SendMessageW(listBox, LB_RESETCONTENT, 0, 0);
    for (const std::string& row : list_.rows())
        SendMessageW(listBox, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(widen(row).c_str()));
    if (select >= 0) selectRow(select);
    // Export and print are both gated on list_.ready(), and exportSheet and printWithDialog check
    // it again themselves.
    for (HWND button : exportButtons) EnableWindow(button, list_.ready());
    EnableWindow(printButton, list_.ready());
    tell(list_.status());
    InvalidateRect(preview, nullptr, TRUE);
}

void WorksheetWindow::paintPreview(HDC dc, const RECT& area) {
    FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    FrameRect(dc, &area, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    graphics::Graphics surface;
    if (!surface.CreateFromHDC(dc)) return;
    // The scale is in pixels per millimetre across a 210 mm page: a 331-pixel preview gives about
    // 1.58. If no surface can be made, only the blank framed page shows.
    behaviour::drawDocumentPage(surface, sheet().page(0), float(area.right - area.left) / 210.0f);
    surface.Destroy();
}

void WorksheetWindow::onCommand(int id, int code, HWND) {
    // A selection change in the combo box is handled before the BN_CLICKED filter below; a result
    // of -1, meaning nothing is selected, is ignored.
    if (id == kExercise && code == CBN_SELCHANGE) {
        const int index = int(SendMessageW(exerciseBox, CB_GETCURSEL, 0, 0));
        if (index >= 0) setExercise(behaviour::exerciseChoices()[std::size_t(index)].form);
        return;
    }
    if (code != BN_CLICKED) return;
    switch (id) {
    case kAdd: addTyped(windowText(typeBox)); break;
    case kUp: moveSelected(-1); break;
    case kDown: moveSelected(1); break;
    case kRemove: removeSelected(); break;
    case kClear: clear(); break;
    case kAnswerKey: setAnswerKey(SendMessageW(answerKeyBox, BM_GETCHECK, 0, 0) == BST_CHECKED); break;
    case kPrint: printWithDialog(); break;
    case IDOK:  // Enter in the type box
        // Enter while the focus is elsewhere does nothing.
        if (GetFocus() == typeBox) addTyped(windowText(typeBox));
        break;
    default:
        // The id is checked against the current number of export actions before indexing.
        if (id >= kFirstExport && id < kFirstExport + int(behaviour::sheetExportActions().size()))
            exportSheet(behaviour::sheetExportActions()[std::size_t(id - kFirstExport)]);
    }
}

LRESULT WorksheetWindow::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // TRUE is returned for every owner-drawn item, but only the preview is painted.
        if (item.hwndItem == preview) paintPreview(item.hDC, item.rcItem);
        return TRUE;
    }
    // Hiding keeps the list and the controls, so open() can show them again.
    case WM_CLOSE: ShowWindow(handle(), SW_HIDE); return 0;
    default: return ScaledWindow::onMessage(message, wParam, lParam);
    }
}

bool WorksheetWindow::exportSheet(const behaviour::SheetExportAction& action) {
    if (!list_.ready()) return false;
    std::wstring chosen;
    // When chooseName is set, it replaces the save dialog: it fills `chosen`, and returning false
    // cancels the export.
    if (chooseName) {
        if (!chooseName(handle(), action, chosen)) return false;
    } else {
        wchar_t name[MAX_PATH] = L"";
        // The filter holds pairs of null-terminated strings ending with an extra null; the
        // appended L'\0's make label\0pattern\0, and c_str adds the final null.
        const std::wstring filter = widen(action.filterLabel) + L'\0' + widen(action.filterPattern) + L'\0';
        const std::wstring title = widen(action.dialogTitle), extension = widen(action.extension);
        OPENFILENAMEW dialog{};
        dialog.lStructSize = sizeof dialog;
        dialog.hwndOwner = handle();
        dialog.lpstrFilter = filter.c_str();
        dialog.lpstrFile = name;
        dialog.nMaxFile = MAX_PATH;
        dialog.lpstrTitle = title.c_str();
        dialog.lpstrDefExt = extension.c_str();
        dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
        if (!GetSaveFileNameW(&dialog)) return false;
        chosen = name;
    }
    // saveSheet gets the name in UTF-8. On failure its own title and message appear as a warning;
    // on success the status line names the files written.
    const behaviour::SheetSaveOutcome outcome = behaviour::saveSheet(action, sheet(), narrow(chosen));
    if (!outcome.written) {
        MessageBoxW(handle(), widen(outcome.failureMessage).c_str(), widen(outcome.failureTitle).c_str(),
                    MB_OK | MB_ICONWARNING);
        return false;
    }
    tell(behaviour::texts::sheetExported(outcome.files));
    return true;
}

bool WorksheetWindow::printTo(HDC printer, const std::vector<int>& pages, const wchar_t* output, std::string& error) {
    const worksheet::Worksheet document = sheet();
    // An empty page list is refused before any print job is started.
    if (pages.empty()) {
        error = behaviour::texts::noPagesInRange;
        return false;
    }
    const std::wstring title = widen(document.title());
    DOCINFOW info{};
    info.cbSize = sizeof info;
    info.lpszDocName = title.c_str();
    // Null output sends the job to the device; a name sends it to that file.
    info.lpszOutput = output;
    if (StartDocW(printer, &info) <= 0) {
        error = std::string("打印机没有接受这份文档（错误 ").append(std::to_string(GetLastError())).append("）。");
        return false;
    }
    // The printable area starts inside the paper's edge: shift the page so
    // that its millimetres are measured from the paper's corner.
    const float dpiX = float(GetDeviceCaps(printer, LOGPIXELSX));
    const float dpiY = float(GetDeviceCaps(printer, LOGPIXELSY));
    const float offsetX = float(GetDeviceCaps(printer, PHYSICALOFFSETX));
    const float offsetY = float(GetDeviceCaps(printer, PHYSICALOFFSETY));
    bool ok = true;
    for (const int index : pages) {
        // An index outside the document, or a page the printer refuses to start, ends the loop as
        // a failure.
        if (index < 0 || index >= document.pageCount() || StartPage(printer) <= 0) {
            ok = false;
            break;
        }
        graphics::Graphics surface;
        ok = surface.CreateFromHDC(printer);
        if (ok) {
            // Device coordinates start at the printable area, so shifting back by the physical
            // offset puts 0 mm at the paper's edge. At 600 dpi the scale is 600/25.4 ≈ 23.6 pixels
            // per mm, so 210 mm covers about 4961 pixels.
            surface.TranslateWorldTransform(-offsetX, -offsetY);
            // For 600 by 1200 dpi, y is stretched by 2 so that millimetres measure the same both
            // ways.
            if (dpiY != dpiX) surface.ScaleWorldTransform(1, dpiY / dpiX);  // pixels that are not square
            ok = behaviour::drawDocumentPage(surface, document.page(index), dpiX / 25.4f);
        }
        // The surface is destroyed before EndPage for each page, even when it could not be made.
        surface.Destroy();
        if (EndPage(printer) <= 0) ok = false;
        if (!ok) break;
    }
    if (!ok) {
        // AbortDoc cancels the whole job, including the pages already ended.
        AbortDoc(printer);
        error = "打印时出错，这份文档已取消。";
        return false;
    }
    EndDoc(printer);
    return true;
}

void WorksheetWindow::printWithDialog() {
    if (!list_.ready()) return;
    const int pageCount = sheet().pageCount();
    PRINTPAGERANGE range{1, DWORD(pageCount)};
    PRINTDLGEXW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = handle();
    // The dialog returns a printer device context. The driver handles copies and collation, and
    // the pages are offered as one range, 1 to pageCount.
    dialog.Flags = PD_RETURNDC | PD_NOSELECTION | PD_NOCURRENTPAGE | PD_USEDEVMODECOPIESANDCOLLATE;
    dialog.nPageRanges = 1;
    dialog.nMaxPageRanges = 1;
    dialog.lpPageRanges = &range;
    dialog.nMinPage = 1;
    dialog.nMaxPage = DWORD(pageCount);
    dialog.nCopies = 1;
    dialog.nStartPage = START_PAGE_GENERAL;
    // The dialog's device context and memory blocks are freed on error, on Cancel and on Apply
    // alike.
    if (PrintDlgExW(&dialog) != S_OK || dialog.dwResultAction != PD_RESULT_PRINT) {
        if (dialog.hDC) DeleteDC(dialog.hDC);
        if (dialog.hDevMode) GlobalFree(dialog.hDevMode);
        if (dialog.hDevNames) GlobalFree(dialog.hDevNames);
        return;
    }
    // PD_PAGENUMS is set when a page range was chosen; otherwise pagesToPrint gets zeros for both
    // ends.
    const bool ranged = (dialog.Flags & PD_PAGENUMS) != 0;
    const std::vector<int> pages = behaviour::pagesToPrint(pageCount, ranged ? int(range.nFromPage) : 0,
                                                           ranged ? int(range.nToPage) : 0);
    std::string error;
    if (!printTo(dialog.hDC, pages, nullptr, error))
        MessageBoxW(handle(), widen(error).c_str(), widen(behaviour::texts::printFailedTitle).c_str(),
                    MB_OK | MB_ICONWARNING);
    else
        tell(behaviour::texts::sentToPrinter(sheet().title()));
    // The device context and the dialog's memory are released after printing, whether it succeeded
    // or not.
    DeleteDC(dialog.hDC);
    if (dialog.hDevMode) GlobalFree(dialog.hDevMode);
    if (dialog.hDevNames) GlobalFree(dialog.hDevNames);
}

}  // namespace win32ui
