#include "diagram/species_table.h"

#include <algorithm>

namespace diagram {

// Ground-state configurations of the neutral atoms as NIST tabulates them
// (NIST Atomic Spectra Database, "Ground Levels and Ionization Energies for
// the Neutral Atoms", and NIST's periodic table of atomic properties, SP 966).
// From Lr (103) on they are predictions, not measurements: Lr 7s2 7p1 as
// NIST lists it, and for 104..118 the relativistic calculations commonly
// tabulated (6d^(Z-102) 7s2 up to Cn, then 7p).
// Chinese names are those fixed by the national committee for terms in
// science and technology (including the 2017 names for 113, 115, 117, 118).
const std::array<Element, kElementCount> elements = {{
    {1, "H", "氢", "hydrogen", "1s1"},
    {2, "He", "氦", "helium", "1s2"},
    {3, "Li", "锂", "lithium", "[He]2s1"},
    {4, "Be", "铍", "beryllium", "[He]2s2"},
    {5, "B", "硼", "boron", "[He]2s2 2p1"},
    {6, "C", "碳", "carbon", "[He]2s2 2p2"},
    {7, "N", "氮", "nitrogen", "[He]2s2 2p3"},
    {8, "O", "氧", "oxygen", "[He]2s2 2p4"},
    {9, "F", "氟", "fluorine", "[He]2s2 2p5"},
    {10, "Ne", "氖", "neon", "[He]2s2 2p6"},
    {11, "Na", "钠", "sodium", "[Ne]3s1"},
    {12, "Mg", "镁", "magnesium", "[Ne]3s2"},
    {13, "Al", "铝", "aluminium", "[Ne]3s2 3p1"},
    {14, "Si", "硅", "silicon", "[Ne]3s2 3p2"},
    {15, "P", "磷", "phosphorus", "[Ne]3s2 3p3"},
    {16, "S", "硫", "sulfur", "[Ne]3s2 3p4"},
    {17, "Cl", "氯", "chlorine", "[Ne]3s2 3p5"},
    {18, "Ar", "氩", "argon", "[Ne]3s2 3p6"},
    {19, "K", "钾", "potassium", "[Ar]4s1"},
    {20, "Ca", "钙", "calcium", "[Ar]4s2"},
    {21, "Sc", "钪", "scandium", "[Ar]3d1 4s2"},
    {22, "Ti", "钛", "titanium", "[Ar]3d2 4s2"},
    {23, "V", "钒", "vanadium", "[Ar]3d3 4s2"},
    {24, "Cr", "铬", "chromium", "[Ar]3d5 4s1"},
    {25, "Mn", "锰", "manganese", "[Ar]3d5 4s2"},
    {26, "Fe", "铁", "iron", "[Ar]3d6 4s2"},
    {27, "Co", "钴", "cobalt", "[Ar]3d7 4s2"},
    {28, "Ni", "镍", "nickel", "[Ar]3d8 4s2"},
    {29, "Cu", "铜", "copper", "[Ar]3d10 4s1"},
    {30, "Zn", "锌", "zinc", "[Ar]3d10 4s2"},
    {31, "Ga", "镓", "gallium", "[Ar]3d10 4s2 4p1"},
    {32, "Ge", "锗", "germanium", "[Ar]3d10 4s2 4p2"},
    {33, "As", "砷", "arsenic", "[Ar]3d10 4s2 4p3"},
    {34, "Se", "硒", "selenium", "[Ar]3d10 4s2 4p4"},
    {35, "Br", "溴", "bromine", "[Ar]3d10 4s2 4p5"},
    {36, "Kr", "氪", "krypton", "[Ar]3d10 4s2 4p6"},
    {37, "Rb", "铷", "rubidium", "[Kr]5s1"},
    {38, "Sr", "锶", "strontium", "[Kr]5s2"},
    {39, "Y", "钇", "yttrium", "[Kr]4d1 5s2"},
    {40, "Zr", "锆", "zirconium", "[Kr]4d2 5s2"},
    {41, "Nb", "铌", "niobium", "[Kr]4d4 5s1"},
    {42, "Mo", "钼", "molybdenum", "[Kr]4d5 5s1"},
    {43, "Tc", "锝", "technetium", "[Kr]4d5 5s2"},
    {44, "Ru", "钌", "ruthenium", "[Kr]4d7 5s1"},
    {45, "Rh", "铑", "rhodium", "[Kr]4d8 5s1"},
    {46, "Pd", "钯", "palladium", "[Kr]4d10"},
    {47, "Ag", "银", "silver", "[Kr]4d10 5s1"},
    {48, "Cd", "镉", "cadmium", "[Kr]4d10 5s2"},
    {49, "In", "铟", "indium", "[Kr]4d10 5s2 5p1"},
    {50, "Sn", "锡", "tin", "[Kr]4d10 5s2 5p2"},
    {51, "Sb", "锑", "antimony", "[Kr]4d10 5s2 5p3"},
    {52, "Te", "碲", "tellurium", "[Kr]4d10 5s2 5p4"},
    {53, "I", "碘", "iodine", "[Kr]4d10 5s2 5p5"},
    {54, "Xe", "氙", "xenon", "[Kr]4d10 5s2 5p6"},
    {55, "Cs", "铯", "caesium", "[Xe]6s1"},
    {56, "Ba", "钡", "barium", "[Xe]6s2"},
    {57, "La", "镧", "lanthanum", "[Xe]5d1 6s2"},
    {58, "Ce", "铈", "cerium", "[Xe]4f1 5d1 6s2"},
    {59, "Pr", "镨", "praseodymium", "[Xe]4f3 6s2"},
    {60, "Nd", "钕", "neodymium", "[Xe]4f4 6s2"},
    {61, "Pm", "钷", "promethium", "[Xe]4f5 6s2"},
    {62, "Sm", "钐", "samarium", "[Xe]4f6 6s2"},
    {63, "Eu", "铕", "europium", "[Xe]4f7 6s2"},
    {64, "Gd", "钆", "gadolinium", "[Xe]4f7 5d1 6s2"},
    {65, "Tb", "铽", "terbium", "[Xe]4f9 6s2"},
    {66, "Dy", "镝", "dysprosium", "[Xe]4f10 6s2"},
    {67, "Ho", "钬", "holmium", "[Xe]4f11 6s2"},
    {68, "Er", "铒", "erbium", "[Xe]4f12 6s2"},
    {69, "Tm", "铥", "thulium", "[Xe]4f13 6s2"},
    {70, "Yb", "镱", "ytterbium", "[Xe]4f14 6s2"},
    {71, "Lu", "镥", "lutetium", "[Xe]4f14 5d1 6s2"},
    {72, "Hf", "铪", "hafnium", "[Xe]4f14 5d2 6s2"},
    {73, "Ta", "钽", "tantalum", "[Xe]4f14 5d3 6s2"},
    {74, "W", "钨", "tungsten", "[Xe]4f14 5d4 6s2"},
    {75, "Re", "铼", "rhenium", "[Xe]4f14 5d5 6s2"},
    {76, "Os", "锇", "osmium", "[Xe]4f14 5d6 6s2"},
    {77, "Ir", "铱", "iridium", "[Xe]4f14 5d7 6s2"},
    {78, "Pt", "铂", "platinum", "[Xe]4f14 5d9 6s1"},
    {79, "Au", "金", "gold", "[Xe]4f14 5d10 6s1"},
    {80, "Hg", "汞", "mercury", "[Xe]4f14 5d10 6s2"},
    {81, "Tl", "铊", "thallium", "[Xe]4f14 5d10 6s2 6p1"},
    {82, "Pb", "铅", "lead", "[Xe]4f14 5d10 6s2 6p2"},
    {83, "Bi", "铋", "bismuth", "[Xe]4f14 5d10 6s2 6p3"},
    {84, "Po", "钋", "polonium", "[Xe]4f14 5d10 6s2 6p4"},
    {85, "At", "砹", "astatine", "[Xe]4f14 5d10 6s2 6p5"},
    {86, "Rn", "氡", "radon", "[Xe]4f14 5d10 6s2 6p6"},
    {87, "Fr", "钫", "francium", "[Rn]7s1"},
    {88, "Ra", "镭", "radium", "[Rn]7s2"},
    {89, "Ac", "锕", "actinium", "[Rn]6d1 7s2"},
    {90, "Th", "钍", "thorium", "[Rn]6d2 7s2"},
    {91, "Pa", "镤", "protactinium", "[Rn]5f2 6d1 7s2"},
    {92, "U", "铀", "uranium", "[Rn]5f3 6d1 7s2"},
    {93, "Np", "镎", "neptunium", "[Rn]5f4 6d1 7s2"},
    {94, "Pu", "钚", "plutonium", "[Rn]5f6 7s2"},
    {95, "Am", "镅", "americium", "[Rn]5f7 7s2"},
    {96, "Cm", "锔", "curium", "[Rn]5f7 6d1 7s2"},
    {97, "Bk", "锫", "berkelium", "[Rn]5f9 7s2"},
    {98, "Cf", "锎", "californium", "[Rn]5f10 7s2"},
    {99, "Es", "锿", "einsteinium", "[Rn]5f11 7s2"},
    {100, "Fm", "镄", "fermium", "[Rn]5f12 7s2"},
    {101, "Md", "钔", "mendelevium", "[Rn]5f13 7s2"},
    {102, "No", "锘", "nobelium", "[Rn]5f14 7s2"},
    {103, "Lr", "铹", "lawrencium", "[Rn]5f14 7s2 7p1"},
    {104, "Rf", "𬬻", "rutherfordium", "[Rn]5f14 6d2 7s2"},
    {105, "Db", "𬭊", "dubnium", "[Rn]5f14 6d3 7s2"},
    {106, "Sg", "𬭳", "seaborgium", "[Rn]5f14 6d4 7s2"},
    {107, "Bh", "𬭛", "bohrium", "[Rn]5f14 6d5 7s2"},
    {108, "Hs", "𬭶", "hassium", "[Rn]5f14 6d6 7s2"},
    {109, "Mt", "鿏", "meitnerium", "[Rn]5f14 6d7 7s2"},
    {110, "Ds", "𫟼", "darmstadtium", "[Rn]5f14 6d8 7s2"},
    {111, "Rg", "𬬭", "roentgenium", "[Rn]5f14 6d9 7s2"},
    {112, "Cn", "鿔", "copernicium", "[Rn]5f14 6d10 7s2"},
    {113, "Nh", "鿭", "nihonium", "[Rn]5f14 6d10 7s2 7p1"},
    {114, "Fl", "𫓧", "flerovium", "[Rn]5f14 6d10 7s2 7p2"},
    {115, "Mc", "镆", "moscovium", "[Rn]5f14 6d10 7s2 7p3"},
    {116, "Lv", "𫟷", "livermorium", "[Rn]5f14 6d10 7s2 7p4"},
    {117, "Ts", "鿬", "tennessine", "[Rn]5f14 6d10 7s2 7p5"},
    {118, "Og", "鿫", "oganesson", "[Rn]5f14 6d10 7s2 7p6"},
}};

namespace {

// The ions a school table offers: the alkali and alkaline-earth metal ions,
// Al³⁺, the nitride and phosphide, oxide to telluride and halide ions, both
// ions of hydrogen, and the usual states of the common transition and
// heavy metals.
//
// Names: an element with one common ion calls it after the element (钠离子,
// 氯离子). Of two, Chinese school textbooks mark the lower state with 亚 for
// iron, copper, tin, chromium and gold (亚铁离子 / 铁离子); elsewhere the
// charge is written into the name as a Roman numeral in brackets (钴(Ⅱ)离子 /
// 钴(Ⅲ)离子), as the Chinese Chemical Society's rules for naming inorganic
// compounds (《无机化学命名原则》, 1980) write oxidation states. So no two
// ions share a name.
constexpr CommonIon kCommonIons[] = {
    {1, +1, "氢离子"},     {1, -1, "氢负离子"}, {3, +1, "锂离子"},     {4, +2, "铍离子"},    {7, -3, "氮离子"},
    {8, -2, "氧离子"},     {9, -1, "氟离子"},   {11, +1, "钠离子"},    {12, +2, "镁离子"},   {13, +3, "铝离子"},
    {15, -3, "磷离子"},    {16, -2, "硫离子"},  {17, -1, "氯离子"},    {19, +1, "钾离子"},   {20, +2, "钙离子"},
    {24, +2, "亚铬离子"},  {24, +3, "铬离子"},  {25, +2, "锰(Ⅱ)离子"}, {26, +2, "亚铁离子"}, {26, +3, "铁离子"},
    {27, +2, "钴(Ⅱ)离子"}, {28, +2, "镍离子"},  {29, +1, "亚铜离子"},  {29, +2, "铜离子"},   {30, +2, "锌离子"},
    {34, -2, "硒离子"},    {35, -1, "溴离子"},  {37, +1, "铷离子"},    {38, +2, "锶离子"},   {47, +1, "银离子"},
    {50, +2, "亚锡离子"},  {50, +4, "锡离子"},  {52, -2, "碲离子"},    {53, -1, "碘离子"},   {55, +1, "铯离子"},
    {56, +2, "钡离子"},    {80, +2, "汞离子"},  {82, +2, "铅(Ⅱ)离子"}, {87, +1, "钫离子"},   {88, +2, "镭离子"},
};

// Other monatomic ions of general chemistry that the table does not offer
// but the program names: the usual aqueous and ionic-solid states of the
// transition metals, the lanthanides and the light actinides.
constexpr CommonIon kOtherIons[] = {
    {21, +3, "钪离子"},    {22, +3, "钛(Ⅲ)离子"}, {22, +4, "钛(Ⅳ)离子"}, {23, +2, "钒(Ⅱ)离子"}, {23, +3, "钒(Ⅲ)离子"},
    {25, +3, "锰(Ⅲ)离子"}, {27, +3, "钴(Ⅲ)离子"}, {31, +3, "镓离子"},    {39, +3, "钇离子"},    {40, +4, "锆离子"},
    {45, +3, "铑离子"},    {46, +2, "钯离子"},    {48, +2, "镉离子"},    {49, +3, "铟离子"},    {51, +3, "锑离子"},
    {57, +3, "镧离子"},    {58, +3, "铈(Ⅲ)离子"}, {58, +4, "铈(Ⅳ)离子"}, {59, +3, "镨离子"},    {60, +3, "钕离子"},
    {61, +3, "钷离子"},    {62, +2, "钐(Ⅱ)离子"}, {62, +3, "钐(Ⅲ)离子"}, {63, +2, "铕(Ⅱ)离子"}, {63, +3, "铕(Ⅲ)离子"},
    {64, +3, "钆离子"},    {65, +3, "铽离子"},    {66, +3, "镝离子"},    {67, +3, "钬离子"},    {68, +3, "铒离子"},
    {69, +3, "铥离子"},    {70, +2, "镱(Ⅱ)离子"}, {70, +3, "镱(Ⅲ)离子"}, {71, +3, "镥离子"},    {78, +2, "铂(Ⅱ)离子"},
    {78, +4, "铂(Ⅳ)离子"}, {79, +1, "亚金离子"},  {79, +3, "金离子"},    {81, +1, "铊(Ⅰ)离子"}, {81, +3, "铊(Ⅲ)离子"},
    {82, +4, "铅(Ⅳ)离子"}, {83, +3, "铋离子"},    {89, +3, "锕离子"},    {90, +4, "钍离子"},    {92, +3, "铀(Ⅲ)离子"},
    {92, +4, "铀(Ⅳ)离子"}, {94, +3, "钚(Ⅲ)离子"}, {94, +4, "钚(Ⅳ)离子"}, {95, +3, "镅离子"},    {96, +3, "锔离子"},
};

}  // namespace

const Element* elementByNumber(int atomicNumber) {
    if (atomicNumber < 1 || atomicNumber > kElementCount) return nullptr;
    return &elements[std::size_t(atomicNumber - 1)];
}

const Element* elementBySymbol(std::string_view symbol) {
    for (const Element& element : elements) {
        if (symbol == element.symbol) return &element;
    }
    return nullptr;
}

std::span<const CommonIon> commonIons() {
    return kCommonIons;
}

std::span<const CommonIon> commonIonsOf(int atomicNumber) {
    const auto first = std::find_if(std::begin(kCommonIons), std::end(kCommonIons),
                                    [&](const CommonIon& ion) { return ion.atomicNumber == atomicNumber; });
    const auto last = std::find_if(first, std::end(kCommonIons),
                                   [&](const CommonIon& ion) { return ion.atomicNumber != atomicNumber; });
    return {first, last};
}

const CommonIon* findCommonIon(int atomicNumber, int charge) {
    for (const CommonIon& ion : commonIonsOf(atomicNumber)) {
        if (ion.charge == charge) return &ion;
    }
    return nullptr;
}

std::vector<CommonIon> namedIons() {
    std::vector<CommonIon> ions(std::begin(kCommonIons), std::end(kCommonIons));
    ions.insert(ions.end(), std::begin(kOtherIons), std::end(kOtherIons));
    std::stable_sort(ions.begin(), ions.end(), [](const CommonIon& a, const CommonIon& b) {
        return a.atomicNumber < b.atomicNumber || (a.atomicNumber == b.atomicNumber && a.charge < b.charge);
    });
    return ions;
}

const CommonIon* findNamedIon(int atomicNumber, int charge) {
    if (const CommonIon* ion = findCommonIon(atomicNumber, charge)) return ion;
    for (const CommonIon& ion : kOtherIons) {
        if (ion.atomicNumber == atomicNumber && ion.charge == charge) return &ion;
    }
    return nullptr;
}

}  // namespace diagram
