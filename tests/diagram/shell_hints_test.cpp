// The hints: counts judged against the ground state of the species they
// name, the rules that hold without one, and the line that names the species.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "diagram/shell_hints.h"
#include "diagram/species_parser.h"
#include "diagram/species_table.h"

namespace {

using Rule = diagram::ShellHint::Rule;
using Shells = std::array<std::int32_t, 7>;

// Only the nuclear charge and shell counts are set, and every other parameter keeps its default. A
// brace list shorter than seven fills the remaining shells with zero, so {2, 8, 1} becomes {2, 8,
// 1, 0, 0, 0, 0}.
diagram::DiagramParameters model(std::int32_t charge, Shells shells) {
    diagram::DiagramParameters parameters;
    parameters.nuclearCharge = charge;
    parameters.shellCounts = shells;
    return parameters;
}

// Every hint's message is followed by " | ", the last one included, so a failed expectation prints
// every hint that was produced.
std::string joined(const std::vector<diagram::ShellHint>& hints) {
    std::string text;
    for (const diagram::ShellHint& hint : hints) text += hint.message + " | ";
    return text;
}

// Every atom, and every ion the rules can make of every element (the named
// ones among them), is its own ground state: none gets a hint.
TEST(ShellHints, NoGroundStateIsEverWarned) {
    // Runs over every element number from 1 to kElementCount. elementByNumber is dereferenced
    // without a check because that whole range is valid.
    for (int z = 1; z <= diagram::kElementCount; ++z) {
        const diagram::Element& element = *diagram::elementByNumber(z);
        // The charge runs from z - 118 to z, so the electron count z - charge runs from 118 down
        // to 0. For sodium (z = 11) that is charges -107 to 11, which gives 118 to 0 electrons.
        for (int charge = z - 118; charge <= z; ++charge) {
            const auto species = diagram::makeSpecies(element, charge);
            ASSERT_TRUE(species) << element.symbol << charge;
            // The element's own number goes in as the charge. The rule is that feeding back the
            // species' own shell counts must produce no hint at all.
            const auto hints = diagram::checkShells(model(z, species->shellCounts));
            EXPECT_TRUE(hints.empty()) << element.symbol << charge << ": " << joined(hints);
        }
    }
    // The ones teachers found called wrong, by name.
    for (const char* text : {"Fe2+", "Fe3+", "Pd", "Cr2+", "Cu+", "Ag+", "Sn4+", "Hg2+", "V3+", "Au+", "Au3+", "Ga3+",
                             "Cd2+", "Pd2+", "Pt2+", "Ce3+"}) {
        // No error string is passed, so a refusal only shows up through the ASSERT below.
        const auto species = diagram::parseSpecies(text);
        ASSERT_TRUE(species) << text;
        EXPECT_TRUE(diagram::checkShells(model(species->nuclearCharge(), species->shellCounts)).empty()) << text;
    }
}

TEST(ShellHints, WrongCountsAreToldTheGroundState) {
    const struct {
        std::int32_t charge;
        Shells shells;
        std::vector<Rule> rules;
        const char* first;
    } cases[] = {
        {26, {2, 8, 8, 8}, {Rule::GroundState}, "Fe 原子的核外电子排布应为 2, 8, 14, 2"},
        {11, {2, 7, 2}, {Rule::GroundState}, "Na 原子的核外电子排布应为 2, 8, 1"},
        {11, {1, 8, 2}, {Rule::GroundState}, "Na 原子的核外电子排布应为 2, 8, 1"},
        {10, {2, 0, 8}, {Rule::GroundState, Rule::EmptyShell}, "Ne 原子的核外电子排布应为 2, 8"},
        {26, {2, 8, 8, 5}, {Rule::GroundState}, "Fe³⁺ 离子的核外电子排布应为 2, 8, 13"},
        // Shells beyond 2n² are named as well.
        {20, {3, 9, 8}, {Rule::GroundState, Rule::Capacity, Rule::Capacity}, "Ca 原子的核外电子排布应为 2, 8, 8, 2"},
        // Negative counts are not drawn: an empty shell, not a count.
        {11, {2, -3, 8, 1}, {Rule::GroundState, Rule::EmptyShell}, "Na 原子的核外电子排布应为 2, 8, 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        const auto hints = diagram::checkShells(model(c.charge, c.shells));
        // The sizes are asserted first so that indexing hints[i], and hints[0] below, never goes
        // out of range. Every case lists at least one rule.
        ASSERT_EQ(hints.size(), c.rules.size()) << joined(hints);
        for (std::size_t i = 0; i < hints.size(); ++i) EXPECT_EQ(hints[i].rule, c.rules[i]) << i;
        EXPECT_EQ(hints[0].message, c.first);
    }
    // Neon {2, 0, 8} gives a GroundState hint followed by an EmptyShell hint. The empty shell is
    // named by its 1-based number, so the second shell is shell 2 here, not index 1.
    const auto neon = diagram::checkShells(model(10, {2, 0, 8}));
    EXPECT_EQ(neon[1].shell, 2);
    EXPECT_EQ(neon[1].message, "第2层没有电子，外面的第3层却有电子");
    // Calcium {3, 9, 8}: the hint after GroundState is the Capacity hint for shell 1, because 3
    // exceeds 2·1² = 2. Shell 2's 9 exceeds 2·2² = 8 and produces the third hint.
    EXPECT_EQ(diagram::checkShells(model(20, {3, 9, 8}))[1].message, "第1层最多2个电子（2n²），这里有3个");
}

// Without a ground state (no element, or more electrons than seven shells
// hold) the position rules of atoms apply, the smallest limit exceeded first.
TEST(ShellHints, PositionRulesWhereNoGroundStateIsKnown) {
    const struct {
        const char* what;
        std::int32_t charge;
        Shells shells;
        // The pairs give each expected hint's rule and its limit, in the order checkShells must
        // report them.
        std::vector<std::pair<Rule, int>> hints;  // rule and limit
    } cases[] = {
        {"the defaults without an element", 0, {2, 8, 18, 32, 32, 18, 8}, {}},
        {"nothing", 0, {}, {}},
        {"first shell overfull", 0, {3}, {{Rule::Outermost, 2}}},
        {"first shell overfull under another", 0, {3, 1}, {{Rule::Capacity, 2}}},
        {"outermost above 8", 200, {2, 9}, {{Rule::Outermost, 8}}},
        {"13 outside", -4, {2, 8, 13}, {{Rule::Outermost, 8}}},
        {"next to outermost above 18", 0, {2, 8, 18, 19, 2}, {{Rule::NextToOutermost, 18}}},
        {"third from outside above 32", 0, {2, 8, 18, 32, 33, 9, 2}, {{Rule::ThirdFromOutside, 32}}},
        {"shell 3 above 2n² inside", 0, {2, 8, 19, 8, 2}, {{Rule::Capacity, 18}}},
        {"119 electrons on hydrogen", 1, {2, 8, 18, 32, 32, 18, 9}, {{Rule::Outermost, 8}}},
        {"gaps", 0, {2, 0, -40, 1}, {{Rule::EmptyShell, 1}, {Rule::EmptyShell, 1}}},
    };
    // These cases have no ground state. Charges 0, 200 and -4 name no element, and hydrogen with
    // 119 electrons needs more than seven shells can hold. A first shell that is also the
    // outermost reports Outermost with limit 2 rather than Capacity.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto hints = diagram::checkShells(model(c.charge, c.shells));
        ASSERT_EQ(hints.size(), c.hints.size()) << joined(hints);
        for (std::size_t i = 0; i < hints.size(); ++i) {
            EXPECT_EQ(hints[i].rule, c.hints[i].first) << i;
            EXPECT_EQ(hints[i].limit, c.hints[i].second) << i;
        }
    }
    // With charge 0 there is no element, so {2, 8, 13} falls to the atom position rule. Shell 3 is
    // the outermost, and 13 exceeds its limit of 8.
    EXPECT_EQ(diagram::checkShells(model(0, {2, 8, 13})).at(0).message,
              "按原子的排布规律，最外层（第3层）最多8个电子，这里有13个");
    // Shell 3 holds 19, which is over 2·3² = 18. Because it is neither the outermost nor the next
    // to outermost shell here, the capacity rule reports it.
    EXPECT_EQ(diagram::checkShells(model(0, {2, 8, 19, 8, 2})).at(0).message, "第3层最多18个电子（2n²），这里有19个");
}

TEST(ShellHints, DescribeSpecies) {
    struct Case {
        std::int32_t charge;
        Shells shells;
        const char* text;
    };
    // Each case gives a nuclear charge and drawn shells. The electron count is the sum of the
    // non-negative shells, and the ion charge is the nuclear charge minus that count. For example,
    // 11 with {2, 8, 2} is 12 electrons, which gives Na⁻.
    const Case kCases[] = {
        {11, {2, 8}, "Na⁺ 钠离子 · 质子数 11 · 电子数 10"},
        {17, {2, 8, 7}, "Cl 氯原子 · 质子数 17 · 电子数 17"},
        {17, {2, 8, 8}, "Cl⁻ 氯离子 · 质子数 17 · 电子数 18"},
        {26, {2, 8, 14}, "Fe²⁺ 亚铁离子 · 质子数 26 · 电子数 24"},
        {27, {2, 8, 14}, "Co³⁺ 钴(Ⅲ)离子 · 质子数 27 · 电子数 24"},
        {8, {2, 8}, "O²⁻ 氧离子 · 质子数 8 · 电子数 10"},
        {1, {}, "H⁺ 氢离子 · 质子数 1 · 电子数 0"},
        // Unusual ions say so instead of borrowing another ion's name.
        {11, {2, 8, 2}, "Na⁻ 不是常见离子 · 质子数 11 · 电子数 12"},
        {11, {2, 7}, "Na²⁺ 不是常见离子 · 质子数 11 · 电子数 9"},
        {17, {2, 8}, "Cl⁷⁺ 不是常见离子 · 质子数 17 · 电子数 10"},
        {8, {2, 8, 1}, "O³⁻ 不是常见离子 · 质子数 8 · 电子数 11"},
        {11, {2, 8, 1, -5}, "Na 钠原子 · 质子数 11 · 电子数 11"},
        {118, {2, 8, 18, 32, 32, 18, 8}, "Og 鿫原子 · 质子数 118 · 电子数 118"},
        {0, {2}, "没有核电荷数为 0 的元素"},
        {119, {2, 8}, "没有核电荷数为 119 的元素"},
        {-3, {}, "没有核电荷数为 -3 的元素"},
        {1, {INT32_MAX, INT32_MAX}, "H⁴²⁹⁴⁹⁶⁷²⁹³⁻ 不是常见离子 · 质子数 1 · 电子数 4294967294"},
    };
    // The last case sums two INT32_MAX shells to 4294967294 without wrapping. It is shown as
    // charge 1 - 4294967294 = -4294967293.
    for (const Case& c : kCases) {
        EXPECT_EQ(diagram::describeSpecies(c.charge, c.shells), c.text);
    }
}

}  // namespace
