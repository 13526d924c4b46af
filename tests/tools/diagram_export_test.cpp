// Rendering at a scale factor and the SVG writer: the same drawing as the
// window's picture, larger or as vectors.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <string>

#include "diagram/diagram_renderer.h"
#include "diagram/diagram_svg.h"
#include "diagram/species_parser.h"
#include "tests/diagram/diagram_test_support.h"
#include "tests/support/pixels.h"
#include "tests/tools/ink_compare.h"

namespace {

// Registered during static initialization so that the diagram environment is set up before any
// test here runs.
[[maybe_unused]] ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(
    new diagram_test::DiagramEnvironment);

class DiagramExport : public ::testing::Test {
protected:
    // The diagram model is global; resetting it before and after each test keeps one test's
    // species or colours out of the next.
    void SetUp() override { diagram_test::resetModel(); }
    void TearDown() override { diagram_test::resetModel(); }

    static void useSpecies(const char* text) {
        const auto species = diagram::parseSpecies(text);
        ASSERT_TRUE(species.has_value());
        // Applies the parsed species to the shared diagramParameters that both render and
        // diagramSvg read.
        diagram::applySpecies(*species, diagram::diagramParameters);
    }

    // Renders at `scale` and copies the bitmap's ARGB rows into a QImage one scan line at a time,
    // so Qt can scale and compare it.
    static QImage render(int scale) {
        diagram::renderDiagram(scale);
        const test_image::Pixels pixels = test_image::pixelsOf(*diagram::diagramBitmap);
        QImage image(pixels.width, pixels.height, QImage::Format_ARGB32);
        for (int y = 0; y < pixels.height; ++y)
            std::copy_n(pixels.argb.data() + std::size_t(y) * pixels.width, pixels.width,
                        reinterpret_cast<QRgb*>(image.scanLine(y)));
        return image;
    }

    static QString output(const QString& name) {
        // Creates the output folder on every call, so artifact paths are valid before anything is
        // written.
        QDir().mkpath(ZELVARO_TEST_OUTPUT);
        return QString(ZELVARO_TEST_OUTPUT "/") + name;
    }
};

TEST_F(DiagramExport, ScaleDrawsTheSamePictureLarger) {
    for (const char* species : {"Og", "Fe3+", "H"}) {
        SCOPED_TRACE(species);
        useSpecies(species);
        const QImage one = render(1);
        const QImage four = render(4);
        ASSERT_FALSE(one.isNull());
        // Factor 4 must give exactly four times the width and the height.
        ASSERT_EQ(four.size(), one.size() * 4);
        // At scale 1 the bitmap width stored in the parameters equals the image width.
        EXPECT_FLOAT_EQ(diagram::diagramParameters.bitmapSize.width, float(one.width()));

        // Brought back to 1×, the large picture covers what the small one does.
        const QImage reduced = four.scaled(one.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // Radius 1 tolerates the blur that smooth downscaling adds.
        const ink_test::InkComparison c = ink_test::compareInk(one, reduced, 1, output(QString("scale-") + species));
        EXPECT_GT(c.inkInA, 500);
        // Stray ink in either direction may be at most 1% of the 1× picture's ink, for example 5
        // pixels out of 500.
        EXPECT_LE(c.strayInA, c.inkInA / 100);
        EXPECT_LE(c.strayInB, c.inkInA / 100);
    }
    // Out-of-range factors are clamped.
    EXPECT_EQ(render(0).width(), render(1).width());
    // Together these show that factors are clamped to the range 1 to 8.
    EXPECT_EQ(render(99).width(), render(8).width());
}

TEST_F(DiagramExport, WhiteBackgroundCoversTheScaledPicture) {
    // Set to 1 before rendering; the last assertion shows that rendering resets it to 0.
    diagram::diagramParameters.whiteBackground = 1;
    const QImage picture = render(3);
    // The bottom-right pixel of the 3× picture must be opaque white, so the background covers the
    // whole enlarged bitmap.
    EXPECT_EQ(picture.pixel(picture.width() - 1, picture.height() - 1), 0xFFFFFFFFu);
    EXPECT_EQ(diagram::diagramParameters.whiteBackground, 0);
}

TEST_F(DiagramExport, SvgHoldsTheShapesAndTextsAsVectors) {
    useSpecies("Na");
    diagram::diagramParameters.drawColor = diagram::toolkitRgb(0xFF, 0x10, 0x00);
    const std::string svg = diagram::diagramSvg(diagram::diagramParameters, 2);
    const auto count = [&](const std::string& what) {
        std::size_t n = 0;
        for (std::size_t at = svg.find(what); at != std::string::npos; at = svg.find(what, at + 1)) ++n;
        return n;
    };
    // Scale 2 doubles the width and height attributes but keeps a 280 by 120 viewBox, so the
    // shapes stay in 1× coordinates.
    EXPECT_NE(svg.find("width=\"560\" height=\"240\" viewBox=\"0 0 280 120\""), std::string::npos);
    EXPECT_EQ(count("<ellipse cx=\"60\" cy=\"60\" rx=\"50\" ry=\"50\""), 1u);
    EXPECT_EQ(count("<path d=\"M "), 6u);  // three brackets
    // Each of the six paths contains one arc of radius 50.
    EXPECT_EQ(count(" A 50 50 0 0 1 "), 6u);
    EXPECT_EQ(count("<text "), 4u);
    EXPECT_NE(svg.find(">+11</text>"), std::string::npos);
    EXPECT_NE(svg.find(">1</text>"), std::string::npos);
    EXPECT_NE(svg.find("font-family=\"'Times New Roman', "), std::string::npos);
    EXPECT_NE(svg.find("serif\""), std::string::npos);
    EXPECT_NE(svg.find("stroke=\"#ff1000\""), std::string::npos);
    EXPECT_NE(svg.find("fill=\"#ff1000\""), std::string::npos);
    // With whiteBackground at 0 there may be neither a raster image nor a background rectangle.
    EXPECT_EQ(svg.find("<image"), std::string::npos);
    EXPECT_EQ(svg.find("<rect"), std::string::npos);  // transparent

    diagram::diagramParameters.whiteBackground = 1;
    // Called without a scale; the white background must now show up as a white fill.
    EXPECT_NE(diagram::diagramSvg(diagram::diagramParameters).find("fill=\"#ffffff\""), std::string::npos);
    EXPECT_EQ(diagram::diagramParameters.whiteBackground, 1);  // only read
}

// A real SVG renderer draws the writer's output where the renderer draws the
// picture.
TEST_F(DiagramExport, SvgDrawnByRsvgMatchesThePicture) {
    // Skips rather than fails when the external renderer is not on PATH.
    const QString rsvg = QStandardPaths::findExecutable("rsvg-convert");
    if (rsvg.isEmpty()) GTEST_SKIP() << "rsvg-convert is not installed (Debian: librsvg2-bin)";

    struct Case {
        const char* species;
        int scale;
    };
    // Each case pairs a species with a scale, so the SVG is checked at 1×, 2× and 4×.
    for (const Case c : {Case{"Og", 1}, Case{"Fe3+", 1}, Case{"Cl-", 2}, Case{"Na+", 4}}) {
        SCOPED_TRACE(std::string(c.species) + " at " + std::to_string(c.scale));
        useSpecies(c.species);
        const QImage picture = render(c.scale);
        const QString base = output(QString("svg-%1-x%2").arg(c.species).arg(c.scale));
        QFile file(base + ".svg");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(diagram::diagramSvg(diagram::diagramParameters, c.scale)));
        file.close();

        QProcess process;
        process.start(rsvg, {base + ".svg", "-o", base + "-rsvg.png"});
        // Waits at most 30 seconds, so a hung converter fails the test instead of blocking it.
        ASSERT_TRUE(process.waitForFinished(30000));
        ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        const QImage drawn(base + "-rsvg.png");
        // The converter must produce the same pixel size that the renderer produces at that scale.
        ASSERT_EQ(drawn.size(), picture.size());

        // The allowed distance grows with the scale: 2 pixels at 1×, 8 at 4×.
        const ink_test::InkComparison ink = ink_test::compareInk(picture, drawn, 2 * c.scale, base);
        EXPECT_GT(ink.inkInA, 300);
        // Stricter than the scale test: at most 0.5% of the picture's ink may stray.
        EXPECT_LE(ink.strayInA, ink.inkInA / 200) << "see " << base.toStdString() << "-diff.png";
        EXPECT_LE(ink.strayInB, ink.inkInA / 200) << "see " << base.toStdString() << "-diff.png";
    }
}

}  // namespace
