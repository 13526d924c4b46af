#include "frontends/win32/export_commands.h"

#include <commdlg.h>
#include <cstring>

#include "behaviour/export_commands.h"
#include "diagram/diagram_parameters.h"
#include "frontends/win32/wide_text.h"
#include "graphics/bitmap.h"
#include "graphics/last_status.h"

namespace win32ui {

bool chooseSaveFileName(HWND owner, std::wstring& fileName) {
    std::wstring buffer(32768, L'\0');
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = L"图片文件（*.png）\0*.png\0";
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = buffer.data();
    dialog.nMaxFile = DWORD(buffer.size());
    dialog.Flags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;
    if (!GetSaveFileNameW(&dialog)) return false;
    fileName = buffer.c_str();
    return true;
}

void savePngCommand(HWND owner) {
    std::wstring chosen;
    if (!chooseSaveFileName(owner, chosen)) return;
    const std::string target = behaviour::pngTargetName(narrow(chosen));
    if (behaviour::savePng(target)) return;
    const std::string message =
        "无法保存文件“" + target + "”。\n" + behaviour::saveFailureReason(target, graphics::LastStatus);
    MessageBoxW(owner, widen(message).c_str(), L"保存失败", MB_OK | MB_ICONWARNING);
}

std::vector<std::uint8_t> packedDib(graphics::Bitmap& picture) {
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
    std::vector<std::uint8_t> block(sizeof(header) + header.biSizeImage, 0);
    std::memcpy(block.data(), &header, sizeof(header));
    for (int y = 0; y < height; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(locked.Scan0) + std::ptrdiff_t(y) * locked.Stride;
        std::memcpy(block.data() + sizeof(header) + std::size_t(height - 1 - y) * stride, row, std::size_t(width) * 3);
    }
    picture.BitmapUnlockBits(locked);
    return block;
}

void copyToClipboardCommand(HWND owner) {
    // The core renders on white; the block is built straight from the
    // picture's pixels rather than by decoding the BMP bytes again.
    behaviour::renderClipboardBmp();
    const std::vector<std::uint8_t> dib = packedDib(*diagram::diagramBitmap);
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
    CloseClipboard();
}

}  // namespace win32ui
