/*
 * Builds the window texts that embed a value: file and folder names in save messages, element and
 * species lines for the element table, and status lines for the worksheet. Each function returns a
 * new UTF-8 string made by appending its parts to fixed Chinese wording. Formulas and names of
 * species come from the diagram library's species functions, so both windows word them alike.
 */
#include "behaviour/texts.h"

namespace behaviour::texts {

std::string replaceQuestion(std::string_view fileName) {
    return "“" + std::string(fileName) + "”已存在。\n要替换它吗？";
}

std::string missingFolder(std::string_view folder) {
    return "文件夹“" + std::string(folder) + "”不存在。";
}

std::string saveFailed(std::string_view target, std::string_view reason) {
    return "无法保存文件“" + std::string(target) + "”。\n" + std::string(reason);
}

std::string elementTip(const diagram::Element& element) {
    std::string tip = std::to_string(element.atomicNumber);
    // Gives "26 铁 Fe" for iron: the number, a space, the Chinese name, a space and the symbol.
    tip.append(" ").append(element.chineseName).append(" ").append(element.symbol);
    return tip;
}

std::string chosenElement(const diagram::Element& element) {
    std::string line = std::to_string(element.atomicNumber);
    line.append(" 号元素 ").append(element.chineseName).append("（").append(element.symbol).append("）  ");
    line.append(element.configuration);
    return line;
}

std::string speciesChoice(std::string_view formula, std::string_view name) {
    std::string text(formula);
    text.append("  ").append(name);
    return text;
}

std::string speciesShown(const diagram::Species& species) {
    std::string text = "已显示 ";
    text.append(diagram::speciesFormula(*species.element, species.charge))
        .append(" ")
        .append(diagram::speciesChineseName(*species.element, species.charge));
    return text;
}

std::string speciesAdded(const diagram::Species& species, std::string_view status) {
    // Calls the one-argument overload below, which the header declares, and appends to the
    // temporary it returns, so both forms share one wording.
    return speciesAdded(species).append("；").append(status);
}

std::string sheetExported(const std::vector<std::string>& files) {
    std::string text = "已导出 ";
    text.append(std::to_string(files.size())).append(" 个文件：");
    // Names only the first file and marks the rest with an ellipsis. Three files give "已导出 3
    // 个文件：first …", and an empty list ends right after the colon.
    if (!files.empty()) text.append(files.front());
    if (files.size() > 1) text.append(" …");
    return text;
}

std::string sentToPrinter(std::string_view title) {
    return std::string("已送去打印：").append(title);
}

std::string speciesAdded(const diagram::Species& species) {
    std::string text = "已加入 ";
    text.append(diagram::speciesFormula(*species.element, species.charge))
        .append(" ")
        .append(diagram::speciesChineseName(*species.element, species.charge));
    return text;
}

}  // namespace behaviour::texts
