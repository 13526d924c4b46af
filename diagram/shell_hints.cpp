/*
 * Checks a diagram's shell counts against chemistry and describes the species they show.
 * groundStateOf finds the element by nuclear charge, derives the charge from the total of positive
 * counts and asks makeSpecies for that species' shells. checkShells reports at most one
 * GroundState hint, at the first shell that differs. Then, for each shell up to the outermost
 * occupied one, it adds an EmptyShell hint for each gap and a hint for each count above its limit.
 * describeSpecies builds a one-line summary of symbol, charge, name, protons and electrons.
 */
#include "diagram/shell_hints.h"

#include "diagram/species_table.h"

namespace diagram {

namespace {

using Shells = std::array<std::int32_t, kShellCount>;

// Non-positive counts, which are not drawn, add nothing. long long holds the sum of seven int32
// values without overflow.
long long electronsOf(const Shells& shellCounts) {
    long long electrons = 0;
    for (std::int32_t count : shellCounts) {
        if (count > 0) electrons += count;
    }
    return electrons;
}

std::string shellName(int shell, ShellHint::Rule rule) {
    std::string number = "第" + std::to_string(shell) + "层";
    switch (rule) {
    case ShellHint::Rule::Outermost: return "最外层（" + number + "）";
    case ShellHint::Rule::NextToOutermost: return "次外层（" + number + "）";
    case ShellHint::Rule::ThirdFromOutside: return "倒数第三层（" + number + "）";
    default: return number;
    }
}

// "Fe 原子的核外电子排布应为 2, 8, 14, 2", "Fe³⁺ 离子的…应为 2, 8, 13".
std::string groundStateMessage(const Species& species) {
    std::string message = speciesFormula(*species.element, species.charge);
    message += species.charge == 0 ? " 原子" : " 离子";
    message += "的核外电子排布应为 ";
    bool first = true;
    for (std::int32_t count : species.shellCounts) {
        if (count <= 0) continue;
        if (!first) message += ", ";
        message += std::to_string(count);
        first = false;
    }
    return message;
}

}  // namespace

std::optional<Species> groundStateOf(std::int32_t nuclearCharge, const Shells& shellCounts) {
    const Element* element = elementByNumber(nuclearCharge);
    if (!element) return std::nullopt;
    // Charge 26 with shells 2, 8, 14 gives 26 - 24 = +2.
    const long long charge = nuclearCharge - electronsOf(shellCounts);
    // 118 electrons fill the seven shells; more cannot be placed.
    if (charge < nuclearCharge - 118) return std::nullopt;
    return makeSpecies(*element, int(charge));
}

std::vector<ShellHint> checkShells(const DiagramParameters& parameters) {
    const Shells& counts = parameters.shellCounts;
    std::vector<ShellHint> hints;
    const std::optional<Species> ground = groundStateOf(parameters.nuclearCharge, counts);
    if (ground) {
        for (int k = 1; k <= kShellCount; ++k) {
            // A negative count compares as 0, but the hint records the raw count.
            const std::int32_t count = counts[std::size_t(k - 1)] > 0 ? counts[std::size_t(k - 1)] : 0;
            if (count != ground->shellCounts[std::size_t(k - 1)]) {
                hints.push_back({ShellHint::Rule::GroundState, k, counts[std::size_t(k - 1)],
                                 ground->shellCounts[std::size_t(k - 1)], groundStateMessage(*ground)});
                // Only the first differing shell is reported.
                break;
            }
        }
    }

    int outermost = 0;
    for (int k = 1; k <= kShellCount; ++k) {
        if (counts[std::size_t(k - 1)] > 0) outermost = k;
    }
    for (int k = 1; k <= outermost; ++k) {
        const std::int32_t count = counts[std::size_t(k - 1)];
        // A shell inside the outermost occupied one that holds no electrons; the hint's limit is
        // 1.
        if (count <= 0) {
            hints.push_back(
                {ShellHint::Rule::EmptyShell, k, count, 1,
                 "第" + std::to_string(k) + "层没有电子，外面的第" + std::to_string(outermost) + "层却有电子"});
            continue;
        }

        ShellHint::Rule rule = ShellHint::Rule::Capacity;
        // The 2n² capacity: k = 3 allows 18.
        int limit = 2 * k * k;
        // The position rules describe atoms; a known ground state says more.
        if (!ground) {
            // A position rule replaces the current rule when its limit is not larger. For an
            // outermost shell 3, 8 beats 18. For an outermost shell 1, 2 equals 2k² and takes
            // over. A next-to-outermost shell 2 keeps 8, because 18 is larger.
            const auto tighter = [&](ShellHint::Rule r, int l) {
                if (l <= limit) {
                    rule = r;
                    limit = l;
                }
            };
            if (k == outermost) tighter(ShellHint::Rule::Outermost, k == 1 ? 2 : 8);
            if (k == outermost - 1) tighter(ShellHint::Rule::NextToOutermost, 18);
            if (k == outermost - 2) tighter(ShellHint::Rule::ThirdFromOutside, 32);
        }
        if (count <= limit) continue;

        std::string message;
        // The prefix marks limits that come from the position rules rather than from 2n².
        if (rule != ShellHint::Rule::Capacity) message = "按原子的排布规律，";
        message += shellName(k, rule) + "最多" + std::to_string(limit) + "个电子";
        if (rule == ShellHint::Rule::Capacity) message += "（2n²）";
        message += "，这里有" + std::to_string(count) + "个";
        hints.push_back({rule, k, count, limit, std::move(message)});
    }
    return hints;
}

std::string describeSpecies(std::int32_t nuclearCharge, const Shells& shellCounts) {
    const Element* element = elementByNumber(nuclearCharge);
    if (!element) return "没有核电荷数为 " + std::to_string(nuclearCharge) + " 的元素";

    const long long electrons = electronsOf(shellCounts);
    const long long charge = nuclearCharge - electrons;
    // Counts far beyond any real ion still get their exact charge; no ion of
    // that size has a name.
    const int nameCharge = charge < -1000 ? -1000 : int(charge);
    return element->symbol + chargeSuperscript(charge) + " " + speciesChineseName(*element, nameCharge) + " · 质子数 " +
           std::to_string(nuclearCharge) + " · 电子数 " + std::to_string(electrons);
}

}  // namespace diagram
