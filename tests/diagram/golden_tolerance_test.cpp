// The golden comparison's one tolerance against the default diagram's
// reference: what rasterizers may change passes, the faults a reference
// image is there to catch fail, and a failure leaves its three images.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "diagram/diagram_renderer.h"
#include "tests/diagram/diagram_test_support.h"
#include "tests/support/golden_image.h"
#include "tests/support/temp_dir.h"

namespace {

using diagram::diagramParameters;
using test_image::Pixels;

// The reference image path is built from the test data directory.
constexpr const char* kReference = ZELVARO_TEST_DATA "/default.png";

class GoldenTolerance : public ::testing::Test {
protected:
    // Resets the model and decodes the reference. referenceFor may choose another file, such as
    // Wine's own, and an empty decode stops the test.
    void SetUp() override {
        diagram_test::resetModel();
        // Under Wine, Wine's own reference (golden_image.h).
        reference = test_image::decodeFile(test_image::referenceFor(kReference));
        ASSERT_FALSE(reference.empty());
    }
    void TearDown() override { diagram_test::resetModel(); }

    // Renders with the current global model and returns a copy of the picture's pixels.
    static Pixels rendered() {
        diagram::renderDiagram();
        return test_image::pixelsOf(*diagram::diagramBitmap);
    }

    Pixels reference;
};

// The real rendering must pass first. Then every partly transparent pixel has its alpha raised by
// kChannelTolerance, capped at 255, with RGB kept; alpha 100, for example, becomes 100 plus the
// tolerance.
TEST_F(GoldenTolerance, EdgesShadedALittleDifferentlyPass) {
    EXPECT_TRUE(test_image::compare(rendered(), reference).passed());
    // Every partly covered pixel a tolerance's worth more opaque.
    Pixels shaded = reference;
    for (std::uint32_t& p : shaded.argb) {
        const int a = test_image::alpha(p);
        if (a > 0 && a < 255)
            p = (p & 0xFFFFFFu) | std::uint32_t(std::min(255, a + test_image::kChannelTolerance)) << 24;
    }
    // The shaded copy must really differ, so that its passing the comparison is not trivial.
    EXPECT_NE(shaded, reference);
    EXPECT_TRUE(test_image::compare(shaded, reference).passed());
}

TEST_F(GoldenTolerance, FaultsInTheDrawingFail) {
    const struct {
        const char* fault;
        std::function<void()> make;
    } cases[] = {
        {"drawn in dark grey instead of black", [] { diagramParameters.drawColor = 0x00202020; }},
        {"drawn in red", [] { diagramParameters.drawColor = 0x000000FF; }},
        {"one count off by one (2 for 3)", [] { diagramParameters.shellCounts[0] = 3; }},
        {"the charge off by one", [] { diagramParameters.nuclearCharge = 119; }},
        {"an inner shell missing", [] { diagramParameters.shellCounts[2] = 0; }},
        {"the outer shell missing", [] { diagramParameters.shellCounts[6] = 0; }},
    };
    // Each fault is applied to fresh defaults, so faults never add up. The failure message gives
    // the differing and allowed counts.
    for (const auto& c : cases) {
        diagram_test::resetModel();
        c.make();
        const test_image::Comparison result = test_image::compare(rendered(), reference);
        EXPECT_FALSE(result.passed()) << c.fault << ": " << result.differing << " differ, " << result.allowed
                                      << " allowed";
    }
}

TEST_F(GoldenTolerance, AFailureWritesActualExpectedAndDiffImages) {
    // Shell 1 holds 3 instead of the default 2, which is one of the faults shown above to fail.
    diagramParameters.shellCounts[0] = 3;
    const Pixels actual = rendered();
    test_files::TempDir output;
    // Uses the reference as given (Borrowed) and writes into a temporary directory. Exactly three
    // images are expected, named from the reference's stem with -actual, -diff and -expected.
    EXPECT_FALSE(
        test_image::matchesGolden(actual, kReference, output.path().string(), test_image::Reference::Borrowed));
    EXPECT_EQ(output.entries(),
              (std::vector<std::string>{"default-actual.png", "default-diff.png", "default-expected.png"}));
    // The actual and expected images must decode back to the same pixels that were compared.
    EXPECT_EQ(test_image::decodeFile(output.filePath("default-actual.png")), actual);
    EXPECT_EQ(test_image::decodeFile(output.filePath("default-expected.png")), reference);
    const Pixels diff = test_image::decodeFile(output.filePath("default-diff.png"));
    ASSERT_EQ(diff.width, actual.width);
    // In the diff image, pixels that match are white and pixels that differ are pure opaque red,
    // so both colours must appear.
    EXPECT_EQ(diff.at(0, 0), 0xFFFFFFFFu) << "white where nothing differs";
    EXPECT_NE(std::count(diff.argb.begin(), diff.argb.end(), 0xFFFF0000u), 0) << "red where a pixel differs";
}

}  // namespace
