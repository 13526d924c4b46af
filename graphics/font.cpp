/*
 * Wraps one engine font. Each Create… method first deletes any font held, makes the engine build a
 * new one from a family, a device context or a LOGFONT, stores the result with SetHandle and
 * records the status. CloneFont and GetFamily hand a new engine object to another wrapper through
 * HandOver. The getters return the engine's value, or 0 when nothing was written. The destructor
 * and Release both go through DeleteFont.
 */
#include "graphics/font.h"

#include <cstring>

#include "graphics/binding.h"
#include "graphics/font_collection.h"
#include "graphics/font_family.h"
#include "platform/win32/device_context.h"
#include "platform/win32/gdi_font.h"

namespace graphics {

namespace {

// Size of the record passed to GetObjectA and to the engine. GetLogFontA grows short buffers to
// this size.
constexpr int kLogfontASize = sizeof(LOGFONTA);  // 60 bytes

// Reads a wrapper's handle as the engine graphics pointer that the height and LOGFONT queries
// need.
GpGraphics* GraphicsOf(const WrapperObject& w) {
    return static_cast<GpGraphics*>(w.GetHandle());
}

}  // namespace

Font::~Font() {
    DeleteFont();
}

void Font::Release() {
    DeleteFont();
}

bool Font::DeleteFont() {
    return ReleaseWith([&] { return GDIP(GdipDeleteFont)(font()); });
}

bool Font::CreateFont(const WrapperObject& family, float size, Optional<int> style, Optional<int> unit) {
    // Any font already held is deleted first, so re-creating does not leave the old engine font
    // behind.
    if (font()) DeleteFont();
    // Starts as null, so a failed call that writes nothing leaves the wrapper holding no font.
    GpFont* created = nullptr;
    const GpStatus status = GDIP(GdipCreateFont)(static_cast<GpFontFamily*>(family.GetHandle()), size, style.value,
                                                 unit.value, &created);
    SetHandle(created);
    return Record(status);
}

bool Font::CreateFromDefaultGuiFont() {
    if (font()) DeleteFont();
    GpFont* created = nullptr;
    HGDIOBJ stock = GetStockObject(DEFAULT_GUI_FONT);
    void* buffer = Alloc(kLogfontASize);
    // If the buffer cannot be allocated or the stock font cannot be read, the method returns false
    // without an engine call. LastStatus keeps its earlier value, and the old font is already
    // gone.
    if (!buffer || GetObjectA(stock, kLogfontASize, buffer) == 0) {
        if (buffer) Free(buffer);
        return false;
    }
    // The screen context serves only this conversion and is released before the status is
    // recorded.
    HDC screen = GetDC(nullptr);
    const GpStatus status = GDIP(GdipCreateFontFromLogfontA)(screen, static_cast<const LOGFONTA*>(buffer), &created);
    ReleaseDC(nullptr, screen);
    Free(buffer);
    SetHandle(created);
    return Record(status);
}

bool Font::CreateFromFamilyName(const std::string& name, float size, Optional<int> style, Optional<int> unit) {
    return CreateFromFamilyNameW(TextToWide(name), size, style, unit);
}

bool Font::CreateFromFamilyNameW(const ByteArray& name, float size, Optional<int> style, Optional<int> unit) {
    FontFamily family;
    if (font()) DeleteFont();
    GpFont* created = nullptr;
    {
        // An empty collection stands for the installed fonts. A name that is
        // not installed leaves the family Empty, and the font creation fails.
        FontCollection installed;
        family.CreateFontFamilyFromNameW(name, installed);
        installed.Destroy();
    }
    const GpStatus status = GDIP(GdipCreateFont)(static_cast<GpFontFamily*>(family.GetHandle()), size, style.value,
                                                 unit.value, &created);
    SetHandle(created);
    Record(status);
    // The family's release is the last call; the result is the font's.
    family.DeleteFontFamily();
    family.Destroy();
    return status == Ok;
}

bool Font::CreateFontFromDC(HDC dc) {
    if (font()) DeleteFont();
    GpFont* created = nullptr;
    const GpStatus status = GDIP(GdipCreateFontFromDC)(dc, &created);
    SetHandle(created);
    return Record(status);
}

bool Font::CreateFromDCAndFont(HDC dc, HGDIOBJ fontObject) {
    if (font()) DeleteFont();
    GpFont* created = nullptr;
    GpStatus status;
    // When `fontObject`'s LOGFONTA can be read, the font is built from it. Otherwise, as with a
    // null object, it is built from the font selected into `dc`.
    if (fontObject) {
        void* buffer = Alloc(kLogfontASize);
        if (buffer && GetObjectA(fontObject, kLogfontASize, buffer) != 0)
            status = GDIP(GdipCreateFontFromLogfontA)(dc, static_cast<const LOGFONTA*>(buffer), &created);
        else
            status = GDIP(GdipCreateFontFromDC)(dc, &created);
        if (buffer) Free(buffer);
    } else {
        status = GDIP(GdipCreateFontFromDC)(dc, &created);
    }
    SetHandle(created);
    return Record(status);
}

bool Font::CreateFromDCOrLogfontA(HDC dc, const LOGFONTA* logFont) {
    if (font()) DeleteFont();
    GpFont* created = nullptr;
    const GpStatus status = logFont ? GDIP(GdipCreateFontFromLogfontA)(dc, logFont, &created)
                                    : GDIP(GdipCreateFontFromDC)(dc, &created);
    SetHandle(created);
    return Record(status);
}

bool Font::CreateFromDCOrLogfontW(HDC dc, const LOGFONTW* logFont) {
    if (font()) DeleteFont();
    GpFont* created = nullptr;
    const GpStatus status = logFont ? GDIP(GdipCreateFontFromLogfontW)(dc, logFont, &created)
                                    : GDIP(GdipCreateFontFromDC)(dc, &created);
    SetHandle(created);
    return Record(status);
}

// The clone goes to `target`; this wrapper keeps its own font.
bool Font::CloneFont(Font& target) {
    GpFont* clone = nullptr;
    const GpStatus status = GDIP(GdipCloneFont)(font(), &clone);
    HandOver(target, clone);
    return Record(status);
}

bool Font::GetLogFontA(const WrapperObject& graphics, ByteArray& buffer) {
    // Example: an empty buffer becomes 60 zero bytes. A longer buffer keeps its length, and only
    // its first 60 bytes are replaced by the record.
    if (buffer.size() < static_cast<std::size_t>(kLogfontASize)) buffer.resize(kLogfontASize, 0);
    LOGFONTA record;
    std::memcpy(&record, buffer.data(), sizeof record);
    const GpStatus status = GDIP(GdipGetLogFontA)(font(), GraphicsOf(graphics), &record);
    std::memcpy(buffer.data(), &record, sizeof record);
    return Record(status);
}

// The engine writes straight into the caller's record.
bool Font::GetLogFontW(const WrapperObject& graphics, LOGFONTW* logFont) {
    return Record(GDIP(GdipGetLogFontW)(font(), GraphicsOf(graphics), logFont));
}

bool Font::GetFamily(WrapperObject& target) {
    GpFontFamily* family = nullptr;
    const GpStatus status = GDIP(GdipGetFamily)(font(), &family);
    HandOver(target, family);
    return Record(status);
}

// Returns 0 when the engine wrote nothing; LastStatus tells that apart from a real 0.
int Font::GetFontStyle() {
    INT style = 0;
    Record(GDIP(GdipGetFontStyle)(font(), &style));
    return style;
}

float Font::GetFontSize() {
    REAL size = 0;
    Record(GDIP(GdipGetFontSize)(font(), &size));
    return size;
}

int Font::GetFontUnit() {
    GpUnit unit = 0;
    Record(GDIP(GdipGetFontUnit)(font(), &unit));
    return unit;
}

float Font::GetFontHeight(const WrapperObject& graphics) {
    REAL height = 0;
    Record(GDIP(GdipGetFontHeight)(font(), GraphicsOf(graphics), &height));
    return height;
}

float Font::GetFontHeightGivenDPI(float dpi) {
    REAL height = 0;
    Record(GDIP(GdipGetFontHeightGivenDPI)(font(), dpi, &height));
    return height;
}

// Only checks that a handle is held. It makes no engine call and leaves LastStatus unchanged.
bool Font::IsValid() {
    return font() != nullptr;
}

}  // namespace graphics
