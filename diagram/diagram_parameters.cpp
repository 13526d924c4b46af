/*
 * Owns the program's single diagram model and picture. createDiagramGlobals allocates the picture
 * once and registers releaseDiagramGlobals for exit. setDefaultParameters and setDefaultLayout
 * fill the model, and the release step frees the picture and zeroes the rectangles.
 */
#include "diagram/diagram_parameters.h"

#include <cstdlib>

#include "graphics/bitmap.h"

namespace diagram {

DiagramParameters diagramParameters;
graphics::Bitmap* diagramBitmap = nullptr;

void createDiagramGlobals() {
    static bool created = false;
    if (created) return;
    // Later calls return above, so only one picture is allocated and the exit handler is
    // registered once.
    created = true;

    diagramBitmap = new graphics::Bitmap;
    diagramParameters = DiagramParameters{};
    std::atexit(releaseDiagramGlobals);
}

void setDefaultLayout(DiagramParameters& p) {
    p.nucleusEllipse = {10, 10, 100, 100};
    p.nucleusLabelBox = {25, 40, 90, 90};
    p.shellLabelBoxes[0] = {135, 40, 70, 70};
    // Shell k's box copies shell 1's and moves right by 50 per shell beyond the first: k = 3 gives
    // x = 135 + 100 = 235.
    for (int k = 2; k <= kShellCount; ++k) {
        p.shellLabelBoxes[k - 1] = p.shellLabelBoxes[0];
        p.shellLabelBoxes[k - 1].x = 135.0f + 50.0f * float(k - 1);
    }
    p.bitmapSize.x = 0;
    p.bitmapSize.y = 0;
    p.bitmapSize.height = 120;
}

void setDefaultParameters() {
    DiagramParameters& p = diagramParameters;
    p.nuclearCharge = 118;
    p.shellCounts = {2, 8, 18, 32, 32, 18, 8};
    setDefaultLayout(p);
    p.drawColor = toolkitRgb(0, 0, 0);
}

void releaseDiagramGlobals() {
    if (diagramBitmap) {
        diagramBitmap->Destroy();
        delete diagramBitmap;
        diagramBitmap = nullptr;
    }
    DiagramParameters& p = diagramParameters;
    p.bitmapSize = {};
    p.nucleusEllipse = {};
    p.nucleusLabelBox = {};
    p.shellLabelBoxes = {};
}

}  // namespace diagram
