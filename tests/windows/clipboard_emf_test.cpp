// The Win32 copy: beside the CF_DIB bitmap the clipboard holds an enhanced
// metafile, which played back draws the bitmap's ink.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "behaviour/clipboard_bitmap.h"
#include "diagram/diagram_renderer.h"
#include "tests/diagram/diagram_test_support.h"
#include "frontends/win32/export_commands.h"

namespace {

// Registered at static initialisation so the diagram environment is set up before any test; the
// variable only holds the result.
[[maybe_unused]] ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(
    new diagram_test::DiagramEnvironment);

// Dark pixels of a top-down picture, one flag per pixel.
struct Ink {
    int width = 0, height = 0;
    std::vector<bool> dark;
    // Coordinates outside the picture read as no ink, so neighbourhood searches can run past the
    // edges.
    bool at(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height && dark[std::size_t(y) * width + x];
    }
    int count() const { return int(std::count(dark.begin(), dark.end(), true)); }
};

// Weighted brightness below the midpoint. Pure red (b 0, g 0, r 255) gives 255·299/1000 = 76, so
// it counts as dark. Arguments come in the blue, green, red order of the pixel bytes.
bool isDark(int b, int g, int r) {
    return (r * 299 + g * 587 + b * 114) / 1000 < 128;
}

// Ink of `a` with none of `b` within `radius`.
int stray(const Ink& a, const Ink& b, int radius) {
    int n = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            if (!a.at(x, y)) continue;
            bool found = false;
            for (int dy = -radius; dy <= radius && !found; ++dy)
                for (int dx = -radius; dx <= radius && !found; ++dx) found = b.at(x + dx, y + dy);
            n += !found;
        }
    return n;
}

// The packed 24-bit bottom-up DIB the copy puts on the clipboard.
Ink inkOfDib(const std::uint8_t* block) {
    BITMAPINFOHEADER info;
    std::memcpy(&info, block, sizeof info);
    Ink ink{int(info.biWidth), int(info.biHeight), {}};
    ink.dark.resize(std::size_t(ink.width) * ink.height);
    // Rows are padded to four bytes: width 10 needs 30 bytes and takes 32.
    const std::size_t stride = (std::size_t(ink.width) * 3 + 3) & ~std::size_t(3);
    for (int y = 0; y < ink.height; ++y) {
        // Bottom-up, so picture row y is stored row height−1−y. Pixels start right after the
        // header, with no colour table.
        const std::uint8_t* row = block + info.biSize + stride * std::size_t(ink.height - 1 - y);
        for (int x = 0; x < ink.width; ++x)
            ink.dark[std::size_t(y) * ink.width + x] = isDark(row[3 * x], row[3 * x + 1], row[3 * x + 2]);
    }
    return ink;
}

// The metafile played into a picture of the given size that starts black,
// so that its own white background shows.
Ink inkOfMetafile(HENHMETAFILE metafile, int width, int height, bool& whiteCorners) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    Ink ink{width, height, {}};
    if (!dc || !bitmap) return ink;
    HGDIOBJ old = SelectObject(dc, bitmap);
    // Cleared to black, so only the metafile's own painting can make the corners white.
    std::memset(bits, 0, std::size_t(width) * height * 4);
    const RECT all{0, 0, width, height};
    PlayEnhMetaFile(dc, metafile, &all);
    // Flushes pending GDI drawing before the section's bits are read.
    GdiFlush();
    const auto* px = static_cast<const std::uint8_t*>(bits);
    ink.dark.resize(std::size_t(width) * height);
    // 32-bit pixels are blue, green, red and an unused byte.
    for (std::size_t i = 0; i < ink.dark.size(); ++i) ink.dark[i] = isDark(px[4 * i], px[4 * i + 1], px[4 * i + 2]);
    const auto white = [&](int x, int y) {
        const std::uint8_t* p = px + 4 * (std::size_t(y) * width + x);
        return p[0] == 255 && p[1] == 255 && p[2] == 255;
    };
    whiteCorners = white(0, 0) && white(width - 1, 0) && white(0, height - 1) && white(width - 1, height - 1);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return ink;
}

TEST(ClipboardMetafile, SitsBesideTheDibAndDrawsItsInk) {
    // A message-only window to own the clipboard.
    HWND owner = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    struct Case {
        int charge;
        std::array<std::int32_t, diagram::kShellCount> shells;
        int scale;
    };
    // The last charge's label wraps and is clipped to its box, as the bitmap's.
    for (const Case c : {Case{11, {2, 8, 1, 0, 0, 0, 0}, 1}, Case{26, {2, 8, 14, 2, 0, 0, 0}, 2},
                         Case{-2147483647, {2, 8, 1, 0, 0, 0, 0}, 1}}) {
        SCOPED_TRACE(c.charge);
        diagram_test::resetModel();
        diagram::diagramParameters.nuclearCharge = c.charge;
        diagram::diagramParameters.shellCounts = c.shells;
        ASSERT_TRUE(win32ui::putDibOnClipboard(owner, behaviour::clipboardDib(c.scale), c.scale));

        ASSERT_TRUE(OpenClipboard(owner));
        std::vector<UINT> formats;
        // Lists every format now on the clipboard.
        for (UINT f = EnumClipboardFormats(0); f; f = EnumClipboardFormats(f)) formats.push_back(f);
        EXPECT_NE(std::find(formats.begin(), formats.end(), UINT(CF_DIB)), formats.end());
        EXPECT_NE(std::find(formats.begin(), formats.end(), UINT(CF_ENHMETAFILE)), formats.end());

        HANDLE dibBlock = GetClipboardData(CF_DIB);
        auto metafile = static_cast<HENHMETAFILE>(GetClipboardData(CF_ENHMETAFILE));
        ASSERT_NE(dibBlock, nullptr);
        ASSERT_NE(metafile, nullptr);
        const auto* dibBytes = static_cast<const std::uint8_t*>(GlobalLock(dibBlock));
        ASSERT_NE(dibBytes, nullptr);
        const Ink dib = inkOfDib(dibBytes);
        GlobalUnlock(dibBlock);
        EXPECT_EQ(dib.width, diagram::widthForShells(c.shells) * c.scale);
        // The DIB is the diagram's width for these shells by 120, each times the scale.
        EXPECT_EQ(dib.height, 120 * c.scale);

        ENHMETAHEADER header{};
        ASSERT_TRUE(GetEnhMetaFileHeader(metafile, sizeof header, &header));
        // The frame has the 1× picture's shape and size, as a scaled bitmap
        // (N × 96 dpi) pastes; the screen's millimetres make the size approximate.
        const double frameWidth = header.rclFrame.right - header.rclFrame.left;
        const double frameHeight = header.rclFrame.bottom - header.rclFrame.top;
        EXPECT_NEAR(frameWidth / frameHeight, double(dib.width) / dib.height, 0.05);
        // The frame is in hundredths of a millimetre, converted through the device's pixels per
        // millimetre. A 10000 frame (100 mm) on a device of 1920 pixels across 508 mm shows about
        // 378 pixels.
        const double shownWidth = frameWidth * header.szlDevice.cx / (header.szlMillimeters.cx * 100.0);
        // Must match the 1× width within 5%, whatever the bitmap's scale.
        EXPECT_NEAR(shownWidth, dib.width / c.scale, 0.05 * dib.width / c.scale);
        bool whiteCorners = false;
        const Ink played = inkOfMetafile(metafile, dib.width, dib.height, whiteCorners);
        CloseClipboard();

        EXPECT_TRUE(whiteCorners) << "the metafile's own white background";
        // Enough ink that the 1% allowances below mean something.
        ASSERT_GT(dib.count(), 300 * c.scale);
        // Anti-aliasing and glyph placement differ; the shapes must not.
        const int radius = 2 * c.scale;
        // Checked both ways: DIB ink missing from the playback, and playback ink missing from the
        // DIB.
        EXPECT_LE(stray(dib, played, radius), dib.count() / 100);
        EXPECT_LE(stray(played, dib, radius), dib.count() / 100);
        // The playback must also hold at least half as much ink as the bitmap, so a nearly blank
        // playback fails even when what it does draw matches.
        EXPECT_GT(played.count(), dib.count() / 2);
    }
    DestroyWindow(owner);
}

}  // namespace
