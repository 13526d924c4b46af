// The edit boxes' short-integer rules: what may be typed, and the text a
// box shows once it loses the focus.
#pragma once

#include <string>
#include <string_view>

namespace behaviour {

// Typed characters a box keeps: digits and the minus sign; control
// characters (backspace and the like) pass so that their keys work.
bool keepsTypedCharacter(char16_t c);

// The value read as the boxes read it, clamped to -32768 … 32767, as
// decimal text; empty for 0.
std::u16string normalizedShortInteger(std::u16string_view text);

}  // namespace behaviour
