// Whole pictures against reference images, the one comparison every
// golden test uses.
//
// Refresh the references with ZELVARO_UPDATE_GOLDENS=1 (any value but 0)
// and look at them before committing them. A failing comparison writes
// <name>-actual.png, <name>-expected.png and <name>-diff.png into the test
// program's output folder (the build's test-output/<folder>).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/support/pixels.h"

namespace test_image {

// The tolerance. Channels are compared as far as the pixel is visible (the
// colour weighted by alpha, so the colour of a nearly transparent pixel
// hardly counts), and a pixel differs when one of them is off by more than
// kChannelTolerance; at most kDifferingShare of the pixels may differ.
// Anti-aliased edges may move by a few levels between font rasterizers and
// a few pixels more than that. The faults it must catch are far larger: a
// drawing colour of 0x202020 instead of black moves every stroke by 32, and
// a single wrong digit of a count (2 for 3) moves some 145 pixels, two and
// a half times what 0.1% of the default picture allows (see
// tests/diagram/golden_tolerance_test.cpp).
inline constexpr int kChannelTolerance = 16;
inline constexpr double kDifferingShare = 0.001;

// True when ZELVARO_UPDATE_GOLDENS asks for the references to be rewritten.
bool updatingGoldens();

struct Comparison {
    int differing = 0;  // pixels off by more than the tolerance
    int allowed = 0;    // how many may be
    int worst = 0;      // the largest channel difference anywhere
    Pixels diff;        // red where a pixel differs, pink where it is off within the tolerance
    bool passed() const { return differing <= allowed; }
};
// Pictures of different sizes differ everywhere (and have no diff image).
Comparison compare(const Pixels& actual, const Pixels& expected);

// Whether another test makes the reference: the update switch then leaves
// it alone and this test only compares.
enum class Reference { Owned, Borrowed };

// Compares `actual` with the PNG at `referencePath`; with the update switch
// on, writes it there first (an owned reference). On failure, the three
// images go to `outputDir`, named after the reference file.
::testing::AssertionResult matchesGolden(const Pixels& actual, const std::string& referencePath,
                                         const std::string& outputDir, Reference use = Reference::Owned);

}  // namespace test_image
