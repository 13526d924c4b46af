/*
 * Wraps the engine's string-format calls. The create methods replace any held format with a new
 * one, and CloneStringFormat gives its copy to another wrapper. Each setter passes its value
 * straight to the engine, and each getter returns the engine's value or its zero start. All
 * statuses go through Record; the getters return their values whatever that records. Tab stops and
 * character ranges are passed as contiguous arrays with an explicit count.
 */
#include "graphics/string_format.h"

#include "graphics/binding.h"

namespace graphics {

StringFormat::~StringFormat() {
    DeleteStringFormat();
}

void StringFormat::Release() {
    DeleteStringFormat();
}

bool StringFormat::DeleteStringFormat() {
    return ReleaseWith([&] { return GDIP(GdipDeleteStringFormat)(format()); });
}

bool StringFormat::CreateStringFormat(Optional<int> flags, Optional<int> language) {
    // created starts null, so a failed creation that writes nothing leaves the wrapper Empty
    // rather than holding the released format.
    if (format()) DeleteStringFormat();
    GpStringFormat* created = nullptr;
    const GpStatus status = GDIP(GdipCreateStringFormat)(flags.value, static_cast<LANGID>(language.value), &created);
    SetHandle(created);
    return Record(status);
}

bool StringFormat::StringFormatGetGenericDefault() {
    // Same release-then-set steps as CreateStringFormat.
    if (format()) DeleteStringFormat();
    GpStringFormat* created = nullptr;
    const GpStatus status = GDIP(GdipStringFormatGetGenericDefault)(&created);
    SetHandle(created);
    return Record(status);
}

bool StringFormat::StringFormatGetGenericTypographic() {
    if (format()) DeleteStringFormat();
    GpStringFormat* created = nullptr;
    const GpStatus status = GDIP(GdipStringFormatGetGenericTypographic)(&created);
    SetHandle(created);
    return Record(status);
}

bool StringFormat::CloneStringFormat(StringFormat& target) {
    GpStringFormat* clone = nullptr;
    const GpStatus status = GDIP(GdipCloneStringFormat)(format(), &clone);
    // The target takes clone even on failure, after its own format is released.
    HandOver(target, clone);
    return Record(status);
}

bool StringFormat::SetStringFormatFlags(int flags) {
    return Record(GDIP(GdipSetStringFormatFlags)(format(), flags));
}

int StringFormat::GetStringFormatFlags() {
    INT flags = 0;
    Record(GDIP(GdipGetStringFormatFlags)(format(), &flags));
    return flags;
}

bool StringFormat::SetStringFormatAlign(int align) {
    return Record(GDIP(GdipSetStringFormatAlign)(format(), align));
}

int StringFormat::GetStringFormatAlign() {
    // Left at 0 when the engine writes nothing; the status is only recorded.
    StringAlignment align = 0;
    Record(GDIP(GdipGetStringFormatAlign)(format(), &align));
    return align;
}

bool StringFormat::SetStringFormatLineAlign(int align) {
    return Record(GDIP(GdipSetStringFormatLineAlign)(format(), align));
}

int StringFormat::GetStringFormatLineAlign() {
    StringAlignment align = 0;
    Record(GDIP(GdipGetStringFormatLineAlign)(format(), &align));
    return align;
}

bool StringFormat::SetStringFormatTrimming(int trimming) {
    return Record(GDIP(GdipSetStringFormatTrimming)(format(), trimming));
}

int StringFormat::GetStringFormatTrimming() {
    StringTrimming trimming = 0;
    Record(GDIP(GdipGetStringFormatTrimming)(format(), &trimming));
    return trimming;
}

bool StringFormat::SetStringFormatHotkeyPrefix(int hotkeyPrefix) {
    return Record(GDIP(GdipSetStringFormatHotkeyPrefix)(format(), hotkeyPrefix));
}

int StringFormat::GetStringFormatHotkeyPrefix() {
    INT prefix = 0;
    Record(GDIP(GdipGetStringFormatHotkeyPrefix)(format(), &prefix));
    return prefix;
}

bool StringFormat::SetStringFormatTabStops(float firstTabOffset, const std::vector<float>& tabStops) {
    return Record(GDIP(GdipSetStringFormatTabStops)(format(), firstTabOffset, static_cast<INT>(tabStops.size()),
                                                    tabStops.data()));
}

int StringFormat::GetStringFormatTabStops(float& firstTabOffset, std::vector<float>& tabStops) {
    INT count = 0;
    // Returning here keeps tabStops as the caller passed it.
    if (!Record(GDIP(GdipGetStringFormatTabStopCount)(format(), &count))) return 0;
    // A negative count sizes the vector at zero instead of wrapping to a huge size_t.
    tabStops.assign(static_cast<std::size_t>(std::max(count, 0)), 0.0f);
    // This call's status is recorded, but count is returned either way; any stops the engine
    // leaves unwritten stay 0.0f.
    Record(GDIP(GdipGetStringFormatTabStops)(format(), count, &firstTabOffset, tabStops.data()));
    return count;
}

bool StringFormat::SetStringFormatDigitSubstitution(int method, Optional<int> language) {
    // The engine takes the language before the method, the reverse of this method's parameters.
    return Record(GDIP(GdipSetStringFormatDigitSubstitution)(format(), static_cast<LANGID>(language.value), method));
}

bool StringFormat::GetStringFormatDigitSubstitution(int& method, int* language) {
    LANGID lang = 0;
    StringDigitSubstitute substitute = 0;
    const bool ok = Record(GDIP(GdipGetStringFormatDigitSubstitution)(format(), &lang, &substitute));
    // method and, when asked for, language are written even on failure, then holding whatever the
    // engine left in the zero-initialised locals.
    method = substitute;
    if (language) *language = lang;
    return ok;
}

bool StringFormat::SetStringFormatMeasurableCharacterRanges(std::vector<CharacterRange>& ranges) {
    // One contiguous block of (first, length) pairs; none for no ranges.
    std::vector<CharacterRange> block(ranges.begin(), ranges.end());
    // An empty list passes a count of 0 with a null pointer.
    const bool ok = Record(GDIP(GdipSetStringFormatMeasurableCharacterRanges)(format(), static_cast<INT>(block.size()),
                                                                              block.empty() ? nullptr : block.data()));
    // block has exactly ranges' length, so copying back overwrites every element and nothing more.
    std::copy(block.begin(), block.end(), ranges.begin());
    return ok;
}

int StringFormat::GetStringFormatMeasurableCharacterRangeCount() {
    INT count = 0;
    Record(GDIP(GdipGetStringFormatMeasurableCharacterRangeCount)(format(), &count));
    return count;
}

bool StringFormat::IsValid() {
    return format() != nullptr;
}

}  // namespace graphics
