#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "gdiplus/flat.h"
#include "tests/engine/started_engine.h"

namespace {

// Calls an entry point with every argument zero or null: the guard must
// answer before any argument is looked at.
template <class... Args>
GpStatus callWithZeros(GpStatus (*entry)(Args...)) {
    return entry(Args{}...);
}

// True when some start-up outside the shared one is still alive (static
// starts of other tests when the whole program runs in one process).
bool startedElsewhere() {
    GpFontFamily* family = nullptr;
    const GpStatus s = GdipGetGenericFontFamilySerif(&family);
    if (family) GdipDeleteFontFamily(family);
    return s != GdiplusNotInitialized;
}

// Every entry point that needs the engine answers GdiplusNotInitialized
// (naming it) while no start-up is alive; empty when all do.
std::string unguardedEntryPoints() {
    std::string wrong;
#define GP_GUARDED(name) \
    if (callWithZeros(name) != GdiplusNotInitialized) wrong += #name " ";
#include "platform/gdiplus/guarded_entry_points.h"
#undef GP_GUARDED
    return wrong;
}

TEST(EngineStartup, EntryPointsAnswerNotInitializedBeforeStartupAndAfterShutdown) {
    engine_test::stopSharedStart();
    if (startedElsewhere()) {
        engine_test::restoreSharedStart();
        GTEST_SKIP() << "another test's start-up is alive in this process; run this test alone";
    }
    EXPECT_EQ(unguardedEntryPoints(), "") << "before start-up";

    GdiplusStartupInput input{1, nullptr, FALSE, FALSE};
    ULONG_PTR first = 0, second = 0;
    ASSERT_EQ(GdiplusStartup(&first, &input, nullptr), Ok);
    ASSERT_EQ(GdiplusStartup(&second, &input, nullptr), Ok);
    GpMatrix* matrix = nullptr;
    EXPECT_EQ(GdipCreateMatrix(&matrix), Ok);
    EXPECT_EQ(GdipDeleteMatrix(matrix), Ok);
    EXPECT_EQ(GdipCreateMatrix(nullptr), InvalidParameter) << "arguments are checked once started";
    GdiplusShutdown(first);
    EXPECT_EQ(GdipCreateMatrix(&matrix), Ok) << "the engine stays up while a start-up is alive";
    GdipDeleteMatrix(matrix);
    GdiplusShutdown(second);
    EXPECT_EQ(unguardedEntryPoints(), "") << "after the last shutdown";

    // The allocator does not need the engine: what it gave stays freeable.
    void* block = GdipAlloc(16);
    EXPECT_NE(block, nullptr);
    GdipFree(block);
    engine_test::restoreSharedStart();
}

// The guard list holds every entry point the library binds, except those
// that work without a started engine.
TEST(EngineStartup, EveryBoundEntryPointIsGuarded) {
    std::set<std::string> guarded;
#define GP_GUARDED(name) guarded.insert(#name);
#include "platform/gdiplus/guarded_entry_points.h"
#undef GP_GUARDED
    const std::set<std::string> unguarded{"GdiplusStartup", "GdiplusShutdown", "GdipAlloc", "GdipFree"};
    std::ifstream list(ZELVARO_TEST_DATA "/entry-points.txt");
    ASSERT_TRUE(list);
    std::string missing;
    for (std::string name; std::getline(list, name);)
        if (!name.empty() && !guarded.count(name) && !unguarded.count(name)) missing += name + " ";
    EXPECT_EQ(missing, "");
}

TEST(EngineStartup, RefusesAnyVersionButOneAndBadArguments) {
    struct Case {
        UINT version;
        BOOL suppressThread;
        bool withOutput;
        GpStatus expected;
    } cases[] = {
        {1, FALSE, false, Ok},
        {1, FALSE, true, Ok},
        {1, TRUE, true, Ok},
        {1, TRUE, false, InvalidParameter},  // hooks need somewhere to go
        {0, FALSE, false, UnsupportedGdiplusVersion},
        {2, FALSE, false, UnsupportedGdiplusVersion},
    };
    for (const Case& c : cases) {
        GdiplusStartupInput input{c.version, nullptr, c.suppressThread, FALSE};
        GdiplusStartupOutput output{};
        ULONG_PTR token = 0;
        EXPECT_EQ(GdiplusStartup(&token, &input, c.withOutput ? &output : nullptr), c.expected)
            << "version " << c.version;
        EXPECT_EQ(token != 0, c.expected == Ok);
        if (c.withOutput && c.expected == Ok) {
            EXPECT_EQ(output.NotificationHook != nullptr, c.suppressThread != 0);
        }
        if (token) GdiplusShutdown(token);
    }
    GdiplusStartupInput input{1, nullptr, FALSE, FALSE};
    EXPECT_EQ(GdiplusStartup(nullptr, &input, nullptr), InvalidParameter);
}

TEST(EngineStartup, EachStartupHasItsOwnTokenUntilShutDown) {
    GdiplusStartupInput input{1, nullptr, FALSE, FALSE};
    ULONG_PTR first = 0, second = 0;
    ASSERT_EQ(GdiplusStartup(&first, &input, nullptr), Ok);
    ASSERT_EQ(GdiplusStartup(&second, &input, nullptr), Ok);
    EXPECT_NE(first, second);
    GdiplusShutdown(first);
    GdiplusShutdown(second);
    GdiplusShutdown(second);  // an ended token is ignored
}

}  // namespace
