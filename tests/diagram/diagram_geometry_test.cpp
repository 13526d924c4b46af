// The diagram's vector geometry: where texts wrap and what exercises leave
// out. That the shapes land where the renderer draws them is checked by
// drawing the SVG and PDF back (tests/tools).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diagram/diagram_geometry.h"
#include "diagram/diagram_parameters.h"
#include "diagram/diagram_svg.h"

namespace {

using Shells = std::array<std::int32_t, diagram::kShellCount>;

diagram::DiagramParameters model(std::int32_t charge, Shells shells) {
    diagram::DiagramParameters p;
    diagram::setDefaultLayout(p);
    p.nuclearCharge = charge;
    p.shellCounts = shells;
    return p;
}

std::vector<std::string> linesOf(const diagram::GeometryText& text) {
    std::vector<std::string> lines;
    for (const diagram::GeometryLine& line : text.lines) lines.push_back(line.text);
    return lines;
}

// Lines break where the renderer breaks them: the nucleus's box holds 78
// pixels a line and three lines, a shell's 58 pixels and two (digits are 18
// pixels wide, "+" 20.3, "-" 12).
TEST(DiagramGeometry, LabelsWrapWithinTheirBoxes) {
    struct Case {
        std::int32_t charge, count;
        std::vector<std::string> nucleus, shell;
    };
    const Case kCases[] = {
        {11, 8, {"+11"}, {"8"}},
        {999, 999, {"+999"}, {"999"}},
        {9999, 9999, {"+999", "9"}, {"999", "9"}},
        {32767, 1234, {"+327", "67"}, {"123", "4"}},
        {-32767, 12345, {"+-32", "767"}, {"123", "45"}},
        {-2147483647 - 1, 2147483647, {"+-21", "4748", "3648"}, {"214", "748"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.charge);
        const diagram::DiagramGeometry g = diagram::diagramGeometry(model(c.charge, {c.count}));
        ASSERT_EQ(g.texts.size(), 2u);
        EXPECT_EQ(linesOf(g.texts[0]), c.nucleus);
        EXPECT_EQ(linesOf(g.texts[1]), c.shell);
        for (const diagram::GeometryText& t : g.texts) {
            EXPECT_EQ(t.clipped, t.lines.size() > 1);
            for (std::size_t i = 0; i < t.lines.size(); ++i) {
                EXPECT_DOUBLE_EQ(t.lines[i].x, t.box.x + 6);
                // Times New Roman's ascent, then its line spacing.
                EXPECT_NEAR(t.lines[i].baseline, t.box.y + 32.08 + 41.40 * double(i), 0.01);
            }
        }
    }
}

TEST(DiagramGeometry, ShapesFollowTheModel) {
    const diagram::DiagramGeometry g = diagram::diagramGeometry(model(17, {2, 8, 7}));
    EXPECT_EQ(g.width, 280);
    EXPECT_EQ(g.height, 120);
    ASSERT_EQ(g.arcs.size(), 6u);  // two per occupied shell
    EXPECT_EQ(g.arcs[4].x, 150);
    EXPECT_EQ(g.arcs[5].y, 20);
    ASSERT_EQ(g.texts.size(), 4u);
    EXPECT_EQ(g.texts[3].lines.at(0).text, "7");
    // Empty and negative shells draw nothing, as in the picture.
    EXPECT_EQ(diagram::diagramGeometry(model(1, {1, 0, -3})).arcs.size(), 2u);
}

TEST(DiagramGeometry, BlanksLeaveOutTheirTextsAndKeepTheShapes) {
    const diagram::DiagramParameters p = model(11, {2, 8, 1});
    const diagram::DiagramGeometry counts = diagram::diagramGeometry(p, {.nucleus = false, .counts = true});
    ASSERT_EQ(counts.texts.size(), 1u);
    EXPECT_EQ(counts.texts[0].lines.at(0).text, "+11");
    const diagram::DiagramGeometry nucleus = diagram::diagramGeometry(p, {.nucleus = true, .counts = false});
    ASSERT_EQ(nucleus.texts.size(), 3u);
    EXPECT_EQ(nucleus.texts[0].lines.at(0).text, "2");
    EXPECT_EQ(counts.arcs.size(), 6u);
    EXPECT_EQ(nucleus.arcs.size(), 6u);
}

// The SVG shows a wrapped label's lines, clipped to its box as the picture is.
TEST(DiagramGeometry, SvgWrapsFourDigitNumbers) {
    const std::string svg = diagram::diagramSvg(model(32767, {2, 8, 1234}));
    for (const char* shown : {">+327</text>", ">67</text>", ">123</text>", ">4</text>"})
        EXPECT_NE(svg.find(shown), std::string::npos) << shown;
    EXPECT_EQ(svg.find("32767"), std::string::npos);
    EXPECT_NE(svg.find(
                  "<svg x=\"25\" y=\"40\" width=\"90\" height=\"90\" viewBox=\"25 40 90 90\" overflow=\"hidden\">"),
              std::string::npos);
}

}  // namespace
