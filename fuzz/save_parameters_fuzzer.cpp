// Saving a small bitmap with encoder parameters drawn from the input, to a
// stream, including multi-frame saves. The parameter block itself is
// well-formed (its values lie inside it): what varies is what it asks for.
#include <vector>

#include "fuzz/fuzz_support.h"

namespace {

const CLSID* const kEncoders[] = {&CodecClsidBMP,  &CodecClsidJPEG, &CodecClsidGIF,
                                  &CodecClsidTIFF, &CodecClsidPNG,  &CodecClsidICO};
const GUID* const kCategories[] = {&EncoderQuality,  &EncoderCompression,    &EncoderColorDepth,
                                   &EncoderSaveFlag, &EncoderTransformation, &EncoderScanMethod,
                                   &EncoderVersion,  &EncoderRenderMethod,   &EncoderLuminanceTable};
const PixelFormat kFormats[] = {PixelFormat32bppARGB,      PixelFormat32bppPARGB,  PixelFormat32bppRGB,
                                PixelFormat24bppRGB,       PixelFormat8bppIndexed, PixelFormat4bppIndexed,
                                PixelFormat1bppIndexed,    PixelFormat16bppRGB565, PixelFormat16bppRGB555,
                                PixelFormat16bppGrayScale, PixelFormat48bppRGB,    PixelFormat64bppARGB};

// A parameter block of up to four entries; `values` keeps what they point to.
struct Block {
    std::vector<BYTE> bytes;
    std::vector<std::vector<BYTE>> values;

    EncoderParameters* read(fuzz::Input& in) {
        const UINT count = in.take<std::uint8_t>() % 5;
        bytes.assign(sizeof(EncoderParameters) + sizeof(EncoderParameter) * count, 0);
        auto* block = reinterpret_cast<EncoderParameters*>(bytes.data());
        block->Count = count;
        values.resize(count);
        for (UINT i = 0; i < count; ++i) {
            EncoderParameter& p = block->Parameter[i];
            const auto which = in.take<std::uint8_t>();
            p.Guid = *kCategories[which % std::size(kCategories)];
            if (which >= 0xF0) p.Guid.Data1 ^= in.take<std::uint32_t>();
            p.Type = in.take<std::uint8_t>() % 9;  // never a pointer (9): its value would be the caller's memory
            p.NumberOfValues = in.take<std::uint8_t>() % 4;
            values[i].resize(p.NumberOfValues * 16 + 16);
            for (BYTE& b : values[i]) b = in.take<BYTE>();
            p.Value = in.take<std::uint8_t>() == 0xFF ? nullptr : values[i].data();
        }
        return block;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::startEngine();
    fuzz::Input in(data, size);
    const PixelFormat format = kFormats[in.take<std::uint8_t>() % std::size(kFormats)];
    const INT width = 1 + in.take<std::uint8_t>() % 16, height = 1 + in.take<std::uint8_t>() % 16;
    GpBitmap* bitmap = nullptr;
    if (GdipCreateBitmapFromScan0(width, height, 0, format, nullptr, &bitmap) != Ok) return 0;
    for (INT y = 0; y < height; ++y)
        for (INT x = 0; x < width; ++x) GdipBitmapSetPixel(bitmap, x, y, in.take<ARGB>() | 0x10000000u);
    auto* image = reinterpret_cast<GpImage*>(bitmap);

    IStream* stream = fuzz::streamOver(nullptr, 0);
    if (stream) {
        const CLSID* encoder = kEncoders[in.take<std::uint8_t>() % std::size(kEncoders)];
        Block first;
        if (GdipSaveImageToStream(image, stream, encoder, first.read(in)) == Ok) {
            // Pages or frames added, then a flush, as the input says.
            for (int step = 0; step < 3 && in.restSize() > 0; ++step) {
                Block more;
                if (in.take<std::uint8_t>() & 1)
                    GdipSaveAdd(image, more.read(in));
                else
                    GdipSaveAddImage(image, image, more.read(in));
            }
        }
        stream->Release();
    }
    GdipDisposeImage(image);
    return 0;
}
