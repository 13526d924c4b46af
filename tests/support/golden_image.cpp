/*
 * Scores a rendered picture against a stored PNG reference and reports the outcome as a gtest
 * assertion. compare weighs each pixel's channels by alpha, counts the pixels past the tolerance
 * and paints a diff map. referenceFor redirects to a Wine-specific reference when running under
 * Wine. matchesGolden may first rewrite an owned reference when updates are on, then decodes the
 * reference, compares, and on failure saves actual, expected and diff images.
 */
#include "tests/support/golden_image.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "tests/support/wine_difference.h"

namespace test_image {

bool updatingGoldens() {
    const char* flag = std::getenv("ZELVARO_UPDATE_GOLDENS");
    // Unset, empty or exactly "0" means off; any other text, even "00" or "false", turns updating
    // on.
    return flag && *flag && std::string(flag) != "0";
}

namespace {

// A channel weighted by the pixel's alpha, back on the 0..255 scale.
int visible(int channel, int alpha) {
    // Rounded, not truncated: channel 200 at alpha 128 gives (25600 + 127) / 255 = 100.
    return (channel * alpha + 127) / 255;
}

int difference(std::uint32_t a, std::uint32_t e) {
    const int aa = alpha(a), ea = alpha(e);
    // The score is the largest of the alpha gap and the three weighted colour gaps, so two fully
    // transparent pixels score 0 whatever colour they store.
    return std::max({std::abs(aa - ea), std::abs(visible(red(a), aa) - visible(red(e), ea)),
                     std::abs(visible(green(a), aa) - visible(green(e), ea)),
                     std::abs(visible(blue(a), aa) - visible(blue(e), ea))});
}

}  // namespace

Comparison compare(const Pixels& actual, const Pixels& expected) {
    Comparison result;
    // A truncated share of the actual picture's area: 640 by 480 pixels gives 307.2, so 307 may
    // differ.
    result.allowed = int(kDifferingShare * actual.width * actual.height);
    if (actual.width != expected.width || actual.height != expected.height) {
        // Mismatched sizes count every pixel of the larger picture as differing, with the worst
        // possible score, and leave diff empty.
        result.differing = std::max(int(actual.argb.size()), int(expected.argb.size()));
        result.worst = 255;
        return result;
    }
    result.diff = Pixels(actual.width, actual.height, 0xFFFFFFFF);
    for (int y = 0; y < actual.height; ++y) {
        for (int x = 0; x < actual.width; ++x) {
            const int d = difference(actual.at(x, y), expected.at(x, y));
            result.worst = std::max(result.worst, d);
            // Above the tolerance a pixel counts and turns red; a difference from 1 up to the
            // tolerance stays uncounted but turns pink.
            if (d > kChannelTolerance) {
                ++result.differing;
                result.diff.at(x, y) = 0xFFFF0000;
            } else if (d > 0) {
                result.diff.at(x, y) = 0xFFFFC0C0;
            }
        }
    }
    return result;
}

std::string referenceFor(const std::string& sharedPath) {
    if (!test_wine::runningUnderWine()) return sharedPath;
    namespace fs = std::filesystem;
    const fs::path shared(sharedPath);
    // Under Wine the reference sits in a wine folder beside the shared one: refs/box.png becomes
    // refs/wine/box.png.
    return (shared.parent_path() / "wine" / shared.filename()).string();
}

::testing::AssertionResult matchesGolden(const Pixels& actual, const std::string& sharedPath,
                                         const std::string& outputDir, Reference use) {
    namespace fs = std::filesystem;
    if (actual.empty()) return ::testing::AssertionFailure() << "no picture to compare";
    const std::string referencePath = referenceFor(sharedPath);
    if (referencePath != sharedPath &&
        ZELVARO_WINE_DIFFERENCE("strokes and text are anti-aliased under SmoothingModeHighQuality and "
                                "TextRenderingHintAntiAliasGridFit")) {
        // Printed for information only; this comparison has no part in the result.
        const Comparison shared = compare(actual, decodeFile(sharedPath));
        std::cout << "[ WINE DIFF ] against the shared reference " << fs::path(sharedPath).filename().string() << ": "
                  << shared.differing << " of " << actual.width * actual.height << " pixels differ (allowed "
                  << shared.allowed << ", worst " << shared.worst << ")\n";
    }
    // The reference is written before it is read back, so an update run still compares the decoded
    // file with the picture.
    if (use == Reference::Owned && updatingGoldens()) {
        std::error_code ignored;
        fs::create_directories(fs::path(referencePath).parent_path(), ignored);
        if (!savePng(actual, referencePath))
            return ::testing::AssertionFailure() << "cannot write the reference " << referencePath;
        std::cout << "reference written: " << referencePath << '\n';
    }
    const Pixels expected = decodeFile(referencePath);
    if (expected.empty())
        return ::testing::AssertionFailure()
               << "no reference " << referencePath << " (make it with ZELVARO_UPDATE_GOLDENS=1)";
    if (expected.width != actual.width || expected.height != actual.height)
        return ::testing::AssertionFailure() << "size " << actual.width << "x" << actual.height << ", reference "
                                             << expected.width << "x" << expected.height;

    const Comparison c = compare(actual, expected);
    if (c.passed())
        return ::testing::AssertionSuccess() << c.differing << " pixels differ (allowed " << c.allowed << ")";
    std::error_code ignored;
    fs::create_directories(outputDir, ignored);
    // Failure images are named after the reference's stem, so box.png yields box-actual.png,
    // box-expected.png and box-diff.png in outputDir.
    const std::string stem = (fs::path(outputDir) / fs::path(referencePath).stem()).string();
    savePng(actual, stem + "-actual.png");
    savePng(expected, stem + "-expected.png");
    savePng(c.diff, stem + "-diff.png");
    return ::testing::AssertionFailure() << c.differing << " pixels differ by more than " << kChannelTolerance
                                         << " (allowed " << c.allowed << ", worst " << c.worst << "); images in "
                                         << stem << "-{actual,expected,diff}.png";
}

}  // namespace test_image
