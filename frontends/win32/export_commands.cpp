#include "frontends/win32/export_commands.h"

#include <commdlg.h>
#include <cstring>

#include "diagram/diagram_parameters.h"
#include "diagram/diagram_renderer.h"
#include "frontends/win32/wide_text.h"
#include "graphics/last_status.h"

namespace win32ui {
namespace {

graphics::ByteArray utf16Bytes(const std::wstring& text) {
    graphics::ByteArray bytes((text.size() + 1) * 2, 0);
    std::memcpy(bytes.data(), text.c_str(), text.size() * 2);
    return bytes;
}

// Why a save failed, in words a user can act on.
std::wstring saveFailureReason(const std::wstring& target, int status, DWORD moveError) {
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return L"已有同名的文件夹。";
    if (moveError == ERROR_ACCESS_DENIED || status == AccessDenied)
        return L"没有写入该位置的权限（文件夹受保护或文件只读）。";
    if (status == Win32Error || status == FileNotFound) return L"无法写入该文件：文件夹不存在，或文件名无效。";
    return L"无法生成图片文件（错误代码 " + std::to_wstring(moveError ? int(moveError) : status) + L"）。";
}

}  // namespace

bool chooseSaveFileName(HWND owner, std::wstring& fileName) {
    wchar_t buffer[32768] = {};
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = L"图片文件（*.png）\0*.png\0";
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = buffer;
    dialog.nMaxFile = DWORD(std::size(buffer));
    dialog.Flags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;
    if (!GetSaveFileNameW(&dialog)) return false;
    fileName = buffer;
    return true;
}

std::wstring pngTargetName(const std::wstring& chosen) {
    const std::wstring_view ending = L".png";
    const bool ends = chosen.size() >= ending.size() && chosen.compare(chosen.size() - ending.size(), ending.size(), ending) == 0;
    return ends ? chosen : chosen + L".png";
}

void savePngCommand(HWND owner) {
    std::wstring chosen;
    if (!chooseSaveFileName(owner, chosen)) return;
    diagram::diagramParameters.whiteBackground = 0;
    diagram::renderDiagram();
    const std::wstring target = pngTargetName(chosen);

    // The encoder writes a file beside the target, which then replaces the
    // target in one step: a failed save never leaves a half-written file.
    const std::wstring temporary = target + L".saving";
    DWORD moveError = 0;
    bool saved = diagram::diagramBitmap->SaveToFileWide(utf16Bytes(temporary));
    if (saved && !MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        moveError = GetLastError();
        saved = false;
    }
    if (saved) return;
    DeleteFileW(temporary.c_str());
    const std::wstring message = L"无法保存文件“" + target + L"”。\n" + saveFailureReason(target, graphics::LastStatus, moveError);
    MessageBoxW(owner, message.c_str(), L"保存失败", MB_OK | MB_ICONWARNING);
}

std::vector<std::uint8_t> packedDib(graphics::Bitmap& picture) {
    const int width = int(picture.GetImageWidth());
    const int height = int(picture.GetImageHeight());
    if (width <= 0 || height <= 0) return {};
    BitmapData locked{};
    if (!picture.BitmapLockBits({0, 0, width, height}, ImageLockModeRead, PixelFormat24bppRGB, locked)) return {};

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
    diagram::diagramParameters.whiteBackground = 1;
    diagram::renderDiagram();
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
