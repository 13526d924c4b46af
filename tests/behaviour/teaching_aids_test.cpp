// The portable part of the element table, the canvas's hint line and the
// export variants (scaled PNG and clipboard picture, SVG).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "behaviour/canvas_hint.h"
#include "behaviour/element_table.h"
#include "behaviour/export_commands.h"
#include "diagram/diagram_parameters.h"
#include "diagram/diagram_renderer.h"
#include "graphics/bitmap.h"
#include "graphics/graphics_session.h"
#include "graphics/last_status.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;
using Shells = std::array<std::int32_t, diagram::kShellCount>;

namespace {

// Only the nuclear charge and shell counts are set; every other field keeps the DiagramParameters
// default.
diagram::DiagramParameters model(std::int32_t charge, Shells shells) {
    diagram::DiagramParameters p;
    p.nuclearCharge = charge;
    p.shellCounts = shells;
    return p;
}

// Reads the whole file in binary mode, so PNG and PDF bytes come back unchanged.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

}  // namespace

// Rows and columns count from 0 across 18 columns; 57 to 71 sit on row 8 and 89 to 103 on row 9,
// while 72 and 104 resume the main rows at column 3.
TEST(PeriodicTableCell, EveryElementHasItsOwnCellInTheUsualPlace) {
    const struct {
        int z, row, column;
    } cases[] = {
        {1, 0, 0},   {2, 0, 17},  {3, 1, 0},   {5, 1, 12},   {10, 1, 17}, {13, 2, 12},  {19, 3, 0},
        {21, 3, 2},  {29, 3, 10}, {36, 3, 17}, {56, 5, 1},   {57, 8, 2},  {71, 8, 16},  {72, 5, 3},
        {86, 5, 17}, {88, 6, 1},  {89, 9, 2},  {103, 9, 16}, {104, 6, 3}, {118, 6, 17},
    };
    for (const auto& c : cases) {
        const behaviour::TableCell cell = behaviour::periodicTableCell(c.z);
        EXPECT_EQ(cell.row, c.row) << c.z;
        EXPECT_EQ(cell.column, c.column) << c.z;
    }
    // Every number from 1 to 118 must land on a distinct cell; set::insert reports false on a
    // repeat.
    std::set<std::pair<int, int>> used;
    for (int z = 1; z <= 118; ++z) {
        const auto cell = behaviour::periodicTableCell(z);
        EXPECT_TRUE(used.insert({cell.row, cell.column}).second) << z;
        EXPECT_NE(cell.row, 7) << z;  // the gap row stays empty
    }
    // Numbers outside 1..118 give row -1 instead of a cell.
    for (int z : {0, -1, 119}) EXPECT_EQ(behaviour::periodicTableCell(z).row, -1) << z;
    // Helium counts as s-block although its cell is in column 17, and 58 as f-block.
    EXPECT_EQ(behaviour::elementBlock(2), 's');
    EXPECT_EQ(behaviour::elementBlock(26), 'd');
    EXPECT_EQ(behaviour::elementBlock(58), 'f');
    EXPECT_EQ(behaviour::elementBlock(17), 'p');
}

TEST(SpeciesChoices, TheAtomFirstThenTheCommonIons) {
    // Iron's choices are the atom, with shells 2, 8, 14, 2, and then its two ions, the last
    // dropping to 2, 8, 13.
    const auto iron = behaviour::speciesChoices(26);
    ASSERT_EQ(iron.size(), 3u);
    EXPECT_EQ(iron[0].formula, "Fe");
    EXPECT_EQ(iron[0].name, "铁原子");
    EXPECT_EQ(iron[0].species.shellCounts, (Shells{2, 8, 14, 2, 0, 0, 0}));
    EXPECT_EQ(iron[1].formula, "Fe²⁺");
    EXPECT_EQ(iron[2].name, "铁离子");
    EXPECT_EQ(iron[2].species.shellCounts, (Shells{2, 8, 13, 0, 0, 0, 0}));
    // An element with no common ion gives the atom alone, and 0 gives no choices at all.
    EXPECT_EQ(behaviour::speciesChoices(2).size(), 1u);  // helium: the atom alone
    EXPECT_TRUE(behaviour::speciesChoices(0).empty());
}

// Search ignores letter case and surrounding spaces and accepts Chinese names, the atomic number,
// full-width characters, a space before the charge, superscript signs, an en dash as minus and a
// Roman-numeral charge in a name.
TEST(SpeciesSearch, SymbolsNamesAndSpecies) {
    const struct {
        const char* text;
        int z, charge;
    } found[] = {
        {"Cu2+", 29, 2}, {"Fe", 26, 0},       {" fe3+ ", 26, 3},   {"CL-", 17, -1},    {"O²⁻", 8, -2},
        {"铁", 26, 0},   {"铁原子", 26, 0},   {"亚铁离子", 26, 2}, {"氯离子", 17, -1}, {"Og", 118, 0},
        {"26", 26, 0},   {"Ｆｅ３＋", 26, 3}, {"Fe 3+", 26, 3},    {"O2–", 8, -2},     {"钴(Ⅲ)离子", 27, 3},
    };
    for (const auto& c : found) {
        const auto result = behaviour::searchSpecies(c.text);
        ASSERT_TRUE(result.species) << c.text << ": " << result.error;
        EXPECT_EQ(result.species->nuclearCharge(), c.z) << c.text;
        EXPECT_EQ(result.species->charge, c.charge) << c.text;
        EXPECT_TRUE(result.error.empty()) << c.text;
    }
    // 29 protons less 2 leaves 27 electrons, laid out as 2, 8, 17.
    EXPECT_EQ(behaviour::searchSpecies("Cu2+").species->shellCounts, (Shells{2, 8, 17, 0, 0, 0, 0}));

    // Each refusal is matched as a substring of the message, so only the telling part of the
    // wording is pinned.
    const struct {
        const char* text;
        const char* says;
    } refused[] = {
        {"", "请输入"},
        {"   ", "请输入"},
        {"Xy", "找不到“Xy”"},
        {"钢", "找不到"},
        {"H2+", "只有 1 个电子"},
        {"Na++", "请写 Na2+"},
        {"Fe0+", "原子直接写 Fe"},
        {"Og-", "七个电子层最多容纳 118 个"},
    };
    for (const auto& c : refused) {
        const auto result = behaviour::searchSpecies(c.text);
        EXPECT_FALSE(result.species) << c.text;
        EXPECT_NE(result.error.find(c.says), std::string::npos) << c.text << ": " << result.error;
    }
}

// In the third case 2, 9 holds 11 electrons, so Na reads as an atom, the expected layout is 2, 8,
// 1 and one further fault is counted; 2, 7 holds 9, a charge of +2 that is named not a common ion
// without any warning.
TEST(CanvasHint, SpeciesLineAndTheFirstBrokenRule) {
    const struct {
        std::int32_t charge;
        Shells shells;
        const char* species;
        const char* warning;
    } cases[] = {
        {11, {2, 8, 0, 0, 0, 0, 0}, "Na⁺ 钠离子 · 质子数 11 · 电子数 10", ""},
        {17, {2, 8, 8, 0, 0, 0, 0}, "Cl⁻ 氯离子 · 质子数 17 · 电子数 18", ""},
        {11, {2, 9, 0, 0, 0, 0, 0}, "Na 钠原子 · 质子数 11 · 电子数 11", "Na 原子的核外电子排布应为 2, 8, 1（另有1处）"},
        // The presets teachers found warned: correct ions are quiet.
        {26, {2, 8, 13, 0, 0, 0, 0}, "Fe³⁺ 铁离子 · 质子数 26 · 电子数 23", ""},
        {26, {2, 8, 14, 0, 0, 0, 0}, "Fe²⁺ 亚铁离子 · 质子数 26 · 电子数 24", ""},
        {26, {2, 8, 8, 8, 0, 0, 0}, "Fe 铁原子 · 质子数 26 · 电子数 26", "Fe 原子的核外电子排布应为 2, 8, 14, 2"},
        {11, {2, 7, 0, 0, 0, 0, 0}, "Na²⁺ 不是常见离子 · 质子数 11 · 电子数 9", ""},
        // Several things wrong: the first, and how many more.
        {20,
         {3, 9, 8, 0, 0, 0, 0},
         "Ca 钙原子 · 质子数 20 · 电子数 20",
         "Ca 原子的核外电子排布应为 2, 8, 8, 2（另有2处）"},
        {0, {0, 0, 0, 0, 0, 0, 0}, "", "没有核电荷数为 0 的元素"},
        {200, {2, 8, 0, 0, 0, 0, 0}, "", "没有核电荷数为 200 的元素"},
        {-5,
         {2, 9, 0, 0, 0, 0, 0},
         "",
         "没有核电荷数为 -5 的元素；按原子的排布规律，最外层（第2层）最多8个电子，这里有9个"},
    };
    // For charges outside 1..118 the species line is empty and the warning names the charge; with
    // -5 the shell rule is still checked and its text joined after a semicolon.
    for (const auto& c : cases) {
        const behaviour::CanvasHint hint = behaviour::canvasHint(model(c.charge, c.shells));
        EXPECT_EQ(hint.species, c.species) << c.charge;
        EXPECT_EQ(hint.warning, c.warning) << c.charge;
        // isWarning() is true exactly when the warning text is non-empty.
        EXPECT_EQ(hint.isWarning(), *c.warning != 0) << c.charge;
    }
    const auto both = behaviour::canvasHint(model(11, {2, 9, 0, 0, 0, 0, 0}));
    // text() joins species and warning with two spaces; with no species line it is the warning
    // alone.
    EXPECT_EQ(both.text(), both.species + "  " + both.warning);
    EXPECT_EQ(behaviour::canvasHint(model(0, {})).text(), "没有核电荷数为 0 的元素");
}

// Each test gets a fresh temporary folder; folder is declared after temp so temp already exists
// when folder is initialised from it.
class ExportVariants : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        diagram::createDiagramGlobals();
        graphics::GraphicsSession::Start();
    }
    void SetUp() override { diagram::setDefaultParameters(); }
    test_files::TempDir temp;
    fs::path folder = temp.path();
};

// A scale-4 save leaves a 1920 by 480 picture in diagramBitmap.
TEST_F(ExportVariants, ScaledPngAndClipboardPicture) {
    const std::string path = (folder / "big.png").string();
    ASSERT_TRUE(behaviour::savePng(path, 4));
    EXPECT_EQ(diagram::diagramBitmap->GetImageWidth(), 1920u);
    EXPECT_EQ(diagram::diagramBitmap->GetImageHeight(), 480u);

    const graphics::ByteArray bmp = behaviour::renderClipboardBmp(4);
    // 54 bytes are the 14-byte file header plus the 40-byte info header, so every field read below
    // lies inside the buffer.
    ASSERT_GT(bmp.size(), 54u);
    // Little-endian 32-bit read; the top byte goes through uint32_t so shifting it by 24 cannot
    // overflow a signed int.
    const auto le32 = [&](std::size_t at) {
        return std::int32_t(bmp[at] | bmp[at + 1] << 8 | bmp[at + 2] << 16 | std::uint32_t(bmp[at + 3]) << 24);
    };
    // Offsets 18 and 22 are the info header's width and height, 38 its horizontal pixels per
    // metre.
    EXPECT_EQ(le32(18), 1920);
    EXPECT_EQ(le32(22), 480);
    // The clipboard render must not leave the white-background flag set.
    EXPECT_EQ(diagram::diagramParameters.whiteBackground, 0);
    // The clipboard's picture keeps its size too: 384 dpi in pixels per metre.
    EXPECT_EQ(le32(38), 15118);
    // Scale 1 is the window's picture, as before.
    EXPECT_EQ(behaviour::renderClipboardBmp(), behaviour::renderClipboardBmp(1));
}

// A picture N times as large records N × 96 dpi, so that an office program
// inserts it at the window picture's size; scale 1 stays at 96 dpi.
TEST_F(ExportVariants, ScaledPngRecordsItsResolution) {
    // Finds the pHYs chunk by its type; the data follows it: X at +4, Y at +8, both big-endian
    // like every PNG integer, then the unit byte at +12.
    const auto pixelsPerMetre = [](const std::string& png) {
        const std::size_t at = png.find("pHYs");
        EXPECT_NE(at, std::string::npos);
        // A missing chunk has already failed the expectation above; the zero pair then fails the
        // comparisons as well.
        if (at == std::string::npos) return std::pair<long, long>{};
        const auto be32 = [&](std::size_t i) {
            return long(std::uint8_t(png[i]) << 24 | std::uint8_t(png[i + 1]) << 16 | std::uint8_t(png[i + 2]) << 8 |
                        std::uint8_t(png[i + 3]));
        };
        EXPECT_EQ(png[at + 12], 1);  // the unit is the metre
        return std::pair<long, long>{be32(at + 4), be32(at + 8)};
    };
    // Scale 1 last as well: a scaled picture before it leaves no trace.
    int saved = 0;
    // 96 dpi is 96 / 0.0254 = 3779.5 pixels per metre, stored as 3780; scale 2 gives 7559, 4 gives
    // 15118 and 8 gives 30236.
    for (const auto& [scale, expected] : {std::pair{1, 3780L}, {2, 7559L}, {4, 15118L}, {8, 30236L}, {1, 3780L}}) {
        // Files x1.png to x5.png, so every save writes a new file and only its own chunk is read
        // back.
        const std::string path = (folder / std::string("x").append(std::to_string(++saved)).append(".png")).string();
        ASSERT_TRUE(behaviour::savePng(path, scale));
        const auto [x, y] = pixelsPerMetre(readFile(path));
        EXPECT_EQ(x, expected) << scale;
        EXPECT_EQ(y, expected) << scale;
    }
}

// .svg is appended unless the name already ends in it in any letter case; another extension such
// as .png stays in front, and sv alone is not taken for the ending.
TEST_F(ExportVariants, SvgNamesAndFile) {
    EXPECT_EQ(behaviour::svgTargetName("a"), "a.svg");
    EXPECT_EQ(behaviour::svgTargetName("a.svg"), "a.svg");
    EXPECT_EQ(behaviour::svgTargetName("a.SVG"), "a.SVG");
    EXPECT_EQ(behaviour::svgTargetName("a.png"), "a.png.svg");
    EXPECT_EQ(behaviour::svgTargetName("sv"), "sv.svg");

    diagram::diagramParameters.whiteBackground = 1;  // a pending copy's flag does not leak into the file
    // The target already exists holding old; the save must replace it under this non-ASCII name,
    // and the single-entry count below shows no temporary file stays in the folder.
    const fs::path target = folder / "原子.svg";
    { std::ofstream(target) << "old"; }
    ASSERT_TRUE(behaviour::saveSvg(target.string()));
    const std::string svg = readFile(target);
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
    // No white fill appears in the SVG, though whiteBackground was set to 1 before the save.
    EXPECT_EQ(svg.find("fill=\"#ffffff\""), std::string::npos);
    EXPECT_EQ(diagram::diagramParameters.whiteBackground, 1);  // only read
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

#ifndef _WIN32
// The canvas menu's PDF: the diagram as paths and real text, named like the SVG.
TEST_F(ExportVariants, PdfNamesAndFile) {
    // Same rule as the SVG name: an existing .pdf ending in any case is kept, and other extensions
    // stay in front.
    for (const auto& [chosen, target] : {std::pair{"a", "a.pdf"}, {"a.PDF", "a.PDF"}, {"a.svg", "a.svg.pdf"}})
        EXPECT_EQ(behaviour::pdfTargetName(chosen), target) << chosen;

    const fs::path path = folder / "钠离子.pdf";
    { std::ofstream(path) << "old"; }
    // Replaces an existing file under a non-ASCII name, leaving it the only entry in the folder.
    ASSERT_TRUE(behaviour::savePdf(path.string()));
    const std::string pdf = readFile(path);
    EXPECT_TRUE(pdf.starts_with("%PDF-")) << pdf.substr(0, 8);
    EXPECT_NE(pdf.find("%%EOF"), std::string::npos);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}
#endif

TEST_F(ExportVariants, FailedSvgLeavesNothingAndSaysWhy) {
    // taken.svg is a non-empty directory, so saving to that name must fail without touching it.
    fs::create_directories(folder / "taken.svg" / "inside");
    const std::string onFolder = (folder / "taken.svg").string();
    const behaviour::SaveResult onFolderResult = behaviour::saveSvg(onFolder);
    EXPECT_FALSE(onFolderResult);
    EXPECT_NE(behaviour::saveFailureReason(onFolderResult).find("同名的文件夹"), std::string::npos);

    // The parent folder is missing, and the message must say so rather than give a general fault.
    const std::string missing = (folder / "no-such" / "x.svg").string();
    const behaviour::SaveResult missingResult = behaviour::saveSvg(missing);
    EXPECT_FALSE(missingResult);
    EXPECT_NE(behaviour::saveFailureReason(missingResult).find("文件夹不存在"), std::string::npos);
    // After both failures the folder holds only taken.svg, which still contains inside.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    EXPECT_TRUE(fs::is_directory(folder / "taken.svg" / "inside"));
}
