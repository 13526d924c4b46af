// Decoding untrusted image bytes from a stream, then the questions a caller
// asks of the bitmap: size, format, frames, pixels and locked rows.
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The engine is started once per process and stays up across inputs.
    fuzz::startEngine();
    IStream* stream = fuzz::streamOver(data, size);
    if (!stream) return 0;
    GpBitmap* bitmap = nullptr;
    const GpStatus status = GdipCreateBitmapFromStream(stream, &bitmap);
    // The fuzzer's own reference to the stream is dropped whether or not decoding succeeded.
    stream->Release();
    if (status != Ok) return 0;
    auto* image = reinterpret_cast<GpImage*>(bitmap);
    UINT width = 0, height = 0, frames = 0;
    PixelFormat format = 0;
    GdipGetImageWidth(image, &width);
    GdipGetImageHeight(image, &height);
    GdipGetImagePixelFormat(image, &format);
    UINT dimensionCount = 0;
    GdipImageGetFrameDimensionsCount(image, &dimensionCount);
    GUID dimension{};
    // Frames stay 0 unless exactly one dimension is listed, so the loop below then does nothing.
    if (dimensionCount == 1 && GdipImageGetFrameDimensionsList(image, &dimension, 1) == Ok)
        GdipImageGetFrameCount(image, &dimension, &frames);
    // At most four frames are visited, so long animations cost no more.
    for (UINT f = 0; f < frames && f < 4; ++f) {
        if (GdipImageSelectActiveFrame(image, &dimension, f) != Ok) break;
        ARGB colour = 0;
        GdipBitmapGetPixel(bitmap, 0, 0, &colour);
        // For a width or height of 0 this asks for pixel -1; the status is not checked.
        GdipBitmapGetPixel(bitmap, static_cast<INT>(width) - 1, static_cast<INT>(height) - 1, &colour);
    }
    GpRect all{0, 0, static_cast<INT>(width), static_cast<INT>(height)};
    BitmapData locked{};
    // The whole image is locked as 32bppARGB, forcing a conversion, and unlocked only when the
    // lock succeeded.
    if (GdipBitmapLockBits(bitmap, &all, ImageLockModeRead, PixelFormat32bppARGB, &locked) == Ok)
        GdipBitmapUnlockBits(bitmap, &locked);
    INT paletteSize = 0;
    GdipGetImagePaletteSize(image, &paletteSize);
    UINT propertyCount = 0;
    GdipGetPropertyCount(image, &propertyCount);
    GdipDisposeImage(image);
    return 0;
}
