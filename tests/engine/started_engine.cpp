/*
 * Keeps one engine start-up alive for the whole test program through a global gtest environment.
 * The token is shared state, zero meaning stopped, so stopping and restoring may repeat in any
 * order.
 */
#include "tests/engine/started_engine.h"

#include <gtest/gtest.h>

#include "gdiplus/flat.h"

namespace engine_test {
namespace {

ULONG_PTR sharedToken = 0;

class StartedEngine : public ::testing::Environment {
public:
    void SetUp() override { restoreSharedStart(); }
    void TearDown() override { stopSharedStart(); }
};

// Registered during static initialisation; gtest runs SetUp before the first test.
[[maybe_unused]] auto* const environment = ::testing::AddGlobalTestEnvironment(new StartedEngine);

}  // namespace

void stopSharedStart() {
    if (sharedToken) GdiplusShutdown(sharedToken);
    sharedToken = 0;
}

void restoreSharedStart() {
    if (sharedToken) return;
    GdiplusStartupInput input{1, nullptr, FALSE, FALSE};
    ASSERT_EQ(GdiplusStartup(&sharedToken, &input, nullptr), Ok);
}

}  // namespace engine_test
