// The encoder lookup and the encoder parameter block.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "graphics/binding.h"
#include "graphics/encoder_parameter_list.h"
#include "graphics/graphics_session.h"
#include "gdiplus/flat.h"
#include "graphics/image_encoders.h"
#include "graphics/last_status.h"

namespace {

using namespace graphics;

// Shared by the listing table and the lookup cases, so both tests compare against the same encoder
// identifier texts.
constexpr const char* kPngClsid = "{557CF406-1A04-11D3-9A73-0000F81EF32E}";
constexpr const char* kBmpClsid = "{557CF400-1A04-11D3-9A73-0000F81EF32E}";

// The engine lists its codecs once started.
class ImageEncoders : public ::testing::Test {
protected:
    // Started once for the whole suite; a failed start fails every test in it, since none can list
    // codecs without the engine.
    static void SetUpTestSuite() { ASSERT_TRUE(GraphicsSession::Start()); }
};

// The extensions of a FilenameExtension text, in any order.
std::set<std::string> extensionsOf(const std::string& text) {
    std::set<std::string> extensions;
    // The bound is <= so the piece after the last ';' is taken: "*.TIF;*.TIFF" inserts "*.TIF" (at
    // 0, end 5), then "*.TIFF" (at 6, end 12), and at becomes 13 to stop; an empty text still
    // inserts one empty member.
    for (std::size_t at = 0; at <= text.size();) {
        // find gives npos when no ';' is left, so min clamps the piece's end to the text's end.
        const std::size_t end = std::min(text.find(';', at), text.size());
        extensions.insert(text.substr(at, end - at));
        at = end + 1;
    }
    return extensions;
}

// True when every signature of the record (pattern under its mask) is the
// start of one of the format's file headers, and every header starts with
// one of them. How many signatures, how long and in which order is the
// encoder's choice.
::testing::AssertionResult signaturesMatch(const ImageCodecRecord& r, const std::vector<ByteArray>& headers) {
    // The pattern and the mask must each hold sigCount runs of sigSize bytes; checking this first
    // keeps every index below in range.
    const auto size = static_cast<std::size_t>(r.sigSize);
    if (r.sigCount < 1 || size == 0 || r.sigPattern.size() != r.sigCount * size ||
        r.sigMask.size() != r.sigPattern.size())
        return ::testing::AssertionFailure() << r.sigCount << " signatures of " << r.sigSize << " bytes";
    // Compares only the first sigSize bytes of a header, each under its mask byte; a header
    // shorter than the signature never matches.
    auto matches = [&](int i, const ByteArray& header) {
        if (header.size() < size) return false;
        for (std::size_t k = 0; k < size; ++k) {
            // Signature i takes bytes i * size up to (i + 1) * size of both the pattern and the
            // mask.
            const std::uint8_t mask = r.sigMask[i * size + k];
            if ((header[k] & mask) != (r.sigPattern[i * size + k] & mask)) return false;
        }
        return true;
    };
    // A mask of all zero bytes would let a signature match every header, so it is refused before
    // the matching checks.
    for (int i = 0; i < r.sigCount; ++i) {
        const std::uint8_t* mask = r.sigMask.data() + i * size;
        if (std::all_of(mask, mask + size, [](int m) { return m == 0; }))
            return ::testing::AssertionFailure() << "signature " << i << " masks every byte out";
    }
    // Each signature must begin at least one of the expected headers.
    for (int i = 0; i < r.sigCount; ++i)
        if (std::none_of(headers.begin(), headers.end(), [&](const ByteArray& h) { return matches(i, h); }))
            return ::testing::AssertionFailure() << "signature " << i << " starts no header of the format";
    // Each expected header must begin with some signature; the inner loop stops at the first
    // match.
    for (const ByteArray& h : headers) {
        bool found = false;
        for (int i = 0; i < r.sigCount && !found; ++i) found = matches(i, h);
        if (!found) return ::testing::AssertionFailure() << "a header of the format has no signature";
    }
    return ::testing::AssertionSuccess();
}

TEST_F(ImageEncoders, ListsTheFiveEncodersAsTexts) {
    struct Want {
        const char* clsid;
        const char* format;
        const char* mime;
        const char* extensions;
        std::vector<ByteArray> headers;  // the starts of the format's files
    } want[] = {
        {kBmpClsid, "{B96B3CAB-0728-11D3-9D7B-0000F81EF32E}", "image/bmp", "*.BMP;*.DIB;*.RLE", {{'B', 'M'}}},
        {"{557CF401-1A04-11D3-9A73-0000F81EF32E}",
         "{B96B3CAE-0728-11D3-9D7B-0000F81EF32E}",
         "image/jpeg",
         "*.JPG;*.JPEG;*.JPE;*.JFIF",
         {{0xFF, 0xD8}}},
        {"{557CF402-1A04-11D3-9A73-0000F81EF32E}",
         "{B96B3CB0-0728-11D3-9D7B-0000F81EF32E}",
         "image/gif",
         "*.GIF",
         {{'G', 'I', 'F', '8', '7', 'a'}, {'G', 'I', 'F', '8', '9', 'a'}}},
        {"{557CF405-1A04-11D3-9A73-0000F81EF32E}",
         "{B96B3CB1-0728-11D3-9D7B-0000F81EF32E}",
         "image/tiff",
         "*.TIF;*.TIFF",
         {{'I', 'I', 0x2A, 0}, {'M', 'M', 0, 0x2A}}},
        {kPngClsid, kPngFormat, "image/png", "*.PNG", {{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}}},
    };
    std::vector<ImageCodecRecord> records(9);  // resized to the engine's count
    resetCallCounts();
    // Pre-sized to 9, the vector must come back with exactly the engine's five records, got with
    // one size query and one list fetch.
    ASSERT_EQ(GetImageEncoders(records), 5);
    EXPECT_EQ(LastStatus, 0);
    EXPECT_EQ(callCount("GdipGetImageEncodersSize"), 1u);
    EXPECT_EQ(callCount("GdipGetImageEncoders"), 1u);
    ASSERT_EQ(records.size(), 5u);
    for (std::size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        const ImageCodecRecord& r = records[i];
        // Records are checked in the table's order, so the engine's listing order is part of what
        // is tested.
        EXPECT_EQ(r.clsid, want[i].clsid);
        EXPECT_EQ(r.formatId, want[i].format);
        EXPECT_EQ(r.mimeType, want[i].mime);
        // Compared as sets, since the order of extensions within the text is not fixed.
        EXPECT_EQ(extensionsOf(r.filenameExtension), extensionsOf(want[i].extensions)) << r.filenameExtension;
        // rfind from position 0 can only match at 0, so this checks that the name starts with
        // "Built-in ".
        EXPECT_EQ(r.codecName.rfind("Built-in ", 0), 0u) << r.codecName;
        EXPECT_EQ(r.dllName, "");
        EXPECT_EQ(r.flags, 0x10007);
        EXPECT_EQ(r.version, 1);
        EXPECT_TRUE(signaturesMatch(r, want[i].headers));
    }
}

TEST_F(ImageEncoders, FindsTheEncoderByItsExactFormatText) {
    const struct {
        std::string format;
        std::string clsid;
    } cases[] = {
        {kPngFormat, kPngClsid},
        {kBmpFormat, kBmpClsid},
        {"{b96b3caf-0728-11d3-9d7b-0000f81ef32e}", ""},  // compared byte for byte
        {"", ""},
        {kPngClsid, ""},  // an encoder's own identifier is no format
        {"{B96B3CAF-0728-11D3-9D7B-0000F81EF32E} ", ""},
    };
    for (const auto& c : cases) {
        // Reset for each case, so the count checked below is that of one lookup.
        resetCallCounts();
        EXPECT_EQ(FindEncoderClsid(c.format), c.clsid) << c.format;
        EXPECT_EQ(callCount("GdipGetImageEncoders"), 1u) << "the list is fetched afresh every time";
    }
}

// The identifier's 16 bytes in memory order, so the parsed layout can be compared byte by byte.
ByteArray bytesOf(const GUID& g) {
    ByteArray b(16);
    std::memcpy(b.data(), &g, 16);
    return b;
}

TEST(EncoderParameterBlock, HoldsTheCountAndEveryEntry) {
    EncoderParameterList list;
    list.count = 0;  // written as given, even below the number of entries
    list.entries = {
        {"{1D5BE4B5-FA4A-452D-9CDD-5DB35105E7EB}", 1, 4, {80, 0, 0, 0}},
        {"not a guid", 3, 7, {}},
    };
    ByteArray block;
    ASSERT_TRUE(BuildEncoderParameterBlock(list, block));
    // The entries start at the offset of the Parameter array, after the count field and any
    // padding before it.
    const std::size_t header = offsetof(EncoderParameters, Parameter);
    // Both entries are written although count is 0.
    ASSERT_EQ(block.size(), header + 2 * sizeof(EncoderParameter));
    EXPECT_EQ(ByteArray(block.begin(), block.begin() + 4), ByteArray(4, 0));

    const auto* params = reinterpret_cast<const EncoderParameters*>(block.data());
    const EncoderParameter& quality = params->Parameter[0];
    // The first three groups of the text are stored little-endian (1D5BE4B5 as B5 E4 5B 1D, FA4A
    // as 4A FA, 452D as 2D 45); the last eight bytes keep the text's order.
    EXPECT_EQ(bytesOf(quality.Guid), ByteArray({0xB5, 0xE4, 0x5B, 0x1D, 0x4A, 0xFA, 0x2D, 0x45, 0x9C, 0xDD, 0x5D, 0xB3,
                                                0x51, 0x05, 0xE7, 0xEB}));
    EXPECT_EQ(quality.NumberOfValues, 1u);
    EXPECT_EQ(quality.Type, 4u);
    EXPECT_EQ(quality.Value, list.entries[0].value.data()) << "the block points at the values, no copy";
    const EncoderParameter& other = params->Parameter[1];
    // Text that does not parse as an identifier leaves all sixteen bytes zero.
    EXPECT_EQ(bytesOf(other.Guid), ByteArray(16, 0));
    EXPECT_EQ(other.NumberOfValues, 3u);
    EXPECT_EQ(other.Type, 7u);
    EXPECT_EQ(other.Value, nullptr) << "a value without storage is passed as null";
}

TEST(EncoderParameterBlock, RefusesACountBeyondItsEntries) {
    // A count above the one entry, and a negative count, are both refused.
    for (int count : {2, -1, 1000}) {
        EncoderParameterList list;
        list.count = count;
        list.entries = {{"{1D5BE4B5-FA4A-452D-9CDD-5DB35105E7EB}", 1, 4, {80, 0, 0, 0}}};
        // Pre-filled so the check below shows that a refusal empties the block.
        ByteArray block{1, 2, 3};
        EXPECT_FALSE(BuildEncoderParameterBlock(list, block)) << count;
        EXPECT_TRUE(block.empty());
    }
    EncoderParameterList empty;
    ByteArray block;
    // An empty list builds a block of the header alone.
    ASSERT_TRUE(BuildEncoderParameterBlock(empty, block));
    EXPECT_EQ(block.size(), offsetof(EncoderParameters, Parameter));
}

}  // namespace
