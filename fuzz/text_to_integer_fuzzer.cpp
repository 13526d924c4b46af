// Text to integer on any bytes and any UTF-16 units: no undefined behaviour,
// and the two forms agree on text that is the same in both.
#include <cstdlib>
#include <string>
#include <string_view>

#include "diagram/text_conversion.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::int32_t fromBytes = text::textToInteger(bytes);
    std::u16string units(size / 2, u'\0');
    if (size >= 2) std::memcpy(units.data(), data, size / 2 * 2);
    text::textToInteger(units);
    // ASCII reads the same as UTF-8 and as UTF-16.
    bool ascii = true;
    for (char c : bytes) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii && text::textToInteger(std::u16string(bytes.begin(), bytes.end())) != fromBytes) std::abort();
    return 0;
}
