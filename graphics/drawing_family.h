// The drawing family: rendering settings, transforms, lines, curves, shapes,
// fills, text, images, clipping and containers on a drawing context. Bitmap
// (on its own image) and Graphics (on a device context) share this one body.
//
// Every operation calls the engine function named Gdip + its name (a few
// call several) on DrawingContext(), stores the status in LastStatus and
// answers as its shape says: setters and drawing operations true when the
// status is Ok; value getters the value (0 when the call wrote nothing);
// Is... queries the engine's answer. Wrappers passed as arguments are only
// read through GetHandle(). Array operations copy the records into one
// block, pass it with the element count, and copy it back after the call.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/conversions.h"
#include "graphics/float_rect.h"
#include "graphics/records.h"
#include "gdiplus/flat.h"
#include "graphics/optional.h"
#include "graphics/wrapper_object.h"

namespace graphics {

// Holds no state of its own: each operation reaches the engine through DrawingContext(), so the
// derived class decides which context is drawn on. Bitmap and Graphics get every operation from
// this one body by supplying that context.
class DrawingFamily {
public:
    // Virtual so that deleting a Bitmap or Graphics through a DrawingFamily pointer runs the
    // derived class's destructor.
    virtual ~DrawingFamily() = default;

    // Whole surface and resolution.
    bool GraphicsClear(Optional<ARGB> color = {});
    // Horizontal resolution of the context in dots per inch. A 0 can also mean the call failed,
    // and LastStatus tells the two apart.
    float GetDpiX();
    // Vertical resolution, read separately from the horizontal one, so conversions along each axis
    // use their own value.
    float GetDpiY();

    // Settings and transforms.
    void Flush(Optional<int> intention = {});
    // Compositing mode decides whether drawn pixels blend with the pixels beneath them or
    // overwrite them.
    int GetCompositingMode();
    bool SetCompositingMode(int mode);
    // The engine writes the origin into x and y, which are read only when the result is true. The
    // origin is where dither and hatch brush patterns start.
    bool GetRenderingOrigin(int& x, int& y);
    bool SetRenderingOrigin(int x, int y);
    int GetCompositingQuality();
    bool SetCompositingQuality(int quality);
    // Smoothing covers the antialiasing of lines, curves and the edges of fills. Text has its own
    // setting, through SetTextRenderingHint.
    bool SetSmoothingMode(int mode);
    int GetSmoothingMode();
    bool SetTextRenderingHint(int hint);
    int GetTextRenderingHint();
    bool SetInterpolationMode(int mode);
    int GetInterpolationMode();
    bool SetPixelOffsetMode(int mode);
    int GetPixelOffsetMode();
    // Replaces the whole world transform with the one held by `matrix`. Later Translate, Scale,
    // Rotate and Multiply calls build on it.
    bool SetWorldTransform(const WrapperObject& matrix);
    // Hands a new engine matrix holding the world transform to `target`.
    bool GetWorldTransform(WrapperObject& target);
    // Back to the identity, so world coordinates equal page coordinates again.
    bool ResetWorldTransform();
    // `order` picks whether `matrix` is applied before or after the current transform. The two
    // orders differ whenever the matrices do not commute, for example a translation and a
    // rotation.
    bool MultiplyWorldTransform(const WrapperObject& matrix, Optional<int> order = {});
    // Example: on an identity transform, TranslateWorldTransform(10, 20) makes a line drawn from
    // (0,0) start at (10,20).
    bool TranslateWorldTransform(float dx, float dy, Optional<int> order = {});
    bool ScaleWorldTransform(float sx, float sy, Optional<int> order = {});
    // Scale or rotation about `point`: translate, operate, translate back.
    bool ScaleWorldTransformAt(float sx, float sy, FloatPoint point, Optional<int> order = {});
    // Angles are in degrees, and the rotation turns about the world origin. RotateWorldTransformAt
    // is the form for turning about another point.
    bool RotateWorldTransform(float angle, Optional<int> order = {});
    // The pivot stays fixed. Rotating about (50,50) leaves (50,50) in place while (60,50) circles
    // it at distance 10. Likewise ScaleWorldTransformAt(2, 2, (10,10)) keeps (10,10) and sends
    // (15,10) to (20,10).
    bool RotateWorldTransformAt(float angle, FloatPoint point, Optional<int> order = {});
    // Page unit and page scale together map page space onto device space. With the unit set to
    // inch and scale 1 on a 96 dpi context, one unit is 96 pixels; with scale 0.5 it is 48.
    bool SetPageUnit(int unit);
    int GetPageUnit();
    bool SetPageScale(float scale);
    float GetPageScale();

    // Points, lines, curves, shapes and fills.
    bool TransformPoints(int destSpace, int srcSpace, std::vector<FloatPoint>& points);
    // Converts the points in place between world, page and device space. The vector keeps its
    // length and each element is overwritten. Example: with an identity world transform, unit
    // inch, scale 1 and 96 dpi, world (1,1) becomes device (96,96).
    bool TransformPointsI(int destSpace, int srcSpace, std::vector<IntPoint>& points);
    // The color nearest to `color` that the context's device can show.
    ARGB GetNearestColor(ARGB color);
    bool DrawLine(const WrapperObject& pen, float x1, float y1, float x2, float y2);
    bool DrawLineI(const WrapperObject& pen, int x1, int y1, int x2, int y2);
    // n points draw n−1 connected segments. Three points give two segments that share the middle
    // point.
    bool DrawLines(const WrapperObject& pen, const std::vector<FloatPoint>& points);
    bool DrawLinesI(const WrapperObject& pen, const std::vector<IntPoint>& points);
    // Draws an arc of the ellipse bounded by the rectangle. Angles are degrees measured clockwise
    // from the x axis, so start 0 with sweep 90 runs from the ellipse's rightmost point to its
    // lowest point.
    bool DrawArc(const WrapperObject& pen, float x, float y, float width, float height, float startAngle,
                 float sweepAngle);
    bool DrawArcI(const WrapperObject& pen, int x, int y, int width, int height, float startAngle, float sweepAngle);
    bool DrawBezier(const WrapperObject& pen, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                    float y4);
    bool DrawBezierI(const WrapperObject& pen, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    // The points are a start point followed by three per curve (two control points, then an end
    // point), so 3n+1 points draw n joined curves. Seven points draw two curves.
    bool DrawBeziers(const WrapperObject& pen, const std::vector<FloatPoint>& points);
    bool DrawBeziersI(const WrapperObject& pen, const std::vector<IntPoint>& points);
    bool DrawRectangle(const WrapperObject& pen, float x, float y, float width, float height);
    bool DrawRectangleI(const WrapperObject& pen, int x, int y, int width, int height);
    bool DrawRectangles(const WrapperObject& pen, const std::vector<FloatRect>& rects);
    bool DrawRectanglesI(const WrapperObject& pen, const std::vector<IntRect>& rects);
    bool DrawEllipse(const WrapperObject& pen, float x, float y, float width, float height);
    bool DrawEllipseI(const WrapperObject& pen, int x, int y, int width, int height);
    // Uses the same angles as DrawArc, with two radii closing the arc into a wedge.
    bool DrawPie(const WrapperObject& pen, float x, float y, float width, float height, float startAngle,
                 float sweepAngle);
    bool DrawPieI(const WrapperObject& pen, int x, int y, int width, int height, float startAngle, float sweepAngle);
    // The last point is joined back to the first, closing the outline.
    bool DrawPolygon(const WrapperObject& pen, const std::vector<FloatPoint>& points);
    bool DrawPolygonI(const WrapperObject& pen, const std::vector<IntPoint>& points);
    bool DrawPath(const WrapperObject& pen, const WrapperObject& path);
    // Draws a cardinal spline through every point. DrawCurve2 takes the tension explicitly: 0
    // draws straight segments, and larger values bend the curve more.
    bool DrawCurve(const WrapperObject& pen, const std::vector<FloatPoint>& points);
    bool DrawCurveI(const WrapperObject& pen, const std::vector<IntPoint>& points);
    bool DrawCurve2(const WrapperObject& pen, const std::vector<FloatPoint>& points, float tension);
    bool DrawCurve2I(const WrapperObject& pen, const std::vector<IntPoint>& points, float tension);
    // `offset` is the index of the point the drawn part starts at, and `segments` is how many
    // segments follow it. With five points, offset 1 and segments 2 draw from point 1 to point 3.
    bool DrawCurve3(const WrapperObject& pen, const std::vector<FloatPoint>& points, int offset, int segments,
                    float tension);
    bool DrawCurve3I(const WrapperObject& pen, const std::vector<IntPoint>& points, int offset, int segments,
                     float tension);
    // Like DrawCurve, but the spline also runs from the last point back to the first.
    bool DrawClosedCurve(const WrapperObject& pen, const std::vector<FloatPoint>& points);
    bool DrawClosedCurveI(const WrapperObject& pen, const std::vector<IntPoint>& points);
    bool DrawClosedCurve2(const WrapperObject& pen, const std::vector<FloatPoint>& points, float tension);
    bool DrawClosedCurve2I(const WrapperObject& pen, const std::vector<IntPoint>& points, float tension);
    bool FillRectangle(const WrapperObject& brush, float x, float y, float width, float height);
    // Same as the four-float form, with the values taken from `rect`.
    bool FillRectangle(const WrapperObject& brush, const FloatRect& rect);
    bool FillRectangleI(const WrapperObject& brush, int x, int y, int width, int height);
    bool FillRectangles(const WrapperObject& brush, const std::vector<FloatRect>& rects);
    bool FillRectanglesI(const WrapperObject& brush, const std::vector<IntRect>& rects);
    // `fillMode` decides which parts of a self-crossing outline count as inside. A star drawn in
    // one stroke has a hollow centre under alternate filling and a filled centre under winding.
    bool FillPolygon(const WrapperObject& brush, const std::vector<FloatPoint>& points, Optional<int> fillMode = {});
    bool FillPolygonI(const WrapperObject& brush, const std::vector<IntPoint>& points, Optional<int> fillMode = {});
    bool FillEllipse(const WrapperObject& brush, float x, float y, float width, float height);
    bool FillEllipseI(const WrapperObject& brush, int x, int y, int width, int height);
    bool FillPie(const WrapperObject& brush, float x, float y, float width, float height, float startAngle,
                 float sweepAngle);
    bool FillPieI(const WrapperObject& brush, int x, int y, int width, int height, float startAngle, float sweepAngle);
    bool FillPath(const WrapperObject& brush, const WrapperObject& path);
    bool FillClosedCurve(const WrapperObject& brush, const std::vector<FloatPoint>& points);
    // `tension` works as in DrawCurve2, and `fillMode` as in FillPolygon.
    bool FillClosedCurve2(const WrapperObject& brush, const std::vector<FloatPoint>& points, float tension,
                          Optional<int> fillMode = {});
    bool FillClosedCurveI(const WrapperObject& brush, const std::vector<IntPoint>& points);
    bool FillClosedCurve2I(const WrapperObject& brush, const std::vector<IntPoint>& points, float tension,
                           Optional<int> fillMode = {});
    bool FillRegion(const WrapperObject& brush, const WrapperObject& region);

    // Text. The plain forms take a text in the ANSI code page; the W forms
    // take UTF-16 bytes (a terminating zero unit is not needed).
    bool DrawString(const std::string& text, const WrapperObject& font, const WrapperObject& brush,
                    const FloatRect& layout, const WrapperObject& format);
    // The text is laid out within `layout` as `format` directs, then painted with `brush` in
    // `font`.
    bool DrawStringW(const ByteArray& text, const WrapperObject& font, const WrapperObject& brush,
                     const FloatRect& layout, const WrapperObject& format);
    // Writes into `boundingBox` the rectangle the text would take if drawn with the same
    // arguments. Nothing is drawn.
    bool MeasureString(const std::string& text, const WrapperObject& font, const FloatRect& layout,
                       const WrapperObject& format, FloatRect& boundingBox);
    bool MeasureStringW(const ByteArray& text, const WrapperObject& font, const FloatRect& layout,
                        const WrapperObject& format, FloatRect& boundingBox);
    // Fills `regions` with `count` new region wrappers (RegionT: the library's
    // region class), each holding the area of one of the format's character
    // ranges. A count below 1 is refused with InvalidParameter, no engine call.
    template <class RegionT>
    bool MeasureCharacterRanges(const std::string& text, const WrapperObject& font, const FloatRect& layout,
                                const WrapperObject& format, int count,
                                std::vector<std::unique_ptr<RegionT>>& regions) {
        // TextToWide turns the ANSI text into UTF-16, and the W form then does all the work.
        return MeasureCharacterRangesW(TextToWide(text), font, layout, format, count, regions);
    }
    template <class RegionT>
    bool MeasureCharacterRangesW(const ByteArray& text, const WrapperObject& font, const FloatRect& layout,
                                 const WrapperObject& format, int count,
                                 std::vector<std::unique_ptr<RegionT>>& regions) {
        std::vector<void*> measured;
        // On failure `regions` is left as it was. Engine regions are wrapped only after
        // MeasureRanges reports success.
        if (!MeasureRanges(text, font, layout, format, count, measured)) return false;
        // Earlier wrappers are dropped here, and each unique_ptr destroys the region wrapper it
        // held.
        regions.clear();
        for (void* handle : measured) {
            // Creates one wrapper per engine region, in the order of the format's character
            // ranges. SetHandle gives each wrapper its region, and the vector owns the wrappers
            // from then on.
            regions.push_back(std::make_unique<RegionT>());
            regions.back()->SetHandle(handle);
        }
        return true;
    }
    // Glyphs are placed at the explicit points in `positions` rather than laid out in lines.
    // `flags` are the engine's driver-string options, and `matrix` transforms the glyphs.
    bool DrawDriverString(const std::string& text, const WrapperObject& font, const WrapperObject& brush,
                          const std::vector<FloatPoint>& positions, Optional<int> flags, const WrapperObject& matrix);
    bool DrawDriverStringW(const ByteArray& text, const WrapperObject& font, const WrapperObject& brush,
                           const std::vector<FloatPoint>& positions, Optional<int> flags, const WrapperObject& matrix);
    bool SetTextContrast(unsigned contrast);
    unsigned GetTextContrast();

    // Images. Source units default to UnitPixel (2).
    bool DrawImageRect(const WrapperObject& image, Optional<float> x = {}, Optional<float> y = {});
    bool DrawImageRectI(const WrapperObject& image, Optional<int> x = {}, Optional<int> y = {});
    bool DrawImage(const WrapperObject& image, Optional<float> x = {}, Optional<float> y = {});
    bool DrawImageI(const WrapperObject& image, Optional<int> x = {}, Optional<int> y = {});
    bool DrawCachedBitmap(const WrapperObject& cachedBitmap, float x, float y);
    bool DrawImageRectRect(const WrapperObject& image, float x, float y, float width, float height,
                           Optional<int> srcUnit = {});
    bool DrawImageRectRectI(const WrapperObject& image, int x, int y, int width, int height,
                            Optional<int> srcUnit = {});
    // The three points are where the image's upper-left, upper-right and lower-left corners land.
    // The fourth corner follows from them, so the image can be skewed or rotated into a
    // parallelogram.
    bool DrawImagePoints(const WrapperObject& image, float x1, float y1, float x2, float y2, float x3, float y3);
    bool DrawImagePointsI(const WrapperObject& image, int x1, int y1, int x2, int y2, int x3, int y3);
    bool DrawImagePointRect(const WrapperObject& image, float x, float y, float srcX, float srcY, float srcWidth,
                            float srcHeight, Optional<int> srcUnit = {});
    bool DrawImagePointRectI(const WrapperObject& image, int x, int y, int srcX, int srcY, int srcWidth, int srcHeight,
                             Optional<int> srcUnit = {});
    // The `source` part of the image is stretched to fill `dest`, and `attributes` adjusts its
    // colours on the way. Source 0,0,50,50 drawn into dest 0,0,100,100 makes each source pixel two
    // units wide.
    bool DrawImageRectRect(const WrapperObject& image, const FloatRect& dest, const FloatRect& source,
                           Optional<int> srcUnit, const WrapperObject& attributes);
    bool DrawImageRectRectI(const WrapperObject& image, const IntRect& dest, const IntRect& source,
                            Optional<int> srcUnit, const WrapperObject& attributes);
    // Maps the source rectangle onto the parallelogram given by the three points, as in
    // DrawImagePoints.
    bool DrawImagePointsRect(const WrapperObject& image, float x1, float y1, float x2, float y2, float x3, float y3,
                             float srcX, float srcY, float srcWidth, float srcHeight, Optional<int> srcUnit,
                             const WrapperObject& attributes);
    bool DrawImagePointsRectI(const WrapperObject& image, int x1, int y1, int x2, int y2, int x3, int y3, int srcX,
                              int srcY, int srcWidth, int srcHeight, Optional<int> srcUnit,
                              const WrapperObject& attributes);

    // Metafile playback: passed on to the engine, which has none off Windows.
    bool EnumerateMetafileDestPoint(const WrapperObject& metafile, FloatPoint dest, EnumerateMetafileProc callback,
                                    void* callbackData, const WrapperObject& attributes);
    // During the call, `callback` is invoked once per metafile record, with `callbackData` passed
    // through unchanged. Returning false from the callback stops the enumeration.
    bool EnumerateMetafileDestPointI(const WrapperObject& metafile, IntPoint dest, EnumerateMetafileProc callback,
                                     void* callbackData, const WrapperObject& attributes);
    bool EnumerateMetafileDestPoints(const WrapperObject& metafile, const std::vector<FloatPoint>& dest,
                                     EnumerateMetafileProc callback, void* callbackData,
                                     const WrapperObject& attributes);
    bool EnumerateMetafileDestPointsI(const WrapperObject& metafile, const std::vector<IntPoint>& dest,
                                      EnumerateMetafileProc callback, void* callbackData,
                                      const WrapperObject& attributes);
    bool EnumerateMetafileDestRect(const WrapperObject& metafile, const FloatRect& dest, EnumerateMetafileProc callback,
                                   void* callbackData, const WrapperObject& attributes);
    bool EnumerateMetafileDestRectI(const WrapperObject& metafile, const IntRect& dest, EnumerateMetafileProc callback,
                                    void* callbackData, const WrapperObject& attributes);
    bool EnumerateMetafileSrcRectDestPoint(const WrapperObject& metafile, FloatPoint dest, const FloatRect& source,
                                           int srcUnit, EnumerateMetafileProc callback, void* callbackData,
                                           const WrapperObject& attributes);
    bool EnumerateMetafileSrcRectDestPointI(const WrapperObject& metafile, IntPoint dest, const IntRect& source,
                                            int srcUnit, EnumerateMetafileProc callback, void* callbackData,
                                            const WrapperObject& attributes);
    bool EnumerateMetafileSrcRectDestPoints(const WrapperObject& metafile, const std::vector<FloatPoint>& dest,
                                            const FloatRect& source, int srcUnit, EnumerateMetafileProc callback,
                                            void* callbackData, const WrapperObject& attributes);
    bool EnumerateMetafileSrcRectDestPointsI(const WrapperObject& metafile, const std::vector<IntPoint>& dest,
                                             const IntRect& source, int srcUnit, EnumerateMetafileProc callback,
                                             void* callbackData, const WrapperObject& attributes);
    bool EnumerateMetafileSrcRectDestRect(const WrapperObject& metafile, const FloatRect& dest, const FloatRect& source,
                                          int srcUnit, EnumerateMetafileProc callback, void* callbackData,
                                          const WrapperObject& attributes);
    bool EnumerateMetafileSrcRectDestRectI(const WrapperObject& metafile, const IntRect& dest, const IntRect& source,
                                           int srcUnit, EnumerateMetafileProc callback, void* callbackData,
                                           const WrapperObject& attributes);

    // Clipping and visibility.
    bool SetClipGraphics(const WrapperObject& graphics, Optional<int> combineMode = {});
    bool SetClipPath(const WrapperObject& path, Optional<int> combineMode = {});
    // `combineMode` joins the rectangle with the current clip. With intersect, a clip of
    // (50,50,100,100) and a rectangle of (0,0,100,100) leave (50,50,50,50); with replace, the
    // result is (0,0,100,100).
    bool SetClipRect(float x, float y, float width, float height, Optional<int> combineMode = {});
    bool SetClipRectI(int x, int y, int width, int height, Optional<int> combineMode = {});
    bool SetClipRegion(const WrapperObject& region, Optional<int> combineMode = {});
    // `region` is a GDI region handle, combined with the clip like the other forms.
    bool SetClipHrgn(HRGN region, Optional<int> combineMode = {});
    // Back to an unlimited clip.
    bool ResetClip();
    // Shifts the whole clip region by dx and dy without changing its shape.
    bool TranslateClip(float dx, float dy);
    bool TranslateClipI(int dx, int dy);
    // Hands a new engine region holding the clip to `target`.
    bool GetClip(WrapperObject& target);
    // The bounding rectangle of the clip, in world units.
    FloatRect GetClipBounds();
    IntRect GetClipBoundsI();
    // Bounds of only the part of the clip that lies inside the context's visible area, so the
    // result is never larger than the surface.
    FloatRect GetVisibleClipBounds();
    IntRect GetVisibleClipBoundsI();
    bool IsClipEmpty();
    bool IsVisibleClipEmpty();
    // True when the point lies in the visible clip, that is, when drawing there would reach the
    // surface.
    bool IsVisiblePoint(float x, float y);
    bool IsVisiblePointI(int x, int y);
    bool IsVisibleRect(float x, float y, float width, float height);
    bool IsVisibleRectI(int x, int y, int width, int height);

    // Saved states and containers.
    GraphicsState SaveGraphics();
    // Returns the context to the settings saved in `state` by SaveGraphics. States saved after it
    // are discarded.
    bool RestoreGraphics(GraphicsState state);
    // Opens a container in which drawing maps `source` (in `unit`) onto `dest`. Changes made
    // inside are undone when EndContainer receives the returned token.
    GraphicsContainer BeginContainer(const FloatRect& dest, const FloatRect& source, Optional<int> unit = {});
    GraphicsContainer BeginContainerI(const IntRect& dest, const IntRect& source, Optional<int> unit = {});
    // Sets up no mapping: the container starts from the current state unchanged.
    GraphicsContainer BeginContainer2();
    bool EndContainer(GraphicsContainer state);
    // Adds `data` as a comment record when the context is recording into a metafile.
    bool Comment(const ByteArray& data);

protected:
    // The drawing context every operation of the family draws through.
    virtual GpGraphics* DrawingContext() const = 0;

private:
    // The engine side of MeasureCharacterRanges: `count` new engine regions
    // measured, or none (and false) on failure.
    bool MeasureRanges(const ByteArray& text, const WrapperObject& font, const FloatRect& layout,
                       const WrapperObject& format, int count, std::vector<void*>& regions);
};

}  // namespace graphics
