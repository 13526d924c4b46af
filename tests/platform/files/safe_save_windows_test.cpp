// The safe save on Windows, run under Wine: long names, read-only files and
// reserved device names, UTF-8 names, and replacing that keeps the new
// contents whole.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "platform/files/safe_save.h"

namespace {

// The first call, given no buffer, sizes the result; the second converts into it. Lengths are
// passed explicitly, so no terminator is counted, and an empty input gives an empty string.
std::wstring wide(const std::string& utf8) {
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring text(std::size_t(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), text.data(), n);
    return text;
}

// The same two-call pattern in the other direction.
std::string narrow(const std::wstring& text) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(std::size_t(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), utf8.data(), n, nullptr, nullptr);
    return utf8;
}

// Long names go through the long-path form.
std::wstring longForm(const std::string& path) {
    return L"\\\\?\\" + wide(path);
}

std::string contents(const std::string& path) {
    const HANDLE file = CreateFileW(longForm(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                                    nullptr);
    // This marker stands for a file that could not be opened, such as a page not yet committed.
    if (file == INVALID_HANDLE_VALUE) return "<unreadable>";
    std::string all;
    char chunk[65536];
    DWORD got = 0;
    while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0) all.append(chunk, got);
    CloseHandle(file);
    return all;
}

void put(const std::string& path, const std::string& text) {
    // CREATE_ALWAYS truncates any existing file, so the file holds exactly `text`.
    const HANDLE file = CreateFileW(longForm(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    // An ASSERT in a void helper returns from the helper only; the test goes on.
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
    DWORD written = 0;
    WriteFile(file, text.data(), DWORD(text.size()), &written, nullptr);
    CloseHandle(file);
}

class WindowsSafeSave : public ::testing::Test {
protected:
    void SetUp() override {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        // GetTempPathW ends in a backslash. The process id and test name give each test a folder
        // of its own.
        folder = narrow(temp) + "zelvaro-save-" + std::to_string(GetCurrentProcessId()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        CreateDirectoryW(wide(folder).c_str(), nullptr);
    }
    void TearDown() override {
        for (const std::string& name : entries()) {
            const std::wstring path = longForm(folder + "\\" + name);
            // The read-only attribute is cleared first because DeleteFileW refuses read-only
            // files. If deleting fails, the entry is removed as an empty folder, which covers
            // folder.png. Only one level is removed.
            SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (!DeleteFileW(path.c_str())) RemoveDirectoryW(path.c_str());
        }
        RemoveDirectoryW(wide(folder).c_str());
    }
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        WIN32_FIND_DATAW found;
        const HANDLE search = FindFirstFileW(longForm(folder + "\\*").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) return names;
        do {
            const std::wstring name = found.cFileName;
            if (name != L"." && name != L"..") names.push_back(narrow(name));
        } while (FindNextFileW(search, &found));
        FindClose(search);
        return names;
    }
    std::string at(const std::string& name) const { return folder + "\\" + name; }
    files::SaveError save(const std::string& name, const std::string& text = "new") const {
        return files::saveFile(at(name), text.data(), text.size());
    }

    std::string folder;
};

TEST_F(WindowsSafeSave, NamesTheSystemWouldMisreadAreRefused) {
    put(at("keep.png"), "old");
    // Device names are refused with any extension, in any letter case, and with a space before the
    // extension. The characters ? and <, a trailing dot or space, and the empty name are refused
    // too.
    const char* names[] = {"CON.png",     "nul.svg", "Aux.tar.png", "COM1.png", "lpt9.svg", "con .png", "PRN",
                           "conout$.png", "a?b.png", "a<b.svg",     "a.png.",   "a.png ",   ""};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(save(name).reason, files::Reason::NameNotAllowed);
    }
    // Refusals create nothing, not even a temporary file.
    EXPECT_EQ(entries(), std::vector<std::string>{"keep.png"});
    // Names that only begin like a device are names like any other.
    for (const char* name : {"CONSOLE.png", "COM10.png", "nully.svg", "com.png"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(save(name).failed());
    }
}

TEST_F(WindowsSafeSave, FilesThatMayNotBeReplacedAreRefusedUntouched) {
    put(at("read-only.png"), "old");
    ASSERT_TRUE(SetFileAttributesW(longForm(at("read-only.png")).c_str(), FILE_ATTRIBUTE_READONLY));
    // A folder with a file-like name, which must be refused as Folder.
    CreateDirectoryW(longForm(at("folder.png")).c_str(), nullptr);
    struct Case {
        const char* name;
        files::Reason expected;
    } cases[] = {
        {"read-only.png", files::Reason::ReadOnly},
        {"folder.png", files::Reason::Folder},
        {"no-such-folder\\x.png", files::Reason::NoFolder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const files::SaveError e = save(c.name);
        EXPECT_EQ(e.reason, c.expected);
        EXPECT_FALSE(files::describe(e).empty());
    }
    // Every refusal leaves the old contents and the read-only attribute in place.
    EXPECT_EQ(contents(at("read-only.png")), "old");
    EXPECT_TRUE(GetFileAttributesW(longForm(at("read-only.png")).c_str()) & FILE_ATTRIBUTE_READONLY)
        << "the file stays read-only";
    EXPECT_EQ(entries(), (std::vector<std::string>{"folder.png", "read-only.png"})) << "no temporary left";
}

TEST_F(WindowsSafeSave, LongAndUnicodeNamesSaveAndReplaceWhole) {
    const std::string longName = std::string(251, 'n') + ".png";  // 255 characters
    const std::string unicode = "原子结构.png";
    // 300000 bytes spans several of the 64 KiB reads in contents. The short save after it checks
    // that the file is truncated.
    const std::string big(300000, 'b');
    for (const std::string& name : {longName, unicode}) {
        SCOPED_TRACE(name.substr(0, 12));
        ASSERT_FALSE(save(name, "first").failed());
        EXPECT_EQ(contents(at(name)), "first");
        ASSERT_FALSE(save(name, big).failed());
        EXPECT_EQ(contents(at(name)), big) << "replaced whole";
        ASSERT_FALSE(save(name, "short").failed());
        EXPECT_EQ(contents(at(name)), "short") << "nothing of the longer contents is left";
    }
    EXPECT_EQ(entries().size(), 2u) << "no temporary left";

    // A set of pages appears only on commit.
    {
        files::SaveSet set;
        ASSERT_FALSE(set.add(at("page-1.svg"), "one", 3).failed());
        ASSERT_FALSE(set.add(at("page-2.svg"), "two", 3).failed());
        EXPECT_EQ(contents(at("page-1.svg")), "<unreadable>");
        ASSERT_FALSE(set.commit().failed());
    }
    EXPECT_EQ(contents(at("page-2.svg")), "two");
    // The two earlier files plus the two pages, and no temporaries.
    EXPECT_EQ(entries().size(), 4u);
}

}  // namespace
