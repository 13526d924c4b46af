// Electron configurations by subshell: reading the tables' notation, shell
// totals, and the electrons an ion gains or loses.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace diagram {

struct Subshell {
    int n;          // principal quantum number, 1..7
    int l;          // 0 s, 1 p, 2 d, 3 f
    int electrons;  // 0..2(2l+1)
};

// Subshells in no particular order, each at most once.
using Configuration = std::vector<Subshell>;

// "[Ar]3d6 4s2" with the noble-gas core expanded; nullopt when the text is
// not in that notation or a subshell is overfull.
std::optional<Configuration> parseConfiguration(std::string_view text);

// Electrons per principal quantum number: index n - 1 for shells 1..7.
std::array<std::int32_t, 7> shellTotals(const Configuration& configuration);

// An anion's extra electrons go into the first subshell in filling order
// (1s 2s 2p 3s 3p 4s 3d 4p ... 7p) that has room. False, leaving the
// configuration as it was, when they do not fit below 8s.
bool addElectrons(Configuration& configuration, int count);

// A cation loses the electrons outside its noble-gas core first, from the
// outermost shell inwards (in a shell, the highest subshell first): 4s before
// 3d, 6p before 6s, 6s then 5d before 4f. Then the core, likewise. False,
// leaving the configuration as it was, when it has fewer than `count`.
bool removeElectrons(Configuration& configuration, int count);

int electronCount(const Configuration& configuration);

}  // namespace diagram
