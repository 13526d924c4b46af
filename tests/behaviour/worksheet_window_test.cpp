// The worksheet window's view model: editing the list, the sheet it makes,
// the diagrams the canvas may add, the print range and the export rows.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "behaviour/texts.h"
#include "behaviour/worksheet_window.h"
#include "diagram/diagram_renderer.h"
#include "diagram/species_parser.h"
#include "tests/support/temp_dir.h"

namespace {

using behaviour::WorksheetList;
using worksheet::Exercise;

// Parses a formula for the tests below; a failed parse is reported as a non-fatal failure that
// names the text, so the case that broke is visible.
diagram::Species species(const char* text) {
    const auto s = diagram::parseSpecies(text);
    EXPECT_TRUE(s.has_value()) << text;
    return *s;
}

// Joins the window's rows with '|' between them and none in front, so a list of two rows gives
// "row1|row2" and an empty list gives "".
std::string joined(const WorksheetList& list) {
    std::string text;
    for (const std::string& row : list.rows()) {
        if (!text.empty()) text += '|';
        text += row;
    }
    return text;
}

// Typed lists take the full-width comma and "、" as separators as well as ",", and each row shows
// the formula with a superscript charge, two spaces, then the name.
TEST(WorksheetList, EditsKeepTheOrderAndRefuseWhatLeavesTheList) {
    WorksheetList list;
    std::string why;
    ASSERT_TRUE(list.add(species("Na"), why));
    ASSERT_TRUE(list.addTyped("Na+，Cl、Cl-", why)) << why;
    EXPECT_EQ(joined(list), "Na  钠原子|Na⁺  钠离子|Cl  氯原子|Cl⁻  氯离子");

    // move(i, d) shifts item i by d places: item 3 moves up three to index 0, and then move(0, 1)
    // swaps the first two.
    EXPECT_TRUE(list.move(3, -3));
    EXPECT_EQ(joined(list), "Cl⁻  氯离子|Na  钠原子|Na⁺  钠离子|Cl  氯原子");
    EXPECT_TRUE(list.move(0, 1));
    EXPECT_EQ(joined(list), "Na  钠原子|Cl⁻  氯离子|Na⁺  钠离子|Cl  氯原子");
    // With four items, moves off either end are refused, and so is a move from index 4, which is
    // one past the last item.
    EXPECT_FALSE(list.move(0, -1));
    EXPECT_FALSE(list.move(3, 1));
    EXPECT_FALSE(list.move(4, -1));
    // Removing index 1 drops Cl⁻. With three items left, index 3 and -1 are both out of range and
    // are refused.
    EXPECT_TRUE(list.remove(1));
    EXPECT_FALSE(list.remove(3));
    EXPECT_FALSE(list.remove(-1));
    EXPECT_EQ(joined(list), "Na  钠原子|Na⁺  钠离子|Cl  氯原子");

    // A typed list goes in whole or not at all.
    EXPECT_FALSE(list.addTyped("K, Qq, Ca", why));
    // The message counts items from 1 and quotes the rejected text, so 'Qq', the second item, is
    // reported as item 2.
    EXPECT_NE(why.find("item 2 of the list: 'Qq'"), std::string::npos) << why;
    // A list of only spaces and separators is refused. The size is still 3 after both refusals, so
    // neither call added anything.
    EXPECT_FALSE(list.addTyped(" ，、", why));
    EXPECT_EQ(list.size(), 3);

    // After clear() the list is not ready, and its status is the empty-worksheet text.
    list.clear();
    EXPECT_FALSE(list.ready());
    EXPECT_EQ(list.status(), behaviour::texts::worksheetEmpty);
}

TEST(WorksheetList, TheCapHoldsForPicksAndTypedLists) {
    WorksheetList list;
    std::string why;
    std::string typed = "H";
    // Builds kMaxSpecies - 1 entries, "H" plus kMaxSpecies - 2 copies of ",H", which leaves room
    // for exactly one more.
    for (std::size_t i = 1; i < worksheet::kMaxSpecies - 1; ++i) typed += ",H";
    ASSERT_TRUE(list.addTyped(typed, why)) << why;
    // Two more species would pass the cap, so the whole typed list is refused. The refusal text
    // must contain "2001".
    EXPECT_FALSE(list.addTyped("He,Li", why));
    EXPECT_NE(why.find("2001"), std::string::npos) << why;
    // A single pick takes the last free place, the next pick is refused, and the size ends exactly
    // at the cap.
    EXPECT_TRUE(list.add(species("He"), why));
    EXPECT_FALSE(list.add(species("Li"), why));
    EXPECT_EQ(list.size(), int(worksheet::kMaxSpecies));
}

TEST(WorksheetList, ExerciseAnswerKeyAndSeedShapeTheSheet) {
    WorksheetList list;
    std::string why;
    // Four species fit on one page, and the status gives the number of species and the number of
    // pages.
    ASSERT_TRUE(list.addTyped("Na,Mg2+,Cl-,Fe3+", why));
    EXPECT_EQ(list.sheet(0).pageCount(), 1);
    EXPECT_EQ(list.status(), "4 个粒子，共 1 页");

    // The Counts exercise, with the answer key left at its default, adds a second page. That page
    // is marked as an answer page, and its first text run is "答案".
    list.exercise = Exercise::Counts;
    const worksheet::Worksheet withKey = list.sheet(0);
    EXPECT_EQ(withKey.pageCount(), 2);
    EXPECT_TRUE(withKey.isAnswerPage(1));
    EXPECT_EQ(withKey.page(1).texts.front().runs.front().text, "答案");
    // With answerKey off, the same sheet has only one page, and that page is not an answer page.
    list.answerKey = false;
    EXPECT_EQ(list.sheet(0).pageCount(), 1);
    EXPECT_FALSE(list.sheet(0).isAnswerPage(0));

    // The seed orders the sheet, never the list the window shows.
    list.seed = 7;
    // The expected order comes from worksheet::shuffled with the same seed. Page 0's diagrams must
    // follow it by nuclear charge, while the list's first item stays Na (charge 11).
    const std::vector<diagram::Species> expected = worksheet::shuffled(list.species(), 7);
    const diagram::DocumentPage page = list.sheet(0).page(0);
    ASSERT_EQ(page.diagrams.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(page.diagrams[i].parameters.nuclearCharge, expected[i].nuclearCharge()) << i;
    EXPECT_EQ(list.species().front().nuclearCharge(), 11);
}

// Each case sets a charge and shells and asks for the matching species. Na with 2,8,2 is accepted
// as the anion. Excited fillings, negative counts, charge 0, 119 and -5, and two counts of
// INT32_MAX are all refused.
TEST(WorksheetWindow, OnlyGroundStateDiagramsOfASpeciesAreAdded) {
    const struct {
        int charge;
        std::array<std::int32_t, diagram::kShellCount> shells;
        const char* formula;  // null: not a species
    } kCases[] = {
        {11, {2, 8, 1}, "Na"},
        {11, {2, 8}, "Na⁺"},
        {26, {2, 8, 13}, "Fe³⁺"},
        {17, {2, 8, 8}, "Cl⁻"},
        {118, {2, 8, 18, 32, 32, 18, 8}, "Og"},
        {11, {2, 8, 2}, "Na⁻"},
        {11, {2, 8, 0, 1}, nullptr},  // excited
        {11, {2, 7, 2}, nullptr},     // excited
        {11, {2, -8, 1}, nullptr},
        {0, {}, nullptr},
        {119, {2, 8}, nullptr},
        {-5, {2}, nullptr},
        {1, {2147483647, 2147483647}, nullptr},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.charge);
        diagram::DiagramParameters parameters;
        parameters.nuclearCharge = c.charge;
        parameters.shellCounts = c.shells;
        const auto found = behaviour::speciesOfDiagram(parameters);
        if (!c.formula) {
            EXPECT_FALSE(found.has_value());
            continue;
        }
        ASSERT_TRUE(found.has_value());
        // The found element and charge are turned back into a formula with superscript charge, so
        // "Fe³⁺" checks both the element and the charge.
        EXPECT_EQ(diagram::speciesFormula(*found->element, found->charge), c.formula);
    }
}

// from and to count pages from 1, and the result lists zero-based page indices. {3,0,0} gives
// every page. {3,2,9} is clipped to {1,2}. A reversed range like 3-2, or a range past the end like
// 5-6, gives nothing.
TEST(WorksheetWindow, PrintRangesAreClippedToTheDocument) {
    const struct {
        int pages, from, to;
        std::vector<int> expected;
    } kCases[] = {
        {3, 0, 0, {0, 1, 2}}, {3, 2, 3, {1, 2}}, {3, 2, 9, {1, 2}}, {3, 3, 2, {}},
        {3, 0, 2, {0, 1}},    {3, 5, 6, {}},     {1, 1, 1, {0}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::to_string(c.from) + "-" + std::to_string(c.to));
        EXPECT_EQ(behaviour::pagesToPrint(c.pages, c.from, c.to), c.expected);
    }
}

TEST(WorksheetWindow, ExportRowsNameTheirFilesAndReportFailures) {
    // For each export row, the extension is added unless the name already ends in it, whatever its
    // case, so "a.txt" becomes "a.txt.<ext>". Each format is available, and sheetFormatOf maps
    // "x.<ext>" back to that row's format.
    for (const behaviour::SheetExportAction& row : behaviour::sheetExportActions()) {
        SCOPED_TRACE(std::string(row.name));
        const std::string ext(row.extension);
        EXPECT_EQ(behaviour::sheetTargetName(row, "a"), "a." + ext);
        EXPECT_EQ(behaviour::sheetTargetName(row, "a." + ext), "a." + ext);
        std::string upper = "A." + ext;
        for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(behaviour::sheetTargetName(row, upper), upper);
        EXPECT_EQ(behaviour::sheetTargetName(row, "a.txt"), "a.txt." + ext);
        EXPECT_TRUE(sheetFormatAvailable(row.format));
        EXPECT_EQ(sheetFormatOf("x." + ext), row.format);
    }

    WorksheetList list;
    std::string why;
    ASSERT_TRUE(list.addTyped("Na,Cl-", why));
    list.exercise = Exercise::Label;
    test_files::TempDir dir;
    // The second-to-last row is taken as the SVG action, and the ASSERT guards that position.
    const behaviour::SheetExportAction& svg =
        behaviour::sheetExportActions()[behaviour::sheetExportActions().size() - 2];
    ASSERT_EQ(svg.id, behaviour::SheetExportId::SaveSvg);

    // The SVG save writes one file per page, adding "-1", "-2" to the chosen base name. The Label
    // sheet of two species gives two files, and both must exist on disk.
    const behaviour::SheetSaveOutcome saved = behaviour::saveSheet(svg, list.sheet(0), dir.filePath("练习"));
    ASSERT_TRUE(saved.written) << saved.failureMessage;
    EXPECT_EQ(saved.files, (std::vector<std::string>{dir.filePath("练习-1.svg"), dir.filePath("练习-2.svg")}));
    for (const std::string& file : saved.files) EXPECT_TRUE(std::filesystem::exists(std::filesystem::u8path(file)));

    // Saving into a folder that does not exist reports failure. No files are listed, the title is
    // the save-failed text, and the message contains the attempted path.
    const std::string missing = dir.filePath("无此文件夹/表");
    const behaviour::SheetSaveOutcome failed = behaviour::saveSheet(svg, list.sheet(0), missing);
    EXPECT_FALSE(failed.written);
    EXPECT_TRUE(failed.files.empty());
    EXPECT_EQ(failed.failureTitle, behaviour::texts::saveFailedTitle);
    EXPECT_NE(failed.failureMessage.find(missing), std::string::npos) << failed.failureMessage;
}

}  // namespace
