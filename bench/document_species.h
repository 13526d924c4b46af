// The species lists the document benchmarks lay out: the elements in order,
// then their common ions, round again until `count` are taken.
#pragma once

#include <cstddef>
#include <vector>

#include "diagram/species.h"
#include "diagram/species_table.h"

inline std::vector<diagram::Species> benchSpecies(std::size_t count) {
    std::vector<diagram::Species> all;
    all.reserve(diagram::elements.size() + diagram::commonIons().size());
    for (const diagram::Element& e : diagram::elements) all.push_back(*diagram::makeSpecies(e, 0));
    for (const diagram::CommonIon& ion : diagram::commonIons()) {
        if (auto s = diagram::makeSpecies(*diagram::elementByNumber(ion.atomicNumber), ion.charge)) all.push_back(*s);
    }
    std::vector<diagram::Species> list;
    list.reserve(count);
    while (list.size() < count) list.push_back(all[list.size() % all.size()]);
    return list;
}
