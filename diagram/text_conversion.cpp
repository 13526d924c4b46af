#include "diagram/text_conversion.h"

#include <cstdio>

namespace text {

namespace {

// Full-width ASCII variants and the ideographic space as their ASCII forms;
// everything else unchanged. Only digits, signs and white space matter to
// the reading below, and for those this is the same as folding the GBK
// full-width row (lead byte 0xA3) and its ideographic space (0xA1 0xA1).
char32_t foldFullWidth(char32_t c) {
    if (c >= 0xFF01 && c <= 0xFF5E) return c - 0xFEE0;
    if (c == 0x3000) return U' ';
    return c;
}

bool isCSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\n' || c == U'\v' || c == U'\f' || c == U'\r';
}

// atoi over a sequence of code points handed out one at a time by `next`,
// which returns false at the end.
template <typename Next>
std::int32_t readInteger(Next next) {
    char32_t c = 0;
    bool more = next(c);
    while (more && isCSpace(foldFullWidth(c))) more = next(c);

    bool negative = false;
    if (more && (foldFullWidth(c) == U'+' || foldFullWidth(c) == U'-')) {
        negative = foldFullWidth(c) == U'-';
        more = next(c);
    }

    // Accumulated unsigned so that a long run of digits wraps modulo 2^32
    // rather than overflowing a signed integer, which C++ leaves undefined.
    std::uint32_t value = 0;
    for (; more; more = next(c)) {
        const char32_t d = foldFullWidth(c);
        if (d < U'0' || d > U'9') break;
        value = value * 10u + static_cast<std::uint32_t>(d - U'0');
    }
    if (negative) value = 0u - value;
    // Two's-complement reinterpretation (well defined since C++20).
    return static_cast<std::int32_t>(value);
}

// One code point from UTF-8; malformed input gives U+FFFD and moves on by a byte.
char32_t decodeUtf8(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
        ++i;
        return extra == 0 ? lead : 0xFFFD;
    }
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const unsigned char b = byte(i + static_cast<std::size_t>(k));
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (b & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return c;
}

}  // namespace

std::int32_t textToInteger(std::u16string_view utf16) {
    std::size_t i = 0;
    return readInteger([&](char32_t& c) {
        if (i >= utf16.size()) return false;
        c = utf16[i++];
        return true;
    });
}

std::int32_t textToInteger(std::string_view utf8) {
    std::size_t i = 0;
    return readInteger([&](char32_t& c) {
        if (i >= utf8.size()) return false;
        c = decodeUtf8(utf8, i);
        return true;
    });
}

std::string integerToUtf8(std::int32_t value) {
    char buffer[16];
    const int length = std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(value));
    return std::string(buffer, static_cast<std::size_t>(length));
}

}  // namespace text
