/*
 * A window with a search box, an owner-drawn periodic table and a row of species buttons for the
 * chosen element. A click on a cell, or a successful search, chooses an element and lays out one
 * button per species the behaviour layer offers. Picking a species shows it in the message line,
 * reports it to the picked handler and enables the button that sends the last pick on to
 * toWorksheet. Cells draw themselves from chosen and hovered, which are kept current by
 * invalidating the old and new cells; closing only hides the window.
 */
#include "frontends/win32/element_table_window.h"

#include <commctrl.h>
#include <algorithm>
#include <string>

#include "behaviour/element_table.h"
#include "behaviour/element_table_layout.h"
#include "behaviour/texts.h"
#include "diagram/species_table.h"
#include "frontends/win32/tool_tip.h"
#include "frontends/win32/ui_font.h"
#include "frontends/win32/wide_text.h"

namespace win32ui {
namespace {

// No resize border or maximise box, because the layout is fixed.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

// The layout: a search row, the message under it, the grid of 42-pixel
// cells 2 pixels apart (row 7 is an 8-pixel gap before the two series),
// the chosen element's line and its row of pick buttons.
constexpr int kMargin = 11, kSpacing = 6;
using behaviour::kCellSize;
using behaviour::kGridHeight;
using behaviour::kGridWidth;
constexpr int kSearchTop = kMargin, kSearchHeight = 22;
constexpr int kMessageTop = kSearchTop + kSearchHeight + kSpacing, kLineHeight = 16;
// Worked through: kMessageTop = 11 + 22 + 6 = 39, and kGridTop = 39 + 16 + 6 = 61.
constexpr int kGridTop = kMessageTop + kLineHeight + kSpacing;
constexpr int kTitleTop = kGridTop + kGridHeight + kSpacing;
constexpr int kChoicesTop = kTitleTop + kLineHeight + kSpacing, kChoicesHeight = 32;
constexpr int kClientWidth = kMargin + kGridWidth + kMargin;
constexpr int kClientHeight = kChoicesTop + kChoicesHeight + kMargin;

// Control identifiers.
constexpr int kSearchBox = 10, kMessage = 11, kTitle = 12, kToWorksheet = 13;
constexpr int kToWorksheetWidth = 96;
// Hydrogen's cell is 1001, which is why onCommand tests id > kFirstCell.
constexpr int kFirstCell = 1000;    // + atomic number
constexpr int kFirstChoice = 2000;  // + index among the offered species

COLORREF colourRef(behaviour::Rgb rgb) {
    return RGB(rgb.red, rgb.green, rgb.blue);
}

// Converts to RECT's edges through right() and bottom().
RECT rectOf(const behaviour::Rect96& area) {
    return {area.x, area.y, area.right(), area.bottom()};
}

HMENU idOf(int id) {
    return reinterpret_cast<HMENU>(static_cast<INT_PTR>(id));
}

// The top-left corner of a grid cell in the window.
POINT cellCorner(int row, int column) {
    // behaviour::cellCorner is relative to the grid; this adds the margin and the grid's top.
    const behaviour::CellCorner at = behaviour::cellCorner(row, column);
    return {kMargin + at.x, kGridTop + at.y};
}

void fill(HDC dc, const RECT& area, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &area, brush);
    DeleteObject(brush);
}

void frame(HDC dc, const RECT& area, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FrameRect(dc, &area, brush);
    DeleteObject(brush);
}

void drawText(HDC dc, HFONT font, const std::wstring& text, RECT area, UINT format) {
    // The font is left selected, so callers wrap their drawing in SaveDC and RestoreDC.
    SelectObject(dc, font);
    // DT_NOCLIP lets the text run past the area instead of being cut.
    DrawTextW(dc, text.c_str(), int(text.size()), &area, format | DT_NOPREFIX | DT_NOCLIP);
}

}  // namespace

std::unique_ptr<ElementTableWindow> ElementTableWindow::create(HWND owner, PickHandler picked,
                                                               PickHandler toWorksheet) {
    std::unique_ptr<ElementTableWindow> table(new ElementTableWindow(std::move(picked), std::move(toWorksheet)));
    if (!table->createScaled(L"ZelvaroElementTable", reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), ClassIcon::None,
                             widen(behaviour::texts::elementTableTitle).c_str(), kStyle, kClientWidth, kClientHeight,
                             owner, true))
        return nullptr;
    return table;
}

ElementTableWindow::~ElementTableWindow() {
    // The window goes before the fonts, so no paint can still use them once they are deleted.
    destroy();
    for (HFONT font : {numberFont, symbolFont, nameFont, markFont})
        if (font) DeleteObject(font);
}

HWND ElementTableWindow::cellOf(int atomicNumber) const {
    // Null for numbers outside 1 … element count.
    if (atomicNumber < 1 || atomicNumber > int(cells.size())) return nullptr;
    return cells[std::size_t(atomicNumber - 1)];
}

void ElementTableWindow::onCommand(int id, int code, HWND) {
    if (code != BN_CLICKED) return;
    if (id == kToWorksheet) {
        // Does nothing until something has been picked.
        if (lastPick && toWorksheet) toWorksheet(*lastPick);
    } else if (id > kFirstCell && id <= kFirstCell + int(cells.size())) {
        chooseElement(id - kFirstCell);
    } else if (id >= kFirstChoice && id < kFirstChoice + int(choices.size())) {
        pick(choices[std::size_t(id - kFirstChoice)]);
    }
}

LRESULT ElementTableWindow::onMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND window = handle();
    switch (msg) {
    // Only the cells are owner-drawn, so every WM_DRAWITEM is a cell.
    case WM_DRAWITEM: drawCell(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return TRUE;
    case WM_CTLCOLORSTATIC:
        // Only the message line is coloured: the search error colour after a failed search, the
        // window text colour otherwise, both on the button-face background.
        if (reinterpret_cast<HWND>(lParam) == message) {
            HDC dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, messageIsError ? colourRef(behaviour::kSearchErrorColour) : GetSysColor(COLOR_WINDOWTEXT));
            SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        }
        break;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        // The window's own paint is only the series marks; cells and labels are child windows.
        paintSeriesMarks(dc);
        EndPaint(window, &ps);
        return 0;
    }
    case WM_ACTIVATE:
        // The focus goes back where it was when the window is active again.
        if (LOWORD(wParam) == WA_INACTIVE) {
            // The focus is remembered only when it is inside this window.
            if (HWND focus = GetFocus(); focus && IsChild(window, focus)) focusWhenActive = focus;
        } else {
            // Falls back to the search box when the remembered control has since been destroyed,
            // for example a rebuilt choice button.
            SetFocus(focusWhenActive && IsWindow(focusWhenActive) ? focusWhenActive : searchBox);
        }
        return 0;
    case WM_CLOSE:
        // Kept, with its choice, for the next time it is opened.
        ShowWindow(window, SW_HIDE);
        return 0;
    }
    return ScaledWindow::onMessage(msg, wParam, lParam);
}

void ElementTableWindow::onScaleChanged() {
    // The old fonts are deleted before the new ones for the current dpi replace them.
    for (HFONT font : {numberFont, symbolFont, nameFont, markFont})
        if (font) DeleteObject(font);
    const int dpi = scale().dpi;
    numberFont = createUiFont(behaviour::kCellNumber.pixelSize, behaviour::kCellNumber.bold, dpi);
    symbolFont = createUiFont(behaviour::kCellSymbol.pixelSize, behaviour::kCellSymbol.bold, dpi);
    nameFont = createUiFont(behaviour::kCellName.pixelSize, behaviour::kCellName.bold, dpi);
    markFont = createUiFont(behaviour::kSeriesMarkPixelSize, false, dpi);
    // The pick buttons are made for the chosen element at the scale.
    if (chosen > 0) layOutChoices();
}

void ElementTableWindow::onCreate() {
    HWND window = handle();
    HINSTANCE instance = GetModuleHandleW(nullptr);
    // The tool tips come first, because each cell registers one as it is made.
    toolTips = createToolTips(window);

    // Two pixels taller than a line: the font made for a larger screen
    // rounds up, and its descent must not be cut.
    auto label = [&](const wchar_t* text, int x, int y, int width, int id) {
        HWND control = CreateWindowExW(0, L"STATIC", text, WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, x, y, width,
                                       kLineHeight + 2, window, idOf(id), instance, nullptr);
        useDefaultFont(control);
        return control;
    };
    constexpr int kLabelWidth = 42;
    // The label is centred on the search box, (22 − 16) / 2 = 3 pixels down.
    label(widen(behaviour::texts::searchLabel).c_str(), kMargin, kSearchTop + (kSearchHeight - kLineHeight) / 2,
          kLabelWidth, 0);
    searchBox = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                                WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, kMargin + kLabelWidth,
                                kSearchTop, kGridWidth - kLabelWidth, kSearchHeight, window, idOf(kSearchBox), instance,
                                nullptr);
    useDefaultFont(searchBox);
    // Shown while the box is empty, focused or not.
    const std::wstring placeholder = widen(behaviour::texts::searchPlaceholder);
    SendMessageW(searchBox, EM_SETCUEBANNER, TRUE, reinterpret_cast<LPARAM>(placeholder.c_str()));
    // The subclass carries this pointer so that Enter can call search.
    SetWindowSubclass(searchBox, searchBoxProc, 0, reinterpret_cast<DWORD_PTR>(this));
    message = label(L"", kMargin, kMessageTop, kGridWidth, kMessage);

    // Indexed by atomic number − 1, with every slot made before any is filled.
    cells.assign(diagram::elements.size(), nullptr);
    // Cells are created in focus order, because Tab follows the children's creation order.
    for (int atomicNumber : behaviour::cellFocusOrder()) {
        // Each number cellFocusOrder yields must name an element, since the result is dereferenced
        // directly.
        const diagram::Element& element = *diagram::elementByNumber(atomicNumber);
        const behaviour::TableCell place = behaviour::periodicTableCell(element.atomicNumber);
        const POINT at = cellCorner(place.row, place.column);
        // The button's text is the symbol, which the accessibility code uses to find a cell's
        // neighbours.
        HWND cell = CreateWindowExW(0, L"BUTTON", widen(element.symbol).c_str(),
                                    WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, at.x, at.y, kCellSize, kCellSize,
                                    window, idOf(kFirstCell + element.atomicNumber), instance, nullptr);
        // The subclass tracks hovering for drawCell.
        SetWindowSubclass(cell, cellProc, 0, reinterpret_cast<DWORD_PTR>(this));
        addToolTip(toolTips, cell, widen(behaviour::texts::elementTip(element)));
        cells[std::size_t(element.atomicNumber - 1)] = cell;
    }

    chosenTitle = label(widen(behaviour::texts::choosePrompt).c_str(), kMargin, kTitleTop,
                        kGridWidth - kToWorksheetWidth - kSpacing, kTitle);
    // Beside the chosen element's line: the last pick into the worksheet.
    toWorksheetButton = CreateWindowExW(0, L"BUTTON", widen(behaviour::texts::addToWorksheet).c_str(),
                                        WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_DISABLED | BS_PUSHBUTTON,
                                        kMargin + kGridWidth - kToWorksheetWidth, kTitleTop - 4, kToWorksheetWidth,
                                        kLineHeight + 8, window, idOf(kToWorksheet), instance, nullptr);
    useDefaultFont(toWorksheetButton);
    addToolTip(toolTips, toWorksheetButton, widen(behaviour::texts::addToWorksheetTip));
    // Where the focus goes the first time the window is activated.
    focusWhenActive = searchBox;
    layOut();
}

LRESULT CALLBACK ElementTableWindow::searchBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                                   DWORD_PTR self) {
    switch (message) {
    case WM_GETDLGCODE: {
        // Enter belongs to the box (it searches), not to dialog navigation.
        const auto* msg = reinterpret_cast<const MSG*>(lParam);
        if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN)
            return DefSubclassProc(box, message, wParam, lParam) | DLGC_WANTALLKEYS;
        break;
    }
    case WM_KEYDOWN:
        if (wParam == VK_RETURN) {
            // self is the window that installed the subclass in onCreate.
            reinterpret_cast<ElementTableWindow*>(self)->search();
            return 0;
        }
        break;
    case WM_CHAR:
        if (wParam == L'\r') return 0;  // no beep for the Enter already handled
        break;
    case WM_NCDESTROY: RemoveWindowSubclass(box, searchBoxProc, 0); break;
    }
    return DefSubclassProc(box, message, wParam, lParam);
}

LRESULT CALLBACK ElementTableWindow::cellProc(HWND cell, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                              DWORD_PTR self) {
    auto* table = reinterpret_cast<ElementTableWindow*>(self);
    switch (message) {
    case WM_MOUSEMOVE: {
        // The cell's atomic number, taken from its control id.
        const int atomicNumber = GetDlgCtrlID(cell) - kFirstCell;
        // Tracking is asked for only when the hovered cell changes; TME_LEAVE ends after each
        // WM_MOUSELEAVE.
        if (table->hovered != atomicNumber) {
            table->setHovered(atomicNumber);
            TRACKMOUSEEVENT leave{sizeof(leave), TME_LEAVE, cell, 0};
            TrackMouseEvent(&leave);
        }
        break;
    }
    case WM_MOUSELEAVE:
        // Cleared only if this cell is still the hovered one, so a leave arriving after the next
        // cell's move does not undo it.
        if (table->hovered == GetDlgCtrlID(cell) - kFirstCell) table->setHovered(0);
        break;
    case WM_NCDESTROY: RemoveWindowSubclass(cell, cellProc, 0); break;
    }
    return DefSubclassProc(cell, message, wParam, lParam);
}

void ElementTableWindow::setHovered(int atomicNumber) {
    // Both the old and the new cell are redrawn without erasing; 0 means no cell.
    for (int z : {hovered, atomicNumber})
        if (z > 0) InvalidateRect(cells[std::size_t(z - 1)], nullptr, FALSE);
    hovered = atomicNumber;
}

void ElementTableWindow::open() {
    HWND window = handle();
    if (!window) return;
    ShowWindow(window, SW_SHOW);
    // Brought to the front, with the search box focused, every time it opens.
    SetForegroundWindow(window);
    SetActiveWindow(window);
    SetFocus(searchBox);
}

void ElementTableWindow::chooseElement(int atomicNumber) {
    const diagram::Element* element = diagram::elementByNumber(atomicNumber);
    HWND window = handle();
    if (!element || !window) return;
    const int before = chosen;
    chosen = atomicNumber;
    // The previous and new choice redraw; 0 means none was chosen.
    for (int z : {before, chosen})
        if (z > 0) InvalidateRect(cells[std::size_t(z - 1)], nullptr, FALSE);
    SetWindowTextW(chosenTitle, widen(behaviour::texts::chosenElement(*element)).c_str());

    // The pick buttons are rebuilt for the new element.
    layOutChoices();
}

void ElementTableWindow::layOutChoices() {
    HWND window = handle();
    const HWND focused = GetFocus();
    const auto hadFocus = std::find(choiceButtons.begin(), choiceButtons.end(), focused);
    // The focused choice's index is noted before its button is destroyed, so the focus can return
    // to the same position after the rebuild.
    const std::ptrdiff_t focusedChoice = hadFocus == choiceButtons.end() ? -1 : hadFocus - choiceButtons.begin();
    for (HWND button : choiceButtons) DestroyWindow(button);
    choiceButtons.clear();
    choices.clear();
    const behaviour::DpiScale& at = scale();
    HFONT font = uiFont(at.dpi);
    HDC dc = GetDC(window);
    HGDIOBJ oldFont = SelectObject(dc, font);
    // Buttons run left to right from the margin, in pixels at the current scale.
    int x = at.px(kMargin);
    for (const behaviour::SpeciesChoice& choice : behaviour::speciesChoices(chosen)) {
        const std::wstring text = widen(behaviour::texts::speciesChoice(choice.formula, choice.name));
        SIZE extent{};
        GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &extent);
        // The width is the text's extent plus 24 scaled pixels; for example, 60 pixels of text at
        // 96 dpi gives 84.
        const int width = extent.cx + at.px(24);
        HWND button = CreateWindowExW(0, L"BUTTON", text.c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, x,
                                      at.px(kChoicesTop + 1), width, at.px(kChoicesHeight - 2), window,
                                      idOf(kFirstChoice + int(choices.size())), GetModuleHandleW(nullptr), nullptr);
        SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        choiceButtons.push_back(button);
        choices.push_back(choice.species);
        x += width + at.px(kSpacing);
    }
    SelectObject(dc, oldFont);
    ReleaseDC(window, dc);
    // If the new row has no button at that index, the focus is not moved.
    if (focusedChoice >= 0 && std::size_t(focusedChoice) < choiceButtons.size())
        SetFocus(choiceButtons[std::size_t(focusedChoice)]);
}

void ElementTableWindow::search() {
    const behaviour::SpeciesSearch found = behaviour::searchSpecies(narrow(windowText(searchBox)));
    // On failure the error is shown and the current choice is kept.
    if (!found.species) {
        showMessage(widen(found.error), true);
        return;
    }
    // nuclearCharge is used as the atomic number for both the choice and the focused cell.
    chooseElement(found.species->nuclearCharge());
    pick(*found.species);
    // The arrows and Tab go on from what was found.
    SetFocus(cells[std::size_t(found.species->nuclearCharge() - 1)]);
}

void ElementTableWindow::pick(const diagram::Species& species) {
    showMessage(widen(behaviour::texts::speciesShown(species)), false);
    // Kept for the to-worksheet button, which is enabled from the first pick on.
    lastPick = species;
    EnableWindow(toWorksheetButton, TRUE);
    // The picked handler runs last, after the window shows the pick.
    if (picked) picked(species);
}

void ElementTableWindow::showMessage(const std::wstring& text, bool error) {
    messageIsError = error;
    SetWindowTextW(message, text.c_str());
    // Invalidated so that WM_CTLCOLORSTATIC is asked again with the new error flag, even when the
    // text is unchanged.
    InvalidateRect(message, nullptr, TRUE);
}

void ElementTableWindow::drawCell(const DRAWITEMSTRUCT& item) const {
    const int atomicNumber = int(item.CtlID) - kFirstCell;
    const diagram::Element* element = diagram::elementByNumber(atomicNumber);
    if (!element) return;
    HDC dc = item.hDC;
    const RECT box = item.rcItem;
    // Chosen wins over hovered when both apply.
    const behaviour::CellState state = atomicNumber == chosen    ? behaviour::CellState::Chosen
                                       : atomicNumber == hovered ? behaviour::CellState::Hovered
                                                                 : behaviour::CellState::Normal;
    fill(dc, box, colourRef(behaviour::cellFill(atomicNumber, state)));
    frame(dc, box, colourRef(behaviour::cellFrame(state)));

    // Saved around the text, because drawText leaves its fonts selected.
    const int saved = SaveDC(dc);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colourRef(behaviour::cellInk(state)));
    const behaviour::DpiScale& at = scale();
    // The three text areas are given in 96-dpi cell coordinates and scaled here.
    drawText(dc, numberFont, std::to_wstring(atomicNumber), rectOf(at.rect(behaviour::kCellNumber.area)),
             DT_LEFT | DT_TOP | DT_SINGLELINE);
    drawText(dc, symbolFont, widen(element->symbol), rectOf(at.rect(behaviour::kCellSymbol.area)),
             DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    drawText(dc, nameFont, widen(element->chineseName), rectOf(at.rect(behaviour::kCellName.area)),
             DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    RestoreDC(dc, saved);
    // The focus rectangle is drawn after RestoreDC, 2 scaled pixels inside the cell's edge.
    if (item.itemState & ODS_FOCUS) {
        RECT focus = box;
        InflateRect(&focus, -at.px(2), -at.px(2));
        DrawFocusRect(dc, &focus);
    }
}

void ElementTableWindow::paintSeriesMarks(HDC dc) const {
    // Group 3 of periods 6 and 7 points at the rows below.
    const int saved = SaveDC(dc);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SelectObject(dc, markFont);
    for (const behaviour::SeriesMark& mark : behaviour::seriesMarks()) {
        const std::wstring wide = widen(mark.text);
        const wchar_t* text = wide.c_str();
        const POINT corner = cellCorner(mark.row, mark.column);
        // Each mark is centred in a whole cell's square at the current scale.
        RECT area = rectOf(scale().rect({corner.x, corner.y, kCellSize, kCellSize}));
        RECT measured = area;
        // DT_CALCRECT only measures. The text then moves down by half the free height; for
        // example, 16 pixels of text in a 42-pixel cell starts 13 pixels down.
        DrawTextW(dc, text, -1, &measured, DT_CENTER | DT_NOPREFIX | DT_CALCRECT);
        area.top += (area.bottom - area.top - (measured.bottom - measured.top)) / 2;
        DrawTextW(dc, text, -1, &area, DT_CENTER | DT_NOPREFIX | DT_NOCLIP);
    }
    RestoreDC(dc, saved);
}

}  // namespace win32ui
