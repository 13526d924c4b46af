// The code-page conversions on any bytes and any UTF-16 units, with counts
// given and -1, into buffers of the size asked for and one unit short.
#include <cstdlib>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/win32/code_page.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    // The mode byte's low two bits pick the code page (0 the ANSI page, 1 the OEM page, 2 or 3
    // UTF-8), bit 4 asks for a terminated run and bit 8 for a "?" default character; mode 0x0E,
    // for example, gives UTF-8, terminated, with "?".
    const auto mode = in.take<std::uint8_t>();
    const UINT codePage = (mode & 3) == 0 ? CP_ACP : (mode & 3) == 1 ? CP_OEMCP : CP_UTF8;
    const bool terminated = mode & 4;
    const std::uint8_t* rest = in.rest();
    const std::size_t n = in.restSize();

    // Bytes to UTF-16.
    std::vector<char> bytes(rest, rest + n);
    // With a zero appended, a count of -1 makes the conversion stop at the first zero byte and
    // include that terminator in what it reports.
    if (terminated) bytes.push_back('\0');
    if (!bytes.empty()) {
        const int count = terminated ? -1 : static_cast<int>(n);
        const int units = MultiByteToWideChar(codePage, 0, bytes.data(), count, nullptr, 0);
        if (units < 0) std::abort();
        if (units > 0) {
            std::vector<WCHAR> wide(static_cast<std::size_t>(units));
            if (MultiByteToWideChar(codePage, 0, bytes.data(), count, wide.data(), units) != units) std::abort();
            // One unit short must fail with 0; the check needs at least two units, since a size of
            // 0 would only ask for the length.
            if (units > 1 && MultiByteToWideChar(codePage, 0, bytes.data(), count, wide.data(), units - 1) != 0)
                std::abort();
        }
    }

    // UTF-16 to bytes.
    std::vector<WCHAR> wide(n / 2);
    // An odd trailing byte is dropped: 5 bytes give 2 units.
    if (!wide.empty()) std::memcpy(wide.data(), rest, wide.size() * 2);
    if (terminated) wide.push_back(u'\0');
    if (!wide.empty()) {
        const int count = terminated ? -1 : static_cast<int>(n / 2);
        const char* defaultChar = mode & 8 ? "?" : nullptr;
        BOOL used = FALSE;
        const int length = WideCharToMultiByte(codePage, 0, wide.data(), count, nullptr, 0, defaultChar, &used);
        if (length < 0) std::abort();
        if (length > 0) {
            std::vector<char> out(static_cast<std::size_t>(length));
            if (WideCharToMultiByte(codePage, 0, wide.data(), count, out.data(), length, defaultChar, &used) != length)
                std::abort();
            if (length > 1 &&
                WideCharToMultiByte(codePage, 0, wide.data(), count, out.data(), length - 1, defaultChar, &used) != 0)
                std::abort();
        }
    }
    // Safe to measure only here, where the vector ends in a zero unit.
    if (terminated) lstrlenW(wide.data());
    return 0;
}
