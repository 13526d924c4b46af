// Metafile playback. A metafile's records are GDI and GDI+ drawing calls of
// the Windows graphics device interface that recorded them; this engine has
// no such interface to replay them on, so every form of enumeration answers
// NotImplemented. (The only other such answer is GdipBitmapApplyEffect's,
// in bitmap.cpp: effects, too, exist only on Windows.)
#include "gdiplus/api/graphics.h"
#include "platform/gdiplus/status.h"

namespace {

// Every enumeration entry point answers through this one helper, so they all report the same
// status in the same way.
GpStatus playbackUnavailable() {
    return engine::fail(NotImplemented);
}

}  // namespace

// The arguments are unnamed and never read. No handle is looked up, so even a null or stale
// graphics or metafile gets NotImplemented rather than InvalidParameter, and the callback is never
// called.
GpStatus WINGDIPAPI GdipEnumerateMetafileDestPoint(GpGraphics*, GDIPCONST GpMetafile*, GDIPCONST PointF&,
                                                   EnumerateMetafileProc, void*, GDIPCONST GpImageAttributes*) {
    return playbackUnavailable();
}
// The integer-point form answers exactly as the float form does.
GpStatus WINGDIPAPI GdipEnumerateMetafileDestPointI(GpGraphics*, GDIPCONST GpMetafile*, GDIPCONST Point&,
                                                    EnumerateMetafileProc, void*, GDIPCONST GpImageAttributes*) {
    return playbackUnavailable();
}
GpStatus WINGDIPAPI GdipEnumerateMetafileDestPoints(GpGraphics*, GDIPCONST GpMetafile*, GDIPCONST PointF*, INT,
                                                    EnumerateMetafileProc, void*, GDIPCONST GpImageAttributes*) {
    return playbackUnavailable();
}
GpStatus WINGDIPAPI GdipEnumerateMetafileDestPointsI(GpGraphics*, GDIPCONST GpMetafile*, GDIPCONST Point*, INT,
                                                     EnumerateMetafileProc, void*, GDIPCONST GpImageAttributes*) {
    return playbackUnavailable();
}
GpStatus WINGDIPAPI GdipEnumerateMetafileDestRect(GpGraphics*, GDIPCONST GpMetafile*, GDIPCONST RectF&,
                                                  EnumerateMetafileProc, void*, GDIPCONST GpImageAttributes*) {
    return playbackUnavailable();
}
GpStatus WINGDIPAPI GdipEnumerateMetafileDestRectI(GpGraphics*, GDIPCONST GpMetafile*, GDIPCONST Rect&,
                                                   EnumerateMetafileProc, void*, GDIPCONST GpImageAttributes*) {
    return playbackUnavailable();
}
// The source-rectangle forms also ignore the rectangle and its unit; no unit value is checked.
GpStatus WINGDIPAPI GdipEnumerateMetafileSrcRectDestPoint(GpGraphics*, GDIPCONST GpMetafile*, GDIPCONST PointF&,
                                                          GDIPCONST RectF&, GpUnit, EnumerateMetafileProc, void*,
                                                          GDIPCONST GpImageAttributes*) {
    return playbackUnavailable();
}
GpStatus WINGDIPAPI GdipEnumerateMetafileSrcRectDestPointI(GpGraphics*, GDIPCONST GpMetafile*, GDIPCONST Point&,
                                                           GDIPCONST Rect&, GpUnit, EnumerateMetafileProc, void*,
                                                           GDIPCONST GpImageAttributes*) {
    return playbackUnavailable();
}
// The point array and its count are not read either, so a null array with any count gives the same
// answer.
GpStatus WINGDIPAPI GdipEnumerateMetafileSrcRectDestPoints(GpGraphics*, GDIPCONST GpMetafile*, GDIPCONST PointF*, INT,
                                                           GDIPCONST RectF&, GpUnit, EnumerateMetafileProc, void*,
                                                           GDIPCONST GpImageAttributes*) {
    return playbackUnavailable();
}
GpStatus WINGDIPAPI GdipEnumerateMetafileSrcRectDestPointsI(GpGraphics*, GDIPCONST GpMetafile*, GDIPCONST Point*, INT,
                                                            GDIPCONST Rect&, GpUnit, EnumerateMetafileProc, void*,
                                                            GDIPCONST GpImageAttributes*) {
    return playbackUnavailable();
}
GpStatus WINGDIPAPI GdipEnumerateMetafileSrcRectDestRect(GpGraphics*, GDIPCONST GpMetafile*, GDIPCONST RectF&,
                                                         GDIPCONST RectF&, GpUnit, EnumerateMetafileProc, void*,
                                                         GDIPCONST GpImageAttributes*) {
    return playbackUnavailable();
}
GpStatus WINGDIPAPI GdipEnumerateMetafileSrcRectDestRectI(GpGraphics*, GDIPCONST GpMetafile*, GDIPCONST Rect&,
                                                          GDIPCONST Rect&, GpUnit, EnumerateMetafileProc, void*,
                                                          GDIPCONST GpImageAttributes*) {
    return playbackUnavailable();
}
