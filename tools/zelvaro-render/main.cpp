// zelvaro-render: draws a structure diagram without a window and saves it as
// a PNG file, through the same renderer the program's canvas uses, or as
// SVG; or lays out a worksheet of several diagrams.
#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "behaviour/canvas_hint.h"
#include "diagram/diagram_parameters.h"
#include "diagram/diagram_renderer.h"
#include "diagram/diagram_svg.h"
#include "diagram/element_presets.h"
#include "diagram/species_parser.h"
#include "graphics/bitmap.h"
#include "graphics/graphics_session.h"
#include "graphics/last_status.h"
#include "behaviour/worksheet_files.h"
#include "platform/files/safe_save.h"

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>

#include "tools/zelvaro-render/console_output.h"
#endif

namespace {

constexpr const char* kProgram = "zelvaro-render";
// Exit status when the command line is rejected; main prints the error with a --help hint first.
constexpr int kExitBadArguments = 2;
constexpr int kExitFailed = 1;
constexpr int kExitWarned = 3;  // --describe: the hint line shows a warning

// The PDF lines appear only off Windows, matching renderTo and the sheet-format check. On Windows
// the same text also fills the message box shown when the tool is double-clicked.
const char* const kUsage =
#ifndef _WIN32
    "Usage: zelvaro-render [options] -o FILE.png|FILE.svg|FILE.pdf\n"
#else
    "Usage: zelvaro-render [options] -o FILE.png|FILE.svg\n"
#endif
    "       zelvaro-render --describe [--species S | --preset P] [--charge N] [--shells A,B,...]\n"
    "       zelvaro-render [--color C] [--white] [--scale N] --all-presets DIR\n"
    "       zelvaro-render [--color C] [--exercise FORM] [--seed N] --sheet LIST\n"
#ifndef _WIN32
    "                      -o FILE.pdf|FILE.png|FILE.svg\n"
#else
    "                      -o FILE.png|FILE.svg\n"
#endif
    "\n"
    "Draws an atom structure diagram and saves it as a PNG file, or as SVG\n"
    "when FILE ends in .svg. Without values the diagram of the program's\n"
    "defaults is drawn (charge 118, shells 2,8,18,32,32,18,8).\n"
    "\n"
    "  --charge N          nuclear charge (a 32-bit integer)\n"
    "  --shells A,B,...    electron counts of shells 1 to 7 (up to seven\n"
    "                      integers; shells not given are 0)\n"
    "  --preset NAME       a preset species by its button name without the\n"
    "                      prefix, e.g. Na, Na1, H2, Fe3; --charge and\n"
    "                      --shells given beside it replace its values\n"
    "  --species SPEC      any element or monatomic ion in its ground state:\n"
    "                      Na, fe3+, \"Fe 3+\", Fe+3, O2-, Fe³⁺, 26, 铁, 亚铁离子;\n"
    "                      --charge and --shells given beside it replace its\n"
    "                      values\n"
    "  --describe          print the hint line of the diagram (which species\n"
    "                      it is, then any warning), one line each; exit 0\n"
    "                      when nothing is warned, 3 when a warning is shown;\n"
    "                      -o is optional with it\n"
    "  --scale N           draw N times as large (1 to 8; default 1)\n"
    "  --sheet LIST        an A4 worksheet of the species in LIST, separated\n"
#ifndef _WIN32
    "                      by , ; or Chinese ， 、 ； (\"Na,Na+,Cl,Cl-\"), as PDF,\n"
    "                      PNG or SVG by the extension of -o; PNG and SVG\n"
#else
    "                      by , ; or Chinese ， 、 ； (\"Na,Na+,Cl,Cl-\"), as PNG\n"
    "                      or SVG by the extension of -o; PNG and SVG\n"
#endif
    "                      write one file per page (FILE-1.png, ...) when\n"
    "                      there are several; warnings go to stderr;\n"
    "                      at most 2000 species\n"
    "  --exercise FORM     the sheet as an exercise, followed by its answer\n"
    "                      key (pages titled 答案): FORM 'counts' leaves the\n"
    "                      shells' counts blank, 'nucleus' the nuclear\n"
    "                      charge, 'label' the formula and name\n"
    "  --seed N            shuffle the sheet's species, the same way for the\n"
    "                      same N (a whole number); without it, as listed\n"
    "  --color #RRGGBB     colour of the lines and texts (default black)\n"
    "  --white             a white background instead of a transparent one\n"
    "  -o, --output FILE   the file to write\n"
    "  --all-presets DIR   write every preset into DIR as NAME.png\n"
    "  -h, --help          show this text\n";

// Every option stays nullopt, null, empty or false unless given. parseArguments checks how options
// combine after reading them all. run then takes exactly one path: --all-presets, then --sheet,
// then a single diagram.
struct Options {
    std::optional<std::int32_t> charge;
    std::optional<std::array<std::int32_t, diagram::kShellCount>> shells;
    // Points into the preset table through findPreset; null when --preset was not given.
    const diagram::ElementPreset* preset = nullptr;
    std::optional<diagram::Species> species;
    std::optional<int> scale;
    std::optional<std::vector<diagram::Species>> sheet;
    std::optional<worksheet::Exercise> exercise;
    std::optional<std::uint64_t> seed;
    std::optional<diagram::ToolkitColor> color;
    bool white = false;
    std::string output;
    std::string allPresetsDir;
    bool help = false;
    bool describe = false;
};

// from_chars accepts a leading '-' but not '+', so a '+' is removed first. The whole text must be
// read, so "5x" and "" fail, and a value outside 32 bits fails through the errc check.
std::optional<std::int32_t> parseInteger(std::string_view text) {
    std::int32_t value = 0;
    // One sign at most: "+5" and "-5", never "+-5".
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without this check, "+-5" would pass as -5 once the '+' was gone.
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Splits on commas, and each piece must pass parseInteger. "2,8,1" gives {2,8,1,0,0,0,0}. A
// trailing comma leaves an empty last piece, so "2,8," fails, and so does empty text.
std::optional<std::array<std::int32_t, diagram::kShellCount>> parseShells(std::string_view text) {
    std::array<std::int32_t, diagram::kShellCount> shells{};
    std::size_t count = 0;
    while (true) {
        const std::size_t comma = text.find(',');
        const std::optional<std::int32_t> value = parseInteger(text.substr(0, comma));
        // The count is tested before storing, so a value beyond the array's size is rejected
        // rather than written past its end.
        if (!value || count == shells.size()) return std::nullopt;
        shells[count++] = *value;
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return shells;
}

// "#RRGGBB" or "RRGGBB" as a toolkit colour (red in the low byte).
std::optional<diagram::ToolkitColor> parseColor(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6) return std::nullopt;
    std::uint32_t rgb = 0;
    // Hexadecimal with no prefix or sign. "#FF8000" gives rgb 0xFF8000, split below into red 0xFF,
    // green 0x80 and blue 0x00.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), rgb, 16);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return diagram::toolkitRgb(std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb));
}

// Returns the text from the last dot on, dot included and lower-cased, e.g. "Pic.SVG" gives
// ".svg". It returns "" when there is no dot or when a '/' follows it, as in "out.d/pic". Only '/'
// counts as a folder separator.
std::string lowerExtension(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return {};
    std::string extension = path.substr(dot);
    for (char& c : extension) c = char(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

// The options, or nullopt with `error` saying what is wrong.
std::optional<Options> parseArguments(int argc, char** argv, std::string& error) {
    Options options;
    // argv[0], the program's path, is skipped.
    std::vector<std::string_view> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::optional<std::string_view> value;  // given as --name=value
        // Only long options are split at '=', so "-o=x" stays one word and is reported as an
        // unknown argument.
        if (arg.starts_with("--")) {
            if (const std::size_t eq = arg.find('='); eq != std::string_view::npos) {
                value = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
            }
        }
        // The message names the option without any "=value", e.g. "--charge: needs a value".
        const auto fail = [&](const std::string& why) -> std::optional<Options> {
            error = std::string(arg) + ": " + why;
            return std::nullopt;
        };
        const bool takesValue = arg == "--charge" || arg == "--shells" || arg == "--preset" || arg == "--color" ||
                                arg == "--colour" || arg == "-o" || arg == "--output" || arg == "--all-presets" ||
                                arg == "--species" || arg == "--scale" || arg == "--sheet" || arg == "--exercise" ||
                                arg == "--seed";
        if (takesValue && !value) {
            if (i + 1 >= args.size()) return fail("needs a value");
            // The next word is taken whatever it looks like, so "--charge -5" works, and "-o
            // --white" writes a file named "--white".
            value = args[++i];
        } else if (!takesValue && value) {
            // A flag written with a value, such as "--white=1", is rejected.
            return fail("takes no value");
        }
        // Empty for flags; options that take a value have one by now.
        const std::string text(value.value_or(""));

        if (arg == "-h" || arg == "--help") {
            options.help = true;
        } else if (arg == "--describe") {
            options.describe = true;
        } else if (arg == "--charge") {
            // When an option is given twice, the later value replaces the earlier one; only
            // --sheet refuses a repeat.
            options.charge = parseInteger(text);
            if (!options.charge) return fail("not a 32-bit integer: " + diagram::quotedForMessage(text));
        } else if (arg == "--shells") {
            options.shells = parseShells(text);
            if (!options.shells)
                return fail("expected one to seven comma-separated integers, got " + diagram::quotedForMessage(text));
        } else if (arg == "--preset") {
            options.preset = diagram::findPreset(text);
            if (!options.preset) return fail("no preset named " + diagram::quotedForMessage(text));
        } else if (arg == "--species") {
            std::string why;
            options.species = diagram::parseSpecies(text, &why);
            if (!options.species) return fail(why);
        } else if (arg == "--scale") {
            options.scale = parseInteger(text);
            if (!options.scale || *options.scale < diagram::kMinRenderScale ||
                *options.scale > diagram::kMaxRenderScale)
                return fail("expected a whole number from 1 to 8, got " + diagram::quotedForMessage(text));
        } else if (arg == "--sheet") {
            // Refused because a second list would silently replace the first.
            if (options.sheet) return fail("given twice: put every species into one list");
            std::string why;
            options.sheet = diagram::parseSpeciesList(text, &why);
            if (!options.sheet) return fail(why);
        } else if (arg == "--exercise") {
            options.exercise = worksheet::exerciseNamed(text);
            if (!options.exercise)
                return fail("expected counts, nucleus or label, got " + diagram::quotedForMessage(text));
        } else if (arg == "--seed") {
            std::uint64_t seed = 0;
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
            // Unsigned parsing takes no sign at all, so "-1" and "+1" both fail here.
            if (text.empty() || ec != std::errc() || end != text.data() + text.size())
                return fail("expected a whole number, got " + diagram::quotedForMessage(text));
            options.seed = seed;
        } else if (arg == "--color" || arg == "--colour") {
            options.color = parseColor(text);
            if (!options.color) return fail("expected #RRGGBB, got " + diagram::quotedForMessage(text));
        } else if (arg == "--white") {
            options.white = true;
        } else if (arg == "-o" || arg == "--output") {
            if (text.empty()) return fail("the file name is empty");
            options.output = text;
        } else if (arg == "--all-presets") {
            if (text.empty()) return fail("the folder name is empty");
            options.allPresetsDir = text;
        } else {
            // Quotes the whole word as typed, "=value" included.
            error = "unknown argument " + diagram::quotedForMessage(args[i]);
            return std::nullopt;
        }
    }
    // --help skips every combination check below, so it prints the usage even next to conflicting
    // options.
    if (options.help) return options;
    if (options.describe) {
        if (options.sheet || !options.allPresetsDir.empty()) {
            error = "--describe tells about one diagram: leave out --sheet and --all-presets";
            return std::nullopt;
        }
    } else if (options.output.empty() == options.allPresetsDir.empty()) {
        error = "give either -o FILE or --all-presets DIR";
        return std::nullopt;
    }
    // Preset mode draws each preset with its own values, so any value option is rejected.
    if (!options.allPresetsDir.empty() && (options.preset || options.species || options.charge || options.shells)) {
        error = "--all-presets draws the presets' own values: leave out --preset, --species, --charge and --shells";
        return std::nullopt;
    }
    if (options.preset && options.species) {
        error = "give either --preset or --species, not both";
        return std::nullopt;
    }
    if ((options.exercise || options.seed) && !options.sheet) {
        error = "--exercise and --seed make worksheets: give --sheet LIST";
        return std::nullopt;
    }
    if (options.sheet) {
        // An empty problem text means the count is acceptable.
        if (const std::string problem = worksheet::speciesCountProblem(options.sheet->size()); !problem.empty()) {
            error = "--sheet: " + problem;
            return std::nullopt;
        }
        if (options.preset || options.species || options.charge || options.shells || options.scale || options.white ||
            !options.allPresetsDir.empty()) {
            error =
                "--sheet draws the species of its list: leave out --preset, --species, --charge, --shells, "
                "--scale, --white and --all-presets";
            return std::nullopt;
        }
        // Reached only without --describe and --all-presets, so output holds the -o name here.
        // Validating the format now is what lets run dereference sheetFormatOf without a check.
        const std::optional<SheetFormat> format = sheetFormatOf(options.output);
        if (!format || !sheetFormatAvailable(*format)) {
#ifndef _WIN32
            error = "--sheet writes .pdf, .png or .svg, not " + diagram::quotedForMessage(options.output);
#else
            error = "--sheet writes .png or .svg here (PDF: print to the system's PDF printer), not " +
                    diagram::quotedForMessage(options.output);
#endif
            return std::nullopt;
        }
    }
    return options;
}

void setSpecies(std::int32_t charge, const std::array<std::int32_t, diagram::kShellCount>& shells) {
    // Writes the shared parameters that renderTo and canvasHint read.
    diagram::diagramParameters.nuclearCharge = charge;
    diagram::diagramParameters.shellCounts = shells;
}

void setPreset(const diagram::ElementPreset& preset) {
    std::array<std::int32_t, diagram::kShellCount> shells{};
    // shellCount takes shell numbers from 1; the array is indexed from 0.
    for (int k = 1; k <= diagram::kShellCount; ++k) shells[k - 1] = preset.shellCount(k);
    setSpecies(preset.nuclearCharge(), shells);
}

// Renders the model and writes the picture to `path` through the safe save
// (platform/files), so that `path` is either the whole new picture or left
// as it was, and only a file is replaced: SVG when the name ends in .svg,
// PDF when it ends in .pdf, PNG otherwise. False with `error` set on failure.
bool renderTo(const std::string& path, bool white, int scale, std::string& error) {
    // Set on the shared parameters before drawing, so --white applies to each format. The SVG and
    // PDF branches put it back to 0 once their output exists.
    diagram::diagramParameters.whiteBackground = white ? 1 : 0;
    // PDF is tested before the other formats; on Windows it fails with a message rather than
    // falling through to PNG.
    if (lowerExtension(path) == ".pdf") {
#ifndef _WIN32
        const bool saved = writeDiagramPdfFile(diagram::diagramParameters, path, error);
#else
        const bool saved = false;
        error = "PDF is not available in this build";
#endif
        diagram::diagramParameters.whiteBackground = 0;
        return saved;
    }
    std::string bytes;
    if (lowerExtension(path) == ".svg") {
        bytes = diagram::diagramSvg(diagram::diagramParameters, scale);
        diagram::diagramParameters.whiteBackground = 0;
    } else {
        // Draws the shared parameters into the shared diagramBitmap at the given scale.
        diagram::renderDiagram(scale);
        if (!diagram::diagramBitmap->IsValid()) {
            error = "the picture could not be drawn";
            return false;
        }
        // Encoded in memory, so that a failed write is told apart from a
        // failed encoding (a full disk is not the encoder's fault).
        const graphics::ByteArray png = diagram::diagramBitmap->SaveToBytes();
        // A non-zero LastStatus or an empty byte array both count as an encoder failure.
        if (graphics::LastStatus != 0 || png.empty()) {
            error = "the PNG encoder failed (status " + std::to_string(graphics::LastStatus) + ")";
            return false;
        }
        bytes.assign(png.begin(), png.end());
    }
    if (const files::SaveError e = files::saveFile(path, bytes.data(), bytes.size()); e.failed()) {
        // The English text is given first, with the library's own wording in brackets.
        error = files::describeInEnglish(e) + " (" + files::describe(e) + ")";
        return false;
    }
    return true;
}

int run(const Options& options) {
    // Applied before choosing a mode, so the colour reaches presets, sheets and single diagrams
    // alike.
    if (options.color) diagram::diagramParameters.drawColor = *options.color;

    if (!options.allPresetsDir.empty()) {
        std::error_code made;
        // The folder name is UTF-8 (on Windows, from utf8Arguments), hence u8path. A folder that
        // already exists is not an error.
        std::filesystem::create_directories(std::filesystem::u8path(options.allPresetsDir), made);
        if (made) {
            std::fprintf(stderr, "%s: cannot create the folder %s\n", kProgram, options.allPresetsDir.c_str());
            return kExitFailed;
        }
        // Stops at the first preset that cannot be written; files already written stay.
        for (const diagram::ElementPreset& preset : diagram::elementPresets) {
            setPreset(preset);
            const std::string path = options.allPresetsDir + "/" + std::string(diagram::presetShortName(preset)) +
                                     ".png";
            std::string error;
            if (!renderTo(path, options.white, options.scale.value_or(1), error)) {
                std::fprintf(stderr, "%s: cannot write %s: %s\n", kProgram, path.c_str(), error.c_str());
                return kExitFailed;
            }
        }
        return EXIT_SUCCESS;
    }

    if (options.sheet) {
        // The hint line's warnings for what the sheet draws; it draws them all.
        for (const diagram::Species& species : *options.sheet) {
            diagram::DiagramParameters shown;
            diagram::applySpecies(species, shown);
            const behaviour::CanvasHint hint = behaviour::canvasHint(shown);
            if (hint.isWarning())
                std::fprintf(stderr, "%s: %s: %s\n", kProgram, hint.species.c_str(), hint.warning.c_str());
        }
        std::vector<std::string> written;
        std::string error;
        // With --seed, the list is shuffled by that number; otherwise it is drawn as listed. The
        // colour comes from --color, or else from the program's defaults.
        const worksheet::Worksheet sheet(options.seed ? worksheet::shuffled(*options.sheet, *options.seed)
                                                      : *options.sheet,
                                         diagram::diagramParameters.drawColor,
                                         options.exercise.value_or(worksheet::Exercise::None));
        // Safe to dereference: parseArguments already rejected a sheet whose output has no usable
        // format.
        if (!writeWorksheet(sheet, options.output, *sheetFormatOf(options.output), written, error)) {
            std::fprintf(stderr, "%s: cannot write %s: %s\n", kProgram, options.output.c_str(), error.c_str());
            return kExitFailed;
        }
        // One line per file written, e.g. one per page when a PNG or SVG sheet runs to several
        // pages.
        for (const std::string& name : written) std::printf("%s\n", name.c_str());
        return EXIT_SUCCESS;
    }

    // The order makes the later options win: a preset or species first, then --charge and --shells
    // replace its values. "--preset Na --charge 12" keeps Na's shells with charge 12.
    if (options.preset) setPreset(*options.preset);
    if (options.species) diagram::applySpecies(*options.species, diagram::diagramParameters);
    if (options.charge) diagram::diagramParameters.nuclearCharge = *options.charge;
    if (options.shells) diagram::diagramParameters.shellCounts = *options.shells;
    // With --describe, -o is optional; when given, the file is written before the hint is printed.
    if (!options.output.empty()) {
        std::string error;
        if (!renderTo(options.output, options.white, options.scale.value_or(1), error)) {
            std::fprintf(stderr, "%s: cannot write %s: %s\n", kProgram, options.output.c_str(), error.c_str());
            return kExitFailed;
        }
    }
    if (options.describe) {
        // The hint describes the final values, after every override above.
        const behaviour::CanvasHint hint = behaviour::canvasHint(diagram::diagramParameters);
        if (!hint.species.empty()) std::printf("%s\n", hint.species.c_str());
        if (hint.isWarning()) std::printf("%s\n", hint.warning.c_str());
        return hint.isWarning() ? kExitWarned : EXIT_SUCCESS;
    }
    return EXIT_SUCCESS;
}

#ifdef _WIN32
// The arguments as UTF-8, read from the UTF-16 command line: the ANSI code
// page that main's argv comes in cannot hold every file name.
std::vector<std::string> utf8Arguments() {
    std::vector<std::string> arguments;
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide) return arguments;
    for (int i = 0; i < count; ++i) {
        // A length of -1 makes the count include the terminating null, which pop_back then
        // removes.
        const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        // When conversion fails, one byte is kept so that pop_back leaves an empty string rather
        // than popping from an empty one.
        std::string argument(std::size_t(bytes > 0 ? bytes : 1), '\0');
        if (bytes > 0) WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, argument.data(), bytes, nullptr, nullptr);
        argument.pop_back();  // the terminator
        arguments.push_back(std::move(argument));
    }
    // Frees the array that CommandLineToArgvW allocated, once every string has been copied out.
    LocalFree(wide);
    return arguments;
}
#endif

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    // The char pointers point into the arguments' strings, which live until main returns. The
    // trailing nullptr matches the end of argv.
    std::vector<std::string> arguments = utf8Arguments();
    std::vector<char*> pointers;
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    // If the wide command line could not be read, the original argv is kept.
    if (!arguments.empty()) {
        argc = int(arguments.size());
        argv = pointers.data();
    }
    // Messages name files in UTF-8.
    console::useUtf8();
    // Double-clicked in Explorer, its console would close before anyone read it.
    if (argc <= 1 && console::isOwnConsole()) {
        // Chinese and English lines lead the usage text, since nobody reading the box typed a
        // command.
        console::showInMessageBox(std::string("zelvaro-render 是命令行程序，请在命令提示符中运行。\n"
                                              "zelvaro-render runs in a command prompt.\n\n") +
                                  kUsage);
        return EXIT_SUCCESS;
    }
#endif
    std::string error;
    // Parsed before any graphics start-up, so bad arguments and --help cost no engine start.
    const std::optional<Options> parsed = parseArguments(argc, argv, error);
    if (!parsed) {
        std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", kProgram, error.c_str(), kProgram);
        return kExitBadArguments;
    }
    const Options& options = *parsed;
    if (options.help) {
        std::fputs(kUsage, stdout);
        return EXIT_SUCCESS;
    }

    // An interrupted save (a long worksheet, say) leaves no temporary file.
    files::removeTemporariesOnInterrupt();

    // The program's own start-up order, then its defaults. Here worksheets
    // are drawn through cairo alone and need no engine; on Windows their PNG
    // pages go through the system's graphics library.
#ifndef _WIN32
    const bool engine = !options.sheet;
#else
    // Here the engine is started for every mode.
    const bool engine = true;
#endif
    diagram::createDiagramGlobals();
    if (engine) graphics::GraphicsSession::InitializeModule();
    diagram::setDefaultParameters();
    // Transparent unless --white, whatever the defaults chose; renderTo turns white on per
    // drawing.
    diagram::diagramParameters.whiteBackground = 0;

    const int status = run(options);

    // Shut down only when started: the bitmap is disposed of first, then the graphics session is
    // stopped.
    if (engine) {
        diagram::diagramBitmap->DisposeBitmap();
        graphics::GraphicsSession::Stop();
    }
    return status;
}
