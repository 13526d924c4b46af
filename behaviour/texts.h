// Every text both windows show, in one place (UTF-8): the frontends convert
// to their own strings and type none of these themselves. Texts the Qt
// layout file holds for its own controls stay there as well.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "diagram/species.h"
#include "diagram/species_table.h"

namespace behaviour::texts {

// The main window (the Qt layout file holds its own copy; a Qt test
// checks that the two agree).
inline constexpr std::string_view mainWindowTitle = "Zelvaro      作者：Zelvaro 开发者";
inline constexpr std::string_view fieldLabels =
    "核电荷\r\n\r\n第1层\r\n\r\n第2层\r\n\r\n第3层\r\n\r\n第4层\r\n\r\n第5层\r\n\r\n第6层\r\n\r\n第7层";
inline constexpr std::string_view donationNote =
    "打赏作者：\r\n  本软件绝对免费\r\n  打赏纯属个人支持\r\n\r\n  有钱的捧个钱场\r\n  没钱的捧个人场\r\n"
    "  打赏金额不限\r\n  望您支持作者\r\n  \r\n  扫描以下二维码打赏\r\n  以下二维码随机生成";
inline constexpr std::string_view helpButton = "帮助";
inline constexpr std::string_view copyButton = "复制到剪切板";
inline constexpr std::string_view savePngButton = "保存透明PNG";
inline constexpr std::string_view presetGroup = "常用元素的结构示意图";
inline constexpr std::string_view moreElementsButton = "更多元素…";
inline constexpr std::string_view moreElementsTip = "元素周期表：所有元素及其常见离子（Ctrl+E）";

// The help window (the Qt layout file holds its own copy).
inline constexpr std::string_view helpWindowTitle = "帮助窗口";
inline constexpr std::string_view aboutText = "Zelvaro\r\n版本：1.5\r\n状态：正式版\r\n\r\n最后更新：\r\n2018.7.17";

// Saving.
inline constexpr std::string_view replaceTitle = "确认另存为";
inline constexpr std::string_view saveFailedTitle = "保存失败";
// "“name”已存在。\n要替换它吗？" for the file name (no folder) about to be replaced.
std::string replaceQuestion(std::string_view fileName);
// "文件夹“folder”不存在。"
std::string missingFolder(std::string_view folder);
// "无法保存文件“target”。\n" followed by why.
std::string saveFailed(std::string_view target, std::string_view reason);

// The element table window.
inline constexpr std::string_view elementTableTitle = "元素周期表";
inline constexpr std::string_view searchLabel = "查找：";
inline constexpr std::string_view searchPlaceholder = "元素符号、中文名或离子，如 Fe、铁、Fe3+；回车显示";
inline constexpr std::string_view choosePrompt = "点选一个元素，再选原子或离子。";
// "26 Fe 铁"-style tool tip of a cell: number, Chinese name, symbol.
std::string elementTip(const diagram::Element& element);
// "26 号元素 铁（Fe）  [Ar] 3d⁶ 4s²": the chosen element's line.
std::string chosenElement(const diagram::Element& element);
// "Fe³⁺  铁离子": a pick button.
std::string speciesChoice(std::string_view formula, std::string_view name);
// "已显示 Fe³⁺ 铁离子": what a pick put into the main window.
std::string speciesShown(const diagram::Species& species);

// The worksheet window.
inline constexpr std::string_view worksheetTitle = "工作表";
// The element table's pick button, and the canvas menu's item (Ctrl+W).
inline constexpr std::string_view addToWorksheet = "加入工作表";
inline constexpr std::string_view addToWorksheetTip = "把所选粒子加入工作表，并打开工作表窗口（Ctrl+W）";
inline constexpr std::string_view worksheetTypePlaceholder = "输入粒子，如 Na、Na+、Cl-，用逗号或顿号分隔；回车加入";
inline constexpr std::string_view worksheetAdd = "加入";
inline constexpr std::string_view worksheetMoveUp = "上移";
inline constexpr std::string_view worksheetMoveDown = "下移";
inline constexpr std::string_view worksheetRemove = "删除";
inline constexpr std::string_view worksheetClear = "清空";
inline constexpr std::string_view worksheetExercise = "练习：";
inline constexpr std::string_view worksheetAnswerKey = "附答案";
inline constexpr std::string_view worksheetShuffle = "打乱顺序，种子：";
inline constexpr std::string_view worksheetPrint = "打印…";
inline constexpr std::string_view worksheetPreview = "第 1 页预览";
inline constexpr std::string_view worksheetEmpty = "工作表是空的：在元素周期表中选粒子后点“加入工作表”，或在上面输入。";
inline constexpr std::string_view canvasNotASpecies = "画板上的示意图不是某种原子或离子的基态，不能加入工作表。";
inline constexpr std::string_view printFailedTitle = "打印失败";
// Screen readers' names of the worksheet window's uncaptioned controls.
inline constexpr std::string_view worksheetTypeName = "输入粒子";
inline constexpr std::string_view worksheetListName = "工作表中的粒子";
inline constexpr std::string_view noPagesInRange = "所选页码范围内没有页面。";
// "已加入 Fe³⁺ 铁离子": what a pick added to the worksheet.
std::string speciesAdded(const diagram::Species& species);
// The same, then the list's status line: "已加入 …；共 3 种粒子…".
std::string speciesAdded(const diagram::Species& species, std::string_view status);
// "已导出 2 个文件：sheet-1.png …": the files a worksheet export wrote.
std::string sheetExported(const std::vector<std::string>& files);
// "已送去打印：title".
std::string sentToPrinter(std::string_view title);

}  // namespace behaviour::texts
