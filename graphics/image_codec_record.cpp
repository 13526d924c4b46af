/*
 * Turns one engine ImageCodecInfo into an ImageCodecRecord. GUIDs become identifier text by way of
 * their raw bytes, and wide strings become text. The signature pattern and mask are copied out, so
 * the record no longer points into the engine's buffer.
 */
#include "graphics/image_codec_record.h"

#include <cstring>

#include "gdiplus/flat.h"

namespace graphics {
namespace {

GuidBytes bytesOf(const GUID& guid) {
    GuidBytes bytes;
    std::memcpy(bytes.data(), &guid, bytes.size());
    return bytes;
}

ByteArray copyOf(const BYTE* data, std::size_t n) {
    // Null data or a zero length gives an empty array, so no read goes through a null pointer.
    return data && n ? ByteArray(data, data + n) : ByteArray();
}

}  // namespace

void ImageCodecRecord::FillFrom(const ImageCodecInfo& info) {
    clsid = GuidToText(bytesOf(info.Clsid));
    formatId = GuidToText(bytesOf(info.FormatID));
    codecName = WideToText(info.CodecName);
    dllName = WideToText(info.DllName);
    formatDescription = WideToText(info.FormatDescription);
    filenameExtension = WideToText(info.FilenameExtension);
    mimeType = WideToText(info.MimeType);
    flags = static_cast<int>(info.Flags);
    version = static_cast<int>(info.Version);
    sigCount = static_cast<int>(info.SigCount);
    sigSize = static_cast<int>(info.SigSize);
    // The count is widened to size_t before multiplying. For example, SigCount 2 and SigSize 8
    // give 16 bytes each for the pattern and the mask.
    const std::size_t sigBytes = std::size_t{info.SigCount} * info.SigSize;
    sigPattern = copyOf(info.SigPattern, sigBytes);
    sigMask = copyOf(info.SigMask, sigBytes);
}

}  // namespace graphics
