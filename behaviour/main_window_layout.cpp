/*
 * Holds the main window's fixed 96-dpi rectangles. A switch covers the single controls, a formula
 * covers the eight edit boxes, and a table gives the preset buttons' places by short name. Every
 * preset button is the same 32-pixel square.
 */
#include "behaviour/main_window_layout.h"

namespace behaviour {
namespace {

struct PresetPlace {
    std::string_view name;
    int x, y;
};
constexpr int kPresetSize = 32;
constexpr PresetPlace kPresetPlaces[] = {
    {"H", 8, 24},      {"H1", 40, 24},    {"H2", 72, 24},    {"He", 634, 24},  {"Li", 8, 64},     {"Li1", 40, 64},
    {"Be", 136, 64},   {"Be1", 168, 64},  {"B", 216, 64},    {"C", 304, 64},   {"N", 368, 64},    {"N1", 400, 64},
    {"O", 464, 64},    {"O1", 496, 64},   {"F", 546, 64},    {"F1", 578, 64},  {"Ne", 634, 64},   {"Na", 8, 104},
    {"Na1", 40, 104},  {"Mg", 136, 104},  {"Mg1", 168, 104}, {"Al", 216, 104}, {"Al1", 248, 104}, {"Si", 304, 104},
    {"P", 368, 104},   {"P1", 400, 104},  {"S", 464, 104},   {"S1", 496, 104}, {"Cl", 546, 104},  {"Cl1", 578, 104},
    {"Ar", 634, 104},  {"K", 8, 144},     {"K1", 40, 144},   {"Ca", 136, 144}, {"Ca1", 168, 144}, {"Fe", 272, 176},
    {"Fe2", 304, 176}, {"Fe3", 336, 176},
};

}  // namespace

Rect96 fieldLayout(int box) {
    // Boxes stack 23 pixels apart from y 8, each 20 high: box 0 starts at y 8, and box 7 starts at
    // 169 and ends at 189.
    return {594, 8 + 23 * box, 80, 20};
}

Rect96 layoutOf(ControlId control) {
    // Field1 … Field8 are consecutive values, so the offset from Field1 is the box number: Field3
    // gives box 2.
    if (control >= ControlId::Field1 && control <= ControlId::Field8)
        return fieldLayout(int(control) - int(ControlId::Field1));
    switch (control) {
    case ControlId::Canvas: return {0, 1, 536, 192};
    case ControlId::FieldLabels: return {546, 8, 48, 184};
    case ControlId::HelpButton: return {680, 8, 80, 32};
    case ControlId::CopyButton: return {680, 56, 80, 32};
    case ControlId::SavePngButton: return {680, 104, 80, 32};
    case ControlId::ColorPicker: return {680, 144, 80, 24};
    case ControlId::DonationNote: return {776, 8, 144, 152};
    case ControlId::DonationPicture: return {768, 168, 146, 200};
    case ControlId::PresetGroup: return {0, 200, 672, 216};
    case ControlId::MoreElements: return {546, 176, 120, 32};
    // Any other control gets a value-initialised rectangle.
    default: return {};
    }
}

std::optional<Rect96> presetLayout(std::string_view shortName) {
    // Linear search by exact name; an unknown name gives none.
    for (const PresetPlace& place : kPresetPlaces)
        if (place.name == shortName) return Rect96{place.x, place.y, kPresetSize, kPresetSize};
    return std::nullopt;
}

}  // namespace behaviour
