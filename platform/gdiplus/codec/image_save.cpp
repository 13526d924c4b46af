// Saving images: to a file (written beside the target, then renamed over
// it), to a stream, and the multi-frame saves of TIFF and GIF files.
#include <QFile>
#include <QString>
#include <string>

#include "platform/files/safe_save.h"
#include "platform/gdiplus/codec/codec_table.h"
#include "platform/gdiplus/codec/image_encode.h"
#include "platform/gdiplus/objects/image.h"
#include "platform/gdiplus/status.h"

namespace engine::codec {
namespace {

GpStatus statusOf(const files::SaveError& error) {
    switch (error.reason) {
    case files::Reason::NoPermission:
    case files::Reason::ReadOnly:
    case files::Reason::Folder:
    case files::Reason::NotAFile:  // a target that is no file cannot be written as one
    case files::Reason::InUse: return AccessDenied;
    default: return Win32Error;
    }
}

// A file being written, through the save routine the command line shares:
// a temporary file beside the target replaces it only once complete.
class FileTarget {
public:
    GpStatus open(const WCHAR* name) {
        const files::SaveError e = save_.open(QFile::encodeName(QString::fromUtf16(name)).toStdString());
        return e.failed() ? fail(statusOf(e)) : Ok;
    }

    GpStatus commit(const QByteArray& bytes) {
        files::SaveError e = save_.write(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        if (!e.failed()) e = save_.commit();
        return e.failed() ? fail(statusOf(e)) : Ok;
    }

private:
    files::SafeSave save_;
};

GpStatus writeToStream(IStream* stream, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ULONG chunk = static_cast<ULONG>(std::min<qsizetype>(left, 1 << 30));
        ULONG written = 0;
        if (FAILED(stream->Write(data, chunk, &written)) || written == 0) return fail(Win32Error);
        data += written;
        left -= written;
    }
    return Ok;
}

bool supportsMultiFrame(const Codec& codec) {
    return codec.format == Format::TIFF || codec.format == Format::GIF;
}

int frameDimensionFlag(const Codec& codec) {
    return codec.format == Format::GIF ? EncoderValueFrameDimensionTime : EncoderValueFrameDimensionPage;
}

}  // namespace

// Frames collected between a save with EncoderValueMultiFrame and the
// EncoderValueFlush that writes them all.
struct MultiFrameSave {
    const Codec* codec = nullptr;
    std::vector<Frame> frames;
    std::unique_ptr<FileTarget> file;
    IStream* stream = nullptr;  // one reference held until the save ends
    bool done = false;

    GpStatus finish() {
        done = true;
        QByteArray bytes;
        GpStatus status = encode(*codec, frames, bytes);
        if (status == Ok) status = file ? file->commit(bytes) : writeToStream(stream, bytes);
        file.reset();
        if (stream) stream->Release();
        stream = nullptr;
        return status;
    }

    // An image that goes away with its save still open keeps what it saved.
    ~MultiFrameSave() {
        if (!done) finish();
    }
};

namespace {

// The common part of saving to a file or a stream: the encoder, its
// parameters and the image's current frame.
GpStatus prepare(GpImage* image, const CLSID* clsidEncoder, const EncoderParameters* params, const Codec*& codec,
                 Frame& frame) {
    // A class identifier that names no installed encoder is an unknown
    // image format to the caller (the all-zero GUID of a failed lookup
    // included), not a missing file.
    codec = findEncoder(*clsidEncoder);
    GP_CHECK(codec, UnknownImageFormat);
    EncodeSettings settings;
    if (GpStatus s = readParameters(*codec, params, settings); s != Ok) return s;
    // A first save may open a multi-frame file, never add to or flush one.
    GP_CHECK_ARG(settings.saveFlag == 0 || settings.saveFlag == EncoderValueMultiFrame);
    if (!frameOf(*image, settings, frame))
        return fail(image->kind == ObjectKind::Metafile ? NotImplemented : InvalidParameter);
    return Ok;
}

// Ends a multi-frame save still open on `image` before another save starts.
void finishPending(GpImage* image) {
    if (auto pending = std::move(image->pendingSave)) pending->finish();
}

GpStatus addFrame(GpImage* image, GpImage* source, const EncoderParameters* params, bool flushAllowed) {
    std::shared_ptr<MultiFrameSave> pending = image->pendingSave;
    GP_CHECK(pending, WrongState);
    EncodeSettings settings;
    if (GpStatus s = readParameters(*pending->codec, params, settings); s != Ok) return s;
    if (settings.saveFlag == EncoderValueFlush && flushAllowed) {
        image->pendingSave.reset();
        return pending->finish();
    }
    GP_CHECK_ARG(settings.saveFlag == frameDimensionFlag(*pending->codec) || (!flushAllowed && settings.saveFlag == 0));
    // Pages take their own compression and depth; unset ones keep the first page's.
    const EncodeSettings& base = pending->frames.front().settings;
    if (!settings.colorDepth) settings.colorDepth = base.colorDepth;
    if (!settings.compression) settings.compression = base.compression;
    Frame frame;
    if (!frameOf(*source, settings, frame))
        return fail(source->kind == ObjectKind::Metafile ? NotImplemented : InvalidParameter);
    pending->frames.push_back(std::move(frame));
    return Ok;
}

}  // namespace
}  // namespace engine::codec

using namespace engine::codec;

GpStatus WINGDIPAPI GdipSaveImageToFile(GpImage* image, const WCHAR* filename, const CLSID* clsidEncoder,
                                        const EncoderParameters* encoderParams) {
    GpImage* img = engine::lookup<GpImage>(image);
    GP_CHECK_ARG(img && filename && *filename && clsidEncoder);
    const Codec* codec = nullptr;
    Frame frame;
    if (GpStatus s = prepare(img, clsidEncoder, encoderParams, codec, frame); s != Ok) return s;
    finishPending(img);

    auto file = std::make_unique<FileTarget>();
    if (GpStatus s = file->open(filename); s != Ok) return s;
    if (frame.settings.saveFlag == EncoderValueMultiFrame && supportsMultiFrame(*codec)) {
        auto pending = std::make_shared<MultiFrameSave>();
        pending->codec = codec;
        pending->frames.push_back(std::move(frame));
        pending->file = std::move(file);
        img->pendingSave = std::move(pending);
        return Ok;
    }
    QByteArray bytes;
    if (GpStatus s = encode(*codec, {frame}, bytes); s != Ok) return s;
    return file->commit(bytes);
}

GpStatus WINGDIPAPI GdipSaveImageToStream(GpImage* image, IStream* stream, const CLSID* clsidEncoder,
                                          const EncoderParameters* encoderParams) {
    GpImage* img = engine::lookup<GpImage>(image);
    GP_CHECK_ARG(img && stream && clsidEncoder);
    const Codec* codec = nullptr;
    Frame frame;
    if (GpStatus s = prepare(img, clsidEncoder, encoderParams, codec, frame); s != Ok) return s;
    finishPending(img);

    if (frame.settings.saveFlag == EncoderValueMultiFrame && supportsMultiFrame(*codec)) {
        auto pending = std::make_shared<MultiFrameSave>();
        pending->codec = codec;
        pending->frames.push_back(std::move(frame));
        pending->stream = stream;
        stream->AddRef();
        img->pendingSave = std::move(pending);
        return Ok;
    }
    QByteArray bytes;
    if (GpStatus s = encode(*codec, {frame}, bytes); s != Ok) return s;
    return writeToStream(stream, bytes);
}

GpStatus WINGDIPAPI GdipSaveAdd(GpImage* image, const EncoderParameters* encoderParams) {
    GpImage* img = engine::lookup<GpImage>(image);
    GP_CHECK_ARG(img && encoderParams);
    return addFrame(img, img, encoderParams, true);
}

GpStatus WINGDIPAPI GdipSaveAddImage(GpImage* image, GpImage* newImage, const EncoderParameters* encoderParams) {
    GpImage* img = engine::lookup<GpImage>(image);
    GpImage* added = engine::lookup<GpImage>(newImage);
    GP_CHECK_ARG(img && added);
    return addFrame(img, added, encoderParams, false);
}

GpStatus WINGDIPAPI GdipGetEncoderParameterListSize(GpImage* image, const CLSID* clsidEncoder, UINT* size) {
    GP_CHECK_ARG(engine::lookup<GpImage>(image) && clsidEncoder && size);
    const Codec* codec = findEncoder(*clsidEncoder);
    GP_CHECK(codec, UnknownImageFormat);
    *size = parameterListBytes(*codec);
    return Ok;
}

GpStatus WINGDIPAPI GdipGetEncoderParameterList(GpImage* image, const CLSID* clsidEncoder, UINT size,
                                                EncoderParameters* buffer) {
    GP_CHECK_ARG(engine::lookup<GpImage>(image) && clsidEncoder && buffer);
    const Codec* codec = findEncoder(*clsidEncoder);
    GP_CHECK(codec, UnknownImageFormat);
    GP_CHECK(size >= parameterListBytes(*codec), InsufficientBuffer);
    writeParameterList(*codec, buffer);
    return Ok;
}
