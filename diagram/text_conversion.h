// Conversions between the text of an edit box and an integer, shared by the
// renderer (the labels) and every frontend (the edit boxes).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace text {

// Reads a decimal integer the way the C library's atoi does, after folding
// full-width forms to ASCII (U+FF01..U+FF5E to U+0021..U+007E, the
// ideographic space U+3000 to a space): leading white space is skipped, one
// optional sign is taken, then digits up to the first non-digit. No digit at
// all gives 0. Values beyond 32 bits wrap around (two's complement) instead
// of overflowing.
std::int32_t textToInteger(std::u16string_view utf16);
// The same for UTF-8 text; a malformed sequence reads as a non-digit.
std::int32_t textToInteger(std::string_view utf8);

// Plain decimal as "%d" prints it: a minus sign for negative values, no
// sign, grouping, padding or leading zeros otherwise.
std::string integerToUtf8(std::int32_t value);

}  // namespace text
