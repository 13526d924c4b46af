/*
 * Filters what may be typed into a short-integer box and rewrites a box's text as its clamped
 * decimal value.
 */
#include "behaviour/short_integer.h"

#include <algorithm>
#include <cstdint>

#include "diagram/text_conversion.h"

namespace behaviour {

bool keepsTypedCharacter(char16_t c) {
    // Backspace (0x08) and 0x7F pass with the control range, while a letter, a space or '+' is
    // dropped.
    return c < 0x20 || c == 0x7F || (c >= u'0' && c <= u'9') || c == u'-';
}

std::u16string normalizedShortInteger(std::u16string_view text) {
    const std::int32_t value = std::clamp<std::int32_t>(text::textToInteger(text), -32768, 32767);
    if (value == 0) return {};
    const std::string digits = text::integerToUtf8(value);
    return std::u16string(digits.begin(), digits.end());
}

}  // namespace behaviour
