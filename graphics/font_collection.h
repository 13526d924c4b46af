// A set of font families. The library never makes or deletes a collection:
// an Empty wrapper stands for the installed fonts, and a collection handed
// over through SetHandle stays owned by whoever made it.
#pragma once

#include <memory>
#include <vector>

#include "gdiplus/flat.h"
#include "graphics/wrapper_object.h"

namespace graphics {

class FontFamily;

class FontCollection : public Wrapper<FontCollection, TwoLevelWrapper> {
public:
    FontCollection() = default;

    // The number of families in the collection (0 on failure).
    virtual INT GetFontCollectionFamilyCount();
    // Replaces `families` by `numSought` new wrappers that take the
    // collection's first families (those past the number found stay Empty)
    // and returns the number found. Below 1 sought: LastStatus is
    // InvalidParameter, 0 is returned and `families` is left as it was.
    virtual INT GetFontCollectionFamilyList(INT numSought, std::vector<std::unique_ptr<FontFamily>>& families);

protected:
    GpFontCollection* collection() const { return HandleAs<GpFontCollection>(); }

private:
    friend Wrapper;
    // Destroy releases nothing: the class owns no collection.
    void Release() {}
};

}  // namespace graphics
