// The Bitmap wrapper: the create pattern, disposal, hand-overs, the image
// level's getters and the operations with algorithms of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "graphics/binding.h"
#include "graphics/bitmap.h"
#include "graphics/graphics_session.h"
#include "tests/support/pixels.h"
#include "tests/support/wine_difference.h"

namespace {

using graphics::Bitmap;
using graphics::callCount;

// Starts the engine session and clears the call counts, so each test's counts cover only its own
// calls.
class BitmapWrapper : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(graphics::GraphicsSession::Start());
        graphics::resetCallCounts();
    }
};

// A PNG file of one colour.
graphics::ByteArray pngBytes(int width, int height, std::uint32_t argb) {
    // Encodes width by height pixels, all of one colour, as PNG bytes for the stream loaders.
    return test_image::encodePng(test_image::Pixels(width, height, argb));
}

// A two-frame 1 x 1 GIF (red, then blue), 10 and 20 hundredths.
graphics::ByteArray twoFrameGif() {
    return {'G',  'I',  'F',  '8',  '9',  'a',  1,    0,    1,    0,    0x80, 0,    0,    0xFF, 0x00, 0x00, 0x00,
            0x00, 0xFF, 0x21, 0xF9, 0x04, 0x00, 10,   0,    0x00, 0x00, 0x2C, 0,    0,    0,    0,    1,    0,
            1,    0,    0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x21, 0xF9, 0x04, 0x00, 20,   0,    0x00, 0x00, 0x2C,
            0,    0,    0,    0,    1,    0,    1,    0,    0x00, 0x02, 0x02, 0x4C, 0x01, 0x00, 0x3B};
}

// One create makes two engine calls: one for the bitmap itself and one for a drawing context on
// it.
TEST_F(BitmapWrapper, CreateFromScan0DefaultsToTransparentArgb) {
    Bitmap bitmap;
    const bool created = bitmap.CreateFromScan0(180, 120);
    EXPECT_TRUE(bitmap.IsValid());
    // Both accessors must return the same pointer.
    EXPECT_EQ(bitmap.GetHandle(), static_cast<void*>(bitmap.GetBitmapHandle()));
    EXPECT_EQ(bitmap.GetImageWidth(), 180u);
    EXPECT_EQ(bitmap.GetImageHeight(), 120u);
    EXPECT_EQ(bitmap.GetImagePixelFormat(), PixelFormat32bppARGB);
    // New pixels read 0, which is fully transparent, at both corners.
    EXPECT_EQ(bitmap.BitmapGetPixel(0, 0), 0u);
    EXPECT_EQ(bitmap.BitmapGetPixel(179, 119), 0u);
    EXPECT_EQ(callCount("GdipCreateBitmapFromScan0"), 1u);
    EXPECT_EQ(callCount("GdipGetImageGraphicsContext"), 1u);
    EXPECT_TRUE(created);
    EXPECT_NE(bitmap.GetDrawingContext(), nullptr);
}

// A second create on a bitmap that holds an image first releases that image and its context,
// giving one dispose and one delete.
TEST_F(BitmapWrapper, ASecondCreateDisposesTheFirst) {
    Bitmap bitmap;
    bitmap.CreateFromScan0(10, 10);
    EXPECT_EQ(callCount("GdipDisposeImage"), 0u);
    bitmap.CreateFromScan0(20, 5, PixelFormat24bppRGB);
    EXPECT_EQ(callCount("GdipDisposeImage"), 1u);
    EXPECT_EQ(callCount("GdipDeleteGraphics"), 1u);
    EXPECT_EQ(bitmap.GetImageWidth(), 20u);
    EXPECT_EQ(bitmap.GetImagePixelFormat(), PixelFormat24bppRGB);
}

TEST_F(BitmapWrapper, DisposeAndDestroyReleaseOnce) {
    Bitmap empty;
    graphics::LastStatus = 42;
    // On an empty bitmap DisposeBitmap returns false and leaves LastStatus at 42, so no engine
    // call was made to set it.
    EXPECT_FALSE(empty.DisposeBitmap());
    EXPECT_EQ(graphics::LastStatus, 42);
    empty.Destroy();
    EXPECT_EQ(callCount("GdipDisposeImage"), 0u);

    {
        Bitmap bitmap;
        bitmap.CreateFromScan0(4, 4);
        EXPECT_TRUE(bitmap.DisposeBitmap());
        EXPECT_FALSE(bitmap.IsValid());
        EXPECT_EQ(bitmap.GetHandle(), nullptr);
        EXPECT_EQ(bitmap.GetDrawingContext(), nullptr);
        // After DisposeBitmap the handle is null, so Destroy does not release the image a second
        // time and the count stays at 1.
        bitmap.Destroy();
        EXPECT_EQ(callCount("GdipDisposeImage"), 1u);
    }
    {
        Bitmap held;  // the destructor releases what is still held
        held.CreateFromScan0(4, 4);
    }
    // Two disposes in all: one explicit and one by the destructor of held.
    EXPECT_EQ(callCount("GdipDisposeImage"), 2u);
}

TEST_F(BitmapWrapper, CloneImageHandsOverWithoutAContext) {
    Bitmap source;
    source.CreateFromScan0(30, 20);
    source.BitmapSetPixel(1, 2, 0xFF336699);

    // CloneImage gives target a new image of its own. A target that already held an image has it
    // disposed, exactly once.
    for (bool targetHolds : {false, true}) {
        SCOPED_TRACE(targetHolds ? "holding target" : "empty target");
        Bitmap target;
        if (targetHolds) target.CreateFromScan0(5, 5);
        // Kept to show that the target ends with a different handle from the one it had.
        void* old = target.GetHandle();
        // Reset after the creates, so the dispose count covers only the clone.
        graphics::resetCallCounts();
        EXPECT_TRUE(source.CloneImage(target));
        EXPECT_EQ(callCount("GdipDisposeImage"), targetHolds ? 1u : 0u);
        EXPECT_TRUE(target.IsValid());
        EXPECT_NE(target.GetHandle(), old);
        EXPECT_NE(target.GetHandle(), source.GetHandle());
        EXPECT_EQ(target.GetDrawingContext(), nullptr);
        EXPECT_EQ(target.GetImageWidth(), 30u);
        EXPECT_EQ(target.BitmapGetPixel(1, 2), 0xFF336699u);
        // No context: drawing on the clone fails.
        EXPECT_NE(GDIP(GdipGraphicsClear)(target.GetDrawingContext(), 0xFFFFFFFF), Ok);
    }

    // Cloning from an empty bitmap fails with InvalidParameter and leaves the target empty.
    Bitmap empty, target;
    EXPECT_FALSE(empty.CloneImage(target));
    EXPECT_FALSE(target.IsValid());
    EXPECT_EQ(graphics::LastStatus, InvalidParameter);
}

TEST_F(BitmapWrapper, AnIndexedImageIsHeldWithoutAContext) {
    Bitmap bitmap;
    // For an indexed format the image is kept even when no context can be made, so created
    // reflects the context while IsValid reflects the image.
    const bool created = bitmap.CreateFromScan0(8, 8, PixelFormat8bppIndexed);
    if (ZELVARO_WINE_DIFFERENCE("no Graphics object can be made on an image with an indexed pixel format "
                                "(Wine makes one)")) {
        EXPECT_TRUE(created);
        EXPECT_NE(bitmap.GetDrawingContext(), nullptr);
    } else {
        EXPECT_FALSE(created);
        EXPECT_EQ(bitmap.GetDrawingContext(), nullptr);
    }
    EXPECT_TRUE(bitmap.IsValid());
    EXPECT_EQ(bitmap.GetImagePixelFormat(), PixelFormat8bppIndexed);
}

TEST_F(BitmapWrapper, AFailedCreateHoldsNothing) {
    Bitmap bitmap;
    bitmap.CreateFromScan0(4, 4);
    // A width of 0 is refused. The old 4 by 4 image is disposed first, and then a second dispose
    // follows the failed creation.
    EXPECT_FALSE(bitmap.CreateFromScan0(0, 4));
    EXPECT_FALSE(bitmap.IsValid());
    EXPECT_EQ(bitmap.GetHandle(), nullptr);
    // The status is that of the dispose that follows the failed creation.
    EXPECT_EQ(callCount("GdipDisposeImage"), 2u);
    EXPECT_EQ(graphics::LastStatus, InvalidParameter);
}

TEST_F(BitmapWrapper, StreamBytesStayOpenWhileTheImageLives) {
    Bitmap bitmap;
    // The image is loaded from a stream over the PNG bytes. The stream stays open while the image
    // lives, and DisposeBitmap closes it.
    bitmap.CreateBitmapFromStream(pngBytes(3, 2, 0xFF00FF00), false);
    ASSERT_TRUE(bitmap.IsValid());
    EXPECT_EQ(bitmap.GetRawFormat(), "{B96B3CAF-0728-11D3-9D7B-0000F81EF32E}");
    EXPECT_EQ(bitmap.BitmapGetPixel(2, 1), 0xFF00FF00u);
    EXPECT_NE(bitmap.GetMemoryStream().GetStream(), nullptr);
    EXPECT_TRUE(bitmap.DisposeBitmap());
    EXPECT_EQ(bitmap.GetMemoryStream().GetStream(), nullptr);

    // Four bytes that are no image fail to load. Passing true selects the ICM load, and the single
    // ICM call shows the first load, with false, did not use it.
    EXPECT_FALSE(bitmap.CreateBitmapFromStream({'n', 'o', 'p', 'e'}, true));
    EXPECT_FALSE(bitmap.IsValid());
    EXPECT_EQ(callCount("GdipCreateBitmapFromStreamICM"), 1u);
}

// The sizes span the rotated corners of a w-1 by h-1 box. For example, 100 by 50 gives 99 by 49 at
// 0 degrees and 49 by 99 at 90. An 11 by 11 square at 45 degrees gives 10 * 0.7071 * 2 = 14.142.
TEST_F(BitmapWrapper, GetRotatedSizeSpansTheCorners) {
    struct Case {
        float w, h;
        int angle;
        float width, height;
    } cases[] = {
        {100, 50, 0, 99, 49},
        {100, 50, 90, 49, 99},
        {100, 50, 180, 99, 49},
        {11, 11, 45, 14.142f, 14.142f},
    };
    Bitmap bitmap;
    for (const Case& c : cases) {
        // Starting both at -1 shows that both outputs are written.
        float width = -1, height = -1;
        bitmap.GetRotatedSize(c.w, c.h, c.angle, width, height);
        EXPECT_NEAR(width, c.width, 1e-3) << c.angle;
        EXPECT_NEAR(height, c.height, 1e-3) << c.angle;
    }
}

TEST_F(BitmapWrapper, FrameDelaysAndDimensionsOfAGif) {
    Bitmap bitmap;
    bitmap.CreateBitmapFromStream(twoFrameGif(), false);
    ASSERT_TRUE(bitmap.IsValid());
    // A stale entry shows the list is replaced, not appended to.
    std::vector<std::string> dimensions{"stale"};
    EXPECT_TRUE(bitmap.ImageGetFrameDimensionsList(dimensions));
    ASSERT_EQ(dimensions.size(), 1u);
    EXPECT_EQ(dimensions[0], "{6AEDBD6D-3FB5-418A-83A6-7F45229DC872}");
    // The GIF's frames are counted and selected under its single listed dimension.
    EXPECT_EQ(bitmap.ImageGetFrameCount(dimensions[0]), 2u);
    // Selecting index 1, the second frame, makes pixel reads see that frame.
    EXPECT_TRUE(bitmap.ImageSelectActiveFrame(dimensions[0], 1));
    EXPECT_EQ(bitmap.BitmapGetPixel(0, 0), 0xFF0000FFu);

    // The three stale values are replaced by exactly one delay per frame.
    std::vector<int> delays{7, 7, 7};
    EXPECT_TRUE(bitmap.GetFrameDelays(delays));
    EXPECT_EQ(delays, (std::vector<int>{10, 20}));

    // Which other items a GIF's decoder lists is its own choice.
    std::vector<int> ids;
    const int listed = bitmap.GetPropertyIdList(ids);
    EXPECT_EQ(listed, static_cast<int>(ids.size()));
    EXPECT_NE(std::find(ids.begin(), ids.end(), 0x5100), ids.end()) << "the frame delays are listed";

    Bitmap plain;
    plain.CreateFromScan0(2, 2);
    std::vector<int> untouched{5};
    // A bitmap without a delay item fails with PropertyNotFound and leaves the vector alone, while
    // GetPropertyIdList clears the vector and returns 0.
    EXPECT_FALSE(plain.GetFrameDelays(untouched));
    EXPECT_EQ(untouched, std::vector<int>{5});
    EXPECT_EQ(graphics::LastStatus, PropertyNotFound);
    EXPECT_EQ(plain.GetPropertyIdList(untouched), 0);
    EXPECT_TRUE(untouched.empty());
}

TEST_F(BitmapWrapper, PropertiesAndPalettesThroughRecords) {
    Bitmap bitmap;
    bitmap.CreateFromScan0(2, 2, PixelFormat1bppIndexed);
    // The length of 3 matches the three value bytes, the text plus its zero.
    graphics::PropertyRecord text{0x010E, 3, PropertyTagTypeASCII, {'h', 'i', 0}};
    EXPECT_TRUE(bitmap.SetPropertyItem(text));
    graphics::PropertyRecord read;
    if (ZELVARO_WINE_DIFFERENCE("SetPropertyItem adds the item to the image, and RemovePropertyItem removes it "
                                "(Wine answers Ok but keeps nothing, and leaves the removal unimplemented)")) {
        EXPECT_FALSE(bitmap.GetPropertyItem(0x010E, read));
        EXPECT_EQ(graphics::LastStatus, PropertyNotFound);
    } else {
        EXPECT_TRUE(bitmap.GetPropertyItem(0x010E, read));
        EXPECT_EQ(read.id, 0x010E);
        EXPECT_EQ(read.length, 3);
        EXPECT_EQ(read.type, PropertyTagTypeASCII);
        EXPECT_EQ(read.value, text.value);
        EXPECT_TRUE(bitmap.RemovePropertyItem(0x010E));
        EXPECT_FALSE(bitmap.GetPropertyItem(0x010E, read));
    }
    // A length of 10 with one value byte is refused by the wrapper without calling the engine.
    graphics::PropertyRecord tooLong{0x010F, 10, PropertyTagTypeASCII, {'x'}};
    graphics::resetCallCounts();
    EXPECT_FALSE(bitmap.SetPropertyItem(tooLong));
    EXPECT_EQ(callCount("GdipSetPropertyItem"), 0u);

    graphics::PaletteRecord palette;
    // A new 1bpp indexed image starts with a two-entry palette, black then white.
    EXPECT_TRUE(bitmap.GetImagePalette(palette));
    EXPECT_EQ(palette.count, 2);
    EXPECT_EQ(palette.entries, (std::vector<std::uint32_t>{0xFF000000, 0xFFFFFFFF}));
    graphics::PaletteRecord mine{0, 2, {0xFFFF0000, 0xFF0000FF}};
    EXPECT_TRUE(bitmap.SetImagePalette(mine));
    // Pixel 0,0 reads through palette entry 0, so it now reads as the new first colour.
    EXPECT_EQ(bitmap.BitmapGetPixel(0, 0), 0xFFFF0000u);
}

TEST_F(BitmapWrapper, AreasThumbnailsAndRotationsHandOver) {
    Bitmap source;
    source.CreateFromScan0(8, 4);
    source.BitmapSetPixel(7, 0, 0xFFFF0000);
    Bitmap target;
    // The 2 by 2 area starting at x = 6 holds the red pixel at 7,0, which lands at 1,0 in the
    // target and reads as opaque in the 24bpp copy.
    EXPECT_TRUE(source.CloneBitmapAreaI({6, 0, 2, 2}, PixelFormat24bppRGB, target));
    EXPECT_EQ(target.GetImageWidth(), 2u);
    EXPECT_EQ(target.BitmapGetPixel(1, 0), 0xFFFF0000u);
    EXPECT_TRUE(source.CloneBitmapArea({0, 0, 4, 4}, PixelFormat32bppARGB, target));
    EXPECT_EQ(target.GetImageWidth(), 4u);
    // x = 6 plus a width of 4 runs past the 8-pixel width. The clone fails and the target's
    // previous image is gone.
    EXPECT_FALSE(source.CloneBitmapAreaI({6, 0, 4, 2}, PixelFormat24bppRGB, target));
    EXPECT_FALSE(target.IsValid());  // a failed hand-over leaves the target empty

    // A thumbnail is handed over like a clone: the target gets the image but no context.
    EXPECT_TRUE(source.GetImageThumbnail(2, 1, target));
    EXPECT_EQ(target.GetImageDimension().width, 2.0f);
    EXPECT_EQ(target.GetDrawingContext(), nullptr);

    // Rotating in place turns 8 by 4 into 4 by 8, and the red pixel at 7,0 moves to 3,7.
    EXPECT_TRUE(source.ImageRotateFlip(Rotate90FlipNone));
    EXPECT_EQ(source.GetImageWidth(), 4u);
    EXPECT_EQ(source.BitmapGetPixel(3, 7), 0xFFFF0000u);

    Bitmap turned;
    EXPECT_TRUE(source.RotateInto(90, turned));
    EXPECT_TRUE(turned.IsValid());
    EXPECT_EQ(turned.GetImagePixelFormat(), PixelFormat32bppARGB);
}

TEST_F(BitmapWrapper, ValueGettersOnAnEmptyBitmapGiveZero) {
    // Value getters on an empty bitmap return zero values and set LastStatus to InvalidParameter.
    Bitmap empty;
    int unit = -1;
    EXPECT_EQ(empty.GetImageWidth(), 0u);
    EXPECT_EQ(graphics::LastStatus, InvalidParameter);
    EXPECT_EQ(empty.GetImageBounds(&unit).width, 0.0f);
    // The unit output is set to 0 as well.
    EXPECT_EQ(unit, 0);
    EXPECT_EQ(empty.BitmapGetPixel(0, 0), 0u);
    EXPECT_EQ(empty.CreateHBITMAPFromBitmap(), nullptr);
    EXPECT_EQ(empty.GetRawFormat(), "{00000000-0000-0000-0000-000000000000}");
}

TEST_F(BitmapWrapper, CopySharesTheImageButNotTheStream) {
    Bitmap bitmap;
    bitmap.CreateBitmapFromStream(pngBytes(2, 2, 0xFF123456), false);
    // Copy makes a second record holding the same image handle, with its own stream over equal
    // bytes.
    auto copy = bitmap.Copy();
    auto& twin = static_cast<Bitmap&>(*copy);
    EXPECT_EQ(twin.GetHandle(), bitmap.GetHandle());
    EXPECT_EQ(twin.GetImageWidth(), 2u);
    EXPECT_EQ(twin.GetMemoryStream().GetBytes(), bitmap.GetMemoryStream().GetBytes());
    EXPECT_NE(twin.GetMemoryStream().GetStream(), bitmap.GetMemoryStream().GetStream());
    twin.SetHandle(nullptr);  // only one of the two records may release the image
}

// An effect that records what the bitmap hands back.
class RecordingEffect : public graphics::BitmapEffect {
public:
    CGpEffect* GetEffectHandle() const override { return nullptr; }
    bool GetUseAuxData() const override { return true; }
    void* GetAuxData() const override { return aux; }
    // Records what the bitmap hands back, so the test can see the old aux data being replaced.
    void SetAuxData(void* data, int size) override {
        aux = data;
        auxSize = size;
    }
    void* aux = nullptr;
    int auxSize = -1;
};

TEST_F(BitmapWrapper, EffectsAreNotImplementedAndOldAuxDataIsFreed) {
    Bitmap bitmap;
    bitmap.CreateFromScan0(2, 2);
    RecordingEffect effect;
    // The aux data comes from the bitmap's allocator, and the bitmap frees it through GdipFree.
    effect.aux = bitmap.Alloc(16);
    graphics::resetCallCounts();
    // Applying the effect fails with NotImplemented, yet the old aux data is freed exactly once
    // and replaced by null.
    EXPECT_FALSE(bitmap.BitmapApplyEffect(effect, RECT{0, 0, 1, 1}));
    EXPECT_EQ(graphics::LastStatus, NotImplemented);
    EXPECT_EQ(callCount("GdipFree"), 1u);
    EXPECT_EQ(effect.aux, nullptr);
}

}  // namespace
