/*
 * Builds an element's atom or ion from its tabulated configuration string, and writes its charge
 * and names for display. makeSpecies parses the configuration, removes or adds electrons by the
 * charge's sign, then reduces it to shell totals; applySpecies copies the result into the diagram
 * model.
 */
#include "diagram/species.h"

#include "diagram/electron_configuration.h"

namespace diagram {

namespace {

constexpr const char* kSuperscriptDigits[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};

}  // namespace

std::optional<Species> makeSpecies(const Element& element, int charge, std::string* error) {
    // Stores the reason only when the caller passed an error string, and turns every failure into
    // nullopt.
    const auto fail = [&](std::string why) -> std::optional<Species> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    std::optional<Configuration> configuration = parseConfiguration(element.configuration);
    if (!configuration) return fail(std::string("no configuration for ") + element.symbol);

    // A positive charge removes electrons and a negative one adds them; charge 0 leaves the parsed
    // configuration as it is.
    if (charge > 0 && !removeElectrons(*configuration, charge)) {
        return fail(std::string(element.symbol) + " has only " + std::to_string(element.atomicNumber) +
                    " electrons to lose, not " + std::to_string(charge));
    }
    if (charge < 0 && !addElectrons(*configuration, -charge)) {
        return fail(std::string(element.symbol) + " cannot take " + std::to_string(-charge) +
                    " more electrons in seven shells");
    }
    Species species;
    species.element = &element;
    species.charge = charge;
    species.shellCounts = shellTotals(*configuration);
    return species;
}

std::string chargeSuperscript(long long charge) {
    if (charge == 0) return {};
    std::string text;
    // Negates in unsigned arithmetic, so the most negative long long still yields its magnitude.
    // Example: -12 gives 12, written "¹²⁻"; a charge of ±1 writes only the sign.
    const unsigned long long magnitude = charge < 0 ? 0ull - (unsigned long long)charge : (unsigned long long)charge;
    if (magnitude != 1) {
        const std::string digits = std::to_string(magnitude);
        for (char d : digits) text += kSuperscriptDigits[d - '0'];
    }
    text += charge > 0 ? "⁺" : "⁻";
    return text;
}

std::string speciesFormula(const Element& element, int charge) {
    return element.symbol + chargeSuperscript(charge);
}

std::string speciesChineseName(const Element& element, int charge) {
    if (charge == 0) return std::string(element.chineseName) + "原子";
    // findNamedIon looks in the common-ion table, then in the other named ions, so an ion found in
    // neither gets kNotCommonIon.
    if (const CommonIon* ion = findNamedIon(element.atomicNumber, charge)) return ion->chineseName;
    return kNotCommonIon;
}

void applySpecies(const Species& species, DiagramParameters& parameters) {
    parameters.nuclearCharge = species.nuclearCharge();
    parameters.shellCounts = species.shellCounts;
}

}  // namespace diagram
