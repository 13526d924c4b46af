/*
 * Routes memory to the engine's allocator, and gives objects to targets after releasing whatever
 * they held.
 */
#include "graphics/wrapper_object.h"

#include "graphics/binding.h"
#include "gdiplus/flat.h"

namespace graphics {

void* WrapperObject::Alloc(std::size_t size) {
    return GDIP(GdipAlloc)(size);
}

void WrapperObject::Free(void* p) {
    GDIP(GdipFree)(p);
}

void WrapperObject::HandOver(WrapperObject& target, void* object) {
    if (target.GetHandle()) target.Destroy();
    target.SetHandle(object);
}

}  // namespace graphics
