/*
 * Lists the installed encoders in two engine calls. The first gives the count and byte size; the
 * second fills one buffer holding the ImageCodecInfo array, followed by the strings its entries
 * point to. Each entry is then turned into a record, and FindEncoderClsid searches that list.
 */
#include "graphics/image_encoders.h"

#include <cstring>

#include "graphics/binding.h"
#include "gdiplus/flat.h"
#include "graphics/last_status.h"

namespace graphics {

int GetImageEncoders(std::vector<ImageCodecRecord>& records) {
    UINT count = 0, size = 0;
    if (!Record(GDIP(GdipGetImageEncodersSize)(&count, &size))) return 0;
    records.assign(count, ImageCodecRecord{});
    // Aligned for the entries' addresses; the strings follow the array.
    std::vector<std::uint64_t> buffer((std::size_t{size} + 7) / 8, 0);
    Record(GDIP(GdipGetImageEncoders)(count, size, reinterpret_cast<ImageCodecInfo*>(buffer.data())));
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(buffer.data());
    // Stops before any entry that would reach past the size bytes the engine reported. The strings
    // an entry points at live inside buffer, so each record is filled while buffer is still alive.
    for (UINT i = 0; i < count && (i + 1) * sizeof(ImageCodecInfo) <= size; ++i) {
        ImageCodecInfo info;
        std::memcpy(&info, bytes + i * sizeof(ImageCodecInfo), sizeof info);
        records[i].FillFrom(info);
    }
    return static_cast<int>(count);
}

std::string FindEncoderClsid(const std::string& format) {
    std::vector<ImageCodecRecord> records;
    GetImageEncoders(records);
    for (const ImageCodecRecord& r : records)
        if (r.formatId == format) return r.clsid;
    // Also empty when the encoder list could not be read, since records then stays empty.
    return {};
}

}  // namespace graphics
