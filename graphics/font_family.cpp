/*
 * Creates, copies and queries font-family handles through the engine's flat calls. Each creating
 * method first deletes a family already held, then stores whatever handle the engine left in a
 * null-initialised pointer and records the status. Name lookups go through CreateFromWide once the
 * text is terminated UTF-16, and the metric getters share one template that widens the engine's
 * 16-bit value.
 */
#include "graphics/font_family.h"

#include "graphics/binding.h"
#include "graphics/font_collection.h"

namespace graphics {

namespace {
constexpr std::size_t kNameBytes = 64;  // 32 UTF-16 units, the engine's limit with the terminator
}

FontFamily::~FontFamily() {
    DeleteFontFamily();
}

void FontFamily::Release() {
    DeleteFontFamily();
}

bool FontFamily::DeleteFontFamily() {
    return ReleaseWith([&] { return GDIP(GdipDeleteFontFamily)(family()); });
}

bool FontFamily::CreateFromWide(const WCHAR* name, const FontCollection& collection) {
    // A family already held is deleted before the lookup, whatever its outcome.
    if (family()) DeleteFontFamily();
    GpFontFamily* created = nullptr;
    const GpStatus status = GDIP(
        GdipCreateFontFamilyFromName)(name, static_cast<GpFontCollection*>(collection.GetHandle()), &created);
    SetHandle(created);
    return Record(status);
}

bool FontFamily::CreateFontFamilyFromName(const std::string& name, const FontCollection& collection) {
    const ByteArray wide = TextToWide(name);
    return CreateFromWide(AsWide(wide), collection);
}

bool FontFamily::CreateFontFamilyFromNameW(const ByteArray& name, const FontCollection& collection) {
    // The bytes are read up to their zero unit; an odd or unterminated array
    // is copied with a terminator added so that reading stays inside it.
    ByteArray wide(name);
    // Rounds the size up to whole UTF-16 units: 5 bytes become 6, then the two zero bytes make 8,
    // so the last unit is a terminator.
    wide.resize((wide.size() + 1) / 2 * 2);
    wide.push_back(0);
    wide.push_back(0);
    return CreateFromWide(AsWide(wide), collection);
}

template <class Getter>
bool FontFamily::CreateGeneric(Getter getter) {
    if (family()) DeleteFontFamily();
    GpFontFamily* created = nullptr;
    const GpStatus status = getter(&created);
    SetHandle(created);
    return Record(status);
}

bool FontFamily::GetGenericFontFamilySansSerif() {
    return CreateGeneric(GDIP(GdipGetGenericFontFamilySansSerif));
}

bool FontFamily::GetGenericFontFamilySerif() {
    return CreateGeneric(GDIP(GdipGetGenericFontFamilySerif));
}

bool FontFamily::GetGenericFontFamilyMonospace() {
    return CreateGeneric(GDIP(GdipGetGenericFontFamilyMonospace));
}

bool FontFamily::CloneFontFamily(FontFamily& target) {
    GpFontFamily* clone = nullptr;
    // The clone goes to target; this wrapper keeps its own family.
    const GpStatus status = GDIP(GdipCloneFontFamily)(family(), &clone);
    HandOver(target, clone);
    return Record(status);
}

std::string FontFamily::GetFamilyName() {
    const ByteArray name = GetFamilyNameW();
    return WideToText(AsWide(name));
}

ByteArray FontFamily::GetFamilyNameW() {
    ByteArray name(kNameBytes, 0);
    // The engine writes into the fixed 64-byte buffer, with a language argument of 0.
    Record(GDIP(GdipGetFamilyName)(family(), reinterpret_cast<WCHAR*>(name.data()), 0));
    return name;
}

bool FontFamily::IsStyleAvailable(INT style) {
    BOOL available = FALSE;
    Record(GDIP(GdipIsStyleAvailable)(family(), style, &available));
    return available != FALSE;
}

template <class Getter>
INT FontFamily::Metric(Getter getter, INT style) {
    UINT16 value = 0;
    // The 16-bit design-unit value widens to INT and stays 0 when the call fails.
    Record(getter(family(), style, &value));
    return value;
}

INT FontFamily::GetEmHeight(INT style) {
    return Metric(GDIP(GdipGetEmHeight), style);
}

INT FontFamily::GetCellAscent(INT style) {
    return Metric(GDIP(GdipGetCellAscent), style);
}

INT FontFamily::GetCellDescent(INT style) {
    return Metric(GDIP(GdipGetCellDescent), style);
}

INT FontFamily::GetLineSpacing(INT style) {
    return Metric(GDIP(GdipGetLineSpacing), style);
}

bool FontFamily::IsValid() const {
    return family() != nullptr;
}

}  // namespace graphics
