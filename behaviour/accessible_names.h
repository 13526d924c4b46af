// What assistive technology is told about the windows' controls: names for
// controls whose face is a picture, a colour or a drawing, or whose caption
// stands in a separate label. Both frontends hand these texts on (Qt's
// accessible names, window texts and IAccessible under Win32).
#pragma once

#include <cstdint>
#include <string>

#include "diagram/diagram_parameters.h"
#include "diagram/element_presets.h"

namespace behaviour {

// Edit box 0 … 7 by the caption beside it: "核电荷", "第1层" … "第7层";
// empty outside.
std::string fieldName(int box);

// A preset button by the species it enters: "Fe³⁺ 铁离子", "Na 钠原子".
std::string presetName(const diagram::ElementPreset& preset);

// A colour (0xRRGGBB): the drop-down's swatches by their names ("黑色",
// "深红" …); any other colour by its parts ("红 18 绿 52 蓝 86").
std::string colourName(std::uint32_t rgb);
// The colour picker itself, which shows the current colour.
std::string colourPickerName(std::uint32_t rgb);

// The canvas as an image: its name is the hint line's species part (or its
// warning when the nuclear charge names no element), its description the
// whole hint line, so a screen reader can announce what is drawn.
struct CanvasText {
    std::string name;
    std::string description;
};
CanvasText canvasText(const diagram::DiagramParameters& parameters);

// The main window's donation picture, which changes on its own.
std::string donationPictureName();

// The element table's search box, whose caption is a separate label.
std::string elementSearchName();

// An element table cell: "铁 Fe", and "26 号元素" as its description.
std::string elementCellName(int atomicNumber);
std::string elementCellDescription(int atomicNumber);

}  // namespace behaviour
