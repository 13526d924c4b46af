/*
 * Keeps one process-wide set of live GDI object pointers behind one mutex. Create functions
 * register objects, DeleteObject removes them before freeing, and GetObjectA checks the set before
 * calling the object's describe.
 */
#include "platform/win32/gdi_object.h"

#include <mutex>
#include <unordered_set>

namespace {

std::mutex& liveMutex() {
    static std::mutex m;
    return m;
}
std::unordered_set<HGDIOBJ>& liveObjects() {
    // The set is allocated and never destroyed, so it stays usable while other statics are torn
    // down at exit.
    static auto* live = new std::unordered_set<HGDIOBJ>;
    return *live;
}

}  // namespace

BOOL gdiObjectIsLive(HGDIOBJ object) {
    std::lock_guard lock(liveMutex());
    return object && liveObjects().count(object) ? TRUE : FALSE;
}

HGDIOBJ gdiObjectRegister(GdiObject* object) {
    std::lock_guard lock(liveMutex());
    liveObjects().insert(object);
    return object;
}

int WINAPI GetObjectA(HGDIOBJ object, int size, LPVOID out) {
    if (!gdiObjectIsLive(object) || size < 0) return 0;
    return object->describe(size, out);
}

BOOL WINAPI DeleteObject(HGDIOBJ object) {
    {
        std::lock_guard lock(liveMutex());
        // Stock objects stay in the set, so they remain live and are refused here.
        if (!object || !liveObjects().count(object) || object->stock) return FALSE;
        liveObjects().erase(object);
    }
    delete object;
    return TRUE;
}
