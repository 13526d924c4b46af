// DIB sections, icons and process memory writes of the Windows-services layer.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/win32/gdi_bitmap.h"
#include "platform/win32/process_memory.h"

namespace {

// Builds a header with one plane and BI_RGB by default; the image size and the fields after it are
// left 0.
BITMAPINFO header(LONG width, LONG height, WORD bits, DWORD compression = BI_RGB) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, bits, compression, 0, 0, 0, 0, 0};
    return info;
}

TEST(DibSection, DescribesItselfAsBitmapOrDibSection) {
    // A negative height means a top-down bitmap.
    BITMAPINFO info = header(5, -3, 24);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_TRUE(bitmap);
    ASSERT_TRUE(bits);
    // Given no buffer, GetObjectA returns the size a BITMAP needs.
    EXPECT_EQ(GetObjectA(bitmap, 0, nullptr), static_cast<int>(sizeof(BITMAP)));
    BITMAP bm{};
    ASSERT_EQ(GetObjectA(bitmap, sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 5);
    // BITMAP reports the height as positive, while the DIBSECTION header keeps -3.
    EXPECT_EQ(bm.bmHeight, 3);
    EXPECT_EQ(bm.bmWidthBytes, 16);  // 15 bytes padded to 4
    EXPECT_EQ(bm.bmBitsPixel, 24);
    EXPECT_EQ(bm.bmBits, bits);
    DIBSECTION ds{};
    ASSERT_EQ(GetObjectA(bitmap, sizeof ds, &ds), static_cast<int>(sizeof ds));
    EXPECT_EQ(ds.dsBmih.biHeight, -3);
    // Rows of 16 bytes times 3 rows.
    EXPECT_EQ(ds.dsBmih.biSizeImage, 48u);
    // A buffer one byte too small gets nothing.
    EXPECT_EQ(GetObjectA(bitmap, sizeof bm - 1, &bm), 0);
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_FALSE(DeleteObject(bitmap));
}

TEST(DibSection, RefusesWhatIsNoDib) {
    // Zero width, zero height, 7 bits per pixel, BI_BITFIELDS with 24 bits, and usage 1, which is
    // DIB_PAL_COLORS.
    struct Case {
        BITMAPINFO info;
        UINT usage;
    } cases[] = {
        {header(0, 2, 32), DIB_RGB_COLORS},
        {header(2, 0, 32), DIB_RGB_COLORS},
        {header(2, 2, 7), DIB_RGB_COLORS},
        {header(2, 2, 24, BI_BITFIELDS), DIB_RGB_COLORS},
        {header(2, 2, 32), 1},
    };
    for (const Case& c : cases) {
        // Preset to a non-null value so the test can see it cleared on failure.
        void* bits = reinterpret_cast<void*>(0x1);
        EXPECT_EQ(CreateDIBSection(nullptr, &c.info, c.usage, &bits, nullptr, 0), nullptr);
        EXPECT_EQ(bits, nullptr);
    }
    EXPECT_EQ(CreateDIBSection(nullptr, nullptr, DIB_RGB_COLORS, nullptr, nullptr, 0), nullptr);
}

TEST(Icon, KeepsCopiesOfItsBitmapsAndGivesCopiesBack) {
    BITMAPINFO info = header(2, 2, 32);
    void* bits = nullptr;
    HBITMAP colour = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // 2 x 2 pixels of 4 bytes each is 16 bytes.
    std::memset(bits, 0x7F, 16);
    // A 1-bit header followed by its two-entry colour table, laid out as a BITMAPINFO with room
    // for both entries.
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[2];
    } maskInfo{header(2, 2, 1).bmiHeader, {{0, 0, 0, 0}, {0xFF, 0xFF, 0xFF, 0}}};
    HBITMAP mask = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&maskInfo), DIB_RGB_COLORS, nullptr, nullptr,
                                    0);
    ICONINFO given{TRUE, 1, 2, mask, colour};
    HICON icon = CreateIconIndirect(&given);
    ASSERT_TRUE(icon);
    DeleteObject(colour);  // the icon holds its own
    DeleteObject(mask);
    ICONINFO got{};
    ASSERT_TRUE(GetIconInfo(icon, &got));
    EXPECT_EQ(got.yHotspot, 2u);
    const GdiBitmap* copy = gdiBitmapFromHandle(got.hbmColor);
    ASSERT_TRUE(copy);
    // Deleting the originals did not touch the icon's copy: its last byte is still 0x7F.
    EXPECT_EQ(copy->bits[15], 0x7F);
    // GetIconInfo hands back new bitmaps that the caller deletes.
    DeleteObject(got.hbmColor);
    DeleteObject(got.hbmMask);
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_FALSE(GetIconInfo(icon, &got));
    // A mask is required.
    ICONINFO noMask{TRUE, 0, 0, nullptr, nullptr};
    EXPECT_EQ(CreateIconIndirect(&noMask), nullptr);
}

TEST(ProcessMemory, WritesOnlyIntoTheCallingProcess) {
    char target[4] = {};
    // Preset to 99 so that both the count of 4 and the later reset to 0 show.
    SIZE_T written = 99;
    // The four bytes include the terminator.
    EXPECT_TRUE(WriteProcessMemory(GetCurrentProcess(), target, "abc", 4, &written));
    EXPECT_EQ(written, 4u);
    EXPECT_STREQ(target, "abc");
    // A handle other than the current process is refused, and nothing is written.
    EXPECT_FALSE(WriteProcessMemory(reinterpret_cast<HANDLE>(0x1234), target, "xyz", 4, &written));
    EXPECT_EQ(written, 0u);
    EXPECT_STREQ(target, "abc");
    EXPECT_FALSE(WriteProcessMemory(GetCurrentProcess(), nullptr, "xyz", 4, nullptr));
    // A zero-length write succeeds even with null pointers.
    EXPECT_TRUE(WriteProcessMemory(GetCurrentProcess(), nullptr, nullptr, 0, nullptr));
}

}  // namespace
