// The window's saves (PNG, scaled PNG, SVG) against every kind of target:
// the same module as the command line, so the same outcomes, with the
// reason in the words the message box shows.
#include <gtest/gtest.h>

#include <string>

#include "behaviour/export_commands.h"
#include "diagram/diagram_parameters.h"
#include "diagram/diagram_renderer.h"
#include "graphics/graphics_session.h"
#include "platform/files/save_error.h"
#ifndef _WIN32
#include "tests/support/save_targets.h"
#endif

namespace {

struct WindowSave {
    const char* name;
    const char* extension;
    const char* magic;
    behaviour::SaveResult (*run)(const std::string& target);
};

const WindowSave kSaves[] = {
    {"PNG", ".png", "\x89PNG", [](const std::string& t) { return behaviour::savePng(t); }},
    {"scaled PNG", ".png", "\x89PNG", [](const std::string& t) { return behaviour::savePng(t, 4); }},
    {"SVG", ".svg", "<?xml", [](const std::string& t) { return behaviour::saveSvg(t); }},
};

class WindowSaves : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        diagram::createDiagramGlobals();
        graphics::GraphicsSession::Start();
    }
    void SetUp() override { diagram::setDefaultParameters(); }
};

#ifndef _WIN32
TEST_F(WindowSaves, EveryFormatReplacesOnlyFilesAndSaysWhyItRefuses) {
    for (const WindowSave& save : kSaves) {
        for (const save_targets::Target& target : save_targets::all()) {
            SCOPED_TRACE(std::string(save.name) + " to a " + target.name);
            const save_targets::Stage stage(target.kind, save.extension);
            if (!stage.unavailable().empty()) {
                std::printf("skipped %s: %s\n", target.name, stage.unavailable().c_str());
                continue;
            }
            const behaviour::SaveResult result = save.run(stage.path());
            stage.check(result.saved(), save.magic);
            EXPECT_EQ(result.error.reason, target.refusal);
            if (!target.saves) {
                EXPECT_EQ(behaviour::saveFailureReason(result), files::describe(target.refusal) + "。");
            }
        }
    }
}
#endif

TEST_F(WindowSaves, AFailedEncodingIsNotReportedAsAFileFault) {
    const behaviour::SaveResult result{{}, 3};
    EXPECT_FALSE(result);
    EXPECT_NE(behaviour::saveFailureReason(result).find("3"), std::string::npos);
    EXPECT_FALSE((behaviour::SaveResult{{files::Reason::DiskFull, 0}}));
    EXPECT_TRUE(behaviour::SaveResult{});
}

}  // namespace
