// Whole pictures against reference images (tests/support/golden_image.h:
// the tolerance, the update switch and what a failure leaves behind).
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "diagram/diagram_renderer.h"
#include "diagram/element_presets.h"
#include "tests/diagram/diagram_test_support.h"
#include "tests/support/golden_image.h"

namespace {

// One golden picture: the reference image's name and the preset loaded before drawing.
struct GoldenCase {
    const char* name;    // file name without .png
    const char* preset;  // null: the defaults
};

// Lets gtest print a parameter by its name instead of its raw bytes.
void PrintTo(const GoldenCase& c, std::ostream* os) {
    *os << c.name;
}

class DiagramGolden : public ::testing::TestWithParam<GoldenCase> {
protected:
    // The model is global, so each case returns it to the defaults for the tests that run after
    // it.
    void TearDown() override { diagram_test::resetModel(); }
};

TEST_P(DiagramGolden, MatchesReference) {
    const GoldenCase& c = GetParam();
    diagram_test::resetModel();
    if (c.preset) {
        const diagram::ElementPreset* preset = diagram::findPreset(c.preset);
        ASSERT_NE(preset, nullptr);
        diagram::diagramParameters.nuclearCharge = preset->nuclearCharge();
        // A preset's shellCount counts shells from 1, while shellCounts is indexed from 0.
        for (int k = 1; k <= diagram::kShellCount; ++k)
            diagram::diagramParameters.shellCounts[k - 1] = preset->shellCount(k);
    }
    diagram::renderDiagram();
    // The reference is <data dir>/<name>.png. Images from a failure go to the test output
    // directory.
    EXPECT_TRUE(test_image::matchesGolden(test_image::pixelsOf(*diagram::diagramBitmap),
                                          ZELVARO_TEST_DATA "/" + std::string(c.name) + ".png", ZELVARO_TEST_OUTPUT));
}

// Test names come from the case name, so each case reports as, for example,
// Pictures/DiagramGolden.MatchesReference/Fe3.
INSTANTIATE_TEST_SUITE_P(Pictures, DiagramGolden,
                         ::testing::Values(GoldenCase{"default", nullptr}, GoldenCase{"Na", "Na"},
                                           GoldenCase{"H1", "H1"}, GoldenCase{"Fe3", "Fe3"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
