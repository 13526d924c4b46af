// The edit boxes' short integers.
#include <gtest/gtest.h>

#include "behaviour/short_integer.h"

namespace {

// Empty text and any zero show as empty, leading zeros drop, values clamp to -32768..32767, and
// reading stops where the number ends, so 12-3 gives 12 and --5 gives nothing.
TEST(ShortInteger, NormalisedAsTheBoxesReadAndClamped) {
    const struct {
        std::u16string_view typed, shown;
    } cases[] = {
        {u"", u""},
        {u"0", u""},
        {u"-0", u""},
        {u"007", u"7"},
        {u"-12", u"-12"},
        {u"32767", u"32767"},
        {u"32768", u"32767"},
        {u"-40000", u"-32768"},
        {u"12-3", u"12"},
        {u"--5", u""},
        {u"99999999999", u"32767"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(behaviour::normalizedShortInteger(c.typed), c.shown) << std::string(c.typed.begin(), c.typed.end());
}

// Kept: digits, minus, and the backspace, tab, return and delete controls; refused: letters, plus,
// space, point, comma and a CJK character.
TEST(ShortInteger, OnlyDigitsMinusAndControlCharactersAreKept) {
    for (char16_t c : std::u16string_view(u"0123456789-\b\t\r\x7f"))
        EXPECT_TRUE(behaviour::keepsTypedCharacter(c)) << int(c);
    for (char16_t c : std::u16string_view(u"a+ .,e一")) EXPECT_FALSE(behaviour::keepsTypedCharacter(c)) << int(c);
}

}  // namespace
