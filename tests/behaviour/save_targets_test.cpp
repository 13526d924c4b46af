// The window's saves (PNG, scaled PNG, SVG, PDF) against every kind of target:
// the same module as the command line, so the same outcomes, with the
// reason in the words the message box shows.
#include <gtest/gtest.h>

#include <string>

#include "behaviour/export_commands.h"
#include "diagram/diagram_parameters.h"
#include "diagram/diagram_renderer.h"
#include "graphics/graphics_session.h"
#include "platform/files/save_error.h"
#ifdef _WIN32
#include <windows.h>
#else
#include "tests/support/save_targets.h"
#endif

namespace {

// One window save: name labels the trace, extension goes to the staged target, magic is the prefix
// a saved file must begin with, and run performs the save to a path.
struct WindowSave {
    const char* name;
    const char* extension;
    const char* magic;
    behaviour::SaveResult (*run)(const std::string& target);
};

// The PDF entry exists only off Windows, so the Windows test runs the two PNG saves and the SVG
// save.
const WindowSave kSaves[] = {
    {"PNG", ".png", "\x89PNG", [](const std::string& t) { return behaviour::savePng(t); }},
    {"scaled PNG", ".png", "\x89PNG", [](const std::string& t) { return behaviour::savePng(t, 4); }},
    {"SVG", ".svg", "<?xml", [](const std::string& t) { return behaviour::saveSvg(t); }},
#ifndef _WIN32
    {"PDF", ".pdf", "%PDF", [](const std::string& t) { return behaviour::savePdf(t); }},
#endif
};

class WindowSaves : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        diagram::createDiagramGlobals();
        graphics::GraphicsSession::Start();
    }
    // Parameters are reset before each test so a diagram changed by one case is not what the next
    // one saves.
    void SetUp() override { diagram::setDefaultParameters(); }
};

#ifndef _WIN32
TEST_F(WindowSaves, EveryFormatReplacesOnlyFilesAndSaysWhyItRefuses) {
    for (const WindowSave& save : kSaves) {
        for (const save_targets::Target& target : save_targets::all()) {
            SCOPED_TRACE(std::string(save.name) + " to a " + target.name);
            // Stage prepares a target of the given kind for the extension; a non-empty
            // unavailable() means this system cannot build it, and the case is reported and
            // skipped rather than failed.
            const save_targets::Stage stage(target.kind, save.extension);
            if (!stage.unavailable().empty()) {
                std::printf("skipped %s: %s\n", target.name, stage.unavailable().c_str());
                continue;
            }
            const behaviour::SaveResult result = save.run(stage.path());
            stage.check(result.saved(), save.magic);
            // The reason must equal the target's refusal exactly, and a refused target's message
            // is describe() of that reason followed by a full-width full stop.
            EXPECT_EQ(result.error.reason, target.refusal);
            if (!target.saves) {
                EXPECT_EQ(behaviour::saveFailureReason(result), files::describe(target.refusal) + "。");
            }
        }
    }
}
#else
// The window's saves on Windows: the reasons the system's own save gave
// wrongly or not at all (a long name failed as "file not found", a
// read-only file was replaced, "CON.png" named the console).
TEST_F(WindowSaves, ReservedReadOnlyAndLongNames) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + L"zelvaro-window-saves";
    CreateDirectoryW(folder.c_str(), nullptr);
    // WideCharToMultiByte with length -1 counts the terminating null, hence the minus one when
    // trimming the buffer.
    std::string base(MAX_PATH * 3, '\0');
    base.resize(std::size_t(
        WideCharToMultiByte(CP_UTF8, 0, folder.c_str(), -1, base.data(), int(base.size()), nullptr, nullptr) - 1));
    base += "\\";
    const std::wstring readOnly = folder + L"\\read-only.svg";
    // Created read-only and closed at once; every format, PNG included, is then aimed at this .svg
    // name.
    const HANDLE file = CreateFileW(readOnly.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_READONLY,
                                    nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);

    for (const WindowSave& save : kSaves) {
        SCOPED_TRACE(save.name);
        // 251 characters plus a four-character extension make a 255-character name, so together
        // with the folder the full path runs past MAX_PATH.
        const std::string longName = std::string(255 - 4, 'n') + save.extension;
        EXPECT_TRUE(save.run(base + longName));
        // CON is reserved whatever its extension, and nul.x shows that a reserved stem followed by
        // a further dot is refused too.
        EXPECT_EQ(save.run(base + "CON" + save.extension).error.reason, files::Reason::NameNotAllowed);
        EXPECT_EQ(save.run(base + "nul.x" + save.extension).error.reason, files::Reason::NameNotAllowed);
        const behaviour::SaveResult ro = save.run(base + "read-only.svg");
        EXPECT_EQ(ro.error.reason, files::Reason::ReadOnly);
        EXPECT_EQ(behaviour::saveFailureReason(ro), files::describe(files::Reason::ReadOnly) + "。");
        DeleteFileW((L"\\\\?\\" + folder + L"\\" + std::wstring(longName.begin(), longName.end())).c_str());
    }
    // The attribute is still set, so the read-only file was not replaced; it is cleared first so
    // DeleteFileW can remove it.
    EXPECT_TRUE(GetFileAttributesW(readOnly.c_str()) & FILE_ATTRIBUTE_READONLY);
    SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(readOnly.c_str());
    // RemoveDirectoryW succeeds only on an empty folder, so any file left behind by a save fails
    // here.
    EXPECT_TRUE(RemoveDirectoryW(folder.c_str())) << "no temporary left";
}
#endif

TEST_F(WindowSaves, AFailedEncodingIsNotReportedAsAFileFault) {
    // No file error but a second member of 3: that alone makes the result false and its value
    // appears in the message; a file error with 0 is false too, and a default result is true.
    const behaviour::SaveResult result{{}, 3};
    EXPECT_FALSE(result);
    EXPECT_NE(behaviour::saveFailureReason(result).find('3'), std::string::npos);
    EXPECT_FALSE((behaviour::SaveResult{{files::Reason::DiskFull, 0}}));
    EXPECT_TRUE(behaviour::SaveResult{});
}

}  // namespace
