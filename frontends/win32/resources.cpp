/*
 * Reads the pictures and the icon built into the executable as resources. resourceBytes copies an
 * RCDATA block into a byte array, and loadPicture decodes those bytes through the graphics
 * library. pictureOnBackground turns the decoded picture into a GDI bitmap laid over one opaque
 * colour.
 */
#include "frontends/win32/resources.h"

namespace win32ui {

graphics::ByteArray resourceBytes(const wchar_t* name) {
    HRSRC found = FindResourceW(nullptr, name, MAKEINTRESOURCEW(10) /* RT_RCDATA */);
    if (!found) return {};
    HGLOBAL loaded = LoadResource(nullptr, found);
    const auto* bytes = static_cast<const std::uint8_t*>(loaded ? LockResource(loaded) : nullptr);
    if (!bytes) return {};
    // The bytes are copied out, so the array stays valid on its own, and SizeofResource gives
    // their count.
    return graphics::ByteArray(bytes, bytes + SizeofResource(nullptr, found));
}

bool loadPicture(const wchar_t* name, graphics::Bitmap& bitmap) {
    const graphics::ByteArray bytes = resourceBytes(name);
    return !bytes.empty() && bitmap.CreateBitmapFromStream(bytes, false);
}

HBITMAP pictureOnBackground(const wchar_t* name, COLORREF background) {
    graphics::Bitmap picture;
    if (!loadPicture(name, picture)) return nullptr;
    // A COLORREF keeps red in its low byte, while the library takes opaque ARGB, so the channels
    // are moved into 0xFFRRGGBB order.
    const std::uint32_t argb = 0xFF000000u | (GetRValue(background) << 16) | (GetGValue(background) << 8) |
                               GetBValue(background);
    HBITMAP composed = picture.CreateHBITMAPFromBitmap(argb);
    picture.DisposeBitmap();
    return composed;
}

HICON programIcon(int size) {
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, 0));
}

}  // namespace win32ui
