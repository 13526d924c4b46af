// The main window's layout in 96-dpi pixels: where each control stands in
// the client area (preset buttons: inside the preset group). A frontend
// that places controls itself scales these by its DPI; the Qt window keeps
// its layout file, which must agree (tested).
#pragma once

#include <optional>
#include <string_view>

#include "behaviour/view_types.h"

namespace behaviour {

enum class ControlId {
    Canvas,       // 画板1
    FieldLabels,  // 标签1
    Field1,       // 编辑框1 … Field8 follow in order
    Field8 = Field1 + 7,
    HelpButton,       // 按钮3
    CopyButton,       // 按钮1
    SavePngButton,    // 按钮2
    ColorPicker,      // 颜色选择器1
    DonationNote,     // 标签2
    DonationPicture,  // 图片框2
    PresetGroup,      // 分组框1
    MoreElements,     // 按钮更多元素, inside the preset group
};

constexpr int kMainClientWidth = 920, kMainClientHeight = 416;

Rect96 layoutOf(ControlId control);
// Edit box `box` (0 … 7).
Rect96 fieldLayout(int box);
// A preset button by its short name ("Na1"), inside the preset group;
// none for a name the group has no place for.
std::optional<Rect96> presetLayout(std::string_view shortName);

}  // namespace behaviour
