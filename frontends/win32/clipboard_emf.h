// The diagram as an enhanced metafile, the vector form that Windows programs
// paste (CF_ENHMETAFILE), beside the clipboard's bitmap.
#pragma once

#include <windows.h>

#include "diagram/diagram_parameters.h"

namespace win32ui {

// The circle, arcs and labels that the renderer draws, `scale` (1 … 8) times
// as large, as GDI records on white (the bitmap's background), with a frame
// of the 1× picture's size in pixels of the screen. Null when GDI fails.
HENHMETAFILE diagramMetafile(const diagram::DiagramParameters& parameters, int scale);

// Hands the open clipboard the model's metafile as CF_ENHMETAFILE; the
// clipboard owns it once it takes it.
void putDiagramMetafile(int scale);

}  // namespace win32ui
