// The textbook limits on shell counts and the line that names the species.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "diagram/shell_hints.h"

namespace {

using Rule = diagram::ShellHint::Rule;
using Shells = std::array<std::int32_t, 7>;

struct ExpectedHint {
    Rule rule;
    int shell;
    int limit;
};

struct HintCase {
    const char* what;
    Shells shells;
    std::vector<ExpectedHint> hints;
};

TEST(ShellHints, ReportTheSmallestLimitExceeded) {
    const HintCase kCases[] = {
        {"potassium", {2, 8, 8, 1}, {}},
        {"the defaults", {2, 8, 18, 32, 32, 18, 8}, {}},
        {"nothing", {}, {}},
        {"first shell overfull", {3}, {{Rule::Outermost, 1, 2}}},
        {"first shell overfull under another", {3, 1}, {{Rule::Capacity, 1, 2}}},
        {"outermost above 8", {2, 9}, {{Rule::Outermost, 2, 8}}},
        {"iron(III): 13 outside", {2, 8, 13}, {{Rule::Outermost, 3, 8}}},
        {"next to outermost above 18", {2, 8, 18, 19, 2}, {{Rule::NextToOutermost, 4, 18}}},
        {"third from outside above 32", {2, 8, 18, 32, 33, 9, 2}, {{Rule::ThirdFromOutside, 5, 32}}},
        {"shell 3 above 2n² inside", {2, 8, 19, 8, 2}, {{Rule::Capacity, 3, 18}}},
        {"gap: 0 and negatives are not checked", {2, 0, -40, 1}, {}},
        {"several", {4, 9, 0, 9}, {{Rule::Capacity, 1, 2}, {Rule::Capacity, 2, 8}, {Rule::Outermost, 4, 8}}},
    };
    for (const HintCase& c : kCases) {
        SCOPED_TRACE(c.what);
        diagram::DiagramParameters parameters;
        parameters.shellCounts = c.shells;
        const std::vector<diagram::ShellHint> hints = diagram::checkShells(parameters);
        ASSERT_EQ(hints.size(), c.hints.size());
        for (std::size_t i = 0; i < hints.size(); ++i) {
            EXPECT_EQ(hints[i].rule, c.hints[i].rule) << i;
            EXPECT_EQ(hints[i].shell, c.hints[i].shell) << i;
            EXPECT_EQ(hints[i].limit, c.hints[i].limit) << i;
            EXPECT_EQ(hints[i].count, c.shells[std::size_t(hints[i].shell - 1)]);
        }
    }
}

TEST(ShellHints, MessagesSayWhichShellAndHowMany) {
    diagram::DiagramParameters parameters;
    parameters.shellCounts = {2, 8, 13};
    EXPECT_EQ(diagram::checkShells(parameters).at(0).message, "最外层（第3层）最多8个电子，这里有13个");
    parameters.shellCounts = {2, 8, 19, 8, 2};
    EXPECT_EQ(diagram::checkShells(parameters).at(0).message, "第3层最多18个电子（2n²），这里有19个");
}

TEST(ShellHints, DescribeSpecies) {
    struct Case {
        std::int32_t charge;
        Shells shells;
        const char* text;
    };
    const Case kCases[] = {
        {11, {2, 8}, "Na⁺ 钠离子 · 质子数 11 · 电子数 10"},
        {17, {2, 8, 7}, "Cl 氯原子 · 质子数 17 · 电子数 17"},
        {17, {2, 8, 8}, "Cl⁻ 氯离子 · 质子数 17 · 电子数 18"},
        {26, {2, 8, 14}, "Fe²⁺ 亚铁离子 · 质子数 26 · 电子数 24"},
        {8, {2, 8}, "O²⁻ 氧离子 · 质子数 8 · 电子数 10"},
        {1, {}, "H⁺ 氢离子 · 质子数 1 · 电子数 0"},
        {11, {2, 8, 2}, "Na⁻ 钠负离子 · 质子数 11 · 电子数 12"},
        {11, {2, 8, 1, -5}, "Na 钠原子 · 质子数 11 · 电子数 11"},
        {118, {2, 8, 18, 32, 32, 18, 8}, "Og 鿫原子 · 质子数 118 · 电子数 118"},
        {0, {2}, "没有核电荷数为 0 的元素"},
        {119, {2, 8}, "没有核电荷数为 119 的元素"},
        {-3, {}, "没有核电荷数为 -3 的元素"},
        {1, {INT32_MAX, INT32_MAX}, "H⁴²⁹⁴⁹⁶⁷²⁹³⁻ 氢负离子 · 质子数 1 · 电子数 4294967294"},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(diagram::describeSpecies(c.charge, c.shells), c.text);
    }
}

}  // namespace
