// Turns the model into a picture and leaves a copy of it in diagramBitmap.
#pragma once

#include <array>
#include <cstdint>

#include "diagram/diagram_parameters.h"

namespace diagram {

// Width of the picture: 180, plus 50 for each shell beyond the first up to
// the outermost one among shells 2..7 whose count is above 0. Shell 1 never
// widens it.
int widthForShells(const std::array<std::int32_t, kShellCount>& shellCounts);

// Scale factors renderDiagram accepts; others are clamped into this range.
inline constexpr int kMinRenderScale = 1;
inline constexpr int kMaxRenderScale = 8;

// Draws the nucleus with "+charge" and one bracket with its count per
// occupied shell, on a fresh picture with fresh tools, then hands a copy to
// diagramBitmap (which drops its previous picture) and releases everything
// else. Sets bitmapSize's width (unscaled) and resets whiteBackground after
// using it. `scale` draws the same picture `scale` times as large: every
// length, the pen width and the em size, at `scale` × 96 dpi; 1 is the
// picture of the window at 96 dpi, and fractions (1.25, 1.5) draw it for a
// screen of more dots.
// Needs createDiagramGlobals and a started graphics session; failures of
// single steps leave parts undrawn and are not reported.
void renderDiagram(float scale = 1);

}  // namespace diagram
