// The paint target on Windows: a 32-bit top-down DIB section selected into
// a memory DC, and a real window that shows those pixels. A window DC paints
// on the window, not on the pixels; what the tests read through it is what
// the window shows, and that is the pixels.
#include "tests/support/paint_target.h"

#include <cstring>

namespace test_dc {
namespace {

constexpr wchar_t kWindowClass[] = L"ZelvaroTestPaintTarget";

// The window whose DCs are counted back, with what to tell.
HWND countedWindow = nullptr;
PaintTarget::Released countedReleased = nullptr;
void* countedContext = nullptr;

using ReleaseDCFunction = int(WINAPI*)(HWND, HDC);
ReleaseDCFunction systemReleaseDC = nullptr;

int WINAPI countingReleaseDC(HWND window, HDC dc) {
    const int released = systemReleaseDC(window, dc);
    if (released && window && window == countedWindow && countedReleased) countedReleased(countedContext);
    return released;
}

// Routes this program's own calls of ReleaseDC through countingReleaseDC:
// the program's import of it from user32.dll is pointed there, once.
void countReleases() {
    if (systemReleaseDC) return;
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    // Through void (*)(), the type that casts to any function type unwarned.
    systemReleaseDC = reinterpret_cast<ReleaseDCFunction>(
        reinterpret_cast<void (*)()>(GetProcAddress(user32, "ReleaseDC")));
    auto* base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
    auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (auto* d = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); d->Name; ++d) {
        if (_stricmp(reinterpret_cast<const char*>(base + d->Name), "user32.dll") != 0) continue;
        for (auto* slot = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->FirstThunk); slot->u1.Function; ++slot) {
            if (slot->u1.Function != reinterpret_cast<ULONG_PTR>(systemReleaseDC)) continue;
            DWORD was = 0;
            VirtualProtect(&slot->u1.Function, sizeof slot->u1.Function, PAGE_READWRITE, &was);
            slot->u1.Function = reinterpret_cast<ULONG_PTR>(&countingReleaseDC);
            VirtualProtect(&slot->u1.Function, sizeof slot->u1.Function, was, &was);
        }
    }
}

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* source = reinterpret_cast<HDC>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_ERASEBKGND) return 1;
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        RECT area;
        GetClientRect(window, &area);
        if (source) BitBlt(dc, 0, 0, area.right, area.bottom, source, 0, 0, SRCCOPY);
        EndPaint(window, &paint);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

struct PaintTarget::Store {
    int width = 0;
    int height = 0;
    bool opaque = true;
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
    std::uint32_t* pixels = nullptr;
    HWND window = nullptr;
};

PaintTarget::PaintTarget(int width, int height, Kind kind) : store(std::make_unique<Store>()) {
    store->width = width;
    store->height = height;
    store->opaque = kind == Kind::Opaque;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    store->bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    store->pixels = static_cast<std::uint32_t*>(bits);
    store->dc = CreateCompatibleDC(nullptr);
    if (store->bitmap && store->dc) store->previous = SelectObject(store->dc, store->bitmap);
    fill(store->opaque ? 0xFF000000u : 0u);
}

PaintTarget::~PaintTarget() {
    closeWindow();
    if (store->dc) {
        SelectObject(store->dc, store->previous);
        DeleteDC(store->dc);
    }
    if (store->bitmap) DeleteObject(store->bitmap);
}

int PaintTarget::width() const {
    return store->width;
}
int PaintTarget::height() const {
    return store->height;
}
HDC PaintTarget::dc() const {
    return store->bitmap ? store->dc : nullptr;
}

HDC PaintTarget::endedDC() {
    HDC ended = CreateCompatibleDC(store->dc);
    DeleteDC(ended);
    return ended;
}

std::uint32_t PaintTarget::pixel(int x, int y) const {
    GdiFlush();  // GDI may still hold drawing for the DIB section
    const std::uint32_t word = store->pixels[std::size_t(y) * store->width + x];
    return store->opaque ? word | 0xFF000000u : word;
}

void PaintTarget::setPixel(int x, int y, std::uint32_t word) {
    GdiFlush();
    store->pixels[std::size_t(y) * store->width + x] = word;
}

void PaintTarget::fill(std::uint32_t word) {
    GdiFlush();
    if (!store->pixels) return;
    for (std::size_t i = 0; i < std::size_t(store->width) * store->height; ++i) store->pixels[i] = word;
}

std::vector<std::uint32_t> PaintTarget::words() const {
    std::vector<std::uint32_t> all;
    for (int y = 0; y < height(); ++y)
        for (int x = 0; x < width(); ++x) all.push_back(pixel(x, y));
    return all;
}

HWND PaintTarget::openWindow(Released released, void* context) {
    closeWindow();
    static const ATOM windowClass = [] {
        WNDCLASSW c{};
        c.lpfnWndProc = windowProcedure;
        c.hInstance = GetModuleHandleW(nullptr);
        c.lpszClassName = kWindowClass;
        return RegisterClassW(&c);
    }();
    if (!windowClass) return nullptr;
    countReleases();
    // A popup of exactly the pixels' size: its client area is the picture.
    store->window = CreateWindowExW(WS_EX_TOOLWINDOW, kWindowClass, L"paint target", WS_POPUP, 0, 0, store->width,
                                    store->height, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!store->window) return nullptr;
    SetWindowLongPtrW(store->window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(store->dc));
    ShowWindow(store->window, SW_SHOWNOACTIVATE);
    UpdateWindow(store->window);
    countedWindow = store->window;
    countedReleased = released;
    countedContext = context;
    return store->window;
}

void PaintTarget::detachWindow() {
    // The handle stays with the test but names no window any more: the
    // system gives it no DC.
    if (store->window) DestroyWindow(store->window);
}

void PaintTarget::closeWindow() {
    if (!store->window) return;
    if (IsWindow(store->window)) DestroyWindow(store->window);
    if (countedWindow == store->window) countedWindow = nullptr;
    store->window = nullptr;
}

}  // namespace test_dc
