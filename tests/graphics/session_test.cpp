/*
 * Checks that the graphics session starts the engine at most once while it runs, stops it only
 * when running, and can be started again after a stop. Engine calls are counted by `callCount`,
 * and each test begins with the engine stopped and every count at zero. The last test runs
 * `bindEntryPoint` in a death test: an entry point or library that cannot be found ends the
 * process with `EXIT_FAILURE` and a message naming the entry and then the library.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "graphics/binding.h"
#include "graphics/graphics_session.h"

namespace {

using graphics::callCount;
using graphics::GraphicsSession;

class Session : public ::testing::Test {
protected:
    void SetUp() override {
        // Stop comes before the reset, so a session left running by an earlier test contributes no
        // `GdiplusShutdown` to this test's counts.
        GraphicsSession::Stop();
        graphics::resetCallCounts();
    }
    // Leaves the engine stopped for later suites, whose fixtures call `Start` themselves.
    void TearDown() override { GraphicsSession::Stop(); }
};

TEST_F(Session, InitializeModuleThenStartStartsTheEngineOnce) {
    EXPECT_EQ(GraphicsSession::InitializeModule(), 0);
    // A nonzero token means `InitializeModule` has already started the engine. Both `Start` calls
    // then find it running, which is why the startup count is 1 and not 3.
    EXPECT_NE(GraphicsSession::Token(), 0u);
    EXPECT_TRUE(GraphicsSession::Start());
    EXPECT_TRUE(GraphicsSession::Start());
    EXPECT_EQ(callCount("GdiplusStartup"), 1u);
}

TEST_F(Session, StopBeforeStartOrTwiceMakesNoCall) {
    EXPECT_FALSE(GraphicsSession::Stop());
    EXPECT_EQ(callCount("GdiplusShutdown"), 0u);
    ASSERT_TRUE(GraphicsSession::Start());
    EXPECT_TRUE(GraphicsSession::Stop());
    EXPECT_FALSE(GraphicsSession::Stop());
    EXPECT_EQ(callCount("GdiplusShutdown"), 1u);
    EXPECT_EQ(GraphicsSession::Token(), 0u);
}

TEST_F(Session, StartAfterStopStartsAgain) {
    ASSERT_TRUE(GraphicsSession::Start());
    ASSERT_TRUE(GraphicsSession::Stop());
    EXPECT_TRUE(GraphicsSession::Start());
    EXPECT_EQ(callCount("GdiplusStartup"), 2u);
}

using BindingDeathTest = ::testing::Test;

// The text as a death-test pattern that matches it literally: a backslash
// before each metacharacter means the character itself both in POSIX
// extended regexes and in GoogleTest's simple ones (Windows).
std::string literal(std::string_view text) {
    std::string pattern;
    for (char c : text) {
        if (std::string_view(".^$|()[]{}*+?\\").find(c) != std::string_view::npos) pattern += '\\';
        pattern += c;
    }
    return pattern;
}

TEST_F(BindingDeathTest, AMissingEntryPointEndsTheProgramNamingLibraryAndEntry) {
    // With the "threadsafe" style, the child re-executes the test binary and runs only this test,
    // rather than continuing from a forked copy of the current process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The message must contain the entry name, then anything, then the library name matched
    // literally, in that order.
    EXPECT_EXIT(graphics::bindEntryPoint(graphics::entryPoint(graphics::kGdiplusLibrary, "GdipNoSuchFunction")),
                ::testing::ExitedWithCode(EXIT_FAILURE), "GdipNoSuchFunction.*" + literal(graphics::kGdiplusLibrary));
    // A library that does not exist ends the process the same way, and both names still appear in
    // the message.
    EXPECT_EXIT(graphics::bindEntryPoint(graphics::entryPoint("libzelvaro-missing.so", "GdipCreatePen1")),
                ::testing::ExitedWithCode(EXIT_FAILURE), "GdipCreatePen1.*" + literal("libzelvaro-missing.so"));
}

}  // namespace
