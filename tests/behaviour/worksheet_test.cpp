// The worksheet's pages: pagination, exercise forms and their answer key,
// the shuffle, and the cap on a sheet's size.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "behaviour/worksheet.h"
#include "diagram/species_parser.h"

namespace {

using worksheet::Exercise;
using worksheet::Worksheet;

// A name that fails to parse records a failure and is left out, so the list can be shorter than
// names.
std::vector<diagram::Species> speciesList(const std::vector<const char*>& names) {
    std::vector<diagram::Species> list;
    for (const char* name : names) {
        const auto s = diagram::parseSpecies(name);
        EXPECT_TRUE(s.has_value()) << name;
        if (s) list.push_back(*s);
    }
    return list;
}

std::vector<diagram::Species> repeated(std::size_t count) {
    // count copies of one parsed Na+, enough to test pagination without varying the diagrams.
    return std::vector<diagram::Species>(count, speciesList({"Na+"}).front());
}

// Every run of every text on the page, one string per text.
std::vector<std::string> textsOf(const diagram::DocumentPage& page) {
    std::vector<std::string> texts;
    for (const diagram::PageText& t : page.texts) {
        std::string joined;
        for (const diagram::TextRun& run : t.runs) joined += run.text;
        texts.push_back(joined);
    }
    return texts;
}

// Whole-text equality, not a substring search.
bool has(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(Worksheet, PagesHoldFourteenDiagramsAndAFooterWhenThereAreSeveral) {
    struct Case {
        std::size_t species;
        Exercise exercise;
        int pages, lastPageDiagrams;
    };
    // With 14 per page, 15 species need 2 pages with 1 on the last; an exercise doubles that with
    // its key, so 15 Counts gives 4 pages ending on 1 and 28 Label gives 4 ending on 14; 2000 is
    // 142 full pages plus 12.
    const Case kCases[] = {
        {1, Exercise::None, 1, 1},    {14, Exercise::None, 1, 14},  {15, Exercise::None, 2, 1},
        {15, Exercise::Counts, 4, 1}, {28, Exercise::Label, 4, 14}, {2000, Exercise::None, 143, 12},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.species);
        const Worksheet sheet(repeated(c.species), 0, c.exercise);
        EXPECT_EQ(Worksheet::perPage(), 14);
        ASSERT_EQ(sheet.pageCount(), c.pages);
        EXPECT_EQ(sheet.page(c.pages - 1).diagrams.size(), std::size_t(c.lastPageDiagrams));
        const std::vector<std::string> last = textsOf(sheet.page(c.pages - 1));
        // The footer reads page N of N on the last page, N being setPages(), and is expected only
        // when that is more than one.
        const int setPages = sheet.setPages();
        const bool footer = std::any_of(last.begin(), last.end(), [&](const std::string& t) {
            return t.find("第 " + std::to_string(setPages) + " 页，共 " + std::to_string(setPages) + " 页") !=
                   std::string::npos;
        });
        EXPECT_EQ(footer, setPages > 1);
    }
}

TEST(Worksheet, DiagramsSitInTwoColumnsAtTheirOwnWidth) {
    // H gives the narrowest diagram and Og the widest; the given colour must reach each diagram's
    // parameters.
    const Worksheet sheet(speciesList({"H", "Og", "Na"}), diagram::toolkitRgb(0xC0, 0, 0));
    const diagram::DocumentPage page = sheet.page(0);
    ASSERT_EQ(page.diagrams.size(), 3u);
    const diagram::PageDiagram& h = page.diagrams[0];
    const diagram::PageDiagram& og = page.diagrams[1];
    // Columns start at 15 and 110; Og fills its 85-wide column while H keeps the 180:120 aspect at
    // a smaller width.
    EXPECT_DOUBLE_EQ(h.x, 15);
    EXPECT_DOUBLE_EQ(og.x, 110);
    EXPECT_DOUBLE_EQ(og.width, 85);  // the widest diagram fills a column
    EXPECT_NEAR(h.width / h.height, 180.0 / 120.0, 1e-9);
    // The third diagram wraps onto a row below H.
    EXPECT_GT(page.diagrams[2].y, h.y);
    EXPECT_EQ(og.parameters.nuclearCharge, 118);
    EXPECT_EQ(og.parameters.drawColor, diagram::toolkitRgb(0xC0, 0, 0));
    EXPECT_EQ(og.parameters.nucleusLabelBox.width, 90);  // laid out, not left empty
    const std::vector<std::string> texts = textsOf(page);
    EXPECT_TRUE(has(texts, "原子和离子的结构示意图"));
    // A label's runs join formula then name with no space between, as textsOf concatenates them.
    EXPECT_TRUE(has(texts, "H氢原子"));
}

// An exercise leaves one part blank on its pages; the answer key repeats the
// same layout, whole, under its own title.
TEST(Worksheet, ExercisesLeaveTheirPartBlankAndTheKeyShowsIt) {
    struct Case {
        Exercise exercise;
        bool countsBlank, nucleusBlank, labelBlank;
    };
    // Each form blanks exactly one part; Label sets neither diagram flag but drops the labels from
    // the page texts.
    const Case kCases[] = {
        {Exercise::Counts, true, false, false},
        {Exercise::Nucleus, false, true, false},
        {Exercise::Label, false, false, true},
    };
    const std::vector<diagram::Species> list = speciesList({"Fe3+", "Cl-"});
    for (const Case& c : kCases) {
        SCOPED_TRACE(int(c.exercise));
        const Worksheet sheet(list, 0, c.exercise);
        // Two species fit on one page, so the sheet is one exercise page followed by one key page.
        ASSERT_EQ(sheet.pageCount(), 2);
        EXPECT_FALSE(sheet.isAnswerPage(0));
        EXPECT_TRUE(sheet.isAnswerPage(1));
        const diagram::DocumentPage exercise = sheet.page(0), key = sheet.page(1);

        ASSERT_EQ(exercise.diagrams.size(), 2u);
        EXPECT_EQ(exercise.diagrams[0].blanks.counts, c.countsBlank);
        EXPECT_EQ(exercise.diagrams[0].blanks.nucleus, c.nucleusBlank);
        const std::vector<std::string> texts = textsOf(exercise);
        EXPECT_EQ(has(texts, "Fe3+铁离子"), !c.labelBlank);
        // Cl− is written with a Unicode minus sign, while Fe3+ keeps a plain plus.
        EXPECT_EQ(has(texts, "Cl−氯离子"), !c.labelBlank);

        ASSERT_EQ(key.diagrams.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_FALSE(key.diagrams[i].blanks.counts || key.diagrams[i].blanks.nucleus);
            // The key keeps each diagram at its place on the exercise page, with nothing blanked.
            EXPECT_EQ(key.diagrams[i].x, exercise.diagrams[i].x);
            EXPECT_EQ(key.diagrams[i].y, exercise.diagrams[i].y);
        }
        const std::vector<std::string> keyTexts = textsOf(key);
        // The key's first text is its own title in place of the sheet's.
        EXPECT_EQ(keyTexts.front(), "答案");
        EXPECT_TRUE(has(keyTexts, "Fe3+铁离子"));
        EXPECT_TRUE(has(keyTexts, "Cl−氯离子"));
    }
    // A plain sheet has no key and no blanks.
    const Worksheet plain(list, 0);
    // Without an exercise the sheet has no key page and its diagrams no blanks.
    EXPECT_EQ(plain.pageCount(), 1);
    EXPECT_FALSE(plain.page(0).diagrams[0].blanks.counts);
}

TEST(Worksheet, ShuffleIsAPermutationFixedByTheSeed) {
    const std::vector<diagram::Species> list = speciesList(
        {"H", "He", "Li", "Be", "B", "C", "N", "O", "F", "Ne", "Na", "Mg"});
    // Reduces a list to its nuclear charges, so orders are compared as numbers.
    const auto order = [](const std::vector<diagram::Species>& species) {
        std::vector<int> numbers;
        numbers.reserve(species.size());
        for (const diagram::Species& s : species) numbers.push_back(s.nuclearCharge());
        return numbers;
    };
    // The same seed repeats the order, another seed changes it, and neither keeps the input order.
    const std::vector<int> one = order(worksheet::shuffled(list, 1));
    EXPECT_EQ(order(worksheet::shuffled(list, 1)), one);
    EXPECT_NE(order(worksheet::shuffled(list, 2)), one);
    EXPECT_NE(one, order(list));
    // The input runs 1 to 12 in order, so sorting the shuffle back to it shows nothing was lost or
    // duplicated.
    std::vector<int> sorted = one;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, order(list));
    // Pinned: a sheet printed from a seed today comes out the same with a
    // later build or on another system.
    EXPECT_EQ(order(worksheet::shuffled(speciesList({"H", "He", "Li", "Be", "B"}), 42)),
              (std::vector<int>{2, 3, 1, 5, 4}));
    // An empty list shuffles to an empty list.
    EXPECT_TRUE(worksheet::shuffled({}, 3).empty());
}

TEST(Worksheet, FormsAndSizesAreChecked) {
    // Names match exactly and in lower case only; Counts with a capital and the empty string are
    // unknown.
    EXPECT_EQ(worksheet::exerciseNamed("counts"), Exercise::Counts);
    EXPECT_EQ(worksheet::exerciseNamed("nucleus"), Exercise::Nucleus);
    EXPECT_EQ(worksheet::exerciseNamed("label"), Exercise::Label);
    EXPECT_FALSE(worksheet::exerciseNamed("Counts").has_value());
    EXPECT_FALSE(worksheet::exerciseNamed("").has_value());

    // Empty text means acceptable: 1 and kMaxSpecies pass, 0 fails, and one over the limit gives a
    // message naming 2000.
    EXPECT_EQ(worksheet::speciesCountProblem(1), "");
    EXPECT_EQ(worksheet::speciesCountProblem(worksheet::kMaxSpecies), "");
    EXPECT_NE(worksheet::speciesCountProblem(0), "");
    EXPECT_NE(worksheet::speciesCountProblem(worksheet::kMaxSpecies + 1).find("2000"), std::string::npos);
}

}  // namespace
