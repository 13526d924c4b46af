// The elements: names, atomic numbers and ground-state electron
// configurations, and the common monatomic ions of each element.
#pragma once

#include <array>
#include <span>
#include <string_view>
#include <vector>

namespace diagram {

inline constexpr int kElementCount = 118;

struct Element {
    int atomicNumber;
    const char* symbol;       // "Fe"
    const char* chineseName;  // "铁", UTF-8
    const char* englishName;  // "iron"
    // Ground-state configuration of the neutral atom: an optional noble-gas
    // core in brackets, then subshells with their electrons ("[Ar]3d6 4s2").
    const char* configuration;
};

// A common monatomic ion, with the Chinese name a textbook gives it.
struct CommonIon {
    int atomicNumber;
    int charge;               // +2 for Fe²⁺, -1 for Cl⁻
    const char* chineseName;  // "亚铁离子"
};

// Element Z at index Z - 1.
extern const std::array<Element, kElementCount> elements;

// The element of atomic number 1..118; null otherwise.
const Element* elementByNumber(int atomicNumber);

// The element with exactly this symbol ("Fe"; case matters); null when none.
const Element* elementBySymbol(std::string_view symbol);

// Every common ion, ordered by atomic number.
std::span<const CommonIon> commonIons();

// The common ions of one element (empty when it has none listed).
std::span<const CommonIon> commonIonsOf(int atomicNumber);

// The listed ion of this element and charge; null when it is not listed.
const CommonIon* findCommonIon(int atomicNumber, int charge);

// Every ion the program names: the common ions above and other real ions of
// general chemistry (Co³⁺, Au⁺, Ce³⁺ ...), by atomic number, then charge.
std::vector<CommonIon> namedIons();

// The named ion of this element and charge; null when the program knows no
// such ion (Na²⁺, O³⁻).
const CommonIon* findNamedIon(int atomicNumber, int charge);

}  // namespace diagram
