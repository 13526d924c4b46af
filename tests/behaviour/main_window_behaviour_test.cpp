// The window's behaviour over a stand-in for a frontend's controls: the boxes
// start with the layout's texts and raise their text-changed event, nested,
// on every write that changes them, as the toolkits do.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "behaviour/donation_choice.h"
#include "behaviour/element_table.h"
#include "behaviour/export_commands.h"
#include "behaviour/main_window_behaviour.h"
#include "diagram/diagram_parameters.h"
#include "graphics/bitmap.h"
#include "graphics/graphics_session.h"
#include "tests/support/paint_target.h"

namespace {

class FakeWindow : public behaviour::MainWindowView {
public:
    std::u16string fieldText(int box) const override { return fields[box]; }
    void setFieldText(int box, std::u16string_view text) override {
        if (fields[box] == text) return;
        fields[box] = text;
        events.push_back(box);
        window.fieldChanged(box);  // the toolkit's text-changed event
    }
    void invalidateCanvas() override { ++invalidations; }
    void showDonationPicture(int picture) override { pictures.push_back(picture); }

    // The user types `text` into box `box`.
    void type(int box, std::u16string text) {
        fields[box] = std::move(text);
        window.fieldChanged(box);
    }

    std::array<std::u16string, behaviour::kFieldCount> fields{u"118", u"2", u"8", u"18", u"32", u"32", u"18", u"8"};
    std::vector<int> events;  // boxes whose text-changed event ran, in order
    std::vector<int> pictures;
    int invalidations = 0;
    behaviour::MainWindowBehaviour window{*this};
};

class MainWindowBehaviourTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { diagram::createDiagramGlobals(); }
    void SetUp() override { view.window.created(); }
    void TearDown() override { view.window.destroyed(); }

    std::array<std::u16string, behaviour::kFieldCount> texts() const { return view.fields; }
    FakeWindow view;
};

using Texts = std::array<std::u16string, behaviour::kFieldCount>;

TEST_F(MainWindowBehaviourTest, CreatedWritesTheDefaultsAndShowsADonationPicture) {
    EXPECT_EQ(texts(), (Texts{u"118", u"2", u"8", u"18", u"32", u"32", u"18", u"8"}));
    EXPECT_EQ(diagram::diagramParameters.nuclearCharge, 118);
    EXPECT_EQ(diagram::diagramParameters.whiteBackground, 0);
    ASSERT_EQ(view.pictures.size(), 1u);
    EXPECT_GE(view.pictures[0], 1);
    EXPECT_LE(view.pictures[0], behaviour::kDonationPictures);
}

TEST_F(MainWindowBehaviourTest, ExactlyZeroEmptiesTheLaterBoxes) {
    const struct {
        int box;
        std::u16string text;
        Texts expected;
    } cases[] = {
        {3, u"0", {u"118", u"2", u"8", u"0", u"0", u"0", u"0", u"0"}},
        {0, u"0", {u"0", u"0", u"0", u"0", u"0", u"0", u"0", u"0"}},
        {7, u"0", {u"118", u"2", u"8", u"18", u"32", u"32", u"18", u"0"}},
        // Not exactly "0": nothing else changes.
        {3, u"00", {u"118", u"2", u"8", u"00", u"32", u"32", u"18", u"8"}},
        {3, u" 0", {u"118", u"2", u"8", u" 0", u"32", u"32", u"18", u"8"}},
        {3, u"", {u"118", u"2", u"8", u"", u"32", u"32", u"18", u"8"}},
        {3, u"０", {u"118", u"2", u"8", u"０", u"32", u"32", u"18", u"8"}},
    };
    for (const auto& c : cases) {
        view.window.applyPreset(118, 2, 8, 18, 32, 32, 18, 8);
        view.type(c.box, c.text);
        EXPECT_EQ(texts(), c.expected) << "box " << c.box;
    }
}

TEST_F(MainWindowBehaviourTest, EveryChangeReadsTheBoxesIntoTheModelAndInvalidates) {
    const int before = view.invalidations;
    view.type(0, u"１１");  // full-width digits read as 11
    EXPECT_EQ(diagram::diagramParameters.nuclearCharge, 11);
    EXPECT_EQ(view.invalidations, before + 1);
    view.type(2, u"0");
    // Box 2 and the five boxes after it changed, each one read and invalidated.
    EXPECT_EQ(view.invalidations, before + 1 + 6);
    EXPECT_EQ(diagram::diagramParameters.shellCounts, (std::array<std::int32_t, 7>{2, 0, 0, 0, 0, 0, 0}));
}

TEST_F(MainWindowBehaviourTest, APresetWritesTheEightBoxesInOrder) {
    view.events.clear();
    const diagram::ElementPreset* na = diagram::findPreset("Na");
    ASSERT_NE(na, nullptr);
    view.window.applyPreset(*na);
    EXPECT_EQ(texts(), (Texts{u"11", u"2", u"8", u"1", u"0", u"0", u"0", u"0"}));
    // Shell 4's "0" empties boxes 5 to 7, each nested in the one before,
    // before the preset reaches them with the texts they already hold.
    EXPECT_EQ(view.events, (std::vector<int>{0, 3, 4, 5, 6, 7}));
    EXPECT_EQ(diagram::diagramParameters.nuclearCharge, 11);
}

// A species from the element table goes in as a preset does: all eight
// boxes, whatever they held.
TEST_F(MainWindowBehaviourTest, ASpeciesIsAppliedAsAPreset) {
    view.type(7, u"5");
    const auto cu = behaviour::searchSpecies("Cu2+");
    ASSERT_TRUE(cu.species);
    view.window.applySpecies(*cu.species);
    EXPECT_EQ(texts(), (Texts{u"29", u"2", u"8", u"17", u"0", u"0", u"0", u"0"}));
    EXPECT_EQ(diagram::diagramParameters.nuclearCharge, 29);
    EXPECT_EQ(diagram::diagramParameters.shellCounts, (std::array<std::int32_t, 7>{2, 8, 17, 0, 0, 0, 0}));
}

TEST_F(MainWindowBehaviourTest, PaintCanvasDrawsTheDiagramOnWhite) {
    test_dc::PaintTarget store(300, 150, test_dc::PaintTarget::Kind::Opaque);
    ASSERT_NE(store.dc(), nullptr);
    view.window.applyPreset(11, 2, 8, 1, 0, 0, 0, 0);
    view.window.colorPicked(0x0000FF);  // toolkit colour: red in the low byte
    view.window.paintCanvas(store.dc());
    EXPECT_EQ(diagram::diagramParameters.drawColor, 0x0000FFu);
    // Outside the picture the canvas is white; the circle's left edge is red.
    EXPECT_EQ(store.pixel(290, 140), 0xFFFFFFFFu);
    bool red = false;
    for (int x = 5; x < 15; ++x) red = red || store.pixel(x, 60) == 0xFFFF0000u;
    EXPECT_TRUE(red);
}

TEST(DonationChoice, NumbersMapOntoNineteenPictures) {
    const int expected[] = {0, 1, 2, 3, 4, 5, 6, 6, 7, 8, 9, 10, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 0};
    for (int number = 0; number <= behaviour::kDonationNumbers + 1; ++number)
        EXPECT_EQ(behaviour::donationPictureForNumber(number), expected[number]) << number;
    for (int i = 0; i < 200; ++i) {
        const int n = behaviour::drawDonationNumber();
        EXPECT_GE(n, 1);
        EXPECT_LE(n, behaviour::kDonationNumbers);
    }
}

TEST(ExportNaming, PngIsAddedUnlessTheLastFourBytesAreExactlyDotPng) {
    const struct {
        const char* chosen;
        const char* target;
    } cases[] = {{"a", "a.png"},   {"a.png", "a.png"}, {"x.PNG", "x.PNG.png"}, {"a.p", "a.p.png"}, {"原子", "原子.png"},
                 {".png", ".png"}, {"", ".png"}};
    for (const auto& c : cases) EXPECT_EQ(behaviour::pngTargetName(c.chosen), c.target) << c.chosen;
}

TEST(ExportCommands, TheClipboardPictureIsABmpOnWhiteAndTheFlagEndsAtZero) {
    diagram::createDiagramGlobals();
    ASSERT_TRUE(graphics::GraphicsSession::Start());
    diagram::setDefaultParameters();
    const graphics::ByteArray bmp = behaviour::renderClipboardBmp();
    ASSERT_GT(bmp.size(), 54u);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    EXPECT_EQ(diagram::diagramParameters.whiteBackground, 0);
    diagram::diagramBitmap->DisposeBitmap();
    graphics::GraphicsSession::Stop();
}

}  // namespace
