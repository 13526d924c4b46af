/*
 * Implements the string-format entry points: each getter and setter resolves the handle through
 * engine::lookup, checks the handle and its other arguments with GP_CHECK_ARG, and only then reads
 * or writes one group of fields on GpStringFormat. Formats made by GdipCreateStringFormat or
 * GdipCloneStringFormat are heap objects that the caller frees with GdipDeleteStringFormat. The
 * two generic formats are process-wide objects marked generic, which delete skips, so every caller
 * can receive and delete the same pointer. A failed check returns before any output is written.
 */
#include "gdiplus/api/string_format.h"

#include <algorithm>

#include "platform/gdiplus/objects/string_format.h"
#include "platform/gdiplus/status.h"

namespace {

// Accepts only values from StringAlignmentNear through StringAlignmentFar inclusive, so both align
// setters reject anything else with InvalidParameter.
bool validAlignment(StringAlignment a) {
    return a >= StringAlignmentNear && a <= StringAlignmentFar;
}

// The generic formats live as long as the process; every caller shares them.
GpStringFormat* genericFormat(bool typographic) {
    // The function-local static initialiser builds both formats on the first call, and C++ runs it
    // only once even with concurrent callers. The pointers are never freed, because delete skips
    // generic formats.
    static GpStringFormat* const formats[2] = {
        [] {
            // The default generic format keeps every field at GpStringFormat's defaults apart from
            // the generic mark.
            auto* f = new GpStringFormat;
            f->generic = true;
            return f;
        }(),
        [] {
            auto* f = new GpStringFormat;
            // The typographic variant differs from the default by these three flags, no trimming
            // and the typographic mark.
            f->flags = StringFormatFlagsLineLimit | StringFormatFlagsNoClip | StringFormatFlagsNoFitBlackBox;
            f->trimming = StringTrimmingNone;
            f->typographic = true;
            f->generic = true;
            return f;
        }(),
    };
    return formats[typographic ? 1 : 0];
}

}  // namespace

// Copies every setting field but leaves out generic, so a clone of a generic format is an ordinary
// object that GdipDeleteStringFormat really frees.
GpStringFormat* GpStringFormat::clone() const {
    auto* c = new GpStringFormat;
    c->flags = flags;
    c->language = language;
    c->align = align;
    c->lineAlign = lineAlign;
    c->trimming = trimming;
    c->hotkeyPrefix = hotkeyPrefix;
    c->firstTabOffset = firstTabOffset;
    c->tabStops = tabStops;
    c->digitSubstitution = digitSubstitution;
    c->digitLanguage = digitLanguage;
    c->ranges = ranges;
    c->typographic = typographic;
    return c;
}

GpStatus WINGDIPAPI GdipCreateStringFormat(INT formatAttributes, LANGID language, GpStringFormat** format) {
    GP_CHECK_ARG(format);
    // Only flags and language come from the arguments; alignment, trimming, tab stops and the rest
    // start at GpStringFormat's defaults.
    auto* f = new GpStringFormat;
    f->flags = formatAttributes;
    f->language = language;
    *format = f;
    return Ok;
}

GpStatus WINGDIPAPI GdipStringFormatGetGenericDefault(GpStringFormat** format) {
    GP_CHECK_ARG(format);
    *format = genericFormat(false);
    return Ok;
}

GpStatus WINGDIPAPI GdipStringFormatGetGenericTypographic(GpStringFormat** format) {
    GP_CHECK_ARG(format);
    *format = genericFormat(true);
    return Ok;
}

GpStatus WINGDIPAPI GdipDeleteStringFormat(GpStringFormat* format) {
    GpStringFormat* f = engine::lookup<GpStringFormat>(format);
    GP_CHECK_ARG(f);
    // Generic formats are shared by all callers, so deleting one still returns Ok but leaves the
    // object alive.
    if (!f->generic) delete f;
    return Ok;
}

GpStatus WINGDIPAPI GdipCloneStringFormat(GDIPCONST GpStringFormat* format, GpStringFormat** newFormat) {
    const GpStringFormat* f = engine::lookup<GpStringFormat>(format);
    GP_CHECK_ARG(f && newFormat);
    *newFormat = f->clone();
    return Ok;
}

GpStatus WINGDIPAPI GdipSetStringFormatFlags(GpStringFormat* format, INT flags) {
    GpStringFormat* f = engine::lookup<GpStringFormat>(format);
    GP_CHECK_ARG(f);
    // Replaces the whole flag set rather than merging these bits into it.
    f->flags = flags;
    return Ok;
}

GpStatus WINGDIPAPI GdipGetStringFormatFlags(GDIPCONST GpStringFormat* format, INT* flags) {
    const GpStringFormat* f = engine::lookup<GpStringFormat>(format);
    GP_CHECK_ARG(f && flags);
    *flags = f->flags;
    return Ok;
}

GpStatus WINGDIPAPI GdipSetStringFormatAlign(GpStringFormat* format, StringAlignment align) {
    GpStringFormat* f = engine::lookup<GpStringFormat>(format);
    GP_CHECK_ARG(f && validAlignment(align));
    f->align = align;
    return Ok;
}

GpStatus WINGDIPAPI GdipGetStringFormatAlign(GDIPCONST GpStringFormat* format, StringAlignment* align) {
    const GpStringFormat* f = engine::lookup<GpStringFormat>(format);
    GP_CHECK_ARG(f && align);
    *align = f->align;
    return Ok;
}

GpStatus WINGDIPAPI GdipSetStringFormatLineAlign(GpStringFormat* format, StringAlignment align) {
    GpStringFormat* f = engine::lookup<GpStringFormat>(format);
    GP_CHECK_ARG(f && validAlignment(align));
    f->lineAlign = align;
    return Ok;
}

GpStatus WINGDIPAPI GdipGetStringFormatLineAlign(GDIPCONST GpStringFormat* format, StringAlignment* align) {
    const GpStringFormat* f = engine::lookup<GpStringFormat>(format);
    GP_CHECK_ARG(f && align);
    *align = f->lineAlign;
    return Ok;
}

GpStatus WINGDIPAPI GdipSetStringFormatTrimming(GpStringFormat* format, StringTrimming trimming) {
    GpStringFormat* f = engine::lookup<GpStringFormat>(format);
    // Trimming must lie between StringTrimmingNone and StringTrimmingEllipsisPath inclusive, or
    // the call fails with InvalidParameter.
    GP_CHECK_ARG(f && trimming >= StringTrimmingNone && trimming <= StringTrimmingEllipsisPath);
    f->trimming = trimming;
    return Ok;
}

GpStatus WINGDIPAPI GdipGetStringFormatTrimming(GDIPCONST GpStringFormat* format, StringTrimming* trimming) {
    const GpStringFormat* f = engine::lookup<GpStringFormat>(format);
    GP_CHECK_ARG(f && trimming);
    *trimming = f->trimming;
    return Ok;
}

GpStatus WINGDIPAPI GdipSetStringFormatHotkeyPrefix(GpStringFormat* format, INT hotkeyPrefix) {
    GpStringFormat* f = engine::lookup<GpStringFormat>(format);
    // Only values from HotkeyPrefixNone through HotkeyPrefixHide are stored.
    GP_CHECK_ARG(f && hotkeyPrefix >= HotkeyPrefixNone && hotkeyPrefix <= HotkeyPrefixHide);
    f->hotkeyPrefix = hotkeyPrefix;
    return Ok;
}

GpStatus WINGDIPAPI GdipGetStringFormatHotkeyPrefix(GDIPCONST GpStringFormat* format, INT* hotkeyPrefix) {
    const GpStringFormat* f = engine::lookup<GpStringFormat>(format);
    GP_CHECK_ARG(f && hotkeyPrefix);
    *hotkeyPrefix = f->hotkeyPrefix;
    return Ok;
}

GpStatus WINGDIPAPI GdipSetStringFormatTabStops(GpStringFormat* format, REAL firstTabOffset, INT count,
                                                GDIPCONST REAL* tabStops) {
    GpStringFormat* f = engine::lookup<GpStringFormat>(format);
    // A count of zero with a null array is allowed and clears the stored stops, because assign
    // then receives an empty range.
    GP_CHECK_ARG(f && count >= 0 && (count == 0 || tabStops));
    f->firstTabOffset = firstTabOffset;
    f->tabStops.assign(tabStops, tabStops + count);
    return Ok;
}

GpStatus WINGDIPAPI GdipGetStringFormatTabStops(GDIPCONST GpStringFormat* format, INT count, REAL* firstTabOffset,
                                                REAL* tabStops) {
    const GpStringFormat* f = engine::lookup<GpStringFormat>(format);
    GP_CHECK_ARG(f && firstTabOffset && count >= 0 && (count == 0 || tabStops));
    *firstTabOffset = f->firstTabOffset;
    // Copies at most count values. With four stops stored, a count of 2 fills two entries, and a
    // count of 6 fills four and leaves the last two slots of the caller's array untouched;
    // GdipGetStringFormatTabStopCount gives the stored size.
    const auto n = std::min(static_cast<std::size_t>(count), f->tabStops.size());
    std::copy_n(f->tabStops.begin(), n, tabStops);
    return Ok;
}

GpStatus WINGDIPAPI GdipGetStringFormatTabStopCount(GDIPCONST GpStringFormat* format, INT* count) {
    const GpStringFormat* f = engine::lookup<GpStringFormat>(format);
    GP_CHECK_ARG(f && count);
    *count = static_cast<INT>(f->tabStops.size());
    return Ok;
}

GpStatus WINGDIPAPI GdipSetStringFormatDigitSubstitution(GpStringFormat* format, LANGID language,
                                                         StringDigitSubstitute substitute) {
    GpStringFormat* f = engine::lookup<GpStringFormat>(format);
    GP_CHECK_ARG(f && substitute >= StringDigitSubstituteUser && substitute <= StringDigitSubstituteTraditional);
    // The language is stored together with the mode, but only the mode is range-checked.
    f->digitLanguage = language;
    f->digitSubstitution = substitute;
    return Ok;
}

GpStatus WINGDIPAPI GdipGetStringFormatDigitSubstitution(GDIPCONST GpStringFormat* format, LANGID* language,
                                                         StringDigitSubstitute* substitute) {
    const GpStringFormat* f = engine::lookup<GpStringFormat>(format);
    GP_CHECK_ARG(f);
    // Either output may be null, so a caller can fetch just one of the two values.
    if (language) *language = f->digitLanguage;
    if (substitute) *substitute = f->digitSubstitution;
    return Ok;
}

GpStatus WINGDIPAPI GdipSetStringFormatMeasurableCharacterRanges(GpStringFormat* format, INT rangeCount,
                                                                 GDIPCONST CharacterRange* ranges) {
    GpStringFormat* f = engine::lookup<GpStringFormat>(format);
    GP_CHECK_ARG(f && rangeCount >= 0 && (rangeCount == 0 || ranges));
    // This check runs after the argument test, so a null array with a positive count reports
    // InvalidParameter even when the count is also too large. A count above
    // MaxMeasurableCharacterRanges gives ValueOverflow and leaves the stored ranges unchanged.
    GP_CHECK(rangeCount <= MaxMeasurableCharacterRanges, ValueOverflow);
    // Replaces any ranges set earlier instead of appending to them.
    f->ranges.assign(ranges, ranges + rangeCount);
    return Ok;
}

GpStatus WINGDIPAPI GdipGetStringFormatMeasurableCharacterRangeCount(GDIPCONST GpStringFormat* format, INT* count) {
    const GpStringFormat* f = engine::lookup<GpStringFormat>(format);
    GP_CHECK_ARG(f && count);
    *count = static_cast<INT>(f->ranges.size());
    return Ok;
}
