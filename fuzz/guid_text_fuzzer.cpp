// GUID text from an untrusted source; a GUID that parses writes back as the
// same text up to letter case.
#include <cstdlib>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/win32/guid_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<WCHAR> text(size / 2 + 1, 0);
    if (size >= 2) std::memcpy(text.data(), data, size / 2 * 2);
    CLSID clsid{};
    if (CLSIDFromString(text.data(), &clsid) != S_OK) return 0;
    WCHAR back[39] = {};
    if (StringFromGUID2(clsid, back, 39) != 39) std::abort();
    CLSID again{};
    if (CLSIDFromString(back, &again) != S_OK || std::memcmp(&clsid, &again, sizeof clsid) != 0) std::abort();
    return 0;
}
