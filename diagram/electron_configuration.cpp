/*
 * Handles electron configurations as unordered lists of subshells. kFillingOrder fixes the order
 * in which subshells fill. kCores names each noble-gas core by how many leading entries of that
 * order it fills. parseConfiguration expands a bracketed core from that table, addElectrons fills
 * along the order, and removeElectrons uses it to find the largest full core before emptying the
 * subshells outside it. Lookups through find and held search the list linearly by n and l. Both
 * mutators check that the change fits before touching the list, and both finally erase subshells
 * left with no electrons.
 */
#include "diagram/electron_configuration.h"

#include <algorithm>
#include <string>

namespace diagram {

namespace {

struct Orbital {
    int n;
    int l;
};

// Filling order (Madelung's n + l rule) up to 7p, which holds 118 electrons.
constexpr Orbital kFillingOrder[] = {
    {1, 0}, {2, 0}, {2, 1}, {3, 0}, {3, 1}, {4, 0}, {3, 2}, {4, 1}, {5, 0}, {4, 2},
    {5, 1}, {6, 0}, {4, 3}, {5, 2}, {6, 1}, {7, 0}, {5, 3}, {6, 2}, {7, 1},
};

// Noble-gas cores: their symbol and how many subshells of the filling order
// they fill.
struct Core {
    std::string_view symbol;
    int subshells;
};
constexpr Core kCores[] = {{"He", 1}, {"Ne", 3}, {"Ar", 5}, {"Kr", 8}, {"Xe", 11}, {"Rn", 15}, {"Og", 19}};

constexpr std::string_view kLetters = "spdf";

int capacity(int l) {
    // Two electrons per orbital and 2l + 1 orbitals give s 2, p 6, d 10, f 14.
    return 2 * (2 * l + 1);
}

Subshell* find(Configuration& configuration, int n, int l) {
    for (Subshell& s : configuration) {
        if (s.n == n && s.l == l) return &s;
    }
    return nullptr;
}

int held(const Configuration& configuration, int n, int l) {
    for (const Subshell& s : configuration) {
        if (s.n == n && s.l == l) return s.electrons;
    }
    return 0;
}

// How many subshells of the filling order form the largest noble-gas core
// that the configuration holds in full.
int coreSubshells(const Configuration& configuration) {
    int core = 0;
    // Cores are checked from the smallest up, and the loop stops at the first one that is not
    // full. For [Ar]3d6 4s2: He, Ne and Ar are full; Kr needs 3d10, so the result is 5.
    for (const Core& c : kCores) {
        bool full = true;
        for (int i = 0; i < c.subshells && full; ++i) {
            const Orbital& o = kFillingOrder[i];
            full = held(configuration, o.n, o.l) == capacity(o.l);
        }
        if (!full) break;
        core = c.subshells;
    }
    return core;
}

bool inCore(const Subshell& s, int coreCount) {
    for (int i = 0; i < coreCount; ++i) {
        if (kFillingOrder[i].n == s.n && kFillingOrder[i].l == s.l) return true;
    }
    return false;
}

}  // namespace

std::optional<Configuration> parseConfiguration(std::string_view text) {
    Configuration result;
    // The symbol between the brackets must equal a kCores symbol exactly, and that core's
    // subshells are added at full capacity.
    if (text.starts_with("[")) {
        const std::size_t close = text.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        const std::string_view symbol = text.substr(1, close - 1);
        const Core* core = nullptr;
        for (const Core& c : kCores) {
            if (c.symbol == symbol) core = &c;
        }
        if (!core) return std::nullopt;
        for (int i = 0; i < core->subshells; ++i) {
            const Orbital& o = kFillingOrder[i];
            result.push_back({o.n, o.l, capacity(o.l)});
        }
        text.remove_prefix(close + 1);
    }
    while (!text.empty()) {
        if (text.front() == ' ') {
            text.remove_prefix(1);
            continue;
        }
        // n, the letter, then the electrons.
        if (text.size() < 3 || text[0] < '1' || text[0] > '7') return std::nullopt;
        const int n = text[0] - '0';
        const std::size_t l = kLetters.find(text[1]);
        // l must be below n, so "1p" or "2d" is rejected.
        if (l == std::string_view::npos || int(l) >= n) return std::nullopt;
        std::size_t digits = 2;
        int electrons = 0;
        // At most two digits are read, at positions 2 and 3. In "3d100", "10" is read and the
        // leftover "0" then fails the length check.
        while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9' && digits < 4) {
            electrons = electrons * 10 + (text[digits] - '0');
            ++digits;
        }
        // Zero electrons, or more than the subshell holds, are rejected: "2p7" fails because p
        // holds 6.
        if (digits == 2 || electrons < 1 || electrons > capacity(int(l))) return std::nullopt;
        // A subshell that is already present, whether from the core or from an earlier term,
        // rejects the text: "[Ne]2p6" fails.
        if (find(result, n, int(l))) return std::nullopt;
        result.push_back({n, int(l), electrons});
        text.remove_prefix(digits);
    }
    return result;
}

std::array<std::int32_t, 7> shellTotals(const Configuration& configuration) {
    std::array<std::int32_t, 7> totals{};
    for (const Subshell& s : configuration) {
        if (s.n >= 1 && s.n <= 7) totals[std::size_t(s.n - 1)] += s.electrons;
    }
    return totals;
}

int electronCount(const Configuration& configuration) {
    int total = 0;
    for (const Subshell& s : configuration) total += s.electrons;
    return total;
}

bool addElectrons(Configuration& configuration, int count) {
    int room = 0;
    // room is the free space across the whole filling order up to 7p.
    for (const Orbital& o : kFillingOrder) room += capacity(o.l) - held(configuration, o.n, o.l);
    if (count < 0 || count > room) return false;
    for (const Orbital& o : kFillingOrder) {
        if (count == 0) break;
        Subshell* s = find(configuration, o.n, o.l);
        if (!s) {
            // An absent subshell is appended empty so that it can be filled. Any that stay empty
            // are erased below.
            configuration.push_back({o.n, o.l, 0});
            s = &configuration.back();
        }
        const int added = std::min(count, capacity(o.l) - s->electrons);
        s->electrons += added;
        count -= added;
    }
    std::erase_if(configuration, [](const Subshell& s) { return s.electrons == 0; });
    return true;
}

bool removeElectrons(Configuration& configuration, int count) {
    if (count < 0 || count > electronCount(configuration)) return false;
    // The core is measured on the configuration before any electron is removed.
    const int core = coreSubshells(configuration);
    // Order of loss: outside the core before inside it; outer shells first;
    // in a shell, f before d before p before s.
    Configuration order = configuration;
    // For [Ar]3d6 4s2 losing 3: the core is Ar, and 3d and 4s lie outside it. Shell 4 sorts before
    // shell 3, so 4s gives up 2 and 3d gives up 1, leaving 3d5.
    std::sort(order.begin(), order.end(), [&](const Subshell& a, const Subshell& b) {
        const bool aCore = inCore(a, core), bCore = inCore(b, core);
        if (aCore != bCore) return !aCore;
        if (a.n != b.n) return a.n > b.n;
        return a.l > b.l;
    });
    for (const Subshell& next : order) {
        if (count == 0) break;
        // order is a sorted copy of configuration, so every entry in it is found here.
        Subshell* s = find(configuration, next.n, next.l);
        const int taken = std::min(count, s->electrons);
        s->electrons -= taken;
        count -= taken;
    }
    std::erase_if(configuration, [](const Subshell& s) { return s.electrons == 0; });
    return true;
}

}  // namespace diagram
