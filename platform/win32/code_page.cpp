/*
 * Implements MultiByteToWideChar, WideCharToMultiByte and lstrlenW, treating every accepted code
 * page as UTF-8. Each conversion runs its codec twice with a different callback. The first pass
 * only counts output units, which gives the size-query result and lets the capacity check happen
 * before anything is written. The second pass writes into the caller's buffer. An unknown code
 * page or bad arguments return 0.
 */
#include "platform/win32/code_page.h"

#include <climits>
#include <cstddef>
#include <string>

namespace {

// Stands in for each malformed UTF-8 sequence, and for each unpaired surrogate when no default
// character is given.
constexpr char32_t kReplacement = 0xFFFD;

// Decodes UTF-8 strictly (no overlongs, no surrogates, nothing above
// U+10FFFF); each malformed sequence yields one replacement character.
// Each UTF-16 unit goes to `put`, so that a first pass can count them.
template <class Put>
void decodeUtf8(const unsigned char* s, std::size_t n, Put put) {
    std::size_t i = 0;
    while (i < n) {
        unsigned char c = s[i];
        char32_t cp = kReplacement;
        std::size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if (c >= 0xC2 && c <= 0xF4) {
            std::size_t need = c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            // The lead byte's payload bits: for example 0xE2 gives need 3 and v = 0x02.
            char32_t v = c & (need == 2 ? 0x1F : need == 3 ? 0x0F : 0x07);
            std::size_t k = 1;
            for (; k < need && i + k < n; ++k) {
                unsigned char t = s[i + k];
                if ((t & 0xC0) != 0x80) break;
                // Reject overlong and out-of-range forms at the second byte.
                if (k == 1) {
                    if (c == 0xE0 && t < 0xA0) break;
                    // A second byte above 0x9F after 0xED would encode a surrogate in D800 to
                    // DFFF.
                    if (c == 0xED && t > 0x9F) break;
                    if (c == 0xF0 && t < 0x90) break;
                    if (c == 0xF4 && t > 0x8F) break;
                }
                v = (v << 6) | (t & 0x3F);
            }
            // For example, E2 82 41 stops at k = 2, so one U+FFFD stands for E2 82, and 0x41 is
            // decoded on the next turn as 'A'.
            if (k == need) {
                cp = v;
                len = need;
            } else {
                len = k;  // skip the valid prefix, replace it once
            }
        }
        i += len;
        // Split into a surrogate pair, for example U+1F600: 0xF600 gives high 0xD83D and low
        // 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            put(static_cast<char16_t>(0xD800 + (cp >> 10)));
            put(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            put(static_cast<char16_t>(cp));
        }
    }
}

// The reverse, each byte to `putByte`.
template <class PutByte>
void encodeUtf8(const char16_t* w, std::size_t n, const char* defaultChar, bool& usedDefault, PutByte putByte) {
    auto put = [&](char32_t cp) {
        if (cp < 0x80) {
            putByte(static_cast<char>(cp));
        } else if (cp < 0x800) {
            putByte(static_cast<char>(0xC0 | (cp >> 6)));
            putByte(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            putByte(static_cast<char>(0xE0 | (cp >> 12)));
            putByte(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            putByte(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            putByte(static_cast<char>(0xF0 | (cp >> 18)));
            putByte(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            putByte(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            putByte(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    };
    for (std::size_t i = 0; i < n; ++i) {
        char16_t u = w[i];
        // A well-formed high/low pair becomes one code point, so it is encoded as four bytes
        // rather than two three-byte halves.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < n && w[i + 1] >= 0xDC00 && w[i + 1] <= 0xDFFF) {
            put(0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(w[i + 1]) - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            usedDefault = true;
            // Only the first byte of defaultChar is written, in both passes, so the counted size
            // matches what is written.
            if (defaultChar)
                putByte(defaultChar[0]);
            else
                put(kReplacement);
        } else {
            put(u);
        }
    }
}

// All three are decoded and encoded as UTF-8.
bool knownCodePage(UINT cp) {
    return cp == CP_ACP || cp == CP_OEMCP || cp == CP_UTF8;
}

}  // namespace

// Sizes are counted in size_t: a result beyond what an int can report is
// refused (0) rather than reported wrapped.
int WINAPI MultiByteToWideChar(UINT codePage, DWORD, LPCSTR text, int byteCount, LPWSTR wide, int wideCapacity) {
    if (!knownCodePage(codePage) || !text || byteCount == 0 || byteCount < -1 || wideCapacity < 0 ||
        (wideCapacity > 0 && !wide))
        return 0;
    // With -1 the input is NUL-terminated and the terminator is counted too, so the output is
    // terminated and the result includes it.
    const std::size_t n = byteCount == -1 ? std::char_traits<char>::length(text) + 1 : std::size_t(byteCount);
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    std::size_t units = 0;
    decodeUtf8(bytes, n, [&units](char16_t) { ++units; });
    if (units > std::size_t(INT_MAX)) return 0;
    // A capacity of zero asks only for the size needed.
    if (wideCapacity == 0) return static_cast<int>(units);
    // A buffer too small returns 0 before the writing pass, so the buffer is left untouched.
    if (units > std::size_t(wideCapacity)) return 0;
    LPWSTR out = wide;
    decodeUtf8(bytes, n, [&out](char16_t u) { *out++ = u; });
    return static_cast<int>(units);
}

int WINAPI WideCharToMultiByte(UINT codePage, DWORD, LPCWSTR wide, int wideCount, LPSTR text, int byteCapacity,
                               LPCSTR defaultChar, BOOL* usedDefaultChar) {
    if (!knownCodePage(codePage) || !wide || wideCount == 0 || wideCount < -1 || byteCapacity < 0 ||
        (byteCapacity > 0 && !text))
        return 0;
    const std::size_t n = wideCount == -1 ? std::char_traits<char16_t>::length(wide) + 1 : std::size_t(wideCount);
    bool used = false;
    std::size_t bytes = 0;
    encodeUtf8(wide, n, defaultChar, used, [&bytes](char) { ++bytes; });
    // Reported after the counting pass, so it is set even for a size query or an overflowing
    // buffer.
    if (usedDefaultChar) *usedDefaultChar = used ? TRUE : FALSE;
    if (bytes > std::size_t(INT_MAX)) return 0;
    if (byteCapacity == 0) return static_cast<int>(bytes);
    if (bytes > std::size_t(byteCapacity)) return 0;
    LPSTR out = text;
    encodeUtf8(wide, n, defaultChar, used, [&out](char c) { *out++ = c; });
    return static_cast<int>(bytes);
}

int WINAPI lstrlenW(LPCWSTR text) {
    if (!text) return 0;
    // A length beyond an int is reported as the largest int, never wrapped.
    std::size_t n = 0;
    while (text[n]) ++n;
    return n > std::size_t(INT_MAX) ? INT_MAX : static_cast<int>(n);
}
