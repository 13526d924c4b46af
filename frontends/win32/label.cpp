#include "frontends/win32/label.h"

#include <cmath>
#include <string>
#include <string_view>

#include "frontends/win32/scaled_window.h"
#include "frontends/win32/ui_font.h"
#include "frontends/win32/window_class.h"

namespace win32ui {
namespace {

std::wstring textOf(HWND label) {
    std::wstring text(std::size_t(GetWindowTextLengthW(label)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(label, text.data(), int(text.size()))));
    return text;
}

// How many characters of `line` go on the first row of `width` pixels.
std::size_t rowLength(HDC dc, std::wstring_view line, int width) {
    int fit = 0;
    SIZE size{};
    GetTextExtentExPointW(dc, line.data(), int(line.size()), width, &fit, nullptr, &size);
    if (std::size_t(fit) >= line.size()) return line.size();
    const std::size_t space = line.substr(0, std::size_t(fit) + 1).find_last_of(L' ');
    if (space != std::wstring_view::npos && space > 0) return space + 1;
    return fit > 0 ? std::size_t(fit) : 1;
}

}  // namespace

HFONT Label::currentFont() const {
    return font ? font : defaultGuiFont();
}

void Label::paint() {
    HWND label = handle();
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(label, &ps);
    RECT area;
    GetClientRect(label, &area);
    FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
    HGDIOBJ oldFont = SelectObject(dc, currentFont());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    SetTextAlign(dc, TA_LEFT | TA_BASELINE);
    // The rows stand where they stand at 96 dpi, scaled: the font made for
    // another resolution has its own rounding, and the captions beside the
    // edit boxes must not drift from them row by row.
    const behaviour::DpiScale scale = ScaledWindow::scaleOf(label);
    if (!scale.isBase()) SelectObject(dc, uiFont(behaviour::kBaseDpi));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    if (!scale.isBase()) SelectObject(dc, currentFont());
    const int pitch = metrics.tmHeight - metrics.tmInternalLeading;
    // Glyphs hang from a baseline that leaves the line's descent below it.
    const int baseline = int(std::ceil(pitch * 0.88));

    const std::wstring text = textOf(label);
    std::wstring_view rest = text;
    int row = 0;
    while (true) {
        const std::size_t end = rest.find(L"\r\n");
        std::wstring_view paragraph = rest.substr(0, end);
        do {
            const std::size_t length = rowLength(dc, paragraph, area.right);
            TextOutW(dc, 0, scale.px(row * pitch + baseline), paragraph.data(), int(length));
            paragraph.remove_prefix(length);
            ++row;
        } while (!paragraph.empty());
        if (end == std::wstring_view::npos) break;
        rest.remove_prefix(end + 2);
    }
    SelectObject(dc, oldFont);
    EndPaint(label, &ps);
}

LRESULT Label::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: paint(); return 0;
    case WM_ERASEBKGND: return 1;  // the paint fills the whole label
    case WM_SETFONT:
        font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam)) InvalidateRect(handle(), nullptr, TRUE);
        return 0;
    case WM_GETFONT: return LRESULT(currentFont());
    case WM_SETTEXT: {
        const LRESULT result = WindowBase::onMessage(message, wParam, lParam);
        InvalidateRect(handle(), nullptr, TRUE);
        return result;
    }
    }
    return WindowBase::onMessage(message, wParam, lParam);
}

std::unique_ptr<Label> Label::create(HWND parent, const wchar_t* text, int x, int y, int width, int height) {
    std::unique_ptr<Label> label(new Label);
    // Paints all of itself, background included.
    if (!label->WindowBase::create(L"ZelvaroLabel", nullptr, ClassIcon::None, 0, text, WS_CHILD | WS_VISIBLE, x, y,
                                   width, height, parent))
        return nullptr;
    return label;
}

}  // namespace win32ui
