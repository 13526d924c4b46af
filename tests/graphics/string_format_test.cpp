// StringFormat: the empty format, generic formats, the tab-stop getter and
// the measurable ranges.
#include <gtest/gtest.h>

#include "graphics/binding.h"
#include "graphics/graphics_session.h"
#include "graphics/last_status.h"
#include "graphics/string_format.h"
#include "tests/support/wine_difference.h"

namespace graphics {
namespace {

class GraphicsStringFormat : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(GraphicsSession::Start());
        // Counts are reset after `Start`, so only the calls this test makes are counted.
        resetCallCounts();
    }
};

TEST_F(GraphicsStringFormat, NeverCreatedFormatIsNullAndReleasesNothing) {
    {
        StringFormat format;
        EXPECT_FALSE(format.IsValid());
        EXPECT_EQ(format.GetHandle(), nullptr);
        format.Destroy();
    }
    EXPECT_EQ(callCount("GdipDeleteStringFormat"), 0u);
}

TEST_F(GraphicsStringFormat, GenericTypographicHasItsFlags) {
    StringFormat format;
    ASSERT_TRUE(format.StringFormatGetGenericTypographic());
    EXPECT_EQ(format.GetStringFormatFlags(), 0x6004);
    EXPECT_EQ(format.GetStringFormatTrimming(), StringTrimmingNone);
    // Releasing the shared format leaves it intact for the next wrapper.
    EXPECT_TRUE(format.DeleteStringFormat());
    StringFormat again;
    ASSERT_TRUE(again.StringFormatGetGenericTypographic());
    EXPECT_EQ(again.GetStringFormatFlags(), 0x6004);
    // Taking the generic default replaces the typographic format that `again` held; no create call
    // is needed.
    ASSERT_TRUE(again.StringFormatGetGenericDefault());
    EXPECT_EQ(again.GetStringFormatFlags(), 0);
}

TEST_F(GraphicsStringFormat, TabStopsReplaceTheCallersArray) {
    StringFormat format;
    ASSERT_TRUE(format.CreateStringFormat());
    // The first argument is the offset before the first stop (8); the list holds three stops.
    ASSERT_TRUE(format.SetStringFormatTabStops(8, {16, 32, 48}));
    float first = 0;
    // Five sentinel entries show that the getter resizes the array to the engine's count (3)
    // rather than writing into its first three slots.
    std::vector<float> stops(5, -1.0f);
    EXPECT_EQ(format.GetStringFormatTabStops(first, stops), 3);
    EXPECT_EQ(stops, (std::vector<float>{16, 32, 48}));
    EXPECT_FLOAT_EQ(first, 8);
    EXPECT_EQ(LastStatus, Ok);

    // No count from the engine: 0, the array untouched, the failure kept.
    StringFormat empty;
    std::vector<float> kept{1, 2};
    // `empty` holds a null handle, so the engine refuses the call with `InvalidParameter`.
    EXPECT_EQ(empty.GetStringFormatTabStops(first, kept), 0);
    EXPECT_EQ(kept, (std::vector<float>{1, 2}));
    EXPECT_EQ(LastStatus, InvalidParameter);
}

TEST_F(GraphicsStringFormat, SettingsRoundTrip) {
    StringFormat format;
    // The second argument is a language id; this test checks only the flags that come back.
    ASSERT_TRUE(format.CreateStringFormat(StringFormatFlagsNoWrap, 0x0804));
    EXPECT_EQ(format.GetStringFormatFlags(), StringFormatFlagsNoWrap);
    ASSERT_TRUE(format.SetStringFormatAlign(StringAlignmentCenter));
    ASSERT_TRUE(format.SetStringFormatLineAlign(StringAlignmentFar));
    ASSERT_TRUE(format.SetStringFormatTrimming(StringTrimmingEllipsisWord));
    ASSERT_TRUE(format.SetStringFormatHotkeyPrefix(HotkeyPrefixShow));
    EXPECT_EQ(format.GetStringFormatAlign(), StringAlignmentCenter);
    EXPECT_EQ(format.GetStringFormatLineAlign(), StringAlignmentFar);
    EXPECT_EQ(format.GetStringFormatTrimming(), StringTrimmingEllipsisWord);
    EXPECT_EQ(format.GetStringFormatHotkeyPrefix(), HotkeyPrefixShow);

    ASSERT_TRUE(format.SetStringFormatDigitSubstitution(StringDigitSubstituteTraditional, 0x0401));
    int method = -1, language = -1;
    // The language is returned through a pointer, while the method comes back by reference.
    ASSERT_TRUE(format.GetStringFormatDigitSubstitution(method, &language));
    EXPECT_EQ(method, StringDigitSubstituteTraditional);
    EXPECT_EQ(language, 0x0401);

    StringFormat clone;
    // The clone gets a handle of its own but carries the settings made above, such as the center
    // alignment.
    ASSERT_TRUE(format.CloneStringFormat(clone));
    EXPECT_NE(clone.GetHandle(), format.GetHandle());
    EXPECT_EQ(clone.GetStringFormatAlign(), StringAlignmentCenter);
}

TEST_F(GraphicsStringFormat, MeasurableRangesAreCountedAndCapped) {
    StringFormat format;
    ASSERT_TRUE(format.CreateStringFormat());
    std::vector<CharacterRange> ranges{{0, 2}, {5, 3}};
    ASSERT_TRUE(format.SetStringFormatMeasurableCharacterRanges(ranges));
    EXPECT_EQ(format.GetStringFormatMeasurableCharacterRangeCount(), 2);
    EXPECT_EQ(ranges[1].First, 5);  // copied back unchanged
    EXPECT_EQ(ranges[1].Length, 3);

    // 33 ranges is one more than the 32 that the condition below names.
    std::vector<CharacterRange> tooMany(33, CharacterRange{0, 1});
    const bool accepted = format.SetStringFormatMeasurableCharacterRanges(tooMany);
    // The first branch runs where the engine differs from the behaviour named here: it takes all
    // 33 ranges. Otherwise, the call fails with `ValueOverflow` and the earlier 2 ranges stay in
    // place.
    if (ZELVARO_WINE_DIFFERENCE("more than 32 measurable character ranges are refused with ValueOverflow")) {
        EXPECT_TRUE(accepted);
        EXPECT_EQ(format.GetStringFormatMeasurableCharacterRangeCount(), 33);
    } else {
        EXPECT_FALSE(accepted);
        EXPECT_EQ(LastStatus, ValueOverflow);
        EXPECT_EQ(format.GetStringFormatMeasurableCharacterRangeCount(), 2);
    }
    const int before = format.GetStringFormatMeasurableCharacterRangeCount();

    // No ranges: count 0 and no block. Whether a GDI+ takes that is its
    // own; the answer and the count agree either way.
    std::vector<CharacterRange> none;
    const bool cleared = format.SetStringFormatMeasurableCharacterRanges(none);
    // The return value must agree with `LastStatus`. On success the count drops to 0; on failure
    // it stays at `before`.
    EXPECT_EQ(cleared, LastStatus == Ok);
    EXPECT_EQ(format.GetStringFormatMeasurableCharacterRangeCount(), cleared ? 0 : before);
}

}  // namespace
}  // namespace graphics
