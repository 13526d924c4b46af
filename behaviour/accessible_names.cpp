/*
 * Builds the Chinese texts that assistive technology reads for controls: edit-box captions, preset
 * species, colours, the canvas, the donation picture, the search box and the element table's
 * cells. Species and element texts come from the diagram tables, and an atomic number that names
 * no element gives an empty string. Colours are matched exactly against the picker's swatches; any
 * other colour is spelled out by its red, green and blue parts. The canvas text reuses canvasHint,
 * so a screen reader hears the same line the canvas shows.
 */
#include "behaviour/accessible_names.h"

#include <array>
#include <numeric>
#include <utility>

#include "behaviour/canvas_hint.h"
#include "diagram/species.h"
#include "diagram/species_table.h"

namespace behaviour {

namespace {

// The colour picker's swatches, each with a name of its own.
constexpr std::array<std::pair<std::uint32_t, const char*>, 40> kColourNames = {{
    {0x000000, "黑色"}, {0x993300, "褐色"},   {0x333300, "橄榄绿"}, {0x003300, "深绿"}, {0x003366, "深青"},
    {0x000080, "深蓝"}, {0x333399, "靛蓝"},   {0x333333, "深灰"},   {0x800000, "深红"}, {0xFF6600, "橙色"},
    {0x808000, "深黄"}, {0x008000, "绿色"},   {0x008080, "青色"},   {0x0000FF, "蓝色"}, {0x666699, "蓝灰"},
    {0x808080, "灰色"}, {0xFF0000, "红色"},   {0xFF9900, "浅橙"},   {0x99CC00, "酸橙"}, {0x339966, "海绿"},
    {0x33CCCC, "水绿"}, {0x3366FF, "浅蓝"},   {0x800080, "紫罗兰"}, {0x999999, "中灰"}, {0xFF00FF, "粉红"},
    {0xFFCC00, "金色"}, {0xFFFF00, "黄色"},   {0x00FF00, "鲜绿"},   {0x00FFFF, "青绿"}, {0x00CCFF, "天蓝"},
    {0x993366, "梅红"}, {0xC0C0C0, "浅灰"},   {0xFF99CC, "玫瑰红"}, {0xFFCC99, "茶色"}, {0xFFFF99, "浅黄"},
    {0xCCFFCC, "浅绿"}, {0xCCFFFF, "浅青绿"}, {0x99CCFF, "淡蓝"},   {0xCC99FF, "淡紫"}, {0xFFFFFF, "白色"},
}};

}  // namespace

std::string fieldName(int box) {
    if (box == 0) return "核电荷";
    // Boxes 1 … 7 are the shells; a negative box or one above 7 gets an empty name.
    if (box < 0 || box > 7) return {};
    return "第" + std::to_string(box) + "层";
}

std::string presetName(const diagram::ElementPreset& preset) {
    const diagram::Element* element = diagram::elementByNumber(preset.nuclearCharge());
    if (!element) return {};
    // Every value after the first counts as electrons. Nuclear charge 26 with 23 electrons gives
    // charge 3, and the name is built for that ion.
    const int electrons = std::accumulate(preset.values.begin() + 1, preset.values.end(), 0);
    const int charge = preset.nuclearCharge() - electrons;
    return diagram::speciesFormula(*element, charge) + " " + diagram::speciesChineseName(*element, charge);
}

std::string colourName(std::uint32_t rgb) {
    // Drops the top byte, so a colour that carries alpha still matches its swatch.
    rgb &= 0xFFFFFF;
    for (const auto& [value, name] : kColourNames)
        if (value == rgb) return name;
    // Swatches are searched first. Only a colour matching none of them is spelled out: 0x123456
    // gives 18, 52 and 86.
    return "红 " + std::to_string(rgb >> 16) + " 绿 " + std::to_string(rgb >> 8 & 0xFF) + " 蓝 " +
           std::to_string(rgb & 0xFF);
}

std::string colourPickerName(std::uint32_t rgb) {
    return "绘图颜色：" + colourName(rgb);
}

CanvasText canvasText(const diagram::DiagramParameters& parameters) {
    const CanvasHint hint = canvasHint(parameters);
    // Without a species part, the name falls back to the warning, so the name is not empty while
    // the description still carries the whole line.
    return {hint.species.empty() ? hint.warning : hint.species, hint.text()};
}

std::string donationPictureName() {
    return "打赏二维码";
}

std::string elementSearchName() {
    return "查找元素或离子";
}

std::string elementCellName(int atomicNumber) {
    const diagram::Element* element = diagram::elementByNumber(atomicNumber);
    if (!element) return {};
    return std::string(element->chineseName) + " " + element->symbol;
}

std::string elementCellDescription(int atomicNumber) {
    if (!diagram::elementByNumber(atomicNumber)) return {};
    return std::to_string(atomicNumber) + " 号元素";
}

}  // namespace behaviour
