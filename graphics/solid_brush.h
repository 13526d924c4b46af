// SolidBrush: a fill of one colour. Two levels: Brush holds what every brush
// has (delete, clone, type), SolidBrush adds the colour.
#pragma once

#include <memory>

#include "gdiplus/flat.h"
#include "graphics/wrapper_object.h"

namespace graphics {

// OnHandleSet hands the value on to OnDerivedHandleSet, the eighth operation.
class Brush : public TwoLevelWrapper {
public:
    virtual bool DeleteBrush();
    virtual bool CloneBrush(WrapperObject& target);
    virtual int GetBrushType();
    virtual bool IsValid();

protected:
    GpBrush* brush() const { return HandleAs<GpBrush>(); }
};

class SolidBrush : public Wrapper<SolidBrush, Brush> {
public:
    SolidBrush() = default;
    ~SolidBrush() override;

    virtual bool CreateSolidFill(ARGB color);
    virtual bool SetSolidFillColor(ARGB color);
    virtual ARGB GetSolidFillColor();

protected:
    GpSolidFill* solidBrush() const { return HandleAs<GpSolidFill>(); }

private:
    friend Wrapper;
    // Destroy runs DeleteBrush for this level and again for the Brush level;
    // the second finds nothing left to delete.
    void Release();
};

}  // namespace graphics
