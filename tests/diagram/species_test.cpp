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

// preset.shellCount takes a 1-based shell number, while the array is 0-based, hence the k - 1.
Shells shellsOf(const diagram::ElementPreset& preset) {
    Shells shells{};
    for (int k = 1; k <= 7; ++k) shells[std::size_t(k - 1)] = preset.shellCount(k);
    return shells;
}

// A refusal records a non-fatal failure carrying the parser's message and returns a
// default-constructed Species. Callers that dereference element check it against nullptr first.
diagram::Species parsed(const std::string& text) {
    std::string error;
    const std::optional<diagram::Species> species = diagram::parseSpecies(text, &error);
    EXPECT_TRUE(species.has_value()) << text << ": " << error;
    return species.value_or(diagram::Species{});
}

TEST(SpeciesTable, EveryElementIsWholeAndConsistent) {
    // Collects symbols so that a second element with the same symbol fails the insert.
    std::set<std::string> symbols;
    for (int z = 1; z <= diagram::kElementCount; ++z) {
        const diagram::Element* element = diagram::elementByNumber(z);
        ASSERT_NE(element, nullptr);
        SCOPED_TRACE(element->symbol);
        EXPECT_EQ(element->atomicNumber, z);
        EXPECT_TRUE(symbols.insert(element->symbol).second) << "duplicate symbol";
        // The symbol lookup must return the very same table entry, so the two lookups agree
        // pointer for pointer.
        EXPECT_EQ(diagram::elementBySymbol(element->symbol), element);
        EXPECT_FALSE(std::string(element->chineseName).empty());
        EXPECT_FALSE(std::string(element->englishName).empty());

        // Each element's configuration text must parse and hold exactly z electrons.
        const auto configuration = diagram::parseConfiguration(element->configuration);
        ASSERT_TRUE(configuration.has_value()) << element->configuration;
        EXPECT_EQ(diagram::electronCount(*configuration), z);
    }
    // Both ends just outside 1 to 118 must give nullptr rather than an entry.
    EXPECT_EQ(diagram::elementByNumber(0), nullptr);
    EXPECT_EQ(diagram::elementByNumber(119), nullptr);
}

// Each preset button's row is the species it is named after.
TEST(SpeciesTable, PresetRowsAreTheirSpecies) {
    // The keys are the presets' short names and the values are the species text the parser must
    // read for that preset.
    const std::map<std::string, std::string> kSpeciesOfPreset = {
        {"H", "H"},      {"H1", "H+"},    {"H2", "H-"},    {"He", "He"},  {"Li", "Li"},    {"Li1", "Li+"},
        {"Be", "Be"},    {"Be1", "Be2+"}, {"B", "B"},      {"C", "C"},    {"N", "N"},      {"N1", "N3-"},
        {"O", "O"},      {"O1", "O2-"},   {"F", "F"},      {"F1", "F-"},  {"Ne", "Ne"},    {"Na", "Na"},
        {"Na1", "Na+"},  {"Mg", "Mg"},    {"Mg1", "Mg2+"}, {"Al", "Al"},  {"Al1", "Al3+"}, {"Si", "Si"},
        {"P", "P"},      {"P1", "P3-"},   {"S", "S"},      {"S1", "S2-"}, {"Cl", "Cl"},    {"Cl1", "Cl-"},
        {"Ar", "Ar"},    {"K", "K"},      {"K1", "K+"},    {"Ca", "Ca"},  {"Ca1", "Ca2+"}, {"Fe", "Fe"},
        {"Fe2", "Fe2+"}, {"Fe3", "Fe3+"},
    };
    // The equal sizes, together with each preset's name being found in the map below, keep this
    // map and the preset list in step.
    ASSERT_EQ(kSpeciesOfPreset.size(), diagram::elementPresets.size());
    for (const diagram::ElementPreset& preset : diagram::elementPresets) {
        const std::string name(diagram::presetShortName(preset));
        SCOPED_TRACE(name);
        ASSERT_EQ(kSpeciesOfPreset.count(name), 1u);
        const diagram::Species species = parsed(kSpeciesOfPreset.at(name));
        ASSERT_NE(species.element, nullptr);
        // The parsed species must match the preset row in both nuclear charge and all seven shell
        // counts.
        EXPECT_EQ(species.nuclearCharge(), preset.nuclearCharge());
        EXPECT_EQ(species.shellCounts, shellsOf(preset));
    }
}

struct PublishedCase {
    const char* species;
    // The published configuration string is kept exactly as written, in noble-gas core notation
    // such as "[Ar]3d6".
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
        // The published string is parsed with the same configuration parser the element table
        // uses.
        const auto published = diagram::parseConfiguration(c.configuration);
        ASSERT_TRUE(published.has_value());
        const diagram::Species species = parsed(c.species);
        // shellTotals groups the configuration's electrons by principal shell. For Fe2+, "[Ar]3d6"
        // is argon's 2, 8, 8 plus six more electrons in shell 3, giving 2, 8, 14.
        EXPECT_EQ(species.shellCounts, diagram::shellTotals(*published));
        EXPECT_EQ(species.electronCount(), diagram::electronCount(*published));
    }
}

TEST(SpeciesTable, NamedShellCounts) {
    // The heaviest element fills the seven shells as the program's defaults do.
    EXPECT_EQ(parsed("Og").shellCounts, (Shells{2, 8, 18, 32, 32, 18, 8}));
    // In potassium the fourth shell starts while the third holds 8, well short of its 18.
    EXPECT_EQ(parsed("K").shellCounts, (Shells{2, 8, 8, 1, 0, 0, 0}));
    // Chromium's 3d5 4s1 configuration puts 13 electrons in shell 3 and 1 in shell 4, rather than
    // 12 and 2.
    EXPECT_EQ(parsed("Cr").shellCounts, (Shells{2, 8, 13, 1, 0, 0, 0}));
    // Palladium's 4d10 configuration leaves shell 5 empty.
    EXPECT_EQ(parsed("Pd").shellCounts, (Shells{2, 8, 18, 18, 0, 0, 0}));
    // Ne- gains an eleventh electron, which starts a third shell.
    EXPECT_EQ(parsed("Ne-").shellCounts, (Shells{2, 8, 1, 0, 0, 0, 0}));
}

TEST(SpeciesTable, CommonIonsExistAndAreNamed) {
    const char* kRequired[] = {"H+",   "H-",   "Li+",  "Na+",  "K+",   "Rb+",  "Cs+",  "Be2+", "Mg2+",
                               "Ca2+", "Sr2+", "Ba2+", "Al3+", "N3-",  "P3-",  "O2-",  "S2-",  "Se2-",
                               "F-",   "Cl-",  "Br-",  "I-",   "Fe2+", "Fe3+", "Cu+",  "Cu2+", "Zn2+",
                               "Ag+",  "Mn2+", "Cr3+", "Co2+", "Ni2+", "Pb2+", "Sn2+", "Sn4+", "Hg2+"};
    for (const char* text : kRequired) {
        SCOPED_TRACE(text);
        const diagram::Species species = parsed(text);
        ASSERT_NE(species.element, nullptr);
        // The lookup is by nuclear charge and charge. Every required ion must therefore be in the
        // common-ion table, not merely buildable.
        EXPECT_NE(diagram::findCommonIon(species.nuclearCharge(), species.charge), nullptr);
    }
    // Every common ion in the table must also be a species that makeSpecies can build.
    for (const diagram::CommonIon& ion : diagram::commonIons()) {
        const diagram::Element* element = diagram::elementByNumber(ion.atomicNumber);
        ASSERT_NE(element, nullptr);
        EXPECT_TRUE(diagram::makeSpecies(*element, ion.charge).has_value()) << element->symbol << ion.charge;
    }
    // Iron has exactly two common ions, and helium has none.
    EXPECT_EQ(diagram::commonIonsOf(26).size(), 2u);
    EXPECT_TRUE(diagram::commonIonsOf(2).empty());

    const diagram::Element& iron = *diagram::elementBySymbol("Fe");
    // Superscript digits come before the sign. A charge of magnitude 1 has no digit, as in Cl⁻,
    // and charge 0 gives the bare symbol.
    EXPECT_EQ(diagram::speciesFormula(iron, 3), "Fe³⁺");
    EXPECT_EQ(diagram::speciesFormula(*diagram::elementBySymbol("O"), -2), "O²⁻");
    EXPECT_EQ(diagram::speciesFormula(*diagram::elementBySymbol("Cl"), -1), "Cl⁻");
    EXPECT_EQ(diagram::speciesFormula(iron, 0), "Fe");
    EXPECT_EQ(diagram::speciesFormula(iron, 12), "Fe¹²⁺");
    EXPECT_EQ(diagram::speciesChineseName(iron, 2), "亚铁离子");
    EXPECT_EQ(diagram::speciesChineseName(iron, 0), "铁原子");
    // An ion outside the named table gets kNotCommonIon instead of a name.
    EXPECT_EQ(diagram::speciesChineseName(*diagram::elementBySymbol("Na"), -1), diagram::kNotCommonIon);
}

// Every atom and named ion has a name of its own; an element's ions carry 亚
// in pairs, a Roman numeral when it has several otherwise, and neither alone.
TEST(SpeciesTable, NoTwoSpeciesShareAName) {
    // The map records which formula first claimed each name. claim fails if a name is
    // kNotCommonIon or was already taken by another formula.
    std::map<std::string, std::string> owner;  // name → formula
    const auto claim = [&](const diagram::Element& element, int charge) {
        const std::string name = diagram::speciesChineseName(element, charge);
        const std::string formula = diagram::speciesFormula(element, charge);
        EXPECT_NE(name, diagram::kNotCommonIon) << formula;
        const auto [at, added] = owner.emplace(name, formula);
        EXPECT_TRUE(added) << name << " names both " << at->second << " and " << formula;
    };
    for (const diagram::Element& element : diagram::elements) claim(element, 0);
    const std::vector<diagram::CommonIon> named = diagram::namedIons();
    for (const diagram::CommonIon& ion : named) {
        const diagram::Element& element = *diagram::elementByNumber(ion.atomicNumber);
        claim(element, ion.charge);
        EXPECT_TRUE(diagram::makeSpecies(element, ion.charge)) << element.symbol << ion.charge;
        EXPECT_NE(diagram::findNamedIon(ion.atomicNumber, ion.charge), nullptr);
        // Counts this element's named cations, and notes whether any of them carries the 亚 prefix.
        int cations = 0;
        bool pairWithLower = false;
        for (const diagram::CommonIon& other : named) {
            if (other.atomicNumber != ion.atomicNumber || other.charge <= 0) continue;
            ++cations;
            pairWithLower = pairWithLower || std::string(other.chineseName).starts_with("亚");
        }
        const std::string name = ion.chineseName;
        // A Roman numeral is detected by an ASCII '(' in the name, as in 钴(Ⅲ)离子.
        const bool roman = name.find('(') != std::string::npos;
        // Anions, and elements with a single named cation, must use neither marking.
        if (ion.charge < 0 || cations == 1) {
            EXPECT_FALSE(roman || name.starts_with("亚")) << name;
        } else {
            // With several cations, exactly one of the two schemes applies. The 亚 prefix is only
            // allowed when the element has exactly two cations.
            EXPECT_NE(roman, pairWithLower) << name;
            if (pairWithLower) {
                EXPECT_EQ(cations, 2) << name;
            }
        }
    }
    // namedIons must hold exactly 50 entries more than commonIons.
    EXPECT_EQ(named.size(), diagram::commonIons().size() + 50u);

    const struct {
        const char* species;
        const char* name;
    } kNames[] = {
        {"Fe2+", "亚铁离子"},     {"Fe3+", "铁离子"},       {"Cu+", "亚铜离子"},     {"Cu2+", "铜离子"},
        {"Sn2+", "亚锡离子"},     {"Sn4+", "锡离子"},       {"Au+", "亚金离子"},     {"Au3+", "金离子"},
        {"Co2+", "钴(Ⅱ)离子"},    {"Co3+", "钴(Ⅲ)离子"},    {"Pb2+", "铅(Ⅱ)离子"},   {"Pb4+", "铅(Ⅳ)离子"},
        {"Mn2+", "锰(Ⅱ)离子"},    {"Mn3+", "锰(Ⅲ)离子"},    {"Cl-", "氯离子"},       {"Na+", "钠离子"},
        {"Cl7+", "不是常见离子"}, {"Na2+", "不是常见离子"}, {"O3-", "不是常见离子"},
    };
    for (const auto& c : kNames) {
        const diagram::Species species = parsed(c.species);
        // Both directions are checked here: the parser reads each formula, and the element and
        // charge it gives must map back to the expected name, kNotCommonIon included.
        EXPECT_EQ(diagram::speciesChineseName(*species.element, species.charge), c.name) << c.species;
    }
}

struct AcceptedCase {
    const char* text;
    const char* symbol;
    int charge;
};

// Every form a teacher may type, in the one parser every input box uses.
TEST(SpeciesParser, AcceptedForms) {
    // The text is read in any letter case and with full-width letters, digits and signs. It may
    // use an ASCII hyphen, U+2212, en dash or em dash for minus, an atomic number, an English name
    // or a Chinese name, with surrounding blanks trimmed. Ion names give their charge, for example
    // 亚铁离子 is Fe with charge 2.
    const AcceptedCase kCases[] = {
        {"Na", "Na", 0},
        {"Na+", "Na", 1},
        {"Cl-", "Cl", -1},
        {"Fe3+", "Fe", 3},
        {"Fe+3", "Fe", 3},
        {"O2-", "O", -2},
        {"O-2", "O", -2},
        {"O2−", "O", -2},
        {"Fe³⁺", "Fe", 3},
        {"Fe⁺³", "Fe", 3},
        {"Cl⁻", "Cl", -1},
        {"Na⁺", "Na", 1},
        {"O²⁻", "O", -2},
        {" Mg2+ ", "Mg", 2},
        {"Og", "Og", 0},
        {"N3-", "N", -3},
        {"Sn4+", "Sn", 4},
        {"Fe26+", "Fe", 26},
        {"Fe³+", "Fe", 3},
        // Any case, blanks, full-width forms, dashes.
        {"fe3+", "Fe", 3},
        {"FE", "Fe", 0},
        {"NA", "Na", 0},
        {"Fe 3+", "Fe", 3},
        {"Fe  +3", "Fe", 3},
        {"ＦＥ", "Fe", 0},
        {"Ｆｅ３＋", "Fe", 3},
        {"Ｏ２－", "O", -2},
        {"O2–", "O", -2},
        {"Cl—", "Cl", -1},
        {"\u3000Na+\u3000", "Na", 1},
        {"iron", "Fe", 0},
        // Atomic numbers.
        {"26", "Fe", 0},
        {"1", "H", 0},
        {"118", "Og", 0},
        {"０８", "O", 0},
        // Chinese names of elements and ions.
        {"铁", "Fe", 0},
        {"铁原子", "Fe", 0},
        {"铁离子", "Fe", 3},
        {"亚铁离子", "Fe", 2},
        {"氯离子", "Cl", -1},
        {"氢负离子", "H", -1},
        {"钴(Ⅲ)离子", "Co", 3},
        {"钴(III)离子", "Co", 3},
        {"钴（Ⅱ）离子", "Co", 2},
        {" 钠离子 ", "Na", 1},
        {"鿫", "Og", 0},
    };
    for (const AcceptedCase& c : kCases) {
        SCOPED_TRACE(c.text);
        const diagram::Species species = parsed(c.text);
        ASSERT_NE(species.element, nullptr);
        // EXPECT_STREQ compares the symbols' characters, not their pointers.
        EXPECT_STREQ(species.element->symbol, c.symbol);
        EXPECT_EQ(species.charge, c.charge);
    }
}

struct RefusedCase {
    const char* text;
    // Holds a substring the English message must contain, not the whole message.
    const char* english;  // what the message must name or suggest
    const char* chinese;
};

TEST(SpeciesParser, RefusalsNameThePartAndWhatToWrite) {
    // Empty input, unknown symbols, bare or zero charges, doubled signs, trailing text, lists,
    // oversized charges and ambiguous or unknown ion names are each refused with a message. That
    // message names the problem or suggests what to write.
    const RefusedCase kCases[] = {
        {"", "empty", "请输入"},
        {"   ", "empty", "请输入"},
        {"Xx", "'Xx' is not an element symbol", "找不到“Xx”"},
        {"3+", "no element symbol", "开头没有元素符号"},
        {"0", "no element has this atomic number", "没有原子序数为 0 的元素"},
        {"119", "no element has this atomic number", "没有原子序数为 119 的元素"},
        {"26 3+", "like Fe3+", "例如 Fe3+"},
        {"Fe3", "write Fe3+ or Fe3-", "请写 Fe3+ 或 Fe3-"},
        {"Na0", "write Na for the atom", "原子直接写 Na"},
        {"Na+0", "write Na for the atom", "原子直接写 Na"},
        {"Fe0+", "write Fe for the atom", "原子直接写 Fe"},
        {"Na++", "write Na2+", "请写 Na2+"},
        {"Fe3+3", "exactly one sign", "只能有一个正负号"},
        {"Fe+-", "exactly one sign", "只能有一个正负号"},
        {"Fe3+x", "'x' after Fe", "“x”不是电荷"},
        {"Fe(III)", "'(III)' after Fe", "“(III)”不是电荷"},
        {"Na,Cl", "more than one species", "一次请只输入一种"},
        {"Na，Cl", "more than one species", "一次请只输入一种"},
        {"Fe1000+", "too large", "太大"},
        {"Fe27+", "only 26 electrons", "只有 26 个电子"},
        {"Og-", "seven shells hold 118", "最多容纳 118 个"},
        {"Na200-", "cannot take 200", "最多容纳 118 个"},
        {"钢", "neither an element symbol nor a name", "找不到“钢”"},
        {"锰离子", "write Mn2+ or Mn3+", "锰(Ⅱ)离子 Mn2+、锰(Ⅲ)离子 Mn3+"},
        {"铅离子", "write Pb2+ or Pb4+", "Pb4+"},
        {"氦离子", "names no common ion", "不是常见离子的名称"},
    };
    for (const RefusedCase& c : kCases) {
        SCOPED_TRACE(c.text);
        std::string english, chinese;
        // The default-language call is expected to give the English message, and the explicit
        // Chinese call the other. Both calls must refuse the text.
        EXPECT_FALSE(diagram::parseSpecies(c.text, &english).has_value());
        EXPECT_FALSE(diagram::parseSpecies(c.text, &chinese, diagram::MessageLanguage::Chinese).has_value());
        EXPECT_NE(english.find(c.english), std::string::npos) << english;
        EXPECT_NE(chinese.find(c.chinese), std::string::npos) << chinese;
    }
    // The error text is optional.
    EXPECT_FALSE(diagram::parseSpecies("Xx").has_value());
}

// What is echoed back stays short and never reaches a terminal as control
// bytes.
TEST(SpeciesParser, EchoIsShortAndEscaped) {
    // The echo is wrapped in single quotes, and control bytes and invalid UTF-8 bytes become \x
    // followed by two lowercase hex digits. A tab, for instance, becomes \x09, while valid
    // multibyte characters such as 亚铁 pass through unchanged.
    EXPECT_EQ(diagram::quotedForMessage("Fe\x1b[31m"), "'Fe\\x1b[31m'");
    EXPECT_EQ(diagram::quotedForMessage("a\xff\tb"), "'a\\xff\\x09b'");
    EXPECT_EQ(diagram::quotedForMessage("亚铁"), "'亚铁'");
    // 100000 trailing characters must still give an error under 300 bytes, with an ellipsis
    // marking the cut.
    const std::string huge(100000, 'x');
    std::string error;
    EXPECT_FALSE(diagram::parseSpecies("Na" + huge, &error));
    EXPECT_LT(error.size(), 300u);
    EXPECT_NE(error.find("…"), std::string::npos);
    // The escape character of an OSC title sequence must not reach the message raw, and must
    // appear as \x1b instead.
    EXPECT_FALSE(diagram::parseSpecies("Fe\x1b]0;title\x07", &error));
    EXPECT_EQ(error.find('\x1b'), std::string::npos) << error;
    EXPECT_NE(error.find("\\x1b"), std::string::npos) << error;
}

TEST(SpeciesParser, ListsTakeEverySeparator) {
    // The separators are ASCII and full-width commas, 、, and ASCII and full-width semicolons.
    // Blanks and the ideographic space around an item are trimmed.
    for (const char* text : {"Na,Cl-", "Na，Cl-", "Na、Cl-", "Na;Cl-", "Na；Cl-", " Na , Cl- ", "Na，　Cl-"}) {
        SCOPED_TRACE(text);
        std::string error;
        const auto list = diagram::parseSpeciesList(text, &error);
        ASSERT_TRUE(list) << error;
        ASSERT_EQ(list->size(), 2u);
        EXPECT_STREQ((*list)[0].element->symbol, "Na");
        EXPECT_EQ((*list)[1].charge, -1);
    }
    // One list can mix a Chinese name, an ion name, a formula with a blank and an atomic number,
    // giving four species.
    EXPECT_EQ(diagram::parseSpeciesList("铁，亚铁离子、Fe 3+；26")->size(), 4u);

    // Empty items are passed over, and counted: the item after one is named
    // by its place in the text.
    EXPECT_EQ(diagram::parseSpeciesList("Na,,Cl")->size(), 2u);
    EXPECT_EQ(diagram::parseSpeciesList("Na,Cl,")->size(), 2u);
    EXPECT_EQ(diagram::parseSpeciesList("")->size(), 0u);
    // Item numbers count the skipped empty items too, so in "Na,,Qq" the bad item is item 3.
    const struct {
        const char* text;
        const char* says;
    } refused[] = {
        {"Na,Qq,Cl", "item 2 of the list: 'Qq' is not an element symbol"},
        {"Na,,Qq", "item 3 of the list: 'Qq' is not an element symbol"},
    };
    for (const auto& c : refused) {
        std::string error;
        EXPECT_FALSE(diagram::parseSpeciesList(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << ": " << error;
    }
    std::string chinese;
    EXPECT_FALSE(diagram::parseSpeciesList("Na、Qq", &chinese, diagram::MessageLanguage::Chinese));
    // In Chinese the item's place appears as 第 2 项.
    EXPECT_NE(chinese.find("第 2 项"), std::string::npos) << chinese;
}

}  // namespace

namespace {

// Joins formulas with single spaces. It dereferences each element pointer, so it is only called on
// lists that parsed.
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
        {"Na", "Na"},           {"Na,Na+，Cl、Cl-;Fe3+；O2-", "Na Na⁺ Cl Cl⁻ Fe³⁺ O²⁻"},
        {" Na , Cl ", "Na Cl"}, {"Na,,Cl，", "Na Cl"},
        {"、；,", ""},          {"", ""},
    };
    // Text made only of separators parses to an empty list, which formulas turns into "".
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
    // Parsing stops at the first bad item. Xx is named as item 2, and Yy after it is never
    // reported.
    EXPECT_FALSE(diagram::parseSpeciesList("Na，Xx、Yy", &error).has_value());
    EXPECT_NE(error.find("item 2 of the list: 'Xx'"), std::string::npos) << error;
    EXPECT_NE(error.find("not an element symbol"), std::string::npos) << error;
    // A full-width separator is never read as part of an item: "Fe 3+" is
    // Fe³⁺ as the search box reads it, and a bad item after one is the next.
    const auto iron = diagram::parseSpeciesList("Fe3+，Fe 3+", &error);
    ASSERT_TRUE(iron.has_value()) << error;
    EXPECT_EQ(formulas(*iron), "Fe³⁺ Fe³⁺");
    // The bad item after a full-width separator is counted as item 2.
    EXPECT_FALSE(diagram::parseSpeciesList("Fe3+，Qq", &error).has_value());
    EXPECT_NE(error.find("item 2 of the list: 'Qq'"), std::string::npos) << error;
}

}  // namespace
