/*
 * Turns a Bitmap's save and encoder-query calls into engine calls on its image handle. A format
 * text is mapped to its encoder's class identifier through FindEncoderClsid and TextToGuid. An
 * optional EncoderParameterList is flattened into one contiguous block by
 * BuildEncoderParameterBlock, and both go to the engine's save call. GetEncoderParameterList works
 * the other way, reading the engine's parameter block back into list entries. The Bitmap methods
 * at the end only adapt names, formats and handles before calling these functions.
 */
#include "graphics/bitmap_encoding.h"

#include "graphics/bitmap.h"

#include <cstring>
#include <vector>

#include "graphics/binding.h"
#include "gdiplus/flat.h"
#include "graphics/image_encoders.h"
#include "graphics/last_status.h"

namespace graphics::encoding {

// The 16 bytes that TextToGuid parsed from FindEncoderClsid's text are copied into the CLSID as
// they lie.
CLSID EncoderFor(const std::string& format) {
    const GuidBytes bytes = TextToGuid(FindEncoderClsid(format));
    CLSID clsid;
    std::memcpy(&clsid, bytes.data(), sizeof clsid);
    return clsid;
}

// passed is reset first, so it is null on every path except a successful build. It points into
// block, so the caller must keep block alive while passed is in use.
bool BlockFor(const Optional<EncoderParameterList>& parameters, ByteArray& block, const EncoderParameters*& passed) {
    passed = nullptr;
    if (!parameters.given) return true;
    if (!BuildEncoderParameterBlock(parameters.value, block)) return Record(InvalidParameter);
    passed = reinterpret_cast<const EncoderParameters*>(block.data());
    return true;
}

namespace {

// Bytes of one value of an EncoderParameterValueType.
std::size_t ValueSize(ULONG type) {
    // A type code outside this switch gives 0, so such parameters come back with empty value
    // bytes.
    switch (type) {
    case 1:
    case 2:
    case 7: return 1;
    case 3: return 2;
    case 4: return 4;
    case 5:
    case 6: return 8;
    case 8: return 16;
    default: return 0;
    }
}

}  // namespace

// Only an empty text maps to PNG; any other text is kept, even one that no encoder has.
std::string FormatOrPng(const std::string& format) {
    return format.empty() ? kPngFormat : format;
}

bool SaveToFile(GpImage* image, const ByteArray& wideName, const std::string& format,
                const Optional<EncoderParameterList>& parameters) {
    ByteArray block;
    const EncoderParameters* passed = nullptr;
    if (!BlockFor(parameters, block, passed)) return false;
    const CLSID encoder = EncoderFor(FormatOrPng(format));
    return Record(GDIP(GdipSaveImageToFile)(image, AsWide(wideName), &encoder, passed));
}

// Unlike SaveToFile, this always builds and passes the block, and a failed build stops before any
// engine call.
bool SaveAdd(GpImage* image, const EncoderParameterList& parameters) {
    ByteArray block;
    if (!BuildEncoderParameterBlock(parameters, block)) return Record(InvalidParameter);
    return Record(GDIP(GdipSaveAdd)(image, reinterpret_cast<const EncoderParameters*>(block.data())));
}

bool SaveAddImage(GpImage* image, GpImage* other, const EncoderParameterList& parameters) {
    ByteArray block;
    if (!BuildEncoderParameterBlock(parameters, block)) return Record(InvalidParameter);
    return Record(GDIP(GdipSaveAddImage)(image, other, reinterpret_cast<const EncoderParameters*>(block.data())));
}

bool GetEncoderParameterList(GpImage* image, const std::string& format, EncoderParameterList& list) {
    const CLSID encoder = EncoderFor(format);
    UINT size = 0;
    if (!Record(GDIP(GdipGetEncoderParameterListSize)(image, &encoder, &size))) return false;
    // Rounded up to whole 8-byte words so that the buffer is large enough and aligned; for
    // example, a size of 37 gives 5 words, or 40 bytes.
    std::vector<std::uint64_t> buffer((std::size_t{size} + 7) / 8, 0);  // aligned for the value addresses
    auto* params = reinterpret_cast<EncoderParameters*>(buffer.data());
    if (!Record(GDIP(GdipGetEncoderParameterList)(image, &encoder, size, params))) return false;

    UINT count = 0;
    // The entry count is the block's first field.
    std::memcpy(&count, buffer.data(), sizeof count);
    const std::size_t header = offsetof(EncoderParameters, Parameter);
    // room is how many entries fit after the header in the bytes the engine reported. For example,
    // a size of header plus two entries with a stated count of 3 is clamped to 2.
    const std::size_t room = size > header ? (size - header) / sizeof(EncoderParameter) : 0;
    if (count > room) count = static_cast<UINT>(room);  // never read past the block the engine filled
    list.count = static_cast<int>(count);
    list.entries.assign(count, EncoderParameterEntry{});
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(buffer.data());
    for (UINT i = 0; i < count; ++i) {
        EncoderParameter p;
        // Copied out with memcpy rather than read in place, so the alignment of entries inside the
        // buffer does not matter.
        std::memcpy(&p, bytes + header + i * sizeof(EncoderParameter), sizeof p);
        EncoderParameterEntry& e = list.entries[i];
        GuidBytes guid;
        std::memcpy(guid.data(), &p.Guid, guid.size());
        e.guid = GuidToText(guid);
        e.numberOfValues = static_cast<int>(p.NumberOfValues);
        e.type = static_cast<int>(p.Type);
        // The value bytes are NumberOfValues times the per-type size; for example, 3 values of a
        // 4-byte type give 12 bytes. They are copied into the entry, so the list does not depend
        // on buffer after return.
        const std::size_t n = std::size_t{p.NumberOfValues} * ValueSize(p.Type);
        const auto* value = static_cast<const std::uint8_t*>(p.Value);
        e.value = value && n ? ByteArray(value, value + n) : ByteArray();
    }
    return true;
}

}  // namespace graphics::encoding

namespace graphics {

bool Bitmap::SaveToFile(const std::string& fileName, const Optional<std::string>& format,
                        const Optional<EncoderParameterList>& parameters) {
    // format.value is used whatever format.given says; an empty text becomes PNG inside
    // encoding::SaveToFile.
    return encoding::SaveToFile(image(), TextToWide(fileName), format.value, parameters);
}

bool Bitmap::SaveToFileWide(const ByteArray& fileName, const Optional<std::string>& format,
                            const Optional<EncoderParameterList>& parameters) {
    // The name must end in a zero unit before the engine reads it.
    ByteArray name = fileName;
    // An odd trailing byte is dropped first. For example, 41 00 42 00 43 keeps four bytes, and
    // since the last unit 42 00 is not zero, a zero unit is appended, giving six.
    name.resize(name.size() & ~std::size_t{1});
    // An empty name, or one of a single byte, becomes just a zero unit.
    if (name.size() < 2 || name[name.size() - 1] || name[name.size() - 2]) name.insert(name.end(), {0, 0});
    return encoding::SaveToFile(image(), name, format.value, parameters);
}

ByteArray Bitmap::SaveToBytes(const Optional<std::string>& format, const Optional<EncoderParameterList>& parameters) {
    ByteArray block;
    const EncoderParameters* passed = nullptr;
    // A list refused by BlockFor gives empty bytes, the same result as a save that wrote nothing.
    if (!encoding::BlockFor(parameters, block, passed)) return {};
    MemoryStream local;
    const CLSID encoder = encoding::EncoderFor(encoding::FormatOrPng(format.value));
    local.CreateFromBytes();
    // The save status is recorded but not checked; the stream's bytes are returned either way.
    Record(GDIP(GdipSaveImageToStream)(image(), local.GetStream(), &encoder, passed));
    // The block grows ahead of the data; GetBytes stops at the stream's end.
    ByteArray bytes = local.GetBytes();
    // The local stream is destroyed only after its bytes have been copied out.
    local.Destroy();
    return bytes;
}

bool Bitmap::SaveAdd(const EncoderParameterList& parameters) {
    return encoding::SaveAdd(image(), parameters);
}

bool Bitmap::SaveAddImage(const Bitmap& other, const EncoderParameterList& parameters) {
    return encoding::SaveAddImage(image(), static_cast<GpImage*>(other.GetHandle()), parameters);
}

bool Bitmap::GetEncoderParameterList(const std::string& format, EncoderParameterList& list) {
    return encoding::GetEncoderParameterList(image(), format, list);
}

}  // namespace graphics
