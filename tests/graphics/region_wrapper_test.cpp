// The Region wrapper: shapes, defaults, ownership and the scan algorithm.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "graphics/binding.h"
#include "graphics/graphics_session.h"
#include "graphics/region.h"
#include "platform/win32/gdi_region.h"
#include "tests/support/wine_difference.h"

namespace graphics {
namespace {

// Any engine object a test makes itself (a matrix, a path), offered the way
// the library offers its own wrappers: through GetHandle.
class Held : public WrapperObject {
public:
    // Only records the handle: Destroy does nothing, so the test frees what it made, in TearDown
    // or at the end of the test.
    explicit Held(void* h = nullptr) { SetHandle(h); }
    void Destroy() override {}
    // A copy shares the same handle, which neither copy owns.
    std::unique_ptr<WrapperObject> Copy() const override { return std::make_unique<Held>(handle); }
    void OnHandleSet(void*) override {}
};

class RegionWrapperTest : public ::testing::Test {
protected:
    // Start's result is not checked here; a failed start shows up as failing engine calls in the
    // tests.
    static void SetUpTestSuite() { GraphicsSession::Start(); }
    void SetUp() override {
        // The identity matrix handed to the scan calls, deleted in TearDown.
        GDIP(GdipCreateMatrix)(&identity);
        // Bounds, emptiness, equality and GDI regions are measured in a
        // graphics object's space, which those calls require.
        GDIP(GdipCreateBitmapFromScan0)(1, 1, 0, PixelFormat32bppARGB, nullptr, &bitmap);
        GpGraphics* g = nullptr;
        GDIP(GdipGetImageGraphicsContext)(reinterpret_cast<GpImage*>(bitmap), &g);
        onBitmap.SetHandle(g);
        // Reset after the setup calls, so call counts cover only the test body.
        resetCallCounts();
    }
    void TearDown() override {
        // The graphics object is deleted before the bitmap it draws on.
        GDIP(GdipDeleteGraphics)(static_cast<GpGraphics*>(onBitmap.GetHandle()));
        GDIP(GdipDisposeImage)(reinterpret_cast<GpImage*>(bitmap));
        GDIP(GdipDeleteMatrix)(identity);
    }

    GpMatrix* identity = nullptr;
    GpBitmap* bitmap = nullptr;
    Held onBitmap;  // a graphics object on a 1 x 1 bitmap
    Held none;      // an Empty graphics argument, which only visibility tests may take
};

TEST_F(RegionWrapperTest, CombineWithoutAModeIntersects) {
    Region region;
    ASSERT_TRUE(region.CreateRegionRect({0, 0, 10, 10}));
    // With no mode the rectangle is intersected: 0..10 with 5..15 leaves 5..10 on each axis, so
    // (7, 7) is inside and (2, 2) and (12, 12) are not.
    EXPECT_TRUE(region.CombineRegionRect({5, 5, 10, 10}));
    // Visibility checks accept the Empty graphics argument.
    EXPECT_TRUE(region.IsVisibleRegionPoint({7, 7}, none));
    EXPECT_FALSE(region.IsVisibleRegionPoint({2, 2}, none));
    EXPECT_FALSE(region.IsVisibleRegionPointI({12, 12}, none));

    // A given mode is used, Replace (0) included.
    EXPECT_TRUE(region.CombineRegionRectI({20, 20, 5, 5}, CombineModeReplace));
    // Replace leaves only 20..25 on each axis, so the old point (7, 7) is now outside.
    EXPECT_TRUE(region.IsVisibleRegionRectI({21, 21, 1, 1}, none));
    EXPECT_FALSE(region.IsVisibleRegionRect({7, 7, 1, 1}, none));

    Region other;
    ASSERT_TRUE(other.CreateRegionRect({0, 0, 100, 22}));
    // Intersected by default with 0..100 by 0..22, which leaves y from 20 to 22: Y 20, height 2.
    EXPECT_TRUE(region.CombineRegionRegion(other));
    const RectF b = region.GetRegionBounds(onBitmap);
    EXPECT_EQ(b.Y, 20);
    EXPECT_EQ(b.Height, 2);
}

TEST_F(RegionWrapperTest, EmptyWrapperGivesZerosAndTheEngineStatus) {
    Region empty;
    const RectF b = empty.GetRegionBounds(none);
    // The status is the engine's, while the bounds stay zeros.
    EXPECT_EQ(LastStatus, InvalidParameter);
    EXPECT_EQ(b.X, 0);
    EXPECT_EQ(b.Y, 0);
    EXPECT_EQ(b.Width, 0);
    EXPECT_EQ(b.Height, 0);
    const Rect bi = empty.GetRegionBoundsI(none);
    EXPECT_EQ(bi.X + bi.Y + bi.Width + bi.Height, 0);
    EXPECT_EQ(empty.GetRegionDataSize(), 0u);
    EXPECT_FALSE(empty.IsInfiniteRegion(none));
    EXPECT_EQ(LastStatus, InvalidParameter);
    // Only the float bounds went to GdipGetRegionBounds.
    EXPECT_EQ(callCount("GdipGetRegionBounds"), 1u);

    // A failed count leaves the caller's array alone and asks no scans.
    std::vector<RectF> rects(2, RectF{1, 2, 3, 4});
    Held matrix(identity);
    // The count fails, so the array keeps its two entries and no scans are asked.
    EXPECT_EQ(empty.GetRegionScans(matrix, rects), 0);
    EXPECT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0].X, 1);
    EXPECT_EQ(callCount("GdipGetRegionScans"), 0u);
}

TEST_F(RegionWrapperTest, CreateReleasesTheOldRegionAndReleaseRunsOnce) {
    {
        Region region;
        ASSERT_TRUE(region.CreateRegion());
        // A new region with no shape is infinite.
        EXPECT_TRUE(region.IsInfiniteRegion(onBitmap));
        ASSERT_TRUE(region.CreateRegionRectI({0, 0, 4, 4}));
        // Creating again deleted the first region before making the second.
        EXPECT_EQ(callCount("GdipDeleteRegion"), 1u);
        EXPECT_FALSE(region.IsInfiniteRegion(onBitmap));
        EXPECT_TRUE(region.SetEmpty());
        EXPECT_TRUE(region.IsEmptyRegion(onBitmap));
        EXPECT_TRUE(region.SetInfinite());
        EXPECT_TRUE(region.IsInfiniteRegion(onBitmap));
        region.Destroy();
        EXPECT_FALSE(region.IsValid());
        // A sentinel status, to show that deleting an Empty wrapper returns false without touching
        // LastStatus.
        LastStatus = 55;
        EXPECT_FALSE(region.DeleteRegion());
        EXPECT_EQ(LastStatus, 55);
    }
    // The second delete is the one made by Destroy; the Empty wrapper's destructor adds none.
    EXPECT_EQ(callCount("GdipDeleteRegion"), 2u);
    {
        Region held;
        ASSERT_TRUE(held.CreateRegion());
    }
    // Leaving the scope deletes the held region.
    EXPECT_EQ(callCount("GdipDeleteRegion"), 3u);
}

TEST_F(RegionWrapperTest, PathsMatricesAndScans) {
    GpPath* path = nullptr;
    GDIP(GdipCreatePath)(FillModeAlternate, &path);
    GDIP(GdipAddPathRectangle)(path, 0.25f, 0, 10, 10);
    Held pathWrapper(path);
    Region region;
    ASSERT_TRUE(region.CreateRegionPath(pathWrapper));
    // A union with its own path leaves the one rectangle.
    EXPECT_TRUE(region.CombineRegionPath(pathWrapper, CombineModeUnion));

    GpMatrix* scale = nullptr;
    GDIP(GdipCreateMatrix2)(2, 0, 0, 1, 0, 0, &scale);
    Held scaleWrapper(scale);
    // Scaling x by 2 turns x 0.25 into 0.5 and width 10 into 20; the two translations then move it
    // 1.5 across and 1 down.
    EXPECT_TRUE(region.TransformRegion(scaleWrapper));
    EXPECT_TRUE(region.TranslateRegionI(1, 0));
    EXPECT_TRUE(region.TranslateRegion(0.5f, 1.0f));

    Held matrix(identity);
    // A single rectangle gives one scan.
    EXPECT_EQ(region.GetRegionScansCount(matrix), 1u);
    std::vector<RectF> rects(5);
    resetCallCounts();
    ASSERT_EQ(region.GetRegionScans(matrix, rects), 1);
    // GetRegionScans asks the count and then the scans, once each, and shrinks the vector from 5
    // entries to 1.
    EXPECT_EQ(callCount("GdipGetRegionScansCount"), 1u);
    EXPECT_EQ(callCount("GdipGetRegionScans"), 1u);
    ASSERT_EQ(rects.size(), 1u);
    // Whole units (0.25 * 2 + 1 + 0.5), where every GDI+'s scans are exact.
    EXPECT_EQ(rects[0].X, 2.0f);
    EXPECT_EQ(rects[0].Y, 1.0f);
    EXPECT_EQ(rects[0].Width, 20);
    std::vector<Rect> units;
    // The integer scans give the same rectangle.
    ASSERT_EQ(region.GetRegionScansI(matrix, units), 1);
    EXPECT_EQ(units[0].X, 2);
    EXPECT_EQ(units[0].Width, 20);

    // Held does not free these, so they are deleted here.
    GDIP(GdipDeleteMatrix)(scale);
    GDIP(GdipDeletePath)(path);
}

TEST_F(RegionWrapperTest, DataGdiRegionsAndClonesRoundTrip) {
    Region region;
    ASSERT_TRUE(region.CreateRegionRect({0.5f, 0.5f, 3, 3}));
    ASSERT_TRUE(region.CombineRegionRect({2, 2, 4, 4}, CombineModeXor));
    const UINT size = region.GetRegionDataSize();
    ASSERT_GT(size, 0u);
    UINT filled = 0;
    // filled reports how many bytes the engine wrote.
    const ByteArray data = region.GetRegionData(size, &filled);
    EXPECT_EQ(filled, size);
    EXPECT_EQ(data.size(), size);
    Region fromData;
    // The data read back builds a region equal to the original.
    ASSERT_TRUE(fromData.CreateRegionRgnData(data, static_cast<INT>(size)));
    EXPECT_TRUE(fromData.IsEqualRegion(region, onBitmap));

    Region clone;
    ASSERT_TRUE(clone.CreateRegion());
    resetCallCounts();
    ASSERT_TRUE(region.CloneRegion(clone));
    EXPECT_EQ(callCount("GdipDeleteRegion"), 1u);  // the target's old region
    EXPECT_NE(clone.GetHandle(), region.GetHandle());
    EXPECT_TRUE(clone.IsEqualRegion(region, onBitmap));

    Region whole;
    ASSERT_TRUE(whole.CreateRegionRectI({1, 1, 5, 5}));
    // The caller owns the returned GDI region, deleted once it has been read back.
    HRGN hrgn = whole.GetRegionHRgn(onBitmap);
    ASSERT_NE(hrgn, nullptr);
    Region fromGdi;
    ASSERT_TRUE(fromGdi.CreateRegionHrgn(hrgn));
    EXPECT_TRUE(fromGdi.IsEqualRegion(whole, onBitmap));
    DeleteObject(hrgn);
}

TEST_F(RegionWrapperTest, RgnDataSizePastTheArrayIsCutToIt) {
    ZELVARO_SKIP_ON_WINE(
        "GdipCreateRegionRgnData answers a failure status for region data it cannot read "
        "(Wine crashes inside it on data cut short)");
    Region region;
    ASSERT_TRUE(region.CreateRegionRect({0.5f, 0.5f, 3, 3}));
    ASSERT_TRUE(region.CombineRegionRect({2, 2, 4, 4}, CombineModeXor));
    const UINT size = region.GetRegionDataSize();
    const ByteArray data = region.GetRegionData(size, nullptr);
    ASSERT_EQ(data.size(), size);
    // A size past the end of the array never reads beyond it.
    Region tooLong;
    // The array is one byte short of the size given, so the call is refused, the status is
    // InvalidParameter and the wrapper stays Empty.
    EXPECT_FALSE(tooLong.CreateRegionRgnData(ByteArray(data.begin(), data.end() - 1), static_cast<INT>(size)));
    EXPECT_EQ(LastStatus, InvalidParameter);
    EXPECT_FALSE(tooLong.IsValid());
}

}  // namespace
}  // namespace graphics
