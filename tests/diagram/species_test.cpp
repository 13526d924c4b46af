// The species data against the preset table and against published
// ground-state configurations of ions, and the parser's accepted and refused
// forms.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "diagram/electron_configuration.h"
#include "diagram/species.h"
#include "diagram/species_parser.h"
#include "diagram/species_table.h"
#include "diagram/element_presets.h"

namespace {

using Shells = std::array<std::int32_t, 7>;

Shells shellsOf(const diagram::ElementPreset& preset) {
    Shells shells{};
    for (int k = 1; k <= 7; ++k) shells[std::size_t(k - 1)] = preset.shellCount(k);
    return shells;
}

diagram::Species parsed(const std::string& text) {
    std::string error;
    const std::optional<diagram::Species> species = diagram::parseSpecies(text, &error);
    EXPECT_TRUE(species.has_value()) << text << ": " << error;
    return species.value_or(diagram::Species{});
}

TEST(SpeciesTable, EveryElementIsWholeAndConsistent) {
    std::set<std::string> symbols;
    for (int z = 1; z <= diagram::kElementCount; ++z) {
        const diagram::Element* element = diagram::elementByNumber(z);
        ASSERT_NE(element, nullptr);
        SCOPED_TRACE(element->symbol);
        EXPECT_EQ(element->atomicNumber, z);
        EXPECT_TRUE(symbols.insert(element->symbol).second) << "duplicate symbol";
        EXPECT_EQ(diagram::elementBySymbol(element->symbol), element);
        EXPECT_FALSE(std::string(element->chineseName).empty());
        EXPECT_FALSE(std::string(element->englishName).empty());

        const auto configuration = diagram::parseConfiguration(element->configuration);
        ASSERT_TRUE(configuration.has_value()) << element->configuration;
        EXPECT_EQ(diagram::electronCount(*configuration), z);
    }
    EXPECT_EQ(diagram::elementByNumber(0), nullptr);
    EXPECT_EQ(diagram::elementByNumber(119), nullptr);
}

// Each preset button's row is the species it is named after.
TEST(SpeciesTable, PresetRowsAreTheirSpecies) {
    const std::map<std::string, std::string> kSpeciesOfPreset = {
        {"H", "H"},     {"H1", "H+"},   {"H2", "H-"},   {"He", "He"},   {"Li", "Li"},   {"Li1", "Li+"},
        {"Be", "Be"},   {"Be1", "Be2+"}, {"B", "B"},    {"C", "C"},     {"N", "N"},     {"N1", "N3-"},
        {"O", "O"},     {"O1", "O2-"},  {"F", "F"},     {"F1", "F-"},   {"Ne", "Ne"},   {"Na", "Na"},
        {"Na1", "Na+"}, {"Mg", "Mg"},   {"Mg1", "Mg2+"}, {"Al", "Al"},  {"Al1", "Al3+"}, {"Si", "Si"},
        {"P", "P"},     {"P1", "P3-"},  {"S", "S"},     {"S1", "S2-"},  {"Cl", "Cl"},   {"Cl1", "Cl-"},
        {"Ar", "Ar"},   {"K", "K"},     {"K1", "K+"},   {"Ca", "Ca"},   {"Ca1", "Ca2+"}, {"Fe", "Fe"},
        {"Fe2", "Fe2+"}, {"Fe3", "Fe3+"},
    };
    ASSERT_EQ(kSpeciesOfPreset.size(), diagram::elementPresets.size());
    for (const diagram::ElementPreset& preset : diagram::elementPresets) {
        const std::string name(diagram::presetShortName(preset));
        SCOPED_TRACE(name);
        ASSERT_EQ(kSpeciesOfPreset.count(name), 1u);
        const diagram::Species species = parsed(kSpeciesOfPreset.at(name));
        ASSERT_NE(species.element, nullptr);
        EXPECT_EQ(species.nuclearCharge(), preset.nuclearCharge());
        EXPECT_EQ(species.shellCounts, shellsOf(preset));
    }
}

struct PublishedCase {
    const char* species;
    const char* configuration;  // as published
};

// Ions across the table against their published ground-state
// configurations, compared shell by shell.
TEST(SpeciesTable, IonsMatchPublishedConfigurations) {
    const PublishedCase kCases[] = {
        {"H-", "1s2"},
        {"O2-", "[Ne]"},
        {"N3-", "[Ne]"},
        {"Br-", "[Kr]"},
        {"I-", "[Xe]"},
        {"Se2-", "[Kr]"},
        {"Sc3+", "[Ar]"},
        {"Cr2+", "[Ar]3d4"},
        {"Cr3+", "[Ar]3d3"},
        {"Mn2+", "[Ar]3d5"},
        {"Fe2+", "[Ar]3d6"},
        {"Fe3+", "[Ar]3d5"},
        {"Co2+", "[Ar]3d7"},
        {"Ni2+", "[Ar]3d8"},
        {"Cu+", "[Ar]3d10"},
        {"Cu2+", "[Ar]3d9"},
        {"Zn2+", "[Ar]3d10"},
        {"Ga3+", "[Ar]3d10"},
        {"Mo3+", "[Kr]4d3"},
        {"Pd2+", "[Kr]4d8"},
        {"Ag+", "[Kr]4d10"},
        {"Sn2+", "[Kr]4d10 5s2"},
        {"Sn4+", "[Kr]4d10"},
        {"Ce3+", "[Xe]4f1"},
        {"Ce4+", "[Xe]"},
        {"Eu2+", "[Xe]4f7"},
        {"Eu3+", "[Xe]4f6"},
        {"Gd3+", "[Xe]4f7"},
        {"Pt2+", "[Xe]4f14 5d8"},
        {"Au+", "[Xe]4f14 5d10"},
        {"Au3+", "[Xe]4f14 5d8"},
        {"Hg2+", "[Xe]4f14 5d10"},
        {"Pb2+", "[Xe]4f14 5d10 6s2"},
        {"Pb4+", "[Xe]4f14 5d10"},
        {"U4+", "[Rn]5f2"},
    };
    for (const PublishedCase& c : kCases) {
        SCOPED_TRACE(c.species);
        const auto published = diagram::parseConfiguration(c.configuration);
        ASSERT_TRUE(published.has_value());
        const diagram::Species species = parsed(c.species);
        EXPECT_EQ(species.shellCounts, diagram::shellTotals(*published));
        EXPECT_EQ(species.electronCount(), diagram::electronCount(*published));
    }
}

TEST(SpeciesTable, NamedShellCounts) {
    // The heaviest element fills the seven shells as the program's defaults do.
    EXPECT_EQ(parsed("Og").shellCounts, (Shells{2, 8, 18, 32, 32, 18, 8}));
    EXPECT_EQ(parsed("K").shellCounts, (Shells{2, 8, 8, 1, 0, 0, 0}));
    EXPECT_EQ(parsed("Cr").shellCounts, (Shells{2, 8, 13, 1, 0, 0, 0}));
    EXPECT_EQ(parsed("Pd").shellCounts, (Shells{2, 8, 18, 18, 0, 0, 0}));
    EXPECT_EQ(parsed("Ne-").shellCounts, (Shells{2, 8, 1, 0, 0, 0, 0}));
}

TEST(SpeciesTable, CommonIonsExistAndAreNamed) {
    const char* kRequired[] = {"H+",   "H-",   "Li+",  "Na+",  "K+",   "Rb+",  "Cs+",  "Be2+", "Mg2+", "Ca2+",
                               "Sr2+", "Ba2+", "Al3+", "N3-",  "P3-",  "O2-",  "S2-",  "Se2-", "F-",   "Cl-",
                               "Br-",  "I-",   "Fe2+", "Fe3+", "Cu+",  "Cu2+", "Zn2+", "Ag+",  "Mn2+", "Cr3+",
                               "Co2+", "Ni2+", "Pb2+", "Sn2+", "Sn4+", "Hg2+"};
    for (const char* text : kRequired) {
        SCOPED_TRACE(text);
        const diagram::Species species = parsed(text);
        ASSERT_NE(species.element, nullptr);
        EXPECT_NE(diagram::findCommonIon(species.nuclearCharge(), species.charge), nullptr);
    }
    for (const diagram::CommonIon& ion : diagram::commonIons()) {
        const diagram::Element* element = diagram::elementByNumber(ion.atomicNumber);
        ASSERT_NE(element, nullptr);
        EXPECT_TRUE(diagram::makeSpecies(*element, ion.charge).has_value()) << element->symbol << ion.charge;
    }
    EXPECT_EQ(diagram::commonIonsOf(26).size(), 2u);
    EXPECT_TRUE(diagram::commonIonsOf(2).empty());

    const diagram::Element& iron = *diagram::elementBySymbol("Fe");
    EXPECT_EQ(diagram::speciesFormula(iron, 3), "Fe³⁺");
    EXPECT_EQ(diagram::speciesFormula(*diagram::elementBySymbol("O"), -2), "O²⁻");
    EXPECT_EQ(diagram::speciesFormula(*diagram::elementBySymbol("Cl"), -1), "Cl⁻");
    EXPECT_EQ(diagram::speciesFormula(iron, 0), "Fe");
    EXPECT_EQ(diagram::speciesFormula(iron, 12), "Fe¹²⁺");
    EXPECT_EQ(diagram::speciesChineseName(iron, 2), "亚铁离子");
    EXPECT_EQ(diagram::speciesChineseName(iron, 0), "铁原子");
    EXPECT_EQ(diagram::speciesChineseName(*diagram::elementBySymbol("Na"), -1), "钠负离子");
}

struct AcceptedCase {
    const char* text;
    const char* symbol;
    int charge;
};

TEST(SpeciesParser, AcceptedForms) {
    const AcceptedCase kCases[] = {
        {"Na", "Na", 0},     {"Na+", "Na", 1},    {"Cl-", "Cl", -1},  {"Fe3+", "Fe", 3},   {"Fe+3", "Fe", 3},
        {"O2-", "O", -2},    {"O-2", "O", -2},    {"O2−", "O", -2},   {"Fe³⁺", "Fe", 3},  {"Fe⁺³", "Fe", 3},
        {"Cl⁻", "Cl", -1},   {"Na⁺", "Na", 1},    {"O²⁻", "O", -2},   {" Mg2+ ", "Mg", 2}, {"Og", "Og", 0},
        {"N3-", "N", -3},    {"Sn4+", "Sn", 4},   {"Fe26+", "Fe", 26},
    };
    for (const AcceptedCase& c : kCases) {
        SCOPED_TRACE(c.text);
        const diagram::Species species = parsed(c.text);
        ASSERT_NE(species.element, nullptr);
        EXPECT_STREQ(species.element->symbol, c.symbol);
        EXPECT_EQ(species.charge, c.charge);
    }
}

struct RefusedCase {
    const char* text;
    const char* named;  // what the message must name
};

TEST(SpeciesParser, RefusedFormsNameWhatWasNotUnderstood) {
    const RefusedCase kCases[] = {
        {"", "empty"},
        {"   ", "empty"},
        {"Xx", "'Xx' is not an element symbol"},
        {"fe3+", "did you mean Fe?"},
        {"NA", "did you mean Na?"},
        {"3+", "no element symbol"},
        {"Fe3", "has no sign"},
        {"Fe++", "exactly one sign"},
        {"Fe3+3", "exactly one sign"},
        {"Fe3+x", "'x'"},
        {"Fe 3+", "' 3+'"},
        {"Fe(III)", "'(III)'"},
        {"Fe0+", "zero"},
        {"Fe³+", "mixes"},
        {"Fe1000+", "too large"},
        {"Fe27+", "only 26 electrons"},
        {"Na200-", "cannot take 200"},
    };
    for (const RefusedCase& c : kCases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(diagram::parseSpecies(c.text, &error).has_value());
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
    }
    // The error text is optional.
    EXPECT_FALSE(diagram::parseSpecies("Xx").has_value());
}

}  // namespace

namespace {

std::string formulas(const std::vector<diagram::Species>& list) {
    std::string text;
    for (const diagram::Species& s : list) {
        if (!text.empty()) text += ' ';
        text += diagram::speciesFormula(*s.element, s.charge);
    }
    return text;
}

TEST(SpeciesList, EverySeparatorSplitsAndEmptyItemsAreSkipped) {
    const struct {
        const char* text;
        const char* formulas;
    } kCases[] = {
        {"Na", "Na"},
        {"Na,Na+，Cl、Cl-;Fe3+；O2-", "Na Na⁺ Cl Cl⁻ Fe³⁺ O²⁻"},
        {" Na , Cl ", "Na Cl"},
        {"Na,,Cl，", "Na Cl"},
        {"、；,", ""},
        {"", ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        std::string error;
        const auto list = diagram::parseSpeciesList(c.text, &error);
        ASSERT_TRUE(list.has_value()) << error;
        EXPECT_EQ(formulas(*list), c.formulas);
    }
}

TEST(SpeciesList, TheFirstBadItemIsNamedByItsPlace) {
    std::string error;
    EXPECT_FALSE(diagram::parseSpeciesList("Na，Xx、Yy", &error).has_value());
    EXPECT_NE(error.find("item 2: 'Xx'"), std::string::npos) << error;
    EXPECT_NE(error.find("not an element symbol"), std::string::npos) << error;
    // A full-width separator is never read as part of an item.
    EXPECT_FALSE(diagram::parseSpeciesList("Fe3+，Fe 3+", &error).has_value());
    EXPECT_NE(error.find("item 2"), std::string::npos) << error;
}

}  // namespace
