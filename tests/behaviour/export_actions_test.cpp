// The export table: the rows both windows loop over, the replace question
// and a save's outcome.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "behaviour/export_actions.h"
#include "behaviour/texts.h"
#include "diagram/diagram_parameters.h"
#include "diagram/diagram_renderer.h"
#include "graphics/bitmap.h"
#include "graphics/graphics_session.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;
using behaviour::ExportAction;
using behaviour::ExportId;
using behaviour::ExportKind;
using behaviour::Shortcut;

namespace {

TEST(ExportTable, RowsAreCompleteAndFindable) {
    std::set<std::string_view> names, menuTexts;
    for (const ExportAction& action : behaviour::exportActions()) {
        EXPECT_EQ(&behaviour::exportAction(action.id), &action);
        EXPECT_TRUE(names.insert(action.name).second) << action.name;
        EXPECT_TRUE(menuTexts.insert(action.menuText).second) << action.menuText;
        EXPECT_GE(action.scale, 1);
        EXPECT_LE(action.scale, 8);
        if (action.kind == ExportKind::Save) {
            EXPECT_TRUE(action.targetName && action.write) << action.name;
            EXPECT_FALSE(action.filterLabel.empty()) << action.name;
            EXPECT_TRUE(action.filterPattern.starts_with("*.")) << action.name;
        }
    }
    // The buttons' shortcuts run the window-sized copy and PNG save.
    EXPECT_EQ(behaviour::exportActionFor(Shortcut::CtrlC), &behaviour::exportAction(ExportId::Copy));
    EXPECT_EQ(behaviour::exportActionFor(Shortcut::CtrlS), &behaviour::exportAction(ExportId::SavePng));
    EXPECT_EQ(behaviour::exportActionFor(Shortcut::None), nullptr);
    EXPECT_EQ(behaviour::exportAction(ExportId::Copy4x).scale, 4);
    EXPECT_EQ(behaviour::exportAction(ExportId::SavePng4x).scale, 4);
}

// ".png" added by the program makes another file than the dialog asked
// about; the SVG dialog adds its ending and asks itself.
TEST(ExportTable, ReplaceQuestionOnlyWhereNobodyAskedYet) {
    const ExportAction& png = behaviour::exportAction(ExportId::SavePng);
    const ExportAction& svg = behaviour::exportAction(ExportId::SaveSvg);
    const ExportAction& copy = behaviour::exportAction(ExportId::Copy);
    const struct {
        const ExportAction& action;
        const char* chosen;
        bool exists, dialogAsked, asks;
    } cases[] = {
        {png, "a", true, true, true},      {png, "a", false, true, false},  {png, "a.png", true, true, false},
        {png, "a.png", true, false, true}, {png, "a", true, false, true},   {png, "x.PNG", true, true, true},
        {svg, "a", true, false, false},    {copy, "a", true, false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(behaviour::needsReplaceQuestion(c.action, c.chosen, c.exists, c.dialogAsked), c.asks)
            << c.action.name << " " << c.chosen << " exists " << c.exists << " asked " << c.dialogAsked;
}

class ExportRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        diagram::createDiagramGlobals();
        graphics::GraphicsSession::Start();
    }
    void SetUp() override { diagram::setDefaultParameters(); }
    test_files::TempDir temp;
    fs::path folder = temp.path();
};

// Every save row writes its file under its name rule, whole, and says why
// when it cannot: a new row is covered here as it is added.
TEST_F(ExportRun, EverySaveRowWritesOrSaysWhy) {
    int row = 0;
    for (const ExportAction& action : behaviour::exportActions()) {
        if (action.kind != ExportKind::Save) continue;
        // UTF-8 names in and out; an ASCII folder keeps them so on every system.
        const std::string chosen = (folder / ("row" + std::to_string(++row))).string();
        const behaviour::SaveOutcome saved = behaviour::runSave(action, chosen);
        EXPECT_TRUE(saved.written) << action.name;
        EXPECT_EQ(saved.target, action.targetName(chosen));
        EXPECT_TRUE(saved.target.ends_with(action.filterPattern.substr(1))) << saved.target;
        const fs::path written = fs::u8path(saved.target);
        ASSERT_TRUE(fs::is_regular_file(written)) << saved.target;
        EXPECT_GT(fs::file_size(written), 0u) << action.name;
        EXPECT_TRUE(saved.failureMessage.empty());

        const std::string nowhere = (folder / "no-such" / "x").string();
        const behaviour::SaveOutcome failed = behaviour::runSave(action, nowhere);
        EXPECT_FALSE(failed.written) << action.name;
        EXPECT_EQ(failed.failureTitle, "保存失败");
        // The file, then a reason (which reason a missing folder gives is the
        // writer's: the system's PNG encoder on Windows says less).
        const std::string named = behaviour::texts::saveFailed(action.targetName(nowhere), "");
        EXPECT_TRUE(failed.failureMessage.starts_with(named)) << failed.failureMessage;
        EXPECT_GT(failed.failureMessage.size(), named.size()) << failed.failureMessage;
    }
    // The scale reaches the writer.
    EXPECT_TRUE(behaviour::runSave(behaviour::exportAction(ExportId::SavePng4x), (folder / "big").string()).written);
    EXPECT_EQ(diagram::diagramBitmap->GetImageWidth(), 1920u);
    EXPECT_EQ(diagram::diagramParameters.whiteBackground, 0);
}

}  // namespace
