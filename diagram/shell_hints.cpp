#include "diagram/shell_hints.h"

#include "diagram/species.h"
#include "diagram/species_table.h"

namespace diagram {

namespace {

std::string shellName(int shell, ShellHint::Rule rule) {
    std::string number = "第" + std::to_string(shell) + "层";
    switch (rule) {
        case ShellHint::Rule::Capacity: return number;
        case ShellHint::Rule::Outermost: return "最外层（" + number + "）";
        case ShellHint::Rule::NextToOutermost: return "次外层（" + number + "）";
        case ShellHint::Rule::ThirdFromOutside: return "倒数第三层（" + number + "）";
    }
    return number;
}

}  // namespace

std::vector<ShellHint> checkShells(const DiagramParameters& parameters) {
    int outermost = 0;
    for (int k = 1; k <= kShellCount; ++k) {
        if (parameters.shellCounts[std::size_t(k - 1)] > 0) outermost = k;
    }
    std::vector<ShellHint> hints;
    for (int k = 1; k <= outermost; ++k) {
        const std::int32_t count = parameters.shellCounts[std::size_t(k - 1)];
        if (count <= 0) continue;

        ShellHint::Rule rule = ShellHint::Rule::Capacity;
        int limit = 2 * k * k;
        const auto tighter = [&](ShellHint::Rule r, int l) {
            if (l <= limit) {
                rule = r;
                limit = l;
            }
        };
        if (k == outermost) tighter(ShellHint::Rule::Outermost, k == 1 ? 2 : 8);
        if (k == outermost - 1) tighter(ShellHint::Rule::NextToOutermost, 18);
        if (k == outermost - 2) tighter(ShellHint::Rule::ThirdFromOutside, 32);
        if (count <= limit) continue;

        std::string message = shellName(k, rule) + "最多" + std::to_string(limit) + "个电子";
        if (rule == ShellHint::Rule::Capacity) message += "（2n²）";
        message += "，这里有" + std::to_string(count) + "个";
        hints.push_back({rule, k, count, limit, std::move(message)});
    }
    return hints;
}

std::string describeSpecies(std::int32_t nuclearCharge, const std::array<std::int32_t, kShellCount>& shellCounts) {
    const Element* element = elementByNumber(nuclearCharge);
    if (!element) return "没有核电荷数为 " + std::to_string(nuclearCharge) + " 的元素";

    long long electrons = 0;
    for (std::int32_t count : shellCounts) {
        if (count > 0) electrons += count;
    }
    const long long charge = nuclearCharge - electrons;
    // Counts far beyond any real ion still get their exact charge; the name
    // only depends on its sign then.
    const int nameCharge = charge < -1000 ? -1000 : int(charge);
    return element->symbol + chargeSuperscript(charge) + " " + speciesChineseName(*element, nameCharge) + " · 质子数 " +
           std::to_string(nuclearCharge) + " · 电子数 " + std::to_string(electrons);
}

}  // namespace diagram
