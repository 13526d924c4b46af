/*
 * Exercises a Win32-style global memory block API and an IStream built on such a block. The first
 * test checks lock counting and that a freed handle is refused by size, lock and free. The stream
 * tests check that writes grow and overwrite the logical end, that SetSize truncates it, and who
 * frees the block on the last Release. A clone keeps the block readable after the original is
 * released. The last test calls Release through slot 2 of the object's function table.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/win32/global_memory.h"
#include "platform/win32/stream.h"

namespace {

TEST(GlobalMemory, MovableZeroedBlockLocksAndFrees) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 64);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), 64u);
    auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    for (int i = 0; i < 64; ++i) ASSERT_EQ(bytes[i], 0);
    // A second lock raises the lock count to two, so the next unlock reports the block as still
    // locked.
    EXPECT_NE(GlobalLock(block), nullptr);
    EXPECT_TRUE(GlobalUnlock(block)) << "still locked once";
    // This unlock brings the count to zero, so FALSE is returned without an error being expected.
    EXPECT_FALSE(GlobalUnlock(block));
    // GlobalFree returns null on success and, as the call below shows, the handle itself when it
    // refuses.
    EXPECT_EQ(GlobalFree(block), nullptr);
    // A freed handle is refused, not dereferenced.
    EXPECT_EQ(GlobalSize(block), 0u);
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_EQ(GlobalFree(block), block);
}

// Seeks to the start and reads at most 64 bytes, trimmed to the count read, so it suits only the
// short streams these tests write.
std::string readAll(IStream* stream) {
    LARGE_INTEGER zero{};
    EXPECT_EQ(stream->Seek(zero, STREAM_SEEK_SET, nullptr), S_OK);
    std::string out(64, '\0');
    ULONG got = 0;
    EXPECT_EQ(stream->Read(out.data(), static_cast<ULONG>(out.size()), &got), S_OK);
    out.resize(got);
    return out;
}

TEST(HGlobalStream, WriteGrowsSeekAndSetSizeKeepTheLogicalEnd) {
    IStream* stream = nullptr;
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
    ULONG written = 0;
    ASSERT_EQ(stream->Write("hello", 5, &written), S_OK);
    EXPECT_EQ(written, 5u);
    // After writing "hello" the position is 5; moving back 2 from the current position gives 3.
    LARGE_INTEGER back{-2};
    ULARGE_INTEGER pos{};
    ASSERT_EQ(stream->Seek(back, STREAM_SEEK_CUR, &pos), S_OK);
    EXPECT_EQ(pos.QuadPart, 3u);
    // The write lands on bytes 3 and 4, giving "help!", and leaves the logical size at 5.
    ASSERT_EQ(stream->Write("p!", 2, nullptr), S_OK);
    EXPECT_EQ(readAll(stream), "help!");

    STATSTG stat{};
    ASSERT_EQ(stream->Stat(&stat, STATFLAG_NONAME), S_OK);
    EXPECT_EQ(stat.cbSize.QuadPart, 5u);

    ULARGE_INTEGER three{3};
    // Truncating to 3 drops "p!", so the following read yields "hel".
    ASSERT_EQ(stream->SetSize(three), S_OK);
    EXPECT_EQ(readAll(stream), "hel");
    LARGE_INTEGER before{-1};
    EXPECT_NE(stream->Seek(before, STREAM_SEEK_SET, nullptr), S_OK) << "no position before the start";

    HGLOBAL block = nullptr;
    ASSERT_EQ(GetHGlobalFromStream(stream, &block), S_OK);
    // The block may be larger than the logical size, so only a lower bound is checked.
    EXPECT_GE(GlobalSize(block), 3u);
    EXPECT_EQ(stream->Release(), 0u);
    // The stream was created with delete-on-release TRUE, so its last Release frees the block and
    // the size query then returns 0.
    EXPECT_EQ(GlobalSize(block), 0u) << "release frees the block when asked to";
}

TEST(HGlobalStream, StreamOverACallersBlockReadsItsBytesAndLeavesItWhenAsked) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
    std::memcpy(GlobalLock(block), "abcd", 4);
    GlobalUnlock(block);
    IStream* stream = nullptr;
    // FALSE leaves the block to the caller, so it is still 4 bytes after both streams are gone.
    ASSERT_EQ(CreateStreamOnHGlobal(block, FALSE, &stream), S_OK);
    EXPECT_EQ(readAll(stream), "abcd");
    IStream* twin = nullptr;
    ASSERT_EQ(stream->Clone(&twin), S_OK);
    // The clone keeps its own count, so this stream's count goes from 1 to 2.
    EXPECT_EQ(stream->AddRef(), 2u);
    EXPECT_EQ(stream->Release(), 1u);
    EXPECT_EQ(stream->Release(), 0u);
    EXPECT_EQ(readAll(twin), "abcd") << "a clone keeps the block alive";
    EXPECT_EQ(twin->Release(), 0u);
    EXPECT_EQ(GlobalSize(block), 4u);
    EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(HGlobalStream, ReleaseIsTheThirdEntryOfTheInterfaceTable) {
    IStream* stream = nullptr;
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
    using ReleaseFn = ULONG (*)(IStream*);
    // Reads the object's first pointer as its function table; IUnknown's order puts
    // QueryInterface, AddRef and Release first, so Release is at index 2.
    auto** table = *reinterpret_cast<void***>(stream);
    auto release = reinterpret_cast<ReleaseFn>(table[2]);
    EXPECT_EQ(release(stream), 0u);
}

}  // namespace
