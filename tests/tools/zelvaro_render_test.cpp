// zelvaro-render as a user runs it: species, scale, SVG, worksheets, and
// refusal of bad input with status 2 and nothing written.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <string>

#include "behaviour/worksheet_window.h"
#include "tests/tools/ink_compare.h"

namespace {

// One run of the tool: the exit status (or -1 when the process did not exit normally), standard
// error and standard output.
struct Outcome {
    int status;
    QString errors;
    QString output;
};

// Each test gets a fresh temporary folder, so checks that the folder holds no files start from an
// empty one, and every output path is built inside it by path().
class ZelvaroRender : public ::testing::Test {
protected:
    // QTemporaryDir removes the folder and everything in it when the fixture is destroyed, so no
    // test's files reach the next one.
    QTemporaryDir dir;

    QString path(const QString& name) const { return dir.filePath(name); }

    // Starts the program named by ZELVARO_RENDER and waits up to 60 s for it to finish. A timeout
    // records a failure but still returns what was read. A crash gives status -1, so it can never
    // pass for 0, 2 or 3. Both streams are decoded as UTF-8.
    static Outcome run(const QStringList& arguments) {
        QProcess process;
        process.start(ZELVARO_RENDER, arguments);
        EXPECT_TRUE(process.waitForFinished(60000));
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardError()), QString::fromUtf8(process.readAllStandardOutput())};
    }

    // Draws with `arguments` into `name` and loads the picture.
    QImage picture(const QString& name, QStringList arguments) {
        // The list is taken by value, so appending -o here leaves the caller's list unchanged.
        arguments << "-o" << path(name);
        const Outcome r = run(arguments);
        EXPECT_EQ(r.status, 0) << r.errors.toStdString();
        // Converting to ARGB32 lets two PNGs stored in different pixel formats compare equal pixel
        // for pixel. A file that was not written loads as a null image, so comparisons with it
        // fail.
        return QImage(path(name)).convertToFormat(QImage::Format_ARGB32);
    }

    // Output files apart from `expected`, temporaries included.
    QStringList filesIn() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

    // findExecutable searches PATH and returns an empty string when the program is absent; callers
    // treat empty as "skip".
    static QString tool(const char* name) { return QStandardPaths::findExecutable(name); }

    // A poppler tool's standard output; skips the test when it is missing.
    static QString poppler(const char* name, const QStringList& arguments) {
        const QString program = tool(name);
        // A missing tool yields empty text here rather than a failure; the skip itself comes from
        // NEED_POPPLER or the caller's own check.
        if (program.isEmpty()) return QString();
        QProcess process;
        process.start(program, arguments);
        EXPECT_TRUE(process.waitForFinished(30000));
        // Poppler's complaint is attached, so a PDF the tool cannot parse shows why.
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return QString::fromUtf8(process.readAllStandardOutput());
    }
};

// The macro expands to a bare if statement whose body is GTEST_SKIP, which returns from the test
// body. It must therefore stand as a statement at the top of a test.
#define NEED_POPPLER()                                                                              \
    if (tool("pdftotext").isEmpty() || tool("pdfimages").isEmpty() || tool("pdffonts").isEmpty() || \
        tool("pdftoppm").isEmpty())                                                                 \
    GTEST_SKIP() << "poppler-utils is not installed"

// Ink of a page drawn on white: dark is ink, as alpha is in a transparent
// picture.
QImage inkOfWhitePage(const QImage& page) {
    // Alpha is 255 minus the grey level: white 255 gives alpha 0, black gives 255, and grey 128
    // gives 127. The colour is black throughout, so a page rendered on white compares with a PNG
    // whose ink is its alpha.
    QImage ink(page.size(), QImage::Format_ARGB32);
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) ink.setPixel(x, y, qRgba(0, 0, 0, 255 - qGray(page.pixel(x, y))));
    return ink;
}

// Every font embedded as a subset with a ToUnicode map; no image anywhere.
void expectVectorsAndRealText(const QString& images, const QString& fonts) {
    // pdfimages -list prints two header lines, the column names and a rule, so exactly two
    // non-empty lines means no image is listed.
    EXPECT_EQ(images.split('\n', Qt::SkipEmptyParts).size(), 2) << "only the header: " << images.toStdString();
    // Drops pdffonts' two header lines; each remaining row describes one font.
    const QStringList rows = fonts.split('\n', Qt::SkipEmptyParts).mid(2);
    // Without this check, a PDF with no fonts would pass the loop below vacuously.
    EXPECT_FALSE(rows.isEmpty());
    for (const QString& row : rows)
        EXPECT_TRUE(row.contains(QRegularExpression("\\byes\\s+yes\\s+yes\\s+\\d+\\s+\\d+$"))) << row.toStdString();
}

// QImage equality is exact, so each pair proves that two spellings of a species draw the same
// pixels.
TEST_F(ZelvaroRender, SpeciesDrawTheirGroundStates) {
    // At scale 1 an Fe³⁺ diagram is 280 × 120 pixels.
    EXPECT_EQ(picture("fe3.png", {"--species", "Fe3+"}).size(), QSize(280, 120));
    // Superscript digits and sign parse as the ASCII form does.
    EXPECT_EQ(picture("fe.png", {"--species", "Fe³⁺"}), picture("fe3.png", {"--preset", "Fe3"}));
    // The heaviest element has the seven shells of the program's defaults.
    EXPECT_EQ(picture("og.png", {"--species", "Og"}), picture("default.png", {}));
    // Colour and white-background options apply to a species just as they do to a preset.
    EXPECT_EQ(picture("na.png", {"--species", "Na+"}), picture("na1.png", {"--preset", "Na1"}));
    EXPECT_EQ(picture("k.png", {"--species", "K", "--color", "#c00000", "--white"}),
              picture("kp.png", {"--preset", "K", "--color", "#c00000", "--white"}));
    // --shells beside a species replaces its counts, as beside a preset.
    EXPECT_EQ(picture("cl.png", {"--species", "Cl", "--shells", "2,8,8"}), picture("cl1.png", {"--preset", "Cl1"}));
}

// The default drawing scaled by 4 must be 1920 × 480, four times 480 × 120.
TEST_F(ZelvaroRender, ScaleFourIsTheSameDrawingFourTimesAsLarge) {
    const QImage one = picture("one.png", {});
    const QImage four = picture("four.png", {"--scale", "4"});
    ASSERT_EQ(four.size(), QSize(1920, 480));
    // A smooth reduction brings the large drawing back to the small one's size, so only real
    // differences in geometry remain as stray ink.
    const QImage reduced = four.scaled(one.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const ink_test::InkComparison c = ink_test::compareInk(one, reduced, 1, path("scale"));
    // More than 1000 ink pixels keeps a blank picture from passing. Stray ink on either side may
    // be at most one percent of A's ink: with 5000 ink pixels, 50.
    EXPECT_GT(c.inkInA, 1000);
    EXPECT_LE(c.strayInA, c.inkInA / 100);
    EXPECT_LE(c.strayInB, c.inkInA / 100);
}

TEST_F(ZelvaroRender, SvgDrawnByRsvgMatchesThePng) {
    const QString rsvg = tool("rsvg-convert");
    if (rsvg.isEmpty()) GTEST_SKIP() << "rsvg-convert is not installed (Debian: librsvg2-bin)";
    // Four-digit numbers wrap as in the picture.
    for (const QStringList& arguments : {QStringList{"--species", "Og"}, QStringList{"--species", "Br-"},
                                         QStringList{"--charge", "32767", "--shells", "2,8,1234,5"}}) {
        // The trace names the arguments of the failing case in any failure below.
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const QImage png = picture("d.png", QStringList(arguments) << "--scale"
                                                                   << "2");
        // The same arguments and scale, but the .svg extension selects SVG output.
        ASSERT_EQ(run(QStringList(arguments) << "--scale"
                                             << "2"
                                             << "-o" << path("d.svg"))
                      .status,
                  0);
        QFile svg(path("d.svg"));
        ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
        // An <image element would mean raster content inside the SVG; the file must be vectors
        // only.
        EXPECT_FALSE(svg.readAll().contains("<image"));

        QProcess process;
        process.start(rsvg, {path("d.svg"), "-o", path("rsvg.png")});
        ASSERT_TRUE(process.waitForFinished(30000));
        ASSERT_EQ(process.exitCode(), 0);
        const QImage drawn = QImage(path("rsvg.png"));
        ASSERT_EQ(drawn.size(), png.size());
        // The allowance is half a percent of the PNG's ink in each direction.
        const ink_test::InkComparison c = ink_test::compareInk(png, drawn, 4, path("svg"));
        EXPECT_LE(c.strayInA, c.inkInA / 200);
        EXPECT_LE(c.strayInB, c.inkInA / 200);
    }
}

TEST_F(ZelvaroRender, SheetPdfIsAnA4DocumentThatPdfinfoReads) {
    const QString pdfinfo = tool("pdfinfo");
    if (pdfinfo.isEmpty()) GTEST_SKIP() << "pdfinfo is not installed (Debian: poppler-utils)";
    // 14 diagrams fill a page; 15 need a second one.
    for (const auto& [list, pages] :
         {std::pair{"Na,Na+,Cl,Cl-", 1}, std::pair{"H,He,Li,Be,B,C,N,O,F,Ne,Na,Mg,Al,Si,P", 2}}) {
        SCOPED_TRACE(list);
        // The output format follows from the .pdf extension.
        const Outcome r = run({"--sheet", list, "-o", path("sheet.pdf")});
        ASSERT_EQ(r.status, 0) << r.errors.toStdString();
        QProcess process;
        process.start(pdfinfo, {path("sheet.pdf")});
        ASSERT_TRUE(process.waitForFinished(30000));
        ASSERT_EQ(process.exitCode(), 0);
        const QString info = QString::fromUtf8(process.readAllStandardOutput());
        // Requiring a newline right after the count keeps Pages: 1 from matching a document of 12
        // pages.
        EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+" + QString::number(pages) + "\\n")))
            << info.toStdString();
        EXPECT_TRUE(info.contains("(A4)")) << info.toStdString();
    }
}

// The sheet's PDF is paths and text: search gives back every label as drawn,
// Chinese included (no Kangxi radicals for 子, 示, 金).
TEST_F(ZelvaroRender, SheetPdfHoldsVectorsAndSearchableText) {
    NEED_POPPLER();
    // Fifteen species force the second page that the footer label 第 2 页，共 2 页 checks.
    const QString list = "Na,Na+,Cl,Cl-,Fe2+,Fe3+,O2-,Mg2+,Al3+,S2-,K+,Ca2+,Ar,Au,Hg2+";
    const Outcome r = run({"--sheet", list, "-o", path("sheet.pdf")});
    ASSERT_EQ(r.status, 0) << r.errors.toStdString();
    expectVectorsAndRealText(poppler("pdfimages", {"-list", path("sheet.pdf")}),
                             poppler("pdffonts", {path("sheet.pdf")}));
    const QString text = poppler("pdftotext", {path("sheet.pdf"), "-"});
    for (const char* label : {"Na 钠原子", "Na+ 钠离子", "Cl 氯原子", "Cl− 氯离子", "Fe2+ 亚铁离子", "Fe3+ 铁离子",
                              "O2− 氧离子", "Mg2+ 镁离子", "Al3+ 铝离子", "S2− 硫离子", "K+ 钾离子", "Ca2+ 钙离子",
                              "Ar 氩原子", "Au 金原子", "Hg2+ 汞离子", "原子和离子的结构示意图", "第 2 页，共 2 页"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(label))) << label;
    // Nucleus charges and shell counts must come out of the text layer too, not only the labels.
    for (const char* count : {"+11", "+26", "2 8 14", "2 8 13"}) EXPECT_TRUE(text.contains(count)) << count;
    for (const char16_t radical : {u'\u2F26', u'\u2F70', u'\u2FA6'}) EXPECT_FALSE(text.contains(QChar(radical)));
}

// A single diagram's PDF, drawn back, covers what its PNG does: the same
// geometry, wrapped four-digit numbers included.
TEST_F(ZelvaroRender, DiagramPdfDrawnBackMatchesThePng) {
    NEED_POPPLER();
    const QStringList kCases[] = {
        {"--species", "Og"},
        {"--species", "Fe3+", "--color", "#0000c0"},
        {"--charge", "-32767", "--shells", "12345,8,1234"},
    };
    for (const QStringList& arguments : kCases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const QImage png = picture("d.png", QStringList(arguments) << "--scale"
                                                                   << "2");
        // No scale is passed, because the PDF is vector and its size is fixed by the drawing.
        const Outcome r = run(QStringList(arguments) << "-o" << path("d.pdf"));
        ASSERT_EQ(r.status, 0) << r.errors.toStdString();
        expectVectorsAndRealText(poppler("pdfimages", {"-list", path("d.pdf")}), poppler("pdffonts", {path("d.pdf")}));
        // The picture's physical size: its pixels at 96 dpi.
        poppler("pdftoppm", {"-r", "192", "-png", "-singlefile", path("d.pdf"), path("drawn")});
        // pdftoppm with -singlefile appends .png to the output root.
        const QImage drawn(path("drawn.png"));
        // 192 dpi is twice 96, so a 480 × 120 picture renders to 960 × 240, the size of the
        // --scale 2 PNG.
        ASSERT_EQ(drawn.size(), png.size());
        // Only the rendered page is turned into ink, since its background is white.
        const ink_test::InkComparison c = ink_test::compareInk(png, inkOfWhitePage(drawn), 4, path("pdf"));
        EXPECT_GT(c.inkInA, 1000);
        EXPECT_LE(c.strayInA, c.inkInA / 200);
        EXPECT_LE(c.strayInB, c.inkInA / 200);
    }
    // This reads the last case's PDF, with charge -32767 and a shell of 12345. The checks expect
    // the pieces its long numbers wrap into.
    const QString text = poppler("pdftotext", {path("d.pdf"), "-"});
    for (const char* line : {"+-32", "767", "123", "45", "8"}) EXPECT_TRUE(text.contains(line)) << line;
}

// Exercise pages leave their part out; the key after them, titled 答案,
// shows it; a seed fixes a shuffled order.
TEST_F(ZelvaroRender, ExercisesAreFollowedByTheirAnswerKey) {
    NEED_POPPLER();
    const QString list = "Na,Cl-,Fe3+";
    // -f and -l both set to the page number extract the text of that page only.
    const auto page = [&](const QString& file, int number) {
        return poppler("pdftotext", {"-f", QString::number(number), "-l", QString::number(number), path(file), "-"});
    };
    struct Case {
        const char* form;
        const char* hidden;
    };
    // Each exercise form hides one part of Fe³⁺: counts hides 2 8 13, nucleus hides +26, and label
    // hides 铁离子. That part must be missing from the exercise page and present on the key page.
    for (const Case c : {Case{"counts", "2 8 13"}, Case{"nucleus", "+26"}, Case{"label", "铁离子"}}) {
        SCOPED_TRACE(c.form);
        const Outcome r = run({"--sheet", list, "--exercise", c.form, "-o", path("ex.pdf")});
        ASSERT_EQ(r.status, 0) << r.errors.toStdString();
        // Three species fill one exercise page, and the key adds exactly one more.
        EXPECT_TRUE(poppler("pdfinfo", {path("ex.pdf")}).contains(QRegularExpression("Pages:\\s+2\\n")));
        const QString exercise = page("ex.pdf", 1), key = page("ex.pdf", 2);
        EXPECT_FALSE(exercise.contains(QString::fromUtf8(c.hidden))) << exercise.toStdString();
        EXPECT_TRUE(exercise.contains(QString::fromUtf8("姓名")));
        EXPECT_TRUE(key.contains(QString::fromUtf8(c.hidden))) << key.toStdString();
        EXPECT_TRUE(key.startsWith(QString::fromUtf8("答案"))) << key.toStdString();
    }
    // SVG pages too: the exercise, then the key.
    ASSERT_EQ(run({"--sheet", list, "--exercise", "counts", "-o", path("ex.svg")}).status, 0);
    // Paged SVG output is named with a -N suffix, so ex-2.svg is the key page.
    QFile key(path("ex-2.svg"));
    ASSERT_TRUE(key.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(key.readAll()).contains(QString::fromUtf8(">答案</text>")));

    const QString many = "H,He,Li,Be,B,C,N,O,F,Ne";
    const auto labels = [&](const QStringList& extra) {
        // Each call overwrites s.pdf and returns the text of its first page.
        EXPECT_EQ(run(QStringList{"--sheet", many, "-o", path("s.pdf")} + extra).status, 0);
        return page("s.pdf", 1);
    };
    const QString given = labels({}), seeded = labels({"--seed", "5"});
    // Seed 5 must change the order of the ten species, and the same seed must give the same text
    // again.
    EXPECT_NE(seeded, given);
    EXPECT_EQ(labels({"--seed", "5"}), seeded);
}

TEST_F(ZelvaroRender, SheetPngAndSvgWriteOneFilePerPage) {
    const QString many = "H,He,Li,Be,B,C,N,O,F,Ne,Na,Mg,Al,Si,P";
    Outcome r = run({"--sheet", "Na,Na+", "-o", path("one.png")});
    ASSERT_EQ(r.status, 0) << r.errors.toStdString();
    // One page needs no suffix, so the given name is used as it is.
    EXPECT_EQ(QImage(path("one.png")).size(), QSize(1240, 1754));  // A4 at 150 dpi

    r = run({"--sheet", many, "-o", path("page.svg")});
    ASSERT_EQ(r.status, 0) << r.errors.toStdString();
    // The tool prints each file it wrote on its own line of standard output, in page order.
    EXPECT_EQ(r.output.split('\n', Qt::SkipEmptyParts), (QStringList{path("page-1.svg"), path("page-2.svg")}));
    // When pages are split into numbered files, the bare name given with -o is never written.
    EXPECT_FALSE(QFile::exists(path("page.svg")));
    QFile second(path("page-2.svg"));
    ASSERT_TRUE(second.open(QIODevice::ReadOnly));
    EXPECT_EQ(second.readAll().count("viewBox=\"0 0 "), 2);  // the page and P's diagram

    r = run({"--sheet", many, "-o", path("page.png")});
    ASSERT_EQ(r.status, 0) << r.errors.toStdString();
    EXPECT_TRUE(QFile::exists(path("page-1.png")) && QFile::exists(path("page-2.png")));
    // No file with .XXXX in its name may remain after the pages are written.
    EXPECT_FALSE(filesIn().join(' ').contains(".XXXX"));
}

// The hint line on the command line: the species, then any warning; exit
// 3 when there is one.
TEST_F(ZelvaroRender, DescribePrintsTheHintLine) {
    const struct {
        QStringList arguments;
        int status;
        const char* printed;
    } cases[] = {
        {{"--species", "Fe3+"}, 0, "Fe³⁺ 铁离子 · 质子数 26 · 电子数 23\n"},
        {{"--species", "Ｆｅ３＋"}, 0, "Fe³⁺ 铁离子 · 质子数 26 · 电子数 23\n"},
        {{"--species", "亚铁离子"}, 0, "Fe²⁺ 亚铁离子 · 质子数 26 · 电子数 24\n"},
        {{"--preset", "Fe3"}, 0, "Fe³⁺ 铁离子 · 质子数 26 · 电子数 23\n"},
        {{"--charge", "26", "--shells", "2,8,8,8"},
         3,
         "Fe 铁原子 · 质子数 26 · 电子数 26\nFe 原子的核外电子排布应为 2, 8, 14, 2\n"},
        {{"--charge", "11", "--shells", "2,7"}, 0, "Na²⁺ 不是常见离子 · 质子数 11 · 电子数 9\n"},
        {{"--charge", "0"}, 3, "没有核电荷数为 0 的元素\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        // A copy of the case's list gets --describe, and no -o, so only text is printed.
        const Outcome r = run(QStringList(c.arguments) << "--describe");
        EXPECT_EQ(r.status, c.status) << r.errors.toStdString();
        EXPECT_EQ(r.output, QString::fromUtf8(c.printed));
    }
    // With -o the picture is drawn as well.
    const Outcome drawn = run({"--describe", "--species", "Cl-", "-o", path("cl.png")});
    EXPECT_EQ(drawn.status, 0);
    EXPECT_EQ(drawn.output, QString::fromUtf8("Cl⁻ 氯离子 · 质子数 17 · 电子数 18\n"));
    // --describe does not change the drawing, which keeps the size of a plain scale-1 picture.
    EXPECT_EQ(QImage(path("cl.png")).size(), QSize(280, 120));
}

TEST_F(ZelvaroRender, SheetListsTakeChineseSeparators) {
    // The list is split on a fullwidth comma, an enumeration comma and a fullwidth semicolon. The
    // space inside "Fe 3+" is tolerated, and a Chinese name counts as a species.
    const Outcome r = run({"--sheet", "Na，Cl、Fe 3+；铁离子", "-o", path("sheet.svg")});
    ASSERT_EQ(r.status, 0) << r.errors.toStdString();
    EXPECT_FALSE(r.errors.contains("zelvaro-render:")) << r.errors.toStdString();  // correct species: no warning
    QFile svg(path("sheet.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    EXPECT_EQ(svg.readAll().count("viewBox=\"0 0 "), 5);  // the page and four diagrams

    const Outcome twice = run({"--sheet", "Na", "--sheet", "Cl", "-o", path("twice.svg")});
    // Status 2 comes with no file written, as for every refusal.
    EXPECT_EQ(twice.status, 2);
    EXPECT_TRUE(twice.errors.contains("given twice")) << twice.errors.toStdString();
    EXPECT_FALSE(QFile::exists(path("twice.svg")));
}

// A picture N times as large says it is N × 96 dpi, so that it is inserted
// at the size of the window's picture.
TEST_F(ZelvaroRender, ScaledPngRecordsItsResolution) {
    for (const auto& [scale, dpi] : {std::pair{"1", 96}, std::pair{"4", 384}}) {
        ASSERT_EQ(run({"--scale", scale, "-o", path("x.png")}).status, 0);
        const QImage image(path("x.png"));
        // 96 dpi is 96 / 0.0254 ≈ 3779.53 dots per metre, rounded to 3780. 384 dpi gives about
        // 15118.11, rounded to 15118.
        EXPECT_EQ(image.dotsPerMeterX(), qRound(dpi / 0.0254)) << scale;
        EXPECT_EQ(image.dotsPerMeterY(), qRound(dpi / 0.0254)) << scale;
    }
}

TEST_F(ZelvaroRender, BadInputIsEchoedShortAndEscaped) {
    // "Na" followed by 100,000 x characters: 100,002 characters that must not be echoed whole.
    const QString huge = "Na" + QString(100000, 'x');
    for (const QStringList& arguments : {QStringList{"--species", huge}, QStringList{"--sheet", "Cl," + huge},
                                         QStringList{"--species", "Fe\x1b[2J"}, QStringList{"--preset", "\x1b[2J"}}) {
        const Outcome r = run(QStringList(arguments) << "-o" << path("out.png"));
        EXPECT_EQ(r.status, 2);
        // However long the bad value is, the whole message stays under 400 characters.
        EXPECT_LT(r.errors.size(), 400) << r.errors.left(400).toStdString();
        // The escape byte must be removed or replaced, so a terminal receives no control sequence.
        EXPECT_FALSE(r.errors.contains(QChar(0x1b))) << r.errors.toStdString();
    }
    // No refused run may leave any file behind, including a partial output.
    EXPECT_TRUE(filesIn().isEmpty());
}

TEST_F(ZelvaroRender, BadInputExitsTwoNamingTheValueAndWritesNothing) {
    struct Case {
        QStringList arguments;
        const char* named;
    };
    const Case kCases[] = {
        {{"--species", "Xx"}, "'Xx' is not an element symbol"},
        {{"--species", "Fe3"}, "'Fe3'"},
        {{"--species", "Na", "--preset", "Na1"}, "not both"},
        {{"--scale", "9"}, "'9'"},
        {{"--scale", "0"}, "'0'"},
        {{"--scale", "two"}, "'two'"},
        {{"--sheet", "Na,Qq,Cl"}, "item 2 of the list: 'Qq'"},
        {{"--sheet", "Na，Cl、Qq"}, "item 3 of the list: 'Qq'"},
        {{"--sheet", ",，、"}, "no species"},
        {{"--species", "Na0"}, "write Na for the atom"},
        {{"--species", "Na,Cl"}, "a list goes to --sheet"},
        {{"--sheet", "Na", "--scale", "2"}, "--sheet"},
        {{"--sheet", "Na", "--exercise", "blanks"}, "'blanks'"},
        {{"--sheet", "Na", "--seed", "-1"}, "'-1'"},
        {{"--species", "Na", "--exercise", "counts"}, "--sheet"},
        {{"--sheet", QString("H,").repeated(2000) + "H"}, "at most 2000"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Outcome r = run(QStringList(c.arguments) << "-o" << path("out.png"));
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.errors.contains(QString::fromUtf8(c.named))) << r.errors.toStdString();
    }
    // .docx is no output format the tool knows, and the message names the file.
    const Outcome format = run({"--sheet", "Na", "-o", path("sheet.docx")});
    EXPECT_EQ(format.status, 2);
    EXPECT_TRUE(format.errors.contains("sheet.docx")) << format.errors.toStdString();
    EXPECT_TRUE(filesIn().isEmpty()) << filesIn().join(' ').toStdString();
}

TEST_F(ZelvaroRender, FailedWritesLeaveNoFiles) {
    for (const char* name : {"x.pdf", "x.svg", "x.png"}) {
        SCOPED_TRACE(name);
        // A folder that does not exist: nothing can be started.
        EXPECT_EQ(run({"--sheet", "Na,Cl-", "-o", path("missing/") + name}).status, 1);
        EXPECT_EQ(run({"--species", "Na", "-o", path("missing/") + name}).status, 1);
        // A target that is a folder: the whole file is written beside it and
        // then cannot replace it, so it must go again.
        ASSERT_TRUE(QDir().mkpath(path(name) + "/inside"));
        const Outcome sheet = run({"--sheet", "Na,Cl-", "-o", path(name)});
        EXPECT_EQ(sheet.status, 1);
        // The message names the path that could not be written.
        EXPECT_TRUE(sheet.errors.contains(path(name))) << sheet.errors.toStdString();
        EXPECT_EQ(run({"--species", "Na", "-o", path(name)}).status, 1);
    }
    // The failed runs did not create the missing folder either.
    EXPECT_FALSE(QFile::exists(path("missing")));
    // filesIn lists files only, so the folders made above are ignored. Any temporary file left by
    // a failed replace would be listed.
    EXPECT_EQ(filesIn(), QStringList{}) << "temporaries left behind";
}

// The worksheet window exports the very pages the command line writes for
// the same list, exercise and seed, answer key included.
TEST_F(ZelvaroRender, TheWindowsExportsMatchTheCommandLine) {
    behaviour::WorksheetList list;
    std::string why;
    // addTyped returns false and puts its reason in why; the list uses the same mixed separators
    // as the command line below.
    ASSERT_TRUE(list.addTyped("Na、Mg2+，Cl-;O2-,Fe3+", why)) << why;
    list.exercise = worksheet::Exercise::Nucleus;
    list.seed = 3;
    for (const behaviour::SheetExportAction& row : behaviour::sheetExportActions()) {
        // The extension is held as a pointer and a length, copied into a QString here.
        const QString ext = QString::fromUtf8(row.extension.data(), qsizetype(row.extension.size()));
        SCOPED_TRACE(ext.toStdString());
        const Outcome r = run(
            {"--sheet", "Na、Mg2+，Cl-;O2-,Fe3+", "--exercise", "nucleus", "--seed", "3", "-o", path("cli." + ext)});
        ASSERT_EQ(r.status, 0) << r.errors.toStdString();
        // The window's first sheet is saved under the base path "window"; saved.files lists what
        // it actually wrote.
        const behaviour::SheetSaveOutcome saved = behaviour::saveSheet(row, list.sheet(0),
                                                                       path("window").toStdString());
        ASSERT_TRUE(saved.written) << saved.failureMessage;
        const QStringList cli = r.output.split('\n', Qt::SkipEmptyParts);
        // Both sides must write the same number of pages before they are compared one by one.
        ASSERT_EQ(qsizetype(saved.files.size()), cli.size());
        for (qsizetype i = 0; i < cli.size(); ++i) {
            QFile a(cli[i]), b(QString::fromStdString(saved.files[std::size_t(i)]));
            ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly)) << cli[i].toStdString();
            QByteArray x = a.readAll(), y = b.readAll();
            if (row.format == SheetFormat::Pdf) {
                // The creation time differs; the rest is the same document.
                static const QRegularExpression date("/CreationDate \\([^)]*\\)");
                // Latin-1 maps each byte to one character and back, so a binary PDF survives the
                // round trip apart from the removed date.
                x = QString::fromLatin1(x).remove(date).toLatin1();
                y = QString::fromLatin1(y).remove(date).toLatin1();
            }
            // Apart from the creation date, the two files must be identical byte for byte.
            EXPECT_TRUE(x == y) << cli[i].toStdString();
        }
    }
}

}  // namespace
