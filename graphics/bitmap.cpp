/*
 * Wraps an engine bitmap together with a drawing context opened on it, so that DrawingFamily's
 * drawing calls, reaching the engine through DrawingContext(), land on the image's own pixels.
 * Every Create method goes through CreateWith. It first disposes whatever image is held, creates
 * the new one into a local handle, stores it with SetHandle, and only then opens the drawing
 * context. Operations that yield a new image (clones, rotation) give it to a target Bitmap through
 * TakeImage, which opens no context. DisposeBitmap is the one teardown path: it frees the image
 * and context only when this object owns them, and it closes the member MemoryStream that backs
 * images decoded from bytes.
 */
#include "graphics/bitmap.h"

#include <algorithm>
#include <cmath>

#include "graphics/binding.h"

namespace graphics {
namespace {

// Handles are opaque here: a bitmap is passed where an image is taken.
GpImage* AsImage(GpBitmap* bitmap) {
    return reinterpret_cast<GpImage*>(bitmap);
}

}  // namespace

// The stream exists from construction on, so Release, CopyFieldsTo and CreateBitmapFromStream can
// all dereference memoryStream without a null check.
Bitmap::Bitmap() : memoryStream(std::make_unique<MemoryStream>()) {}

Bitmap::~Bitmap() {
    DisposeBitmap();
}

// DisposeBitmap runs first because it closes the stream, which must still exist at that point;
// only afterwards is the stream destroyed.
void Bitmap::Release() {
    DisposeBitmap();
    memoryStream->Destroy();
    // A new empty stream keeps memoryStream non-null, so the same object can take a later Create
    // call after Release.
    memoryStream = std::make_unique<MemoryStream>();
}

// The copy points at the same drawing context as this object, and its DisposeBitmap leaves that
// context to the owner. Its stream is a separate Copy, so closing it affects only the copy.
void Bitmap::CopyFieldsTo(Bitmap& copy) const {
    copy.drawingContext = drawingContext;
    copy.memoryStream = memoryStream->Copy();
}

// Used by CloneBitmapArea, CloneBitmapAreaI and RotateInto. After DisposeBitmap, drawingContext is
// null and nothing here opens a new one, so drawing through this object has no context until a
// Create method runs.
void Bitmap::TakeImage(void* newImage) {
    if (bitmap()) DisposeBitmap();
    SetHandle(newImage);
}

// Create receives the address of a local GpBitmap pointer and returns the engine status; each
// Create method passes a lambda that wraps one engine constructor.
template <class Create>
bool Bitmap::CreateWith(Create create) {
    // Clearing first means that a failed create leaves this object empty rather than still holding
    // its previous picture.
    if (bitmap()) DisposeBitmap();
    GpBitmap* created = nullptr;
    // On failure, whatever the engine may have put in created is disposed, and that handle is
    // never stored.
    if (!Record(create(&created))) {
        Record(GDIP(GdipDisposeImage)(AsImage(created)));
        return false;
    }
    // The handle is stored before the context is requested, so a context failure still leaves the
    // image owned, and DisposeBitmap releases it later.
    SetHandle(created);
    // An image that cannot take a drawing context (an indexed one) stays held.
    return Record(GDIP(GdipGetImageGraphicsContext)(AsImage(created), &drawingContext));
}

bool Bitmap::DisposeBitmap() {
    if (!bitmap()) return false;
    // A Copy lets go of the image and its drawing context, which stay the
    // owner's; its stream is its own.
    const bool owner = !Borrowed();
    if (owner) Record(GDIP(GdipDisposeImage)(AsImage(bitmap())));
    SetHandle(nullptr);
    // Closed for the owner and the copy alike, since each holds its own stream record.
    memoryStream->Close();
    if (owner) Record(GDIP(GdipDeleteGraphics)(drawingContext));
    drawingContext = nullptr;
    // True only when this object owned and released the engine objects; a copy gets false even
    // though it has been emptied.
    return owner;
}

bool Bitmap::CreateBitmapFromFile(const std::string& fileName, bool useIcm) {
    return CreateBitmapFromFileWide(TextToWide(fileName), useIcm);
}

bool Bitmap::CreateBitmapFromFileWide(const ByteArray& fileName, bool useIcm) {
    // A name without its terminator is passed terminated rather than read past.
    ByteArray name = fileName;
    // Two zero bytes make one zero UTF-16 unit. A name from TextToWide already ends in one, so it
    // then carries two; for example "A" becomes 41 00 00 00 00 00.
    name.resize(name.size() + 2, 0);
    return CreateWith([&](GpBitmap** out) {
        return useIcm ? GDIP(GdipCreateBitmapFromFileICM)(AsWide(name), out)
                      : GDIP(GdipCreateBitmapFromFile)(AsWide(name), out);
    });
}

bool Bitmap::CreateBitmapFromStream(const ByteArray& bytes, bool useIcm) {
    // Disposed here, before the stream is refilled. If this were left to CreateWith, its
    // DisposeBitmap would close the stream that was just filled.
    if (bitmap()) DisposeBitmap();
    memoryStream->CreateFromBytes(bytes);
    IStream* stream = memoryStream->GetStream();
    return CreateWith([&](GpBitmap** out) {
        return useIcm ? GDIP(GdipCreateBitmapFromStreamICM)(stream, out)
                      : GDIP(GdipCreateBitmapFromStream)(stream, out);
    });
}

bool Bitmap::CreateBitmapFromScan0(int width, int height, int stride, int format, BYTE* scan0) {
    return CreateWith(
        [&](GpBitmap** out) { return GDIP(GdipCreateBitmapFromScan0)(width, height, stride, format, scan0, out); });
}

bool Bitmap::CreateFromScan0(int width, int height, Optional<int> format) {
    // format.value is tested, not format.given, so an explicit 0 also picks 32bpp ARGB, while a
    // given PixelFormat24bppRGB is kept.
    const int chosen = format.value ? format.value : PixelFormat32bppARGB;
    return CreateWith(
        [&](GpBitmap** out) { return GDIP(GdipCreateBitmapFromScan0)(width, height, 0, chosen, nullptr, out); });
}

bool Bitmap::CreateBitmapFromGdiDib(const BITMAPINFO* info, void* bits) {
    return CreateWith([&](GpBitmap** out) { return GDIP(GdipCreateBitmapFromGdiDib)(info, bits, out); });
}

bool Bitmap::CreateBitmapFromHBITMAP(HBITMAP source, Optional<HPALETTE> palette) {
    // The palette goes to the engine as null when none is given.
    return CreateWith(
        [&](GpBitmap** out) { return GDIP(GdipCreateBitmapFromHBITMAP)(source, palette.Or(nullptr), out); });
}

bool Bitmap::CreateBitmapFromHICON(HICON icon) {
    return CreateWith([&](GpBitmap** out) { return GDIP(GdipCreateBitmapFromHICON)(icon, out); });
}

bool Bitmap::CreateBitmapFromResource(HINSTANCE instance, const WCHAR* name) {
    return CreateWith([&](GpBitmap** out) { return GDIP(GdipCreateBitmapFromResource)(instance, name, out); });
}

// A failed read returns 0, the same value as a fully transparent black pixel; only the recorded
// status tells the two apart.
std::uint32_t Bitmap::BitmapGetPixel(int x, int y) {
    ARGB color = 0;
    Record(GDIP(GdipBitmapGetPixel)(bitmap(), x, y, &color));
    return color;
}

bool Bitmap::BitmapSetPixel(int x, int y, std::uint32_t color) {
    return Record(GDIP(GdipBitmapSetPixel)(bitmap(), x, y, color));
}

// The background is 0 when none is given; the returned handle stays null when the engine fails.
HBITMAP Bitmap::CreateHBITMAPFromBitmap(Optional<std::uint32_t> background) {
    HBITMAP result = nullptr;
    Record(GDIP(GdipCreateHBITMAPFromBitmap)(bitmap(), &result, background.Or(0)));
    return result;
}

HICON Bitmap::CreateHICONFromBitmap() {
    HICON result = nullptr;
    Record(GDIP(GdipCreateHICONFromBitmap)(bitmap(), &result));
    return result;
}

// target.TakeImage runs whatever the status, so on failure the target's previous image is disposed
// and the target is left holding the null copy.
bool Bitmap::CloneBitmapArea(const FloatRect& area, int format, Bitmap& target) {
    GpBitmap* copy = nullptr;
    const GpStatus status = GDIP(GdipCloneBitmapArea)(area.x, area.y, area.width, area.height, format, bitmap(), &copy);
    Record(status);
    target.TakeImage(copy);
    return status == Ok;
}

// Integer twin of CloneBitmapArea, with the same handover to the target on failure.
bool Bitmap::CloneBitmapAreaI(const IntRect& area, int format, Bitmap& target) {
    GpBitmap* copy = nullptr;
    const GpStatus status = GDIP(GdipCloneBitmapAreaI)(area.x, area.y, area.width, area.height, format, bitmap(),
                                                       &copy);
    Record(status);
    target.TakeImage(copy);
    return status == Ok;
}

// The engine describes the locked pixels in locked; that same BitmapData must later go to
// BitmapUnlockBits.
bool Bitmap::BitmapLockBits(const IntRect& area, unsigned flags, int format, BitmapData& locked) {
    const GpRect rect{area.x, area.y, area.width, area.height};
    return Record(GDIP(GdipBitmapLockBits)(bitmap(), &rect, flags, format, &locked));
}

bool Bitmap::BitmapUnlockBits(BitmapData& locked) {
    return Record(GDIP(GdipBitmapUnlockBits)(bitmap(), &locked));
}

bool Bitmap::BitmapSetResolution(float dpiX, float dpiY) {
    return Record(GDIP(GdipBitmapSetResolution)(bitmap(), dpiX, dpiY));
}

bool Bitmap::BitmapApplyEffect(BitmapEffect& effect, Optional<RECT> area) {
    // The previous aux buffer is freed and cleared before the apply, so each apply replaces it
    // instead of piling up buffers.
    if (void* previous = effect.GetAuxData()) {
        Free(previous);
        effect.SetAuxData(nullptr, 0);
    }
    void* auxData = nullptr;
    INT auxSize = 0;
    // rect copies area.value even when no area is given, but its address reaches the engine only
    // when area.given is set.
    RECT rect = area.value;
    const GpStatus status = GDIP(GdipBitmapApplyEffect)(bitmap(), effect.GetEffectHandle(),
                                                        area.given ? &rect : nullptr,
                                                        effect.GetUseAuxData() ? TRUE : FALSE, &auxData, &auxSize);
    // Stored even when the apply fails; auxData and auxSize then keep their 0 values unless the
    // engine wrote them.
    effect.SetAuxData(auxData, auxSize);
    return Record(status);
}

bool Bitmap::RotateInto(float angle, Bitmap& target, Optional<std::uint32_t> background,
                        Optional<int> interpolationMode, Optional<SizeRecord> size) {
    UINT w = 0, h = 0;
    Record(GDIP(GdipGetImageWidth)(image(), &w));
    Record(GDIP(GdipGetImageHeight)(image(), &h));
    float newWidth = 0, newHeight = 0;
    // A given size overrides the computed canvas; with none, a 100 x 50 image turned by 90 degrees
    // gets a 49 x 99 canvas from GetRotatedSize.
    if (size.given) {
        newWidth = size.value.width;
        newHeight = size.value.height;
    } else {
        // The angle is truncated to whole degrees only for sizing; the matrix below uses the exact
        // float, so 45.7 is sized as 45 but drawn at 45.7.
        GetRotatedSize(static_cast<float>(w), static_cast<float>(h), static_cast<int>(angle), newWidth, newHeight);
    }

    GpBitmap* rotated = nullptr;
    // The canvas size is truncated to INT, so a width of 99.9 becomes 99.
    if (!Record(GDIP(GdipCreateBitmapFromScan0)(static_cast<INT>(newWidth), static_cast<INT>(newHeight), 0,
                                                PixelFormat32bppARGB, nullptr, &rotated)))
        return false;
    // The source's resolution is copied so that the rotated image keeps its DPI.
    REAL dpiX = 0, dpiY = 0;
    Record(GDIP(GdipGetImageHorizontalResolution)(image(), &dpiX));
    Record(GDIP(GdipGetImageVerticalResolution)(image(), &dpiY));
    Record(GDIP(GdipBitmapSetResolution)(rotated, dpiX, dpiY));

    GpGraphics* context = nullptr;
    // Without a context nothing can be drawn, so the empty canvas is disposed here; abandon is not
    // yet defined at this point.
    if (!Record(GDIP(GdipGetImageGraphicsContext)(AsImage(rotated), &context))) {
        GDIP(GdipDisposeImage)(AsImage(rotated));
        return false;
    }
    // abandon releases both the canvas and its context, for failures after the context has opened.
    auto abandon = [&] {
        GDIP(GdipDisposeImage)(AsImage(rotated));
        GDIP(GdipDeleteGraphics)(context);
        return false;
    };
    if (background.given) {
        GpSolidFill* brush = nullptr;
        if (!Record(GDIP(GdipCreateSolidFill)(background.value, &brush))) return abandon();
        Record(GDIP(GdipFillRectangle)(context, reinterpret_cast<GpBrush*>(brush), 0, 0, newWidth, newHeight));
        Record(GDIP(GdipDeleteBrush)(reinterpret_cast<GpBrush*>(brush)));
    }
    if (interpolationMode.given) Record(GDIP(GdipSetInterpolationMode)(context, interpolationMode.value));

    GpMatrix* matrix = nullptr;
    if (!Record(GDIP(GdipCreateMatrix)(&matrix))) return abandon();
    // All four steps are prepended, so they act on the drawn points in reverse order. The last
    // translation centres the w x h source on the canvas, the next moves the canvas centre to the
    // origin, the rotation turns about it, and the first translation moves it back. For w=100,
    // h=50 on a 49 x 99 canvas, the source first shifts by (-25.5, 24.5).
    GDIP(GdipTranslateMatrix)(matrix, newWidth / 2, newHeight / 2, MatrixOrderPrepend);
    GDIP(GdipRotateMatrix)(matrix, angle, MatrixOrderPrepend);
    GDIP(GdipTranslateMatrix)(matrix, -newWidth / 2, -newHeight / 2, MatrixOrderPrepend);
    GDIP(GdipTranslateMatrix)
    (matrix, (newWidth - static_cast<float>(w)) / 2, (newHeight - static_cast<float>(h)) / 2, MatrixOrderPrepend);
    GDIP(GdipSetWorldTransform)(context, matrix);
    // The source is drawn at 0,0; the world transform alone places and turns it.
    const GpStatus drawn = GDIP(GdipDrawImage)(context, image(), 0, 0);
    Record(drawn);
    GDIP(GdipResetWorldTransform)(context);
    GDIP(GdipDeleteMatrix)(matrix);
    GDIP(GdipDeleteGraphics)(context);

    // The target takes the canvas even when drawing failed; it then holds a blank or
    // background-filled image while the method returns false.
    target.TakeImage(rotated);
    return drawn == Ok;
}

// Turns the corners of a (w-1) x (h-1) box about its centre and measures the spans of its
// diagonals. For w=100, h=50 at 0 degrees, hw=49.5 and hh=24.5 give 99 x 49; at 90 degrees the
// spans swap to 49 x 99.
void Bitmap::GetRotatedSize(float w, float h, int angle, float& width, float& height) {
    const float a = static_cast<float>(angle * 3.1415926535 / 180.0);
    const float s = std::sin(a), c = std::cos(a);
    const float hw = (w - 1) / 2, hh = (h - 1) / 2;
    const float cornersX[4] = {-hw, hw, -hw, hw};
    const float cornersY[4] = {hh, hh, -hh, -hh};
    float x[4], y[4];
    for (int i = 0; i < 4; ++i) {
        x[i] = c * cornersX[i] + s * cornersY[i];
        y[i] = -s * cornersX[i] + c * cornersY[i];
    }
    // Each extent is the larger of the two diagonals' spans, since which diagonal is wider depends
    // on the angle's quadrant.
    width = std::max(std::fabs(x[3] - x[0]), std::fabs(x[2] - x[1]));
    height = std::max(std::fabs(y[3] - y[0]), std::fabs(y[2] - y[1]));
}

}  // namespace graphics
