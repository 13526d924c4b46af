#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/win32/code_page.h"

namespace {

std::u16string toWide(const std::string& s, int count = -1) {
    int n = MultiByteToWideChar(CP_ACP, 0, s.c_str(), count, nullptr, 0);
    std::u16string w(static_cast<std::size_t>(n), u'\0');
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, s.c_str(), count, w.data(), n), n);
    return w;
}

std::string toText(const std::u16string& w, int count = -1) {
    int n = WideCharToMultiByte(CP_OEMCP, 0, w.c_str(), count, nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<std::size_t>(n), '\0');
    EXPECT_EQ(WideCharToMultiByte(CP_OEMCP, 0, w.c_str(), count, s.data(), n, nullptr, nullptr), n);
    return s;
}

TEST(CodePage, RoundTripsTextIncludingTheTerminator) {
    const std::string samples[] = {"", "+118", "编辑框1", "Fe³⁺", "\xF0\x9F\x98\x80"};
    for (const std::string& s : samples) {
        std::u16string w = toWide(s);
        ASSERT_FALSE(w.empty());
        EXPECT_EQ(w.back(), u'\0') << s;
        EXPECT_EQ(toText(w), std::string(s.c_str(), s.size() + 1)) << s;
    }
    EXPECT_EQ(toWide("\xF0\x9F\x98\x80").size(), 3u) << "a character outside the BMP takes a surrogate pair";
}

TEST(CodePage, MalformedInputIsReplacedNotDropped) {
    struct Case {
        std::string bytes;
        std::u16string expected;
    } cases[] = {
        {"a\xFF"
         "b",
         u"a\uFFFDb"},
        {"\xC3", u"\uFFFD"},  // truncated sequence at the end
        {"\xE2\x82"
         "x",
         u"\uFFFDx"},                             // truncated in the middle
        {"\xC0\xAF", u"\uFFFD\uFFFD"},            // overlong form
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // encoded surrogate
    };
    for (const Case& c : cases) {
        std::u16string w = toWide(c.bytes, static_cast<int>(c.bytes.size()));
        EXPECT_EQ(w, c.expected) << c.bytes;
    }
    std::u16string lone = u"x\xD800y";
    BOOL usedDefault = FALSE;
    char buffer[16] = {};
    int n = WideCharToMultiByte(CP_OEMCP, 0, lone.c_str(), 3, buffer, sizeof buffer, "?", &usedDefault);
    EXPECT_EQ(std::string(buffer, n), "x?y");
    EXPECT_TRUE(usedDefault);
}

TEST(CodePage, NeverReadsOrWritesPastTheGivenCounts) {
    // Only the first two bytes are given: the rest must not be read.
    const char text[] = {'a', 'b', 'c'};
    WCHAR out[4] = {u'#', u'#', u'#', u'#'};
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, text, 2, out, 4), 2);
    EXPECT_EQ(out[2], u'#');
    // Too small a buffer writes nothing and says 0.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, text, 3, out, 2), 0);
    EXPECT_EQ(out[0], u'a');
    EXPECT_EQ(lstrlenW(u"abc"), 3);
    EXPECT_EQ(lstrlenW(nullptr), 0);
}

}  // namespace

namespace {

// `blocks` times 1 Mi units of U+4E2D, in address space only: one 2 MiB
// block mapped over and over, so a text of gigabytes costs 2 MiB.
class RepeatedText {
public:
    static constexpr std::size_t kBlockBytes = std::size_t(2) << 20;
    static constexpr std::size_t kBlockUnits = kBlockBytes / sizeof(char16_t);

    explicit RepeatedText(std::size_t blocks) : bytes_(kBlockBytes * blocks) {
        fd_ = memfd_create("repeated-text", 0);
        if (fd_ < 0 || ftruncate(fd_, kBlockBytes) != 0) return;
        void* one = mmap(nullptr, kBlockBytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
        if (one == MAP_FAILED) return;
        std::fill_n(static_cast<char16_t*>(one), kBlockUnits, u'\u4E2D');
        munmap(one, kBlockBytes);
        base_ = mmap(nullptr, bytes_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (base_ == MAP_FAILED) {
            base_ = nullptr;
            return;
        }
        for (std::size_t i = 0; i < blocks; ++i)
            if (mmap(static_cast<char*>(base_) + i * kBlockBytes, kBlockBytes, PROT_READ, MAP_SHARED | MAP_FIXED, fd_,
                     0) == MAP_FAILED)
                return;
        ready_ = true;
    }
    ~RepeatedText() {
        if (base_) munmap(base_, bytes_);
        if (fd_ >= 0) close(fd_);
    }
    bool ready() const { return ready_; }
    const WCHAR* units() const { return static_cast<const WCHAR*>(base_); }

private:
    std::size_t bytes_;
    int fd_ = -1;
    void* base_ = nullptr;
    bool ready_ = false;
};

}  // namespace

TEST(CodePage, ResultsBeyondAnIntAreRefusedNotWrapped) {
    // 690 Mi units of a three-byte character: 2.17 GB of UTF-8, just more
    // than an int can count (the fewest units that overflow it).
    RepeatedText text(690);
    ASSERT_TRUE(text.ready());
    const int units = static_cast<int>(690 * RepeatedText::kBlockUnits);
    // Into a small buffer: a wrapped size would pass the capacity check and
    // overrun it.
    std::vector<char> small(8, '#');
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, text.units(), units, small.data(), 8, nullptr, nullptr), 0);
    EXPECT_EQ(small, std::vector<char>(8, '#'));
}
