// The object model every wrapper class shares: a Copy is a second record
// over the owner's object that never releases it, and the handle hooks run
// whenever a wrapper takes a handle.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "graphics/binding.h"
#include "graphics/bitmap.h"
#include "graphics/font.h"
#include "graphics/font_family.h"
#include "graphics/graphics.h"
#include "graphics/graphics_session.h"
#include "graphics/last_status.h"
#include "graphics/pen.h"
#include "graphics/region.h"
#include "graphics/solid_brush.h"
#include "graphics/string_format.h"

namespace graphics {
namespace {

// One wrapper class: how to make a wrapper holding a new object, how to see
// that the object is still alive, the owner's release operation and the
// entry points that release the object.
struct WrapperCase {
    std::string name;
    std::function<std::unique_ptr<WrapperObject>(Bitmap& surface)> make;
    std::function<bool(WrapperObject&)> works;
    std::function<bool(WrapperObject&)> release;
    std::vector<const char*> releasedBy;
};

// Test names and failure messages name the class, not the record's bytes.
void PrintTo(const WrapperCase& c, std::ostream* os) {
    *os << c.name;
}

template <class W>
W& as(WrapperObject& w) {
    return static_cast<W&>(w);
}

std::vector<WrapperCase> wrapperCases() {
    return {
        {"Pen",
         [](Bitmap&) {
             auto w = std::make_unique<Pen>();
             EXPECT_TRUE(w->CreatePen1(0xFF000000, 3.0f));
             return w;
         },
         [](WrapperObject& w) { return as<Pen>(w).GetPenWidth() == 3.0f; },
         [](WrapperObject& w) { return as<Pen>(w).DeletePen(); },
         {"GdipDeletePen"}},
        {"SolidBrush",
         [](Bitmap&) {
             auto w = std::make_unique<SolidBrush>();
             EXPECT_TRUE(w->CreateSolidFill(0xFF102030));
             return w;
         },
         [](WrapperObject& w) { return as<SolidBrush>(w).GetSolidFillColor() == 0xFF102030u; },
         [](WrapperObject& w) { return as<SolidBrush>(w).DeleteBrush(); },
         {"GdipDeleteBrush"}},
        {"Font",
         [](Bitmap&) {
             auto w = std::make_unique<Font>();
             EXPECT_TRUE(w->CreateFromFamilyName("Times New Roman", 20.0f));
             return w;
         },
         [](WrapperObject& w) { return as<Font>(w).GetFontSize() == 20.0f; },
         [](WrapperObject& w) { return as<Font>(w).DeleteFont(); },
         {"GdipDeleteFont"}},
        {"StringFormat",
         [](Bitmap&) {
             auto w = std::make_unique<StringFormat>();
             EXPECT_TRUE(w->CreateStringFormat(StringFormatFlagsNoWrap));
             return w;
         },
         [](WrapperObject& w) { return as<StringFormat>(w).GetStringFormatFlags() == StringFormatFlagsNoWrap; },
         [](WrapperObject& w) { return as<StringFormat>(w).DeleteStringFormat(); },
         {"GdipDeleteStringFormat"}},
        {"Bitmap",
         [](Bitmap&) {
             auto w = std::make_unique<Bitmap>();
             EXPECT_TRUE(w->CreateFromScan0(4, 3));
             return w;
         },
         // Drawn through the drawing context, read back from the image.
         [](WrapperObject& w) {
             auto& b = as<Bitmap>(w);
             return b.GraphicsClear(0xFF00FF00) && b.BitmapGetPixel(3, 2) == 0xFF00FF00u;
         },
         [](WrapperObject& w) { return as<Bitmap>(w).DisposeBitmap(); },
         {"GdipDisposeImage", "GdipDeleteGraphics"}},
        {"Graphics",
         [](Bitmap& surface) {
             auto w = std::make_unique<Graphics>();
             EXPECT_TRUE(w->CreateFromImage(surface));
             return w;
         },
         [](WrapperObject& w) {
             auto& g = as<Graphics>(w);
             return g.SetSmoothingMode(SmoothingModeHighQuality) && g.GetSmoothingMode() == SmoothingModeHighQuality;
         },
         [](WrapperObject& w) { return as<Graphics>(w).DeleteGraphics(); },
         {"GdipDeleteGraphics"}},
        {"Region",
         [](Bitmap&) {
             auto w = std::make_unique<Region>();
             EXPECT_TRUE(w->CreateRegionRect({0, 0, 10, 10}));
             return w;
         },
         [](WrapperObject& w) { return as<Region>(w).GetRegionDataSize() > 0 && LastStatus == Ok; },
         [](WrapperObject& w) { return as<Region>(w).DeleteRegion(); },
         {"GdipDeleteRegion"}},
        {"FontFamily",
         [](Bitmap&) {
             auto w = std::make_unique<FontFamily>();
             EXPECT_TRUE(w->GetGenericFontFamilySerif());
             return w;
         },
         [](WrapperObject& w) { return !as<FontFamily>(w).GetFamilyName().empty() && LastStatus == Ok; },
         [](WrapperObject& w) { return as<FontFamily>(w).DeleteFontFamily(); },
         {"GdipDeleteFontFamily"}},
    };
}

// How the copy's record ends: freed as it is, or destroyed and then freed.
enum class CopyEnd { Freed, DestroyedThenFreed };

void PrintTo(CopyEnd end, std::ostream* os) {
    *os << (end == CopyEnd::Freed ? "Freed" : "DestroyedThenFreed");
}

class CopyOfAWrapper : public ::testing::TestWithParam<std::tuple<WrapperCase, CopyEnd>> {
protected:
    void SetUp() override {
        ASSERT_TRUE(GraphicsSession::Start());
        ASSERT_TRUE(surface.CreateFromScan0(8, 8));
    }
    Bitmap surface;  // what a Graphics draws on
};

TEST_P(CopyOfAWrapper, NeverReleasesTheOwnersObject) {
    const auto& [c, end] = GetParam();
    std::unique_ptr<WrapperObject> owner = c.make(surface);
    ASSERT_NE(owner->GetHandle(), nullptr);

    resetCallCounts();
    std::unique_ptr<WrapperObject> copy = owner->Copy();
    ASSERT_EQ(copy->GetHandle(), owner->GetHandle());
    if (end == CopyEnd::DestroyedThenFreed) {
        copy->Destroy();
        EXPECT_EQ(copy->GetHandle(), nullptr);
    }
    copy.reset();
    // Checked before the owner touches its object again: a released object
    // is gone, and calling into it would be a use after free.
    for (const char* entry : c.releasedBy) ASSERT_EQ(callCount(entry), 0u) << entry << " ran for the copy";

    EXPECT_TRUE(c.works(*owner));
    EXPECT_TRUE(c.release(*owner));
    EXPECT_EQ(owner->GetHandle(), nullptr);
    for (const char* entry : c.releasedBy) EXPECT_EQ(callCount(entry), 1u) << entry;
    owner.reset();
    for (const char* entry : c.releasedBy) EXPECT_EQ(callCount(entry), 1u) << entry << " after the owner was freed";
}

// The other order: the owner releases first, and the copy, freed later,
// must not release the object a second time.
TEST_P(CopyOfAWrapper, OutlivingTheOwnerReleasesNothing) {
    const auto& [c, end] = GetParam();
    std::unique_ptr<WrapperObject> owner = c.make(surface);
    std::unique_ptr<WrapperObject> copy = owner->Copy();
    resetCallCounts();
    owner.reset();
    for (const char* entry : c.releasedBy) ASSERT_EQ(callCount(entry), 1u) << entry;
    if (end == CopyEnd::DestroyedThenFreed) copy->Destroy();
    copy.reset();
    for (const char* entry : c.releasedBy) EXPECT_EQ(callCount(entry), 1u) << entry;
}

INSTANTIATE_TEST_SUITE_P(EveryClass, CopyOfAWrapper,
                         ::testing::Combine(::testing::ValuesIn(wrapperCases()),
                                            ::testing::Values(CopyEnd::Freed, CopyEnd::DestroyedThenFreed)),
                         [](const auto& info) {
                             return std::get<0>(info.param).name + ::testing::PrintToString(std::get<1>(info.param));
                         });

class WrapperModel : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(GraphicsSession::Start());
        resetCallCounts();
    }
};

// A copy that takes an object of its own (created, or handed over by a
// clone) owns that one, and lets go of the shared one without releasing it.
TEST_F(WrapperModel, ACopyOwnsWhatItTakesLater) {
    Pen pen;
    ASSERT_TRUE(pen.CreatePen1(0xFF000000, 2.0f));
    auto copy = pen.Copy();
    auto& twin = static_cast<Pen&>(*copy);

    ASSERT_TRUE(twin.CreatePen1(0xFFFF0000, 5.0f));
    EXPECT_EQ(callCount("GdipDeletePen"), 0u);
    EXPECT_NE(twin.GetHandle(), pen.GetHandle());
    copy.reset();
    EXPECT_EQ(callCount("GdipDeletePen"), 1u);  // the copy's own pen

    copy = pen.Copy();
    Pen source;
    ASSERT_TRUE(source.CreatePen1(0xFF0000FF, 7.0f));
    ASSERT_TRUE(source.ClonePen(static_cast<Pen&>(*copy)));
    EXPECT_EQ(callCount("GdipDeletePen"), 1u);
    EXPECT_FLOAT_EQ(static_cast<Pen&>(*copy).GetPenWidth(), 7.0f);
    copy.reset();
    EXPECT_EQ(callCount("GdipDeletePen"), 2u);  // the clone

    EXPECT_FLOAT_EQ(pen.GetPenWidth(), 2.0f);
}

// Callers may hook the handle changes: OnHandleSet on every wrapper, and
// OnDerivedHandleSet below it in the two-level classes, see each new handle.
template <class W>
class Watched : public W {
public:
    void OnHandleSet(void* h) override {
        W::OnHandleSet(h);
        seen.push_back(h);
    }
    std::vector<void*> seen;
};

template <class W>
class WatchedDerived : public W {
public:
    void OnDerivedHandleSet(void* h) override {
        W::OnDerivedHandleSet(h);
        seen.push_back(h);
    }
    std::vector<void*> seen;
};

TEST_F(WrapperModel, HandleHooksSeeEveryCreateAndRelease) {
    Watched<Pen> pen;
    ASSERT_TRUE(pen.CreatePen1(0xFF000000, 1.0f));
    void* first = pen.GetHandle();
    ASSERT_TRUE(pen.DeletePen());
    EXPECT_EQ(pen.seen, (std::vector<void*>{first, nullptr}));

    WatchedDerived<SolidBrush> brush;
    ASSERT_TRUE(brush.CreateSolidFill(0xFF000000));
    first = brush.GetHandle();
    brush.Destroy();
    EXPECT_EQ(brush.seen, (std::vector<void*>{first, nullptr}));

    WatchedDerived<Bitmap> bitmap;
    ASSERT_TRUE(bitmap.CreateFromScan0(2, 2));
    first = bitmap.GetHandle();
    ASSERT_TRUE(bitmap.DisposeBitmap());
    EXPECT_EQ(bitmap.seen, (std::vector<void*>{first, nullptr}));

    Watched<Region> target;
    Region source;
    ASSERT_TRUE(source.CreateRegion());
    ASSERT_TRUE(source.CloneRegion(target));
    EXPECT_EQ(target.seen, (std::vector<void*>{target.GetHandle()}));
}

}  // namespace
}  // namespace graphics
