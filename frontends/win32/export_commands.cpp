#include "frontends/win32/export_commands.h"

#include <commdlg.h>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "behaviour/export_commands.h"
#include "diagram/diagram_parameters.h"
#include "frontends/win32/clipboard_emf.h"
#include "frontends/win32/wide_text.h"
#include "graphics/bitmap.h"
#include "graphics/last_status.h"

namespace win32ui {

namespace {

// The system's save dialog with one filter, opened on `fileName` (empty:
// the dialog's own start); `extension` (without the dot) is added to a name
// typed without one, or nothing when null. The folder must exist and an
// existing file needs confirming.
bool chooseFileName(HWND owner, const wchar_t* filter, const wchar_t* extension, std::wstring& fileName) {
    std::wstring buffer(32768, L'\0');
    fileName.copy(buffer.data(), std::min(fileName.size(), buffer.size() - 1));
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter;
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = buffer.data();
    dialog.nMaxFile = DWORD(buffer.size());
    dialog.lpstrDefExt = extension;
    dialog.Flags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;
    if (!GetSaveFileNameW(&dialog)) return false;
    fileName = buffer.c_str();
    return true;
}

// A save that failed, in a message box naming the file and the reason.
void reportFailedSave(HWND owner, const std::string& target) {
    const std::string message =
        "无法保存文件“" + target + "”。\n" + behaviour::saveFailureReason(target, graphics::LastStatus);
    MessageBoxW(owner, widen(message).c_str(), L"保存失败", MB_OK | MB_ICONWARNING);
}

}  // namespace

bool chooseSaveFileName(HWND owner, std::wstring& fileName) {
    fileName.clear();
    while (chooseFileName(owner, L"图片文件（*.png）\0*.png\0", nullptr, fileName)) {
        // The dialog confirmed the typed name; ".png" added makes another
        // name, and an existing file of that name is replaced only when the
        // user agrees (otherwise the dialog opens again on the typed name).
        const std::wstring target = widen(behaviour::pngTargetName(narrow(fileName)));
        if (target == fileName || GetFileAttributesW(target.c_str()) == INVALID_FILE_ATTRIBUTES) return true;
        const std::wstring name = target.substr(target.find_last_of(L"\\/") + 1);
        const std::wstring question = L"“" + name + L"”已存在。\n要替换它吗？";
        if (MessageBoxW(owner, question.c_str(), L"确认另存为", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES)
            return true;
    }
    return false;
}

void savePngCommand(HWND owner, int scale) {
    std::wstring chosen;
    if (!chooseSaveFileName(owner, chosen)) return;
    const std::string target = behaviour::pngTargetName(narrow(chosen));
    if (!behaviour::savePng(target, scale)) reportFailedSave(owner, target);
}

bool chooseSvgFileName(HWND owner, std::wstring& fileName) {
    fileName.clear();
    // The dialog adds the ending itself, so its overwrite question is about
    // the file that will really be written.
    return chooseFileName(owner, L"SVG 矢量图（*.svg）\0*.svg\0", L"svg", fileName);
}

void saveSvgCommand(HWND owner) {
    std::wstring chosen;
    if (!chooseSvgFileName(owner, chosen)) return;
    const std::string target = behaviour::svgTargetName(narrow(chosen));
    if (!behaviour::saveSvg(target)) reportFailedSave(owner, target);
}

std::vector<std::uint8_t> packedDib(graphics::Bitmap& picture, int scale) {
    const int width = int(picture.GetImageWidth());
    const int height = int(picture.GetImageHeight());
    BitmapData locked{};
    if (width <= 0 || height <= 0 ||
        !picture.BitmapLockBits({0, 0, width, height}, ImageLockModeRead, PixelFormat24bppRGB, locked))
        return {};
    const std::size_t stride = (std::size_t(width) * 3 + 3) & ~std::size_t(3);
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(header);
    header.biWidth = width;
    header.biHeight = height;  // positive: rows bottom-up
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    header.biSizeImage = DWORD(stride * std::size_t(height));
    if (scale != 1) {
        // N × 96 dpi: a scaled picture is pasted at its unscaled size.
        header.biXPelsPerMeter = header.biYPelsPerMeter = LONG(std::lround(96.0 * scale / 0.0254));
    }
    std::vector<std::uint8_t> block(sizeof(header) + header.biSizeImage, 0);
    std::memcpy(block.data(), &header, sizeof(header));
    for (int y = 0; y < height; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(locked.Scan0) + std::ptrdiff_t(y) * locked.Stride;
        std::memcpy(block.data() + sizeof(header) + std::size_t(height - 1 - y) * stride, row, std::size_t(width) * 3);
    }
    picture.BitmapUnlockBits(locked);
    return block;
}

void copyToClipboardCommand(HWND owner, int scale) {
    // The core renders on white; the block is built straight from the
    // picture's pixels rather than by decoding the BMP bytes again.
    behaviour::renderClipboardBmp(scale);
    const std::vector<std::uint8_t> dib = packedDib(*diagram::diagramBitmap, scale);
    HGLOBAL block = nullptr;
    if (!dib.empty() && (block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, dib.size()))) {
        std::memcpy(GlobalLock(block), dib.data(), dib.size());
        GlobalUnlock(block);
    }
    // The window owns the clipboard while it is open: with no owner,
    // EmptyClipboard leaves none and SetClipboardData refuses the block.
    if (!OpenClipboard(owner)) {
        if (block) GlobalFree(block);
        return;
    }
    EmptyClipboard();
    // The clipboard owns the block once it takes it; one it refused is ours.
    if (block && !SetClipboardData(CF_DIB, block)) GlobalFree(block);
    putDiagramMetafile(scale);  // the same drawing as vectors, for programs that paste them
    CloseClipboard();
}

}  // namespace win32ui
