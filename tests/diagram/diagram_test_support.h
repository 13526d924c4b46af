// Shared by the diagram tests: the program's start-up for one test process
// and the model's reset. The picture's pixels: test_image::pixelsOf.
#pragma once

#include <gtest/gtest.h>

#include "graphics/bitmap.h"
#include "diagram/diagram_parameters.h"
#include "graphics/graphics_session.h"
#include "tests/support/pixels.h"

namespace diagram_test {

// What the program does around its window: the globals, then the engine;
// at the end the picture is disposed before the engine stops, as the
// window's destruction does.
class DiagramEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        diagram::createDiagramGlobals();
        graphics::GraphicsSession::InitializeModule();
    }
    void TearDown() override {
        if (diagram::diagramBitmap) diagram::diagramBitmap->DisposeBitmap();
        graphics::GraphicsSession::Stop();
    }
};

// The defaults with a transparent background.
inline void resetModel() {
    diagram::setDefaultParameters();
    diagram::diagramParameters.whiteBackground = 0;
}

}  // namespace diagram_test
